#include "panel/TabPanel.h"

#include "actors/Item.h"
#include "app/MainCanvas.h"

void TabPanel::loadImages() {
    MainCanvas::loadImage("/mainImage/myTexture2dimgMoney.png");
    MainCanvas::loadImage("/mainImage/myTexture2dimgDiamond.png");
}

int32_t TabPanel::compareWithEquipped(const Item& item) const {
    return item.options.empty() ? -1 : 0;
}
