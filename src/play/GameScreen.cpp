#include "play/GameScreen.h"

std::shared_ptr<GameScreen> GameScreen::getInstance() {
    if (!instance) instance = std::make_shared<GameScreen>();
    return instance;
}
