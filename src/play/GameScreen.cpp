#include "play/GameScreen.h"

#include <algorithm>

#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"

void GameScreen::loadHudPictures() {
    softKeyPicture = MainCanvas::loadImage("/mainImage/myTexture2dbtnl.png");
    softKeyFocusPicture = MainCanvas::loadImage("/mainImage/myTexture2dbtnlf.png");
}

std::shared_ptr<GameScreen> GameScreen::getInstance() {
    if (!instance) instance = std::make_shared<GameScreen>();
    return instance;
}

// Stub: the play screen's own bar pictures come with its work; a plain frame and fill stand in.
void GameScreen::paintBar(DrawContext& g, int32_t x, int32_t y, int32_t width, int32_t percent) {
    const int32_t filled = width * std::clamp(percent, 0, 100) / 100;
    g.setColor(0x333333);
    g.fillRect(x, y, width, 6);
    g.setColor(0xFFCC00);
    g.fillRect(x, y, filled, 6);
}
