/*
 * Covers the life of the play screen, the world markers and the camera. The screen object can be
 * dropped and made again, while characters, monsters, markers and camera values are static and
 * outlive it, so tests set those values themselves before a call. Camera tests load a map first,
 * because loadCamera places the view and its limits from the map and screen size; ticks then move
 * the view towards the camera target unless the HUD is hidden.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/EffectBase.h"
#include "actors/TransportShip.h"
#include "assistant/InfoBar.h"
#include "foundation/RecordStore.h"
#include "panel/TabPanel.h"
#include "play/PlayScreenFixture.h"
#include "support/CapturingSession.h"
#include "world/CreateCharacterScreen.h"

namespace {

using GameScreenTest = playtest::PlayScreenFixture;

TEST_F(GameScreenTest, OneScreenUntilClearedWhileTheWorldStays) {
    // Holding the first screen keeps it alive, so the second cannot reuse its address and compare
    // equal by chance.
    const auto first = GameScreen::getInstance();
    EXPECT_EQ(GameScreen::getInstance(), first);
    GameScreen::chars.add(std::make_shared<Char>());
    GameScreen::mobs.add(std::make_shared<Mob>());
    GameScreen::hudMode = 0;
    GameScreen::clearInstance();
    const auto second = GameScreen::getInstance();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(GameScreen::chars.size(), 1);
    EXPECT_EQ(GameScreen::mobs.size(), 1);
}

TEST_F(GameScreenTest, CommandsFollowTheInputKind) {
    loadMap(40, 20, 480, 320);
    GameScreen::loadCamera(true, -1, -1);
    struct Case {
        bool touch;
        int32_t menuY;
        bool focusIsRightKey;
    };
    for (const Case c : {Case{true, 50, false}, Case{false, 290, true}}) {
        MainCanvas::isTouch = c.touch;
        // The commands are made with the screen, so the old instance has to go before a changed
        // isTouch can take effect.
        GameScreen::clearInstance();
        const auto screen = GameScreen::getInstance();
        ASSERT_TRUE(screen->menuCommand);
        EXPECT_EQ(screen->menuCommand->action, 11000);
        EXPECT_EQ(screen->menuCommand->y, c.menuY) << c.touch;
        EXPECT_EQ(screen->menuCommand->x, 0);
        EXPECT_EQ(GameScreen::hudMode, 1);
        if (c.focusIsRightKey) {
            ASSERT_TRUE(screen->focusCommand);
            EXPECT_EQ(screen->right, screen->focusCommand);
            EXPECT_EQ(screen->focusCommand->action, 11001);
            // The focus key sits 32 px from the right and bottom of the 480 x 320 view: 448 and
            // 288. Without touch the menu key is at 320 - 30 = 290.
            EXPECT_EQ(screen->focusCommand->x, 448);
            EXPECT_EQ(screen->focusCommand->y, 288);
        } else {
            EXPECT_FALSE(screen->focusCommand);
            EXPECT_FALSE(screen->right);
        }
    }
    MainCanvas::isTouch = false;
}

TEST_F(GameScreenTest, SwitchingInAnnouncesItselfUnlessComingBackFromACoveringScreen) {
    testsupport::CapturingSession session;
    const auto screen = GameScreen::getInstance();
    struct Case {
        bool hideHud;
        size_t announced;
    };
    // While hideHud is set the return sends no -39 command; without it one goes out. switchToMe
    // clears the flag, so each pass sets it again.
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        session.clear();
        GameScreen::hideHud = c.hideHud;
        // These start out opposite to what the checks expect, so switchToMe itself has to change
        // them.
        GameScreen::wasShown = GameScreen::isInfoBarShown = false;
        Char::isLoadingMap = true;
        GameScreen::serverNotices = {"old"};
        // A map load or an npc's talk left the bars off; the play screen switches them on again.
        GameScreen::infoBar->isEnabled = GameScreen::chatBar->isEnabled = false;
        screen->switchToMe();
        EXPECT_TRUE(GameScreen::infoBar->isEnabled && GameScreen::chatBar->isEnabled) << c.hideHud;
        EXPECT_EQ(session.withCommand(-39).size(), c.announced) << c.hideHud;
        EXPECT_EQ(MainCanvas::currentScreen, screen);
        EXPECT_FALSE(GameScreen::hideHud);
        EXPECT_TRUE(GameScreen::wasShown);
        EXPECT_TRUE(GameScreen::isInfoBarShown);
        EXPECT_FALSE(Char::isLoadingMap);
        EXPECT_TRUE(GameScreen::serverNotices.empty());
    }
}

TEST_F(GameScreenTest, PreviewMapDropsTheCreationFlagAndTheRightKey) {
    GameScreen::hideHud = true;
    struct Case {
        int32_t mapId;
        bool cleared;
    };
    // Map 40 loses both the flag and the right key, map 20 keeps both. The first pass removes the
    // key, so each pass makes a new one.
    for (const Case c : {Case{40, true}, Case{20, false}}) {
        const auto screen = GameScreen::getInstance();
        screen->right = std::make_shared<Command>("x", 1);
        TileMap::mapId = c.mapId;
        CreateCharacterScreen::justOpenedByServer = true;
        screen->switchToMe();
        EXPECT_EQ(CreateCharacterScreen::justOpenedByServer, !c.cleared) << c.mapId;
        EXPECT_EQ(screen->right == nullptr, c.cleared) << c.mapId;
    }
}

TEST_F(GameScreenTest, ClearMapListsEmptiesTheListsInPlace) {
    const auto& chars = GameScreen::chars;
    GameScreen::chars.add(std::make_shared<Char>());
    TransportShip::ships.add(std::make_shared<TransportShip>(0, 5, 0, 1, 1, false, 0));
    GameScreen::items.add(std::make_shared<MapItem>(int16_t{1}, int16_t{0}, 0, 0, 0, 0));
    GameScreen::mobs.add(std::make_shared<Mob>());
    GameScreen::npcs.add(std::make_shared<Npc>());
    // Pointers, because a braced list of the lists themselves would fill copies. The removal queue
    // is filled too, although clearMapLists is expected to leave it.
    for (auto* list : {&EffectBase::worldEffects, &EffectBase::worldEffectsLate, &EffectBase::detailEffects,
                       &EffectBase::groundEffects, &EffectBase::targetEffects, &EffectBase::removeQueue})
        list->add(std::make_shared<EffectBase>());
    Char::getOwnCharacter()->moveSteps.add(std::make_shared<MoveStep>());

    GameScreen::clearMapLists();
    EXPECT_EQ(chars.size(), 0);
    EXPECT_EQ(TransportShip::ships.size(), 0);
    EXPECT_EQ(GameScreen::items.size(), 0);
    EXPECT_EQ(GameScreen::mobs.size(), 0);
    EXPECT_EQ(GameScreen::npcs.size(), 0);
    for (auto* list : {&EffectBase::worldEffects, &EffectBase::worldEffectsLate, &EffectBase::detailEffects,
                       &EffectBase::groundEffects, &EffectBase::targetEffects})
        EXPECT_EQ(list->size(), 0);
    EXPECT_EQ(EffectBase::removeQueue.size(), 1) << "the removal list is left alone";
    EXPECT_EQ(Char::getOwnCharacter()->moveSteps.size(), 0);
}

TEST_F(GameScreenTest, MarkersTakeAFreeSlotAndRiseForFiveTicks) {
    loadMap(40, 20, 480, 320);
    GameScreen::loadCamera(true, -1, -1);
    GameScreen::initScreenParts();
    ASSERT_TRUE(GameScreen::addSpecialMarker(100, 200, 1));
    tick(3);
    // Three ticks moved the marker 12 px in its direction and 3 px up, which comes to 4 and 1 a
    // tick.
    EXPECT_EQ(GameScreen::markerX[0], 112);
    EXPECT_EQ(GameScreen::markerY[0], 197);
    EXPECT_EQ(GameScreen::markerFrame[0], 1);
    ASSERT_TRUE(GameScreen::addSpecialMarker(50, 60, -1));
    EXPECT_EQ(GameScreen::markerAge[1], 0);
    EXPECT_FALSE(GameScreen::addSpecialMarker(1, 1, 0)) << "both slots busy";
    tick(3);
    // Slot 0 has had six ticks and slot 1 three, so the first is free and the second is not; -1 is
    // the age of a free slot.
    EXPECT_EQ(GameScreen::markerAge[0], -1) << "free after its fifth age";
    EXPECT_NE(GameScreen::markerAge[1], -1);
    ASSERT_TRUE(GameScreen::addSpecialMarker(7, 8, 0));
    EXPECT_EQ(GameScreen::markerX[0], 7) << "slot 0 is taken while only slot 1 is busy";
    EXPECT_FALSE(GameScreen::addSpecialMarker(1, 1, 0));
}

class CameraTest : public playtest::PlayScreenFixture {
  protected:
    // Sets the position before loadCamera, which with -1, -1 places the view from the own
    // character.
    static void enterAt(int32_t x, int32_t y, int32_t dir) {
        const auto me = Char::getOwnCharacter();
        me->cx = x;
        me->cy = y;
        me->dir = dir;
        // Placed by the map entry and held until the load ends, so only the test steers the camera.
        me->isHeldInPlace = true;
        GameScreen::loadCamera(true, -1, -1);
    }
};

TEST_F(CameraTest, MovesAQuarterOfTheWayWithTheRemainderCarried) {
    loadMap(200, 40, 480, 320);
    enterAt(1000, 400, 1);
    const int32_t start = GameScreen::cmx;
    GameScreen::camTargetX = start + 100;
    std::vector<int32_t> steps;
    int32_t last = start;
    for (int i = 0; i < 8; ++i) {
        tick();
        steps.push_back(GameScreen::cmx - last);
        last = GameScreen::cmx;
    }
    // A step is a quarter of the remaining distance plus the carried fraction. From 100 the step
    // is 25; 75 / 4 gives 18 and carries 0.75; 57 / 4 = 14.25 plus 0.75 gives 15. Without the
    // carry the third step would be 14.
    EXPECT_EQ(steps, (std::vector<int32_t>{25, 18, 15, 10, 8, 6, 5, 3}));
    EXPECT_EQ(GameScreen::cmy, GameScreen::camTargetY);
}

// The right limit is 24 * (cells - 1) less the view width: 24 * 99 - 480 = 1896. The left limit is
// 24 and not 0. On the 10-cell map the right limit, 24 * 9 - 480 = -264, lies below the left one
// and wins.
TEST_F(CameraTest, ClampsAtTheMapEdges) {
    struct Case {
        const char* name;
        int32_t mapWidth, targetX, targetY;
        int32_t expectedX, expectedY;
    };
    // 100 x 40 cells on 480 x 320: camMaxX 1896, camMaxY 616. 10 cells: camMaxX -264.
    const std::vector<Case> cases{
        {"left edge", 100, 10, 100, 24, 100},   {"right edge", 100, 1897, 100, 1896, 100},
        {"top", 100, 500, -40, 500, 0},         {"bottom", 100, 500, 2000, 500, 616},
        {"narrow map", 10, 10, 100, -264, 100},
    };
    for (const auto& c : cases) {
        loadMap(c.mapWidth, 40, 480, 320);
        enterAt(600, 400, 1);
        GameScreen::camTargetX = c.targetX;
        GameScreen::camTargetY = c.targetY;
        tick(60);
        EXPECT_EQ(GameScreen::cmx, c.expectedX) << c.name;
        EXPECT_EQ(GameScreen::cmy, c.expectedY) << c.name;
    }
}

TEST_F(CameraTest, MapEntryPlacesTheCameraAndTheTileWindow) {
    loadMap(100, 40, 720, 320);
    struct Case {
        int32_t x, y, dir;
        int32_t cmx, cmy;
    };
    // A given point is offset by the screen height less 120, my own position by half the width.
    for (const Case c : {Case{500, 300, 1, 420, 87}, Case{500, 300, -1, 180, 87}, Case{-1, -1, 1, 260, 87}}) {
        const auto me = Char::getOwnCharacter();
        me->cx = 500;
        me->cy = 300;
        me->dir = c.dir;
        GameScreen::loadCamera(false, c.x, c.y);
        // With dir 1 the given point 500 leads to 500 - (320 - 120) + 120 = 420, and with dir -1
        // to 180. The own position leads to 500 - 720 / 2 + 120 = 260.
        EXPECT_EQ(GameScreen::cmx, c.cmx) << c.x << " " << c.dir;
        EXPECT_EQ(GameScreen::cmy, c.cmy);
        EXPECT_EQ(GameScreen::camTargetX, c.cmx);
        EXPECT_EQ(GameScreen::camTargetY, c.cmy);
    }
    // 720 / 24 is 30 columns plus 2. The height gives 320 / 24 = 13 plus 2, with the rest of 8 px
    // dropped, whereas a width of 730 below leaves 10 px and gets one more column.
    EXPECT_EQ(GameScreen::tilesAcross, 32);
    EXPECT_EQ(GameScreen::tilesDown, 15);
    EXPECT_EQ(GameScreen::camMaxX, 24 * 99 - 720);
    EXPECT_EQ(GameScreen::firstTileCol, 260 / 24 - 1);
    EXPECT_EQ(GameScreen::lastTileCol, 260 / 24 - 1 + 32);
    EXPECT_EQ(GameScreen::firstTileRow, 3);
    EXPECT_EQ(GameScreen::lastTileRow, 18);

    MainCanvas::w = 730;
    GameScreen::loadCamera(false, -1, -1);
    EXPECT_EQ(GameScreen::tilesAcross, 33);
}

TEST_F(CameraTest, StandsStillWhileTheHudIsHidden) {
    loadMap(200, 40, 480, 320);
    enterAt(1000, 400, 1);
    const int32_t x = GameScreen::cmx;
    GameScreen::camTargetX = x + 100;
    // Set after the entry, with the target 100 px away, so a moving camera would show within the
    // five ticks.
    GameScreen::hideHud = true;
    tick(5);
    EXPECT_EQ(GameScreen::cmx, x);
}

TEST_F(CameraTest, MapEntryReadsTheChatViewRecord) {
    loadMap(40, 20, 480, 320);
    struct Case {
        int32_t stored;  // -1: no record
        bool shown;
    };
    for (const Case c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        RecordStore::deleteRecord("viewchat");
        if (c.stored >= 0) RecordStore::saveInt("viewchat", c.stored);
        // Starts from the opposite value, so loadCamera has to write the flag for the check to
        // pass. No record and 1 show the chat; 0 and 2 hide it.
        TabPanel::isWorldChatShown = !c.shown;
        GameScreen::loadCamera(true, -1, -1);
        EXPECT_EQ(TabPanel::isWorldChatShown, c.shown) << c.stored;
    }
    TabPanel::isWorldChatShown = true;
}

}  // namespace
