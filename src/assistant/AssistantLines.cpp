/*
 * Stateless helpers that put the info bar, the sound player, the keyboard and text clean-up behind
 * short calls.
 */
#include "assistant/AssistantLines.h"

#include "assistant/InfoBar.h"
#include "foundation/CodePoints.h"
#include "foundation/SoundPlayer.h"
#include "platform/HeldKeys.h"
#include "play/GameScreen.h"

namespace assistantlines {

void addInfo(const std::string& text) {
    if (const auto& bar = GameScreen::infoBar) bar->addInfo(text, 0);
}

void playAlert() {
    SoundPlayer::playOnMainThread(1.0f, SoundPlayer::musicCount + 0);
}

bool isQuitKeyHeld() {
    return platform::HeldKeys::isHeld(platform::Key::Q);
}

std::string trimmedLower(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    // Some non-blank character exists by now, so this search cannot fail: "  Ab " gives first 2
    // and last 3, hence a length of 2 and "ab".
    const auto last = text.find_last_not_of(" \t\r\n");
    return CodePoints::toLower(text.substr(first, last - first + 1));
}

}  // namespace assistantlines
