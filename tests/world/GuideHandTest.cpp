/*
 * Checks which target the guide hand picks and where the hand and its edge arrow are drawn. A test
 * sets up a task and a target, calls GuideHand::update to choose and follow it, then paints one
 * frame and searches the recorded calls by texture. The hand, the screen size, the tick and the
 * NPC tables are statics, so the fixture resets client state on both sides of a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "actors/ActorState.h"
#include "actors/Task.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"
#include "support/TempFolder.h"
#include "world/GuideHand.h"
#include "world/NpcTextBubble.h"

using testsupport::RecordingSurface;

namespace {

class GuideHandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::HeadlessHost::resetClientState();
        MainCanvas::w = GameScreen::screenWidth = 400;
        MainCanvas::h = GameScreen::screenHeight = 300;
        MainCanvas::currentScreen = GameScreen::getInstance();
        TileMap::mapId = 1;
        // handAt and arrowAt recognise a picture by its texture pointer, so each one needs a
        // picture of its own.
        GuideHand::handPicture = Picture::createImage(14, 16);
        GuideHand::flarePicture = Picture::createImage(8, 8);
        GuideHand::arrowPicture = Picture::createImage(13, 16);
        me = Char::getOwnCharacter();
        me->cx = 200;
        me->cy = 100;
        me->mp = 10;
    }
    void TearDown() override {
        GameScreen::mobs.clear();
        TileMap::mapId = 0;
        testsupport::HeadlessHost::resetClientState();
    }
    // The two vectors have six entries, as does the table filled by taskNpcAt, so a step from 0 to
    // 5 stays inside all of them.
    void giveTask(int16_t taskId, int8_t step) {
        me->task = std::make_shared<Task>(taskId, step, "task", "", std::vector<std::optional<std::string>>(6),
                                          std::vector<int16_t>(6, -1), 0, std::vector<std::optional<std::string>>{});
    }
    // Where the hand's picture was drawn (its top-left), or none.
    std::optional<std::pair<float, float>> handAt() {
        for (const auto& call : surface.calls)
            if (call.texture == GuideHand::handPicture->texture.get()) return std::pair{call.rect.x, call.rect.y};
        return std::nullopt;
    }
    // The centre of the edge arrow (whole pixels: its width is odd), or none.
    std::optional<std::pair<float, float>> arrowAt() {
        for (const auto& call : surface.calls)
            if (call.texture == GuideHand::arrowPicture->texture.get())
                return std::pair{std::floor(call.rect.x + call.rect.w / 2), std::floor(call.rect.y + call.rect.h / 2)};
        return std::nullopt;
    }
    void paintFrame() {
        surface.clear();
        GuideHand::paint(g);
    }
    // Stores the template under id 30 before building an NPC that refers to it. The task table
    // holds 30 in all six slots, so the target is this NPC whatever the step.
    std::shared_ptr<Npc> taskNpcAt(int32_t x, int32_t y) {
        auto t = std::make_shared<NpcTemplate>();
        t->npcTemplateId = 30;
        Npc::templates[30] = t;
        auto npc = std::make_shared<Npc>(1, 0, x, y, 30, 0);
        GameScreen::npcs.add(npc);
        GameScreen::taskNpcTable = std::vector<int32_t>(6, 30);
        return npc;
    }
    static MobPtr mob(int32_t x, int32_t status) {
        auto m = std::make_shared<Mob>();
        m->x = x;
        m->y = 150;
        m->status = status;
        GameScreen::mobs.add(m);
        return m;
    }

    actortest::ActorState state;
    testsupport::TempAppFolders folders;
    RecordingSurface surface;
    DrawContext g;
    CharPtr me;
};

}  // namespace

TEST_F(GuideHandTest, WithoutATaskNothingIsDrawn) {
    // Leftovers of an earlier target: with no task, update has to stop them from being drawn. Tick
    // 5 is in the arrow's lit half, so an empty surface is not just the blink.
    GuideHand::visible = GuideHand::edgeArrow = GuideHand::world = true;
    GuideHand::x = 5000;
    MainCanvas::gameTick = 5;
    GuideHand::update();
    paintFrame();
    EXPECT_TRUE(surface.calls.empty());
}

TEST_F(GuideHandTest, FirstTaskMarksTheFirstLiveMonsterAndMovesOnWhenItDies) {
    giveTask(1, 0);
    // This monster comes first in the list but has status 0, which counts as dead here, so it must
    // be passed over.
    mob(50, 0);
    const auto first = mob(120, 2), second = mob(260, 2);
    GuideHand::update();
    EXPECT_TRUE(first->isPointed);
    EXPECT_FALSE(second->isPointed);
    // The test allows one update for marking the monster and another for bringing the hand to it.
    GuideHand::update();
    paintFrame();
    ASSERT_TRUE(handAt());
    EXPECT_EQ(handAt()->first, 120 - 15);
    EXPECT_EQ(handAt()->second, 150 + 5);
    // The change of target is spread over three updates: the dead monster loses its mark, the next
    // one gains it, then the hand's x becomes 260.
    first->status = 0;
    GuideHand::update();
    EXPECT_FALSE(first->isPointed);
    GuideHand::update();
    EXPECT_TRUE(second->isPointed);
    GuideHand::update();
    EXPECT_EQ(GuideHand::x, 260);
}

TEST_F(GuideHandTest, DeadOrTalkingThePlayerIsLedToTheBottomCentre) {
    // A target far below the view would normally call for the edge arrow, so the missing arrow
    // below comes from the player's situation.
    taskNpcAt(200, 900);
    giveTask(0, 2);
    MainCanvas::gameTick = 5;
    for (int situation = 0; situation < 2; ++situation) {
        if (situation == 0) me->state = 14;
        if (situation == 1) {
            // Puts the state back from 14, so that in the second pass the open talk alone sends
            // the hand to the bottom.
            me->state = 1;
            NpcTextBubble::showTalk("hello", 100000, std::make_shared<Npc>(2, 0, 0, 0, 30, 0));
        }
        GuideHand::update();
        EXPECT_FALSE(GuideHand::world) << situation;
        paintFrame();
        ASSERT_TRUE(handAt()) << situation;
        // World being false, these are screen positions: 200 - 15 = 185 across and 300 - 15 = 285
        // down.
        EXPECT_EQ(handAt()->first, 400 / 2 - 15) << situation;
        EXPECT_EQ(handAt()->second, 300 - 15) << situation;
        EXPECT_FALSE(arrowAt()) << situation;
    }
}

TEST_F(GuideHandTest, EdgeArrowPointsTowardAnOffScreenTarget) {
    // The arrow sits 10 px inside the edge it points at, so 300 gives 290 and 400 gives 390. For
    // side targets its height is 30 px below the middle, 180. Targets exactly at x 0 or 400
    // already count as off-screen.
    const struct {
        const char* name;
        int32_t x, y;
        std::optional<std::pair<float, float>> arrow;
    } cases[] = {
        {"straight below", 200, 900, std::pair{200.0f, 290.0f}},
        {"straight above", 200, -500, std::pair{200.0f, 10.0f}},
        {"on the right edge", 400, 100, std::pair{390.0f, 150.0f + 30}},
        {"on the left edge", 0, 100, std::pair{10.0f, 150.0f + 30}},
        {"in view", 300, 100, std::nullopt},
    };
    giveTask(0, 2);
    for (const auto& c : cases) {
        // The previous case's NPC has the same template id and could be taken for the target if it
        // stayed in the list.
        GameScreen::npcs.clear();
        taskNpcAt(c.x, c.y);
        GuideHand::update();
        MainCanvas::gameTick = 5;
        paintFrame();
        EXPECT_EQ(arrowAt(), c.arrow) << c.name;
        MainCanvas::gameTick = 4;  // the blink's dark half
        paintFrame();
        EXPECT_FALSE(arrowAt()) << c.name;
    }
}
