#include "panel/TabPanel.h"

#include "app/MainCanvas.h"

void TabPanel::loadImages() {
    MainCanvas::loadImage("/mainImage/myTexture2dimgMoney.png");
    MainCanvas::loadImage("/mainImage/myTexture2dimgDiamond.png");
}
