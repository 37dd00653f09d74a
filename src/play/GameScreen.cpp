#include "play/GameScreen.h"

#include "app/MainCanvas.h"

void GameScreen::loadHudPictures() {
    softKeyPicture = MainCanvas::loadImage("/mainImage/myTexture2dbtnl.png");
    softKeyFocusPicture = MainCanvas::loadImage("/mainImage/myTexture2dbtnlf.png");
}

std::shared_ptr<GameScreen> GameScreen::getInstance() {
    if (!instance) instance = std::make_shared<GameScreen>();
    return instance;
}
