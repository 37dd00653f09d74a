/*
 * Steps the combining draw, in which icons circle a centre, one frame at a time and checks where
 * it moves, when it ends and what the NPC says. A test puts the result in the spin state (0 for
 * success, 1 for failure), starts the draw, then repeats frames until the state becomes -1. A
 * frame is one game tick followed by one update. Since phases end on certain ticks, every test
 * starts from tick 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterNote.h"
#include "actors/ChatBubble.h"
#include "actors/Item.h"
#include "actors/Npc.h"
#include "app/MainCanvas.h"
#include "foundation/GameMath.h"
#include "foundation/TextTable.h"
#include "panel/PanelItems.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

namespace {

class TabPanelSpinTest : public paneltest::ItemPanelTest {
  protected:
    void SetUp() override {
        ItemPanelTest::SetUp();
        // The tick is shared by the whole program, and the frame counts below hold only when it
        // starts from a known value.
        MainCanvas::gameTick = 0;
        panel->spinCenterX = 100, panel->spinCenterY = 120;
    }
    void TearDown() override {
        ItemPanelTest::TearDown();
        MainCanvas::gameTick = 0;
        GameScreen::npcs.clear();
    }
    // One frame of the draw.
    void frame() {
        // The tick goes up before the update, so the first update of a test sees tick 1.
        ++MainCanvas::gameTick;
        panel->updateSpin();
    }
    // Frames until the draw ends; -1 when it runs past the limit.
    int32_t framesUntilEnd(int32_t limit = 4000) {
        // Counts from 1, so the frame that ends the draw is included. The limit turns a draw that
        // never ends into a failed check instead of a hang.
        for (int32_t n = 1; n <= limit; ++n) {
            frame();
            if (panel->spinState == -1) return n;
        }
        return -1;
    }
    // The NPC of template 21 on the map, the one the draw speaks through.
    std::shared_ptr<Npc> combiningNpc() {
        auto t = std::make_shared<NpcTemplate>();
        t->npcTemplateId = 21;
        // Templates are kept in a static map, which is why the tests that call this empty it when
        // they finish.
        Npc::templates[21] = t;
        auto npc = std::make_shared<Npc>(1, 0, 100, 200, 21, 0);
        GameScreen::npcs.add(npc);
        panel->spinNpcId = 21;
        return npc;
    }
    void start(int32_t mode, int8_t state) {
        // The result goes in before the start, so that startSpin and every later frame work with
        // it.
        panel->spinState = state;
        panel->startSpin(mode);
    }
};

}  // namespace

TEST_F(TabPanelSpinTest, IconsSitOnTheCircleByQuadrant) {
    struct Case {
        int32_t angle;
        // Screen y grows downwards, so an angle of 30 is to the right and above the centre: x is
        // +1 and y is -1.
        int32_t signX, signY;  // of x - cx and y - cy
    };
    for (const Case& c : {Case{0, 1, 0}, Case{30, 1, -1}, Case{90, 0, -1}, Case{150, -1, -1}, Case{210, -1, 1},
                          Case{270, 0, 1}, Case{330, 1, 1}, Case{-30, 1, 1}, Case{390, 1, -1}}) {
        panel->spinRadius = 90;
        // One icon and no step, so the place depends on the angle alone.
        panel->spinStepAngle = 0;
        panel->spinAngle = c.angle;
        panel->spinDx.assign(1, 0), panel->spinDy.assign(1, 0), panel->spinX.assign(1, 0), panel->spinY.assign(1, 0);
        panel->placeSpinIcons();
        // Brings angles outside the circle back into it: -30 becomes 330 and 390 becomes 30.
        const int32_t a = (c.angle + 360) % 360;
        // The sine and cosine are scaled by 1024. At 30 degrees the sine is half of that, so dy is
        // 45 and the icon is at y 120 - 45 = 75.
        const int32_t dx = std::abs(90 * GameMath::cos(a) / 1024), dy = std::abs(90 * GameMath::sin(a) / 1024);
        EXPECT_EQ(panel->spinX[0], 100 + c.signX * dx) << c.angle;
        EXPECT_EQ(panel->spinY[0], 120 + c.signY * dy) << c.angle;
    }
    // Five icons 72 degrees apart, from 90 on.
    panel->combineItems.clear();
    // With no items to combine, this mode still places five icons, and 360 / 5 gives the step of
    // 72. The first is at 90 degrees, straight above the centre.
    start(0, 0);
    ASSERT_EQ(panel->spinX.size(), 5u);
    EXPECT_EQ(panel->spinStepAngle, 72);
    EXPECT_EQ(panel->spinY[0], 120 - 90);
    EXPECT_EQ(panel->spinX[0], 100);
}

TEST_F(TabPanelSpinTest, NothingMovesDuringTheFirstNineFrames) {
    start(0, 0);
    EXPECT_FALSE(panel->isInputEnabled);
    const int32_t angle = panel->spinBaseAngle;
    // Nine updates leave the angle and radius alone; the tenth is the first to turn the circle.
    for (int i = 0; i < 9; ++i) frame();
    EXPECT_EQ(panel->spinBaseAngle, angle);
    EXPECT_EQ(panel->spinRadius, 90);
    frame();
    EXPECT_NE(panel->spinBaseAngle, angle);
}

TEST_F(TabPanelSpinTest, SuccessEndsSixtyOneFramesAfterTheResultBegins) {
    start(0, 0);
    int32_t circling = 0;
    while (!panel->isSpinDone && circling < 4000) {
        frame();
        ++circling;
    }
    ASSERT_TRUE(panel->isSpinDone);
    // The circling stops only on a multiple of 20, which makes the length of the result phase the
    // same on each run.
    EXPECT_EQ(MainCanvas::gameTick % 20, 0);
    EXPECT_EQ(framesUntilEnd(), 61);
    EXPECT_TRUE(panel->isInputEnabled);
    EXPECT_FALSE(panel->isSpinResultPending);
    EXPECT_EQ(MainCanvas::panel2 != nullptr, TabPanel::panelWidth * 2 < MainCanvas::w)
        << "the inventory comes back beside the panel on a wide screen";
}

TEST_F(TabPanelSpinTest, FailureClosesInTwiceThenFliesOutSayingItsLineOnce) {
    const auto npc = combiningNpc();
    start(0, 1);
    int32_t closings = 0, luck = 0, frames = 0;
    // A closing is counted when shrinking turns from true to false, so the previous frame's value
    // has to be kept.
    bool wasShrinking = panel->isSpinShrinking;
    // Each frame's new lines, so that a line said twice counts twice.
    const auto countLuck = [&] {
        if (!npc->chatBubble) return;
        for (const auto& line : npc->chatBubble->queue)
            if (line && line->text == TextTable::betterLuckText) ++luck;
        // Emptied each time, so the next call finds only lines said since.
        npc->chatBubble->queue.clear();
    };
    for (; frames < 4000 && !panel->isSpinDone; ++frames) {
        frame();
        if (wasShrinking && !panel->isSpinShrinking) ++closings;
        wasShrinking = panel->isSpinShrinking;
        countLuck();
    }
    EXPECT_EQ(closings, 2);
    ASSERT_TRUE(panel->isSpinDone);
    EXPECT_EQ(luck, 0) << "not while circling";
    // Carries on with the same frame counter, so 8000 bounds both phases together.
    for (; frames < 8000 && panel->spinState != -1; ++frames) {
        frame();
        countLuck();
    }
    ASSERT_EQ(panel->spinState, -1);
    // The icons start at a radius of 90, so reaching 300 shows that they flew outwards.
    EXPECT_GE(panel->spinRadius, 300);
    EXPECT_EQ(MainCanvas::gameTick % 20, 0);
    EXPECT_EQ(luck, 1);
    Npc::templates.clear();
}

TEST_F(TabPanelSpinTest, AFourthModeDrawHidesThePanelWhicheverItsResult) {
    for (const int8_t state : {int8_t{0}, int8_t{1}}) {
        // The draw of the previous pass hid the panel, so it has to be shown again for the second
        // result to prove anything.
        panel->isShow = true;
        panel->combineItems.clear();
        start(4, state);
        EXPECT_EQ(panel->spinStepAngle, 0) << "nothing placed";
        ASSERT_GT(framesUntilEnd(), 0) << int{state};
        EXPECT_FALSE(panel->isShow) << int{state};
    }
}

// The combining NPC speaks the player's language.
TEST_F(TabPanelSpinTest, TheNpcSaysItsLinesInVietnamese) {
    TextTable::setLanguage(0);
    const auto npc = combiningNpc();
    struct Case {
        int8_t state;
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{0, {"Úm ba la xì bùa...", "Chúc mừng con nhé"}},
                          Case{1, {"Úm ba la xì bùa...", "Chúc con may mắn lần sau"}}}) {
        // Drops the bubble of the previous case, so its lines can't be counted in this one.
        npc->chatBubble.reset();
        std::vector<std::string> said;
        const auto collect = [&] {
            if (!npc->chatBubble) return;
            for (const auto& line : npc->chatBubble->queue)
                if (line) said.push_back(line->text);
            npc->chatBubble->queue.clear();
        };
        start(0, c.state);
        // Collected before the first frame too, in case a line is queued by the start itself.
        collect();
        for (int32_t frames = 0; frames < 8000 && panel->spinState != -1; ++frames) {
            frame();
            collect();
        }
        // Comparing the whole list checks the order as well, and that no line is repeated.
        EXPECT_EQ(said, c.lines) << int(c.state);
    }
    Npc::templates.clear();
    TextTable::setLanguage(1);
}
