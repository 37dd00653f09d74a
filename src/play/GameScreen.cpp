#include "play/GameScreen.h"

#include "app/MainCanvas.h"

void GameScreen::loadHudPictures() {
    MainCanvas::loadImage("/mainImage/myTexture2dbtnl.png");
    MainCanvas::loadImage("/mainImage/myTexture2dbtnlf.png");
}
