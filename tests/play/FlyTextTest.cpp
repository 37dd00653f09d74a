/*
 * Drives the floating texts of the play screen through their slots: started, moved tick by tick,
 * drawn if in view, and freed when their time is up. The slots are static arrays sharing one
 * index, and state -1 marks a free one. The last test covers the dragon effect and the darkened
 * screen that comes with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/SysUtil.h"
#include "play/PlayScreenFixture.h"
#include "support/RecordingSurface.h"

using testsupport::RecordingSurface;

namespace {

class FlyTextTest : public playtest::PlayScreenFixture {
  protected:
    // Ticks until slot i is free again, at most 100.
    static int32_t ticksUntilFree(size_t i) {
        // The limit ends the loop if a slot is never freed; the caller's comparison then fails
        // instead of hanging.
        int32_t ticks = 0;
        while (GameScreen::flyTextState[i] != -1 && ticks < 100) {
            GameScreen::updateFlyTexts();
            ++ticks;
        }
        return ticks;
    }
};

}  // namespace

TEST_F(FlyTextTest, FiveSlotsAndASixthTextIsDropped) {
    // The texts start 100 px apart, too far to stack. The sixth, "-5", finds no free slot and must
    // leave the first five as they were.
    for (int32_t i = 0; i < 6; ++i) GameScreen::startFlyText("-" + std::to_string(i), i * 100, 50, 0, -1, 0);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(GameScreen::flyTextState[i], 0);
        EXPECT_EQ(GameScreen::flyTextText[i], "-" + std::to_string(i));
        EXPECT_EQ(GameScreen::flyTextDy[i], -5);
    }
    // A freed slot takes the next text.
    GameScreen::flyTextState[2] = -1;
    // Sign 1 gives a step of 5 px downwards, where -1 above gave -5.
    GameScreen::startFlyText("late", 0, 0, 0, 1, 4);
    EXPECT_EQ(GameScreen::flyTextText[2], "late");
    EXPECT_EQ(GameScreen::flyTextDy[2], 5);
}

TEST_F(FlyTextTest, RisingTextsStackAndFallingTextsNever) {
    struct Case {
        int32_t dySign, secondX;
        int32_t firstMoved, secondMoved;
    };
    // Within 20 px a rising text stops 10 px above the older one; a falling one or a far one does not.
    for (const Case& c : {Case{-1, 110, -15, -25}, Case{-1, 130, -15, -15}, Case{1, 110, 15, 15}}) {
        // Frees the slots, so the two texts of each case land in slots 0 and 1.
        testsupport::HeadlessHost::resetClientState();
        GameScreen::startFlyText("-10", 100, 200, 0, c.dySign, 0);
        GameScreen::startFlyText("-20", c.secondX, 200, 0, c.dySign, 0);
        // Ten ticks outlast the movement but stay below the 28 after which a slot is freed.
        for (int32_t t = 0; t < 10; ++t) GameScreen::updateFlyTexts();
        EXPECT_EQ(GameScreen::flyTextY[0] - 200, c.firstMoved) << c.dySign << " " << c.secondX;
        EXPECT_EQ(GameScreen::flyTextY[1] - 200, c.secondMoved) << c.dySign << " " << c.secondX;
        EXPECT_EQ(GameScreen::flyTextX[1], c.secondX);
    }
    // Three moving ticks, then 25 standing.
    testsupport::HeadlessHost::resetClientState();
    GameScreen::startFlyText("+5", 100, 200, 0, 0, 2);
    EXPECT_EQ(ticksUntilFree(0), 3 + 25);
    // Freeing the slot also clears its x, which started at 100.
    EXPECT_EQ(GameScreen::flyTextX[0], 0);
}

TEST_F(FlyTextTest, ATextOutsideTheCameraIsNotDrawnButStillMovesAndExpires) {
    loadMap(40, 20, 320, 240);
    GameScreen::loadCamera(true, 0, 0);
    BitmapFont::init();
    // Starts 50 px beyond the right edge of the camera, so it takes up a slot without being drawn.
    GameScreen::startFlyText("-7", GameScreen::cmx + GameScreen::screenWidth + 50, 100, 0, -1, 0);
    GameScreen::startFlyText("-8", GameScreen::cmx + 10, 100, 0, -1, 0);
    RecordingSurface surface;
    DrawContext g;
    SysUtil::paintMapEffects(g);
    ASSERT_EQ(surface.callsOf(RecordingSurface::Kind::Text).size(), 1u);
    EXPECT_EQ(surface.callsOf(RecordingSurface::Kind::Text)[0].text, "-8");
    // The play screen's tick moves both.
    tick(3);
    EXPECT_EQ(GameScreen::flyTextY[0], 85);
    EXPECT_EQ(GameScreen::flyTextY[1], 85);
    tick(25);
    EXPECT_EQ(GameScreen::flyTextState[0], -1);
    EXPECT_EQ(GameScreen::flyTextState[1], -1);
}

TEST_F(FlyTextTest, SummoningTheDragonDarkensTheScreenAndShowsItAboveThePoint) {
    const auto screen = GameScreen::getInstance();
    struct Case {
        bool alt;
        int32_t id;
    };
    for (const Case& c : {Case{false, 17}, Case{true, 25}}) {
        // The effect list is static, and the check for exactly one effect needs it empty.
        EffectManager::effects.clear();
        GameScreen::darkOverlay = false;
        screen->dragonAlt = c.alt;
        screen->summonDragonAt(300, 200);
        EXPECT_TRUE(GameScreen::darkOverlay);
        ASSERT_EQ(EffectManager::effects.size(), 1);
        const auto dragon = EffectManager::effects.at(0);
        EXPECT_EQ(dragon->id, c.id);
        EXPECT_EQ(dragon->x, 300);
        EXPECT_EQ(dragon->y, 200 - 77);
        EXPECT_EQ(dragon->layer, 2);
        EXPECT_EQ(dragon->loop, -1);
        EXPECT_EQ(dragon->loopCount, 1);
    }
    // Without a background's colours the dark colour is black's.
    EXPECT_EQ(GameScreen::darkColour, DrawContext::blendChannel(0.4f, 0x000000, 0x000000));
    // Of the two entries, the second is the one blended with black.
    MainCanvas::bgLayerTopColor = {0x102030, 0x0000C8};
    screen->darkenScreen();
    EXPECT_EQ(GameScreen::darkColour, DrawContext::blendChannel(0.4f, 0x000000, 0x0000C8));
    // Static too: left filled, it would change the dark colour in later tests.
    MainCanvas::bgLayerTopColor.clear();
}
