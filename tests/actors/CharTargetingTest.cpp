/*
 * Decides whom the own character may attack and checks how its focus is found, cycled, dropped and
 * turned into a menu button or an item pick. The fixture places the character at x 100 on flat
 * ground and sets up a 400 by 300 view with the camera at y 100, which determines what counts as
 * on screen. Tests add monsters, characters, npcs and items to shared lists, run one search, and
 * read the focus fields. Because these lists and the screen settings are static, tests that change
 * further globals restore them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/SkillFixture.h"
#include "support/TileFixture.h"
#include "world/Waypoint.h"

using actortest::ActorState;
using actortest::otherCharAt;
using skilltest::addMob;
using skilltest::fillSkillPaints;
using skilltest::makeSkill;
using testsupport::TileFixture;

namespace {

constexpr int32_t kGroundY = TileFixture::kFlatGroundY;

class CharTargetingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fillSkillPaints(10, 4);
        GameScreen::screenWidth = 400;
        GameScreen::screenHeight = 300;
        GameScreen::heightLess120 = 180;
        GameScreen::cmx = 0;
        GameScreen::cmy = 100;
        me = Char::getOwnCharacter();
        me->id = 1;
        me->cx = 100;
        me->cy = kGroundY;
        me->state = 1;
        me->currentSkill = makeSkill(2);
    }

    // The returned pointer is the object in the shared list, so a test can move it afterwards and
    // the next search sees the new position.
    CharPtr addChar(int32_t id, int32_t x, int32_t y) {
        auto c = otherCharAt(x, y, 1);
        c->id = id;
        GameScreen::chars.add(c);
        return c;
    }

    // Runs the automatic search on an odd tick, as the update does.
    void searchOnce() {
        // The tick is set on every call, so repeated searches all run on an odd tick.
        MainCanvas::gameTick = 1;
        me->autoFocus();
    }

    ActorState actors;
    skilltest::SkillState skills;
    TileFixture map{TileFixture::flatRows()};
    CharPtr me;
};

}  // namespace

TEST_F(CharTargetingTest, HostilityByFlagsTeamsAndPartners) {
    struct Case {
        std::string name;
        int8_t myFlag, otherFlag;
        int8_t myPk, otherPk;
        int32_t otherDuelPartner;
        int32_t mapId;
        bool attackable;
    };
    // The value -9999 means no duel partner, and 1 is the own character's id. Differing flags are
    // hostile unless one is 0, and flag 8 is hostile even to another 8. Kinds work the other way
    // round: two 3s fight, 3 and 4 do not, and a 5 on the other side alone is enough. Map 48
    // switches a duel link off.
    const std::vector<Case> cases = {
        {"flags 2 and 2", 2, 2, 0, 0, -9999, 1, false},  {"flags 2 and 3", 2, 3, 0, 0, -9999, 1, true},
        {"flags 8 and 0", 8, 0, 0, 0, -9999, 1, false},  {"flags 8 and 1", 8, 1, 0, 0, -9999, 1, true},
        {"flags 8 and 8", 8, 8, 0, 0, -9999, 1, true},   {"both team 3", 0, 0, 3, 3, -9999, 1, true},
        {"teams 3 and 4", 0, 0, 3, 4, -9999, 1, false},  {"the other is kind 5", 0, 0, 0, 5, -9999, 1, true},
        {"duel link", 0, 0, 0, 0, 1, 2, true},           {"duel link in map 48", 0, 0, 0, 0, 1, 48, false},
        {"no link at all", 0, 0, 0, 0, -9999, 2, false},
    };
    auto other = addChar(7, 120, kGroundY);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TileMap::mapId = c.mapId;
        me->flagId = c.myFlag;
        other->flagId = c.otherFlag;
        me->typePk = c.myPk;
        other->typePk = c.otherPk;
        other->duelPartnerId = c.otherDuelPartner;
        EXPECT_EQ(me->canAttackChar(other), c.attackable);
    }
    // Flags 2 and 3 alone would allow the attack, so state 14 is what refuses it. A skill of type
    // 4 reverses that for state 14, and type 2 refuses even an enemy in state 1.
    me->flagId = 2;
    other->flagId = 3;
    other->state = 14;
    EXPECT_FALSE(me->canAttackChar(other));
    me->currentSkill->template_->type = 4;
    EXPECT_TRUE(me->canAttackChar(other));
    me->currentSkill->template_->type = 2;
    other->state = 1;
    EXPECT_FALSE(me->canAttackChar(other));
}

TEST_F(CharTargetingTest, AutomaticSearchPrefersTheMonsterOnEqualDistance) {
    // Both candidates are 30 px from x 100, one on each side, so only the tie rule decides.
    auto mob = addMob(0, 130, kGroundY);
    auto other = addChar(7, 70, kGroundY);
    searchOnce();
    EXPECT_EQ(me->mobFocus, mob);
    EXPECT_FALSE(me->charFocus);
    // At 10 px the character is now closer, yet the existing focus wins. Only after it is dropped
    // does the distance count again.
    other->cx = 110;
    searchOnce();
    EXPECT_EQ(me->mobFocus, mob) << "a focus inside the reach stays";
    me->mobFocus.reset();
    searchOnce();
    EXPECT_EQ(me->charFocus, other);
    EXPECT_FALSE(me->mobFocus);
}

TEST_F(CharTargetingTest, AutomaticSearchWaits200TicksAfterASkill) {
    auto mob = addMob(0, 130, kGroundY);
    // A running skill animation sets the pause to 200. Afterwards each search uses up one count
    // and finds nothing, so the 201st is the first to pick the monster.
    me->skillPaint = GameScreen::skillPaints.at(1);
    searchOnce();
    EXPECT_EQ(me->autoFocusPause, 200);
    me->skillPaint.reset();
    for (int32_t i = 0; i < 200; ++i) searchOnce();
    EXPECT_FALSE(me->mobFocus);
    searchOnce();
    EXPECT_EQ(me->mobFocus, mob);
}

TEST_F(CharTargetingTest, FocusKeyCyclesThroughWhatIsOnScreen) {
    auto first = addMob(0, 150, kGroundY);
    auto second = addMob(1, 200, kGroundY);
    auto npc = std::make_shared<Npc>();
    npc->cx = 250;
    npc->cy = kGroundY;
    npc->state = 1;
    GameScreen::npcs.add(npc);
    addChar(-114, 120, kGroundY);
    // The fourth press wraps round to the first monster. Monsters come before the npc here.
    const std::vector<std::shared_ptr<MapObject>> expected{first, second, npc, first};
    for (size_t press = 0; press < expected.size(); ++press) {
        // One call both rebuilds the list and moves the focus on by one entry.
        me->rebuildFocusList();
        EXPECT_EQ(me->focusList.size(), 3) << "the character -114 never enters";
        // The two focus fields have different types, so both are converted to the common base
        // before comparing.
        const std::shared_ptr<MapObject> focus =
            me->mobFocus ? std::shared_ptr<MapObject>(me->mobFocus) : std::shared_ptr<MapObject>(me->npcFocus);
        EXPECT_EQ(focus, expected[press]) << "press " << press + 1;
    }
    EXPECT_TRUE(Char::focusChanged);
}

TEST_F(CharTargetingTest, FocusKeyWithNothingOnScreenDropsEveryFocus) {
    // The monster at x 900 lies outside the 400 px view. The flag is set to true beforehand so
    // that the later false can only come from the call.
    me->mobFocus = addMob(0, 900, kGroundY);
    Char::focusChanged = true;
    me->rebuildFocusList();
    EXPECT_FALSE(me->mobFocus);
    EXPECT_FALSE(Char::focusChanged);
}

TEST_F(CharTargetingTest, PickUpKeyTakesTheStrictlyClosestItemWithin48Px) {
    auto itemAt = [](int32_t x, int32_t y) {
        auto item = std::make_shared<MapItem>(int16_t{1}, int16_t{1}, x, y, x, y);
        GameScreen::items.add(item);
        return item;
    };
    // This item is 49 px away, just out of reach. The next two are both 30 px away, and since a
    // later item must be strictly closer to win, the one added first is taken.
    itemAt(149, kGroundY);
    auto near1 = itemAt(130, kGroundY);
    itemAt(70, kGroundY);
    me->pickNearestItem();
    EXPECT_EQ(me->itemFocus, near1) << "the first of two at 30 px";
    GameScreen::items.clear();
    // The earlier pick must be gone, or the empty result below would say nothing about the reach.
    me->itemFocus.reset();
    itemAt(149, kGroundY);
    me->pickNearestItem();
    EXPECT_FALSE(me->itemFocus);
}

TEST_F(CharTargetingTest, MenuButtonOverACloseFocusedPlayerOnTouchScreens) {
    struct Case {
        std::string name;
        int32_t dx, dy;
        bool touch;
        bool shown;
    };
    // The limits are exclusive: 59 and 39 px are near enough, 60 and 40 are not.
    const std::vector<Case> cases = {
        {"59 by 39", 59, -39, true, true},   {"60 in x", 60, 0, true, false},
        {"40 in y", 0, -40, true, false},    {"not a touch screen", 10, 0, false, false},
    };
    // These statics outlive the test, so their values are kept here and put back at the end.
    const bool touch = MainCanvas::isTouch;
    const auto panel = MainCanvas::panel;
    MainCanvas::panel = std::make_shared<TabPanel>();
    // The panel needs at least one player command, since an empty list alone suppresses the
    // button.
    MainCanvas::panel->playerMenuCommands.push_back(std::make_shared<Command>("Trade", 1));
    auto other = addChar(7, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainCanvas::isTouch = c.touch;
        me->menuButton.reset();
        me->charFocus = other;
        other->cx = me->cx + c.dx;
        other->cy = me->cy + c.dy;
        me->updateMenuButton();
        EXPECT_EQ(me->menuButton != nullptr, c.shown);
    }
    MainCanvas::isTouch = true;
    me->charFocus = other;
    other->cx = 150;
    other->cy = kGroundY;
    me->updateMenuButton();
    ASSERT_TRUE(me->menuButton);
    EXPECT_EQ(me->menuButton->action, 11111);
    EXPECT_EQ(me->menuButton->x, 150);
    // World y becomes screen y by subtracting the camera's 100; the button then sits 30 px above
    // the player's height. The camera's x is 0, so x stays 150.
    EXPECT_EQ(me->menuButton->y, kGroundY - 100 - other->height - 30);
    // Each of the other conditions alone removes the button from a player that would get one.
    struct Hidden {
        std::string name;
        std::function<void()> setUp;
    };
    const int32_t mapId = TileMap::mapId;
    // The two edge cases move both characters together, which keeps their distance at 0 so that
    // only the edge rule can hide the button.
    const std::vector<Hidden> hidden = {
        {"a focus with a negative id", [&] { other->id = -3; }},
        {"a focus left of x 101", [&] { other->cx = me->cx = 100; }},
        {"a focus 100 px from the right edge", [&] { other->cx = me->cx = TileMap::pixelWidth() - 100; }},
        {"my kind 3", [&] { me->typePk = 3; }},
        {"my kind 4", [&] { me->typePk = 4; }},
        {"map 51", [] { TileMap::mapId = 51; }},
        {"map 52", [] { TileMap::mapId = 52; }},
        {"an empty player list", [] { MainCanvas::panel->playerMenuCommands.clear(); }},
        {"standing on a way out",
         [&] { TileMap::waypoints.push_back(std::make_shared<Waypoint>(0, 0, 4000, 4000, true, false)); }},
    };
    for (const auto& c : hidden) {
        SCOPED_TRACE(c.name);
        // Each round first restores a player 20 px away and proves that the button appears. Only
        // then does a single change follow, so its disappearance has exactly one cause.
        other->id = 7;
        other->cx = 150;
        me->cx = 130;
        me->typePk = 0;
        TileMap::mapId = mapId;
        TileMap::waypoints.clear();
        MainCanvas::panel->playerMenuCommands = {std::make_shared<Command>("Trade", 1)};
        me->updateMenuButton();
        ASSERT_TRUE(me->menuButton);
        c.setUp();
        me->updateMenuButton();
        EXPECT_FALSE(me->menuButton);
    }
    TileMap::mapId = mapId;
    MainCanvas::isTouch = touch;
    MainCanvas::panel = panel;
}
