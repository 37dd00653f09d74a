// Where the HUD's buttons and skill slots sit, by canvas size; touch input reads the same boxes.
#include "actors/TouchPad.h"
#include "app/MainCanvas.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

// Recomputes the positions of the chat, fire, focus and bean buttons and of the skill slots from
// the canvas and screen size. placeHudButtons sets the plain layout, while layoutSkillButtons
// fills one x and y per on-screen skill and calls layoutAnalogButtons halfway. With padMode on,
// that step moves fire and focus to the right edge, so a later placeHudButtons call puts them
// back. The remaining methods are small queries about the map, the canvas width and who is
// fighting.
void GameScreen::placeHudButtons() {
    const int32_t b = screenHeight - 88;
    const bool tiny = MainCanvas::w <= 240;
    chatX = screenWidth - (tiny ? 35 : 40);
    chatY = tiny ? 5 : 2;
    fireX = screenWidth - 55;
    fireY = b + 35;
    focusX = screenWidth - 37;
    focusY = b - 1;
    if (MainCanvas::w > 449) {
        focusY -= 12;
        fireX -= 10;
        fireY -= 5;
        focusX -= 10;
    }
}

void GameScreen::layoutSkillButtons() {
    const int32_t w = MainCanvas::w, h = MainCanvas::h;
    const auto n = static_cast<int32_t>(onScreenSkills.size());
    skillSlotSize = 30;
    if (w < 321) {
        skillBarY = screenHeight - 36;
        skillBarX = halfWidth - n * 30 / 2 - 25;
    } else {
        skillSlotSize = 40;
        skillBarX = 10;
        skillBarY = h - 33;
    }
    // Touch input is always on, so its layout replaces the keypad one.
    skillBarX = 17;
    skillBarY = h - 40;
    if (touchPad && touchPad->isSmall && padMode) {
        beanX = skillSlotSize * n;
        beanY = skillBarY;
    } else {
        beanX = w - 45;
        beanY = h - 45;
    }
    // Must run before the slots are placed, since a large pad changes skillSlotSize to 35 and the
    // loop below multiplies by it.
    layoutAnalogButtons();
    skillX.assign(static_cast<size_t>(n), 0);
    skillY.assign(static_cast<size_t>(n), 0);
    for (int32_t i = 0; i < n; ++i) {
        // Six or more skills split into two rows. With n = 7, slots 0 to 2 stay on the bar and
        // slots 3 to 6 restart at x 0, 32 pixels higher. skillX leaves out skillBarX, while skillY
        // includes skillBarY.
        const bool secondRow = n > 5 && i >= n / 2;
        skillX[static_cast<size_t>(i)] = skillSlotSize * (secondRow ? i - n / 2 : i);
        skillY[static_cast<size_t>(i)] = secondRow ? skillBarY - 32 : skillBarY;
    }
}

void GameScreen::layoutAnalogButtons() {
    if (!padMode) return;
    const int32_t w = MainCanvas::w, h = MainCanvas::h;
    fireX = focusX = w - 45;
    if (touchPad && touchPad->isLarge) {
        skillBarX = touchPad->regionRight + 20;
        skillSlotSize = 35;
        beanX = fireX - 45;
    } else if (touchPad && touchPad->isMedium) {
        beanX = fireX - 45;
    }
    fireY = h - 45;
    focusY = fireY - 45;
}

bool GameScreen::isArenaFight() {
    if (!TileMap::isMapInSetC()) return false;
    if (Char::getOwnCharacter()->typePk != 0) return true;
    return TileMap::mapId == 130 && findSecondFighter() != nullptr;
}

CharPtr GameScreen::findFirstFighter() {
    for (const auto& c : chars)
        if (c && c->typePk != 0) return c;
    return nullptr;
}

CharPtr GameScreen::findSecondFighter() {
    const CharPtr first = findFirstFighter();
    for (const auto& c : chars)
        if (c && c->typePk != 0 && c != first) return c;
    return nullptr;
}

bool GameScreen::isNarrowScreen() {
    return MainCanvas::w <= 320;
}

bool GameScreen::isMapIdAbove62() {
    return TileMap::mapId > 62;
}

