#include "play/GameScreen.h"

#include "app/MainCanvas.h"

void GameScreen::loadHudPictures() {
    softKeyPicture = MainCanvas::loadImage("/mainImage/myTexture2dbtnl.png");
    softKeyFocusPicture = MainCanvas::loadImage("/mainImage/myTexture2dbtnlf.png");
}

void GameScreen::startFlyText(const std::string& text, int32_t x, int32_t y, int32_t dx, int32_t dySign,
                              int32_t kind) {
    (void)dx, (void)dySign;
    for (size_t slot = 0; slot < flyTextState.size(); ++slot) {
        if (flyTextState[slot] != -1) continue;
        flyTextState[slot] = 0;
        flyTextText[slot] = text;
        flyTextX[slot] = x;
        flyTextY[slot] = y;
        flyTextKind[slot] = kind;
        return;
    }
}

std::shared_ptr<GameScreen> GameScreen::getInstance() {
    if (!instance) instance = std::make_shared<GameScreen>();
    return instance;
}
