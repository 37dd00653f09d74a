/*
 * Tests the message bar above the character: how lines are queued, how long they last, how the bar
 * glides and when it paints. addInfo() and addChatLine() put lines in the bubble's queue, and
 * update() counts them down and moves the bar one step, so most expectations are exact numbers of
 * updates. A line handed to addInfo() also reaches the automatic travel, where a welcome or task
 * text can start the return to the saved zone. The bars, the screen and my character are shared
 * statics, which is why the fixture sets and clears so many of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "actors/ChatBubble.h"
#include "actors/ItemTime.h"
#include "actors/Task.h"
#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "app/SmallImageStore.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoTravel.h"
#include "assistant/InfoBar.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "panel/TabPanel.h"
#include "play/ConfirmDialog.h"
#include "play/GameScreen.h"
#include "support/FakeClock.h"
#include "support/RecordingSurface.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"

using testsupport::RecordingSurface;

namespace {

constexpr int32_t kFaceIcon = 7;

class InfoBarTest : public ::testing::Test {
  protected:
    // The positions below rest on these values: the character stands at 200, 150 facing direction
    // 1, and the camera is at 0, 0, so map and screen coordinates agree.
    void SetUp() override {
        MainCanvas::w = 400;
        MainCanvas::h = 240;
        MainCanvas::gameTick = 0;
        GameScreen::cmx = GameScreen::cmy = 0;
        me = Char::getOwnCharacter();
        me->cx = 200;
        me->cy = 150;
        me->dir = 1;
        me->planet = 1;
        me->task.reset();
        AssistantTasks::dropAll();
        AutoTravel::serverTextCount = 0;
        bar = GameScreen::infoBar;
    }
    // Also called by the paint test between its cases, so it must cope with being run more than
    // once in a test.
    void TearDown() override {
        AssistantTasks::dropAll();
        me->task.reset();
        me->typePk = 0;
        Char::itemTimes.clear();
        SmallImageStore::images.clear();
        TileMap::mapId = 0;
        MainCanvas::npcTalk.reset();
        MainCanvas::panel.reset();
        TabPanel::isWorldChatShown = true;
    }
    void update(int times) {
        for (int i = 0; i < times; ++i) bar->update();
    }
    // Front to back, oldest first, with the line now on show included.
    std::vector<std::string> queued() const {
        std::vector<std::string> texts;
        for (const auto& note : bar->bubble->queue) texts.push_back(note->text);
        return texts;
    }
    // The step is an index into the names. It is passed on unchecked so that tests can give one
    // that is out of range.
    void giveTask(int8_t step, std::vector<std::optional<std::string>> names) {
        me->task = std::make_shared<Task>(1, step, "task", "", std::move(names), std::vector<int16_t>(3, -1), 0,
                                          std::vector<std::optional<std::string>>{});
    }
    // A line on the play screen, everything shown.
    void showOnPlayScreen() {
        GameScreen::isInfoBarShown = true;
        MainCanvas::currentScreen = GameScreen::getInstance();
        bar->addInfo("hello there", 0);
        // The icons are picked by planet, and SetUp makes me planet 1. The store gets 20 places so
        // that both icon numbers, 7 and 8, are valid indexes.
        bar->faceIcons[1] = {kFaceIcon, kFaceIcon + 1, 0};
        SmallImageStore::images.assign(20, nullptr);
        face = Picture::createImage(8, 8);
        SmallImageStore::setImage(kFaceIcon, face);
    }
    // Clears the record first, so the result is the number of calls of this one paint.
    size_t paintedCalls() {
        surface.clear();
        bar->paint(g);
        return surface.calls.size();
    }
    // Recognizes the face by its texture object, so the drawing of the bubble cannot be mistaken
    // for it.
    bool faceDrawn() {
        paintedCalls();
        for (const auto& call : surface.calls)
            if (call.texture == face->texture.get()) return true;
        return false;
    }

    CharPtr me;
    std::shared_ptr<InfoBar> bar;
    RecordingSurface surface;
    DrawContext g;
    std::shared_ptr<Picture> face;
};

}  // namespace

TEST_F(InfoBarTest, ARepeatOfTheNewestLineIsNotShownButAfterAnotherLineItIs) {
    // The second A equals the newest line and is dropped. The last A is kept because B came
    // between, so the comparison is with the newest line and not with the whole queue.
    for (const char* text : {"A", "A", "B", "A"}) bar->addInfo(text, 0);
    EXPECT_EQ(queued(), (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(AutoTravel::serverTextCount, 4) << "every line reaches the travel first, a repeat too";
    EXPECT_EQ(AutoTravel::lastServerText, "A");
}

TEST_F(InfoBarTest, WithElevenWaitingANewLineFirstRemovesTheFiveOldest) {
    for (int i = 0; i < 11; ++i) bar->addInfo("line " + std::to_string(i), 0);
    ASSERT_EQ(bar->bubble->queue.size(), 11);
    bar->addInfo("line 11", 0);
    EXPECT_EQ(queued(), (std::vector<std::string>{"line 5", "line 6", "line 7", "line 8", "line 9", "line 10",
                                                  "line 11"}));
    EXPECT_EQ(bar->bubble->current, bar->bubble->queue.at(0)) << "the oldest waiting line is the one shown";
}

TEST_F(InfoBarTest, AKindZeroLineLastsItsCharacterCountAndAtLeastSeventyUpdates) {
    const struct {
        std::string text;
        int32_t updates;
    } cases[] = {
        {"short", 70},
        {std::string(100, 'a'), 100},
        // Counted in characters, not bytes.
        {[] {
             // Each of these characters takes three bytes in UTF-8, so a count in bytes would give
             // 240 updates instead of 80.
             std::string text;
             for (int i = 0; i < 80; ++i) text += "ạ";
             return text;
         }(),
         80},
    };
    for (const auto& c : cases) {
        // A fresh bar keeps lines and counters of the previous case out of the count.
        bar = GameScreen::infoBar = std::make_shared<InfoBar>();
        bar->addInfo(c.text, 0);
        // A following line makes the change visible at once. The last line of a queue stays for
        // another twenty updates after its time, which would spoil the count.
        bar->addInfo("next", 0);
        int32_t updates = 0;
        // The limit of 1000 ends the loop if the line never changes, so a failure shows as a wrong
        // number and not as a hang.
        while (bar->bubble->current->text == c.text && updates < 1000) {
            bar->update();
            ++updates;
        }
        EXPECT_EQ(updates, c.updates) << c.updates;
    }
}

TEST_F(InfoBarTest, AChatLineCountsDownInStepsOfAHundredMilliseconds) {
    testsupport::FakeClock clock;
    bar = GameScreen::chatBar;
    auto speaker = std::make_shared<Char>();
    speaker->id = 42;
    bar->addChatLine("hi there", speaker, false);
    EXPECT_EQ(bar->speakerId, 42);
    const auto line = bar->bubble->current;
    ASSERT_TRUE(line);
    const int32_t start = line->holdTicks;
    // The steps below take three off, so the countdown must start at three or more.
    ASSERT_GT(start, 2);
    const struct {
        int64_t advance;
        int32_t left;
    } steps[] = {{0, start}, {99, start}, {1, start - 1}, {50, start - 1}, {50, start - 2}, {1000, start - 3}};
    for (const auto& step : steps) {
        clock.advance(step.advance);
        bar->update();
        EXPECT_EQ(line->holdTicks, step.left) << step.advance;
    }
    // Goes straight to the last step. Unlike a line without a countdown, this one leaves the queue
    // in the same update that ends it.
    line->holdTicks = 1;
    clock.advance(100);
    bar->update();
    EXPECT_TRUE(bar->isDone);
    EXPECT_EQ(bar->bubble->queue.size(), 0) << "a line with a countdown is dropped when it runs out";
}

// The step is four times the distance, in sixteenths of a pixel. From 0 to 10 it is 40, which is 2
// whole pixels and 8 left over; the next update from 2 adds 32 to those 8 and moves 2 more. The
// division rounds down, so from 0 to -10 the bar moves -3 and keeps 8, and the remainder stays
// between 0 and 15. Without the carry a distance of 1 would never be covered.
TEST_F(InfoBarTest, EasingCoversAQuarterOfTheDistanceWithSixteenthPixelCarry) {
    const struct {
        int32_t from, target, remainder;
        int32_t to, remainderAfter, step;
    } cases[] = {
        {0, 10, 0, 2, 8, 40}, {2, 10, 8, 4, 8, 32}, {0, 1, 0, 0, 4, 4},     {0, 1, 12, 1, 0, 4},
        {0, -10, 0, -3, 8, -40}, {0, -1, 0, -1, 12, -4}, {5, 5, 7, 5, 7, 99},
    };
    for (const auto& c : cases) {
        // Both axes follow the same rule, so each case is run on x and again on y through
        // references to the matching fields.
        for (const bool isX : {true, false}) {
            bar = GameScreen::infoBar = std::make_shared<InfoBar>();
            int32_t& position = isX ? bar->x : bar->y;
            int32_t& target = isX ? bar->targetX : bar->targetY;
            int32_t& remainder = isX ? bar->xRemainder : bar->yRemainder;
            int32_t& step = isX ? bar->xStep : bar->yStep;
            position = c.from;
            target = c.target;
            remainder = c.remainder;
            // A marker value: in the last case position and target are equal, and the 99 must
            // survive to show that an axis at rest is left alone.
            step = 99;
            bar->update();
            EXPECT_EQ(position, c.to) << c.from << " to " << c.target << (isX ? " x" : " y");
            EXPECT_EQ(remainder, c.remainderAfter) << c.from << " to " << c.target;
            EXPECT_EQ(step, c.step) << c.from << " to " << c.target;
        }
    }
}

TEST_F(InfoBarTest, TheFaceFlipsEveryFiveUpdates) {
    std::vector<int32_t> frames;
    for (int i = 0; i < 15; ++i) {
        bar->update();
        frames.push_back(bar->iconFrame);
    }
    // Recording happens after the update, and the fifth update already flips, so the list opens
    // with four zeros and has runs of five from there on.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1}));
}

TEST_F(InfoBarTest, AfterTheLastLineTheBarSlidesUpAndItsBubbleIsDroppedTwentyUpdatesLater) {
    bar->addInfo("only line", 0);
    // That is 20 to the left of the character at x 200, who faces direction 1.
    EXPECT_EQ(bar->x, 180) << "starts behind my back";
    EXPECT_EQ(bar->y, 0);
    // The line is shorter than 70 characters, so it lasts 70 updates; this stops one short of the
    // end.
    update(69);
    EXPECT_FALSE(bar->isDone);
    // That is 40 above the character's y of 150.
    EXPECT_EQ(bar->targetY, 110) << "above my head";
    update(1);
    EXPECT_TRUE(bar->isDone);
    EXPECT_EQ(bar->targetY, -40);
    EXPECT_EQ(bar->targetX, 180);
    // Being done does not empty the queue. The line stays while the bar slides away and goes with
    // the twentieth update after the end.
    update(19);
    EXPECT_EQ(bar->bubble->queue.size(), 1);
    update(1);
    EXPECT_EQ(bar->bubble->queue.size(), 0);
    EXPECT_EQ(bar->bubble->tickCount, 0);
    // The slide is eased, so it takes many updates to arrive; the carried remainder lets it reach
    // -40 exactly.
    update(60);
    EXPECT_EQ(bar->y, -40);
}

TEST_F(InfoBarTest, AnIdleBarThatCannotMoveIsPutAwayTwoHundredUpdatesOn) {
    // Switched off, the bar does not glide, so y stays 0 until the idle countdown puts it at -40
    // in a single update.
    bar->isEnabled = false;
    bar->bubble->tickCount = 5;
    update(199);
    EXPECT_EQ(bar->y, 0);
    update(1);
    EXPECT_EQ(bar->y, -40);
    EXPECT_EQ(bar->bubble->tickCount, 0);
    // The countdown is set again when it runs out, ready for the next idle period.
    EXPECT_EQ(bar->bubble->idleCountdown, 200);
}

TEST_F(InfoBarTest, PaintDrawsNothingUnderEachOfItsConditions) {
    const struct {
        const char* name;
        bool chatBar;
        std::function<void()> hide;
    } cases[] = {
        {"the play screen hides the bars", false, [] { GameScreen::isInfoBarShown = false; }},
        {"the bar is switched off", false, [] { GameScreen::infoBar->isEnabled = false; }},
        {"a map exit is under way", false, [] { Char::exitRequested = true; }},
        {"another screen is current", false, [] { MainCanvas::currentScreen = std::make_shared<ScreenBase>(); }},
        {"an npc talks", false, [] { MainCanvas::npcTalk = std::make_shared<NpcTextBubble>(); }},
        {"the chat bar during an arena fight", true,
         [] {
             TileMap::mapId = 51;
             Char::getOwnCharacter()->typePk = 1;
         }},
        {"the chat bar under the play screen's own dialog", true,
         [] { GameScreen::getInstance()->confirmDialog = std::make_shared<ConfirmDialog>(); }},
        {"the chat bar while the panel is shown", true,
         [] {
             MainCanvas::panel = std::make_shared<TabPanel>();
             MainCanvas::panel->isShow = true;
         }},
    };
    for (const auto& c : cases) {
        // Each condition changes shared state, so the fixture is taken down and set up again to
        // keep one case from hiding the bar in the next.
        TearDown();
        SetUp();
        // The new bars must exist before bar is chosen below, because SetUp has pointed it at the
        // old one.
        GameScreen::infoBar = std::make_shared<InfoBar>();
        GameScreen::chatBar = std::make_shared<InfoBar>();
        // The dialog and the exit request are not covered by TearDown, so they are cleared here
        // and once more after the loop.
        GameScreen::getInstance()->confirmDialog.reset();
        Char::exitRequested = false;
        bar = c.chatBar ? GameScreen::chatBar : GameScreen::infoBar;
        showOnPlayScreen();
        // Proves that the bar is visible before the condition is applied; without this check a bar
        // that never paints would pass every case.
        ASSERT_GT(paintedCalls(), 0u) << c.name;
        c.hide();
        EXPECT_EQ(paintedCalls(), 0u) << c.name;
    }
    Char::exitRequested = false;
    GameScreen::getInstance()->confirmDialog.reset();
}

TEST_F(InfoBarTest, TheFaceShowsOnlyForMyPlanetZeroToTwo) {
    showOnPlayScreen();
    for (const int32_t planet : {0, 1, 2}) {
        me->planet = planet;
        // With the same icon in the first two places the check does not depend on which of them is
        // drawn.
        bar->faceIcons[static_cast<size_t>(planet)] = {kFaceIcon, kFaceIcon, 0};
        EXPECT_TRUE(faceDrawn()) << planet;
    }
    // These planets have no face, and the bar must leave it out without giving up the bubble.
    for (const int32_t planet : {-1, 3, 70}) {
        me->planet = planet;
        EXPECT_FALSE(faceDrawn()) << planet;
        EXPECT_GT(paintedCalls(), 0u) << "the bubble still shows";
    }
}

// Case and outer blanks do not matter. A task line must contain the whole name of the current
// step: "Hãy đi Gặp trưởng làng" does, while "Gặp trưởng" is just a part of it and starts nothing.
TEST_F(InfoBarTest, WelcomeAndTaskLinesStartOneReturnToTheSavedZone) {
    const struct {
        const char* text;
        bool starts;
    } cases[] = {
        {"Chào mừng các bạn đến với máy chủ", true},
        {"CHÀO MỪNG CÁC BẠN", true},
        {"Xin chào các chiến binh", true},
        {"  NHIỆM VỤ CỦA BẠN là  ", true},
        {"Hãy đi Gặp trưởng làng", true},
        {"Chào bạn", false},
        {"Gặp trưởng", false},
    };
    for (const auto& c : cases) {
        for (const bool timedEntry : {false, true}) {
            // A return left running by the previous case would make this one look started.
            AssistantTasks::dropAll();
            GameScreen::autoAttackOn = false;
            Char::itemTimes.clear();
            // With such an entry present, a line that starts the return also turns the automatic
            // attack on; without it the attack stays off.
            if (timedEntry) Char::itemTimes.add(std::make_shared<ItemTime>(4387, 60));
            giveTask(1, {"first", "Gặp trưởng làng"});
            bar->addInfo(c.text, 0);
            // A repeat is not queued again but is still examined. The second round of the inner
            // loop depends on that, as its text is already the newest line.
            bar->addInfo(c.text, 0);
            EXPECT_EQ(AssistantTasks::isRunning(AssistantTasks::Kind::ReturnToZone), c.starts) << c.text;
            EXPECT_EQ(GameScreen::autoAttackOn, c.starts && timedEntry) << c.text;
        }
    }
}

// An empty name is contained in any text, so a plain search would match every line. Steps 3 and -1
// lie outside their one-name lists and must be refused before the name is read.
TEST_F(InfoBarTest, ABlankOrMissingTaskStepNeverStartsTheReturn) {
    const struct {
        int8_t step;
        std::vector<std::optional<std::string>> names;
    } cases[] = {
        {0, {""}}, {0, {"   "}}, {0, {std::nullopt}}, {3, {"any"}}, {-1, {"any"}},
    };
    for (const auto& c : cases) {
        giveTask(c.step, c.names);
        bar->addInfo("any line at all", 0);
        EXPECT_FALSE(AssistantTasks::isRunning(AssistantTasks::Kind::ReturnToZone)) << int(c.step);
    }
}
