#include "assistant/AutoStatScreen.h"

std::shared_ptr<AutoStatScreen> AutoStatScreen::getInstance() {
    static const auto instance = std::make_shared<AutoStatScreen>();
    return instance;
}

void AutoStatScreen::perform(int32_t, std::shared_ptr<void>) {}
