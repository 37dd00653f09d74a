#include "app/InfoBubble.h"

#include "app/MainCanvas.h"

void InfoBubble::loadImages() {
    MainCanvas::loadImage("/mainImage/myTexture2dbd3.png");
    MainCanvas::loadImage("/mainImage/myTexture2dimgPopup.png");
    MainCanvas::loadImage("/mainImage/myTexture2dimgPopup2.png");
}
