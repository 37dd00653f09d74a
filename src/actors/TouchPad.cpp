/*
 * Turns a finger on the screen into direction key flags, once per tick. In pad mode, update runs
 * step, which rests the pad when no finger is down; otherwise it anchors the base at the press
 * point, moves the knob and picks keys by angle. The offset, distance and angle are fields shared
 * by these stages, so step must fill them before placeKnob and pressDirections run.
 */
#include "actors/TouchPad.h"

#include <cstdlib>
#include <exception>

#include "actors/Char.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "play/GameScreen.h"

namespace {
// Direction key indices: the desktop has keys of its own, phones share the keypad digits.
int32_t upKey() { return Main::isPC ? 21 : 2; }
int32_t downKey() { return Main::isPC ? 22 : 8; }
int32_t leftKey() { return Main::isPC ? 23 : 4; }
int32_t rightKey() { return Main::isPC ? 24 : 6; }

void press(int32_t key) {
    MainCanvas::isKeyHold.at(static_cast<size_t>(key)) = true;
    MainCanvas::isKeyPressed.at(static_cast<size_t>(key)) = true;
}

constexpr int32_t kJumpState = 3;
}  // namespace

TouchPad::TouchPad() {
    const int32_t w = MainCanvas::w, h = MainCanvas::h;
    isSmall = w < 300;
    isMedium = w >= 300 && w <= 380;
    isLarge = w > 380;
    regionLeft = 0;
    regionTop = (h / 2) / 2;
    if (isLarge) {
        // On a 480 x 320 canvas the region runs from x 0 to 240 / 4 * 3 - 20 = 160 and from y 80
        // to 320.
        regionRight = (w / 2) / 4 * 3 - 20;
        regionBottom = h;
    } else {
        regionRight = w / 2;
        regionBottom = h - 80;
    }
}

bool TouchPad::isActive() const {
    return GameScreen::padMode && active;
}

bool TouchPad::isPressed() const {
    if (!GameScreen::padMode) return false;
    return inRegion(MainCanvas::px, MainCanvas::py) || MainCanvas::px >= MainCanvas::w - 50;
}

void TouchPad::paint(DrawContext& g) const {
    if (!GameScreen::padMode) return;
    constexpr int32_t centred = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
    g.drawImage(GameScreen::analogBasePicture, baseX, baseY, centred);
    g.drawImage(GameScreen::analogKnobPicture, knobX, knobY, centred);
}

void TouchPad::clearHolds() {
    MainCanvas::clearKeyHold();
}

bool TouchPad::isTrailSteady(int32_t limit) {
    if (Char::getOwnCharacter()->state == kJumpState) return true;
    const auto& trail = MainCanvas::pointerTrail;
    for (size_t i : {size_t{2}, size_t{1}}) {
        const int32_t mx = std::abs(trail[i].x - trail[i - 1].x), my = std::abs(trail[i].y - trail[i - 1].y);
        if (mx > limit && my > limit) return false;
    }
    return true;
}

void TouchPad::update() {
    if (!GameScreen::padMode) return;
    try {
        step();
    } catch (const std::exception&) {
        // The rest of this tick's pad work is dropped; the next tick starts afresh.
    }
}

void TouchPad::rest() {
    baseX = knobX = 45;
    baseY = knobY = MainCanvas::h - (isLarge ? 45 : 90);
    active = false;
    clearHolds();
}

void TouchPad::step() {
    if (!MainCanvas::isPointerDown || MainCanvas::isPointerJustRelease) {
        rest();
        return;
    }
    // The region is tested on the press point, not the current one, so a finger that began inside
    // keeps steering after it slides out.
    pressX = MainCanvas::pxPress;
    pressY = MainCanvas::pyPress;
    if (!inRegion(pressX, pressY)) return;
    if (!active) {
        baseX = knobX = pressX;
        baseY = knobY = pressY;
        active = true;
    }
    const int32_t x = MainCanvas::px, y = MainCanvas::py;
    dx = x - baseX;
    dy = y - baseY;
    distanceSquared = dx * dx + dy * dy;
    distance = GameMath::sqrt(distanceSquared);
    // Within 4 pixels of the base on both axes the tick ends here, before the knob or the held
    // keys are touched.
    if (std::abs(dx) <= 4 && std::abs(dy) < 5) return;
    angle = GameMath::angle(dx, dy);
    placeKnob(x, y);
    // The last tick's directions go before new ones are pressed; otherwise a turn from left to up
    // would hold both.
    clearHolds();
    if (!isTrailSteady(2)) {
        clearHolds();
        return;
    }
    pressDirections();
}

bool TouchPad::inRegion(int32_t x, int32_t y) const {
    return x >= regionLeft && x <= regionRight && y >= regionTop && y <= regionBottom;
}

bool TouchPad::inBaseBox(int32_t x, int32_t y) const {
    return x >= baseX - radius && x <= baseX + radius && y >= baseY - radius && y <= baseY + radius;
}

void TouchPad::placeKnob(int32_t x, int32_t y) {
    if (inBaseBox(x, y)) {
        knobX = x;
        knobY = y;
        return;
    }
    if (distance != 0) {
        // Scales the offset down to the radius: dx 60, dy 80 and distance 100 put the knob 16
        // right of the base and 22 below it, as integer division drops the fraction.
        knobX = baseX + dx * radius / distance;
        knobY = baseY + dy * radius / distance;
        if (inBaseBox(knobX, knobY)) {
            lastKnobX = knobX;
            lastKnobY = knobY;
            return;
        }
    }
    // Reached when the scaled point does not fit the box either; the last scaled knob that fitted
    // is used again.
    knobX = lastKnobX;
    knobY = lastKnobY;
}

void TouchPad::pressDirections() const {
    // Screen y grows downwards, so 90 is down and 270 is up; 225 falls in 201 to 249 and presses
    // up and left together.
    const int32_t a = angle;
    if (a <= 20 || a >= 340 || (a >= 41 && a <= 69)) {
        press(rightKey());
    } else if (a >= 70 && a <= 110) {
        press(downKey());
    } else if (a >= 111 && a <= 200) {
        press(leftKey());
    } else if (a >= 201 && a <= 249) {
        press(upKey());
        press(leftKey());
    } else if (a >= 250 && a <= 290) {
        press(upKey());
    } else if (a >= 291 && a <= 339) {
        press(upKey());
        press(rightKey());
    }
}
