/*
 * Keeps a single notice in static state: showing fills it, a countdown run by the update calls
 * clears it, and painting only reads it. A new notice overwrites the current one, as nothing is
 * queued.
 */
#include "app/WaitInfo.h"

#include "app/MainCanvas.h"
#include "app/UiSkin.h"
#include "foundation/BitmapFont.h"
#include "foundation/TextTable.h"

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
    // Hiding falls on the step from 1 to 0, so a notice of 3 ticks goes away on the third update.
    if (ticksLeft == 0) hide();
}

void WaitInfo::hide() {
    text.clear();
    subText.reset();
    isWaiting = false;
    ticksLeft = 0;
    isShown = false;
}

void WaitInfo::paint(DrawContext& g) {
    if (!isShown || (isWaiting && ticksLeft > 4990)) return;
    const FontPtr& font = BitmapFont::tahoma_8b;
    if (!font) return;
    const int32_t centre = MainCanvas::w / 2;
    UiSkin::paintFrame(centre - 75, 10, 150, 55, g);
    if (isWaiting) {
        // With a centre of 160 and a text 60 wide, the icon goes to 160 - 30 - 10 = 120, and the
        // text moves 5 to the right to leave it room.
        MainCanvas::paintLoadingIcon(centre - font->getWidth(text) / 2 - 10, 38, g);
        font->drawString(g, text, centre + 5, 31, BitmapFont::ALIGN_CENTER);
    } else if (subText) {
        font->drawString(g, text, centre, 23, BitmapFont::ALIGN_CENTER);
        if (BitmapFont::tahoma_7_green2)
            BitmapFont::tahoma_7_green2->drawString(g, *subText, centre, 40, BitmapFont::ALIGN_CENTER);
    } else {
        font->drawString(g, text, centre, 31, BitmapFont::ALIGN_CENTER);
    }
}
