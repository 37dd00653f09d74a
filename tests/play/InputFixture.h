#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "actors/Char.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "foundation/RecordStore.h"
#include "play/GameScreen.h"
#include "play/PlayScreenFixture.h"
#include "support/CapturingSession.h"
#include "support/FakeClock.h"

namespace playtest {

// The play screen current on a 480 x 320 canvas over an empty map, input flags as the canvas's set-up
// leaves them, and my character standing at (240, 240) facing right.
class InputFixture : public PlayScreenFixture {
  protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        loadMap(60, 20, 480, 320);
        MainCanvas::isTouch = true;
        MainCanvas::isMediumScreen = MainCanvas::w >= 240;
        screen = GameScreen::getInstance();
        MainCanvas::currentScreen = screen;
        GameScreen::loadHudPictures();
        GameScreen::loadCamera(true, -1, -1);
        me = Char::getOwnCharacter();
        me->isMe = true;
        me->cx = me->lastSentX = 240;
        me->cy = me->lastSentY = 240;
        me->state = 1;
        me->dir = 1;
        me->hp = me->maxHp = 100;
        me->mp = me->maxMp = 100;
    }

    // The stored pad switch on, read and laid out as at the screen's start.
    static void padOn() {
        RecordStore::saveInt("analog", 1);
        GameScreen::loadHudPictures();
        GameScreen::loadCamera(true, -1, -1);
    }
    // Index of a role on this platform: fire, up, down, left, right.
    static int32_t fire() { return Main::isPC ? 25 : 5; }
    static int32_t up() { return Main::isPC ? 21 : 2; }
    static int32_t left() { return Main::isPC ? 23 : 4; }
    static int32_t right() { return Main::isPC ? 24 : 6; }

    static void hold(int32_t key, bool on = true) { MainCanvas::isKeyHold.at(static_cast<size_t>(key)) = on; }
    static void press(int32_t key) { MainCanvas::isKeyPressed.at(static_cast<size_t>(key)) = true; }
    void keys(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) screen->updateKey();
    }
    // A finger put down at (x, y), moved to (toX, toY) and lifted there.
    static void tap(int32_t x, int32_t y) { swipe(x, y, x, y); }
    static void swipe(int32_t x, int32_t y, int32_t toX, int32_t toY) {
        MainCanvas::pointerPressed(x, y);
        if (toX != x || toY != y) MainCanvas::pointerDragged(toX, toY);
        MainCanvas::pointerReleased(toX, toY);
    }

    testsupport::FakeClock clock;
    testsupport::CapturingSession sent;
    std::shared_ptr<GameScreen> screen;
    CharPtr me;
};

}  // namespace playtest
