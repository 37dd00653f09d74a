#include "app/WaitInfo.h"

#include "login/TextTable.h"

void WaitInfo::show(const std::optional<std::string>& newText, const std::optional<std::string>& newSubText,
                    int32_t ticks) {
    if (!newText) return;
    isShown = true;
    text = *newText;
    subText = newSubText;
    ticksLeft = ticks;
}

void WaitInfo::showWait() {
    show(TextTable::pleaseWaitText, std::nullopt, 1000);
    isWaiting = true;
}

void WaitInfo::update() {
    if (ticksLeft <= 0) return;
    ticksLeft -= 1;
    if (ticksLeft == 0) hide();
}

void WaitInfo::hide() {
    text.clear();
    subText.reset();
    isWaiting = false;
    ticksLeft = 0;
    isShown = false;
}

void WaitInfo::paint(DrawContext&) {
    if (!isShown || (isWaiting && ticksLeft > 4990)) return;
    // The frame, spinner and texts are drawn once the frame painter and font handles land.
}
