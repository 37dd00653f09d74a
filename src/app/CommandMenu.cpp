#include "app/CommandMenu.h"

#include "app/MainCanvas.h"

void CommandMenu::loadImages() {
    MainCanvas::loadImage("/mainImage/myTexture2dbtMenu1.png");
    MainCanvas::loadImage("/mainImage/myTexture2dbtMenu2.png");
}
