/*
 * Drives one TabPanel with simulated keys and pointer input and checks its layout, sliding,
 * scrolling, focus and the commands it sends. The panel, the character and the input state are
 * shared through the client's statics, so the fixture borrows them and a test sets the values it
 * depends on. A test opens a kind with openMain, openKind or listOf, puts some input in place, and
 * then runs whole frames or a single update method. Commands are read back from a CapturingSession
 * by number, which shows both what was sent and at which step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/PanelMessage.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "panel/PanelKeys.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "foundation/TextTable.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"
#include "support/CapturingSession.h"
#include "support/HeadlessHost.h"
#include "support/PanelRecorder.h"

using testsupport::CapturingSession;
using testsupport::HeadlessHost;
using testsupport::PanelRecorder;

namespace {

// The client as its set-up leaves it (desktop), with the main panel of the canvas.
class TabPanelTest : public ::testing::Test {
  protected:
    // Life, state and item slots are set by hand because later checks rest on them: a zone change
    // goes out with hp 100 and not with hp 0, and the inventory test expects two pages from these
    // 33 bag slots.
    void SetUp() override {
        host.warmUp();
        panel = MainCanvas::panel;
        ASSERT_TRUE(panel);
        me = Char::getOwnCharacter();
        me->hp = me->maxHp = 100;
        me->state = 1;
        me->awaitingRevive = false;
        me->bodyItems.assign(7, nullptr);
        me->bagItems.assign(33, nullptr);
    }
    // panel2 is static, so a second panel made by one test would otherwise still be there in the
    // next.
    void TearDown() override { MainCanvas::panel2.reset(); }

    // One canvas frame without a right panel: update, then the keys twice; then the frame's input ends.
    void frame() {
        // update() comes first, so a delay set by the keys in one frame is first counted down in
        // the next. Keys are cleared last, after both key runs have seen them. isPointerDown is
        // left alone here, so a finger stays down across frames until pointerUp().
        panel->update();
        panel->updateKey();
        // A press must act once although the keys run twice: up from row 0 of five gives row 4,
        // where acting twice would give row 3.
        panel->updateKey();
        MainCanvas::clearKeyPressed();
        MainCanvas::isPointerClick = false;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void openMain() {
        // Leaves the closing guard running at 20, unlike openKind and listOf.
        panel->showMain();
        panel->show();
    }
    // Opens a kind on the left and lets the guard run out.
    void openKind(int32_t kind) {
        // The kind is set before setPosition because the tabs are laid out by kind. The guard is
        // cleared last, since opening starts it again.
        panel->kind = kind;
        panel->setPosition(0);
        panel->show();
        panel->showGuard = 0;
    }
    // at() throws for a key code outside the array, so a wrong code fails the test instead of
    // writing elsewhere.
    static void press(int32_t key) { MainCanvas::isKeyPressed.at(static_cast<size_t>(key)) = true; }
    static void pointerDown(int32_t x, int32_t y) {
        MainCanvas::isPointerDown = true;
        // Press point and current point start equal, so a new press has travelled 0 px.
        MainCanvas::px = MainCanvas::pxPress = x;
        MainCanvas::py = MainCanvas::pyPress = y;
    }
    // The press point stays where it was; the gap between the two points is the length of the
    // drag.
    static void pointerMove(int32_t x, int32_t y) { MainCanvas::px = x, MainCanvas::py = y; }
    static void pointerUp() {
        MainCanvas::isPointerDown = false;
        MainCanvas::isPointerJustRelease = true;
    }
    // A list of the given rows on the main kind's skill tab (rows of 30 px).
    void listOf(int32_t rows) {
        openMain();
        panel->showGuard = 0;
        panel->currentTab = 2;
        panel->rowHeight = 30;
        panel->rowCount = rows;
        // The scroll range is worked out by hand: 40 rows make 1200 px, less the list height, and
        // a list shorter than the view gets 0.
        panel->scrollMaxY = std::max(0, rows * 30 - panel->listH);
        panel->scrollY = panel->scrollTargetY = 0;
        panel->selected = 0;
    }

    // Declared first, so it is built before the panel and character pointers and destroyed after
    // them.
    HeadlessHost host;
    std::shared_ptr<TabPanel> panel;
    CharPtr me;
};

// The skill tab's fires so far, by row: while I am dying each fire shows only its dialog.
std::vector<std::string> firesOf(const TabPanel* panel) {
    std::vector<std::string> fires;
    // Gives at most one entry. The row is the one selected at the time of this call, and the
    // dialog is dropped afterwards, so another call stays empty until the next fire.
    if (MainCanvas::currentDialog) fires.push_back("fireSkill " + std::to_string(panel->selected));
    MainCanvas::currentDialog.reset();
    return fires;
}

}  // namespace

TEST_F(TabPanelTest, LayoutFollowsScreenKindAndSide) {
    struct Case {
        int32_t width, kind, side, tabWidth, listX, slideX;
    };
    // The width is static and is put back after the loop. The loop uses EXPECT, not ASSERT, so a
    // failed check cannot skip that.
    const int32_t saved = MainCanvas::w;
    // Five names narrow the tabs of kind 0: 172 / 5 gives 34, while the other kinds tried here
    // have 39.
    panel->mainTabNames = panel->kindTabNames[0] = {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}};
    for (const Case& c : {Case{400, 0, 0, 34, 2, 172}, Case{400, 2, 0, 39, 2, 172},
                          Case{400, 7, 1, 39, 226, -576}, Case{600, 13, 1, 39, 426, -776}}) {
        MainCanvas::w = c.width;
        panel->kind = c.kind;
        panel->setPosition(c.side);
        EXPECT_EQ(panel->panelW, 176) << c.kind;
        EXPECT_EQ(panel->listW, 172);
        EXPECT_EQ(panel->listY, 80);
        EXPECT_EQ(panel->listH, MainCanvas::h - 96);
        EXPECT_EQ(panel->tabWidth, c.tabWidth) << c.kind;
        EXPECT_EQ(panel->listX, c.listX) << c.kind;
        // On the left the panel starts at 172 and slides to 0. On the right of a 400 px screen it
        // starts at -576, which is -(400 + 176), and slides to 224, with the list 2 px further in
        // at 226.
        EXPECT_EQ(panel->slideX, c.slideX) << c.kind;
        EXPECT_EQ(panel->slideTargetX, c.side == 0 ? 0 : c.width - 176) << c.kind;
        // listX + 86 is the middle of the 172 px list. For kind 0 at width 400 that is 88, and
        // five tabs of 34 px take 170, so the first one starts at 3.
        EXPECT_EQ(panel->tabStartX, panel->listX + 86 - panel->tabWidth * panel->tabCount() / 2);
    }
    MainCanvas::w = saved;
}

TEST_F(TabPanelTest, ClosingIsRefusedForTwentyFramesThenGoesBackByKind) {
    openMain();
    EXPECT_EQ(panel->showGuard, 20);
    // No frame has run since the opening, so the guard still stands at 20 and both ways of closing
    // do nothing.
    panel->closeOrBack();
    panel->hide();
    EXPECT_TRUE(panel->isShow);
    EXPECT_FALSE(panel->isClosing);
    struct Case {
        int32_t kind;
        int32_t kindAfter;
        bool closing;
    };
    // Kinds 8, 11 and 16 go back to kind 20 and not to the main kind 0. Kind 9 keeps its kind and
    // starts to close.
    for (const Case& c : {Case{4, 0, false}, Case{18, 0, false}, Case{19, 0, false}, Case{20, 0, false},
                          Case{21, 0, false}, Case{8, 20, false}, Case{11, 20, false}, Case{16, 20, false},
                          Case{23, 0, false}, Case{3, 0, false}, Case{14, 0, false}, Case{9, 9, true}}) {
        openKind(c.kind);
        panel->closeOrBack();
        EXPECT_EQ(panel->kind, c.kindAfter) << c.kind;
        EXPECT_EQ(panel->isClosing, c.closing) << c.kind;
        // Going back puts the panel straight at 0, without the slide in from 172. Kind 23 is left
        // out of this check.
        if (!c.closing && c.kind != 23) {
            EXPECT_EQ(panel->slideX, 0) << c.kind;
        }
    }
    // A chosen zone slides out; the slide hides the panel once it nears the list width.
    openKind(3);
    panel->slideX = panel->slideTargetX = 0;
    // Without this flag kind 3 goes back to kind 0, as in the table above. With it the kind stays
    // and the panel slides out.
    panel->isZoneChosen = true;
    panel->closeOrBack();
    EXPECT_EQ(panel->kind, 3);
    frames(12);
    EXPECT_FALSE(panel->isShow);
}

TEST_F(TabPanelTest, DeadCharacterGetsTheReviveCommand) {
    openKind(9);
    me->awaitingRevive = true;
    me->state = 14;
    // The command is static, so an old one is dropped first; otherwise it could satisfy the checks
    // below.
    GameScreen::reviveCommand.reset();
    panel->closeOrBack();
    ASSERT_TRUE(GameScreen::reviveCommand);
    EXPECT_EQ(GameScreen::reviveCommand->action, 11038);
    EXPECT_EQ(GameScreen::reviveCommand->caption, "Exhausted");
    // SetUp gave 100 life, so the closing itself brought it to 0.
    EXPECT_EQ(me->hp, 0);
}

TEST_F(TabPanelTest, LeavingTradeCancelsOnceAndTopListSendsMinusOne) {
    CapturingSession capture;
    for (bool byHide : {false, true}) {
        capture.clear();
        openKind(13);
        byHide ? panel->hide() : panel->closeOrBack();
        EXPECT_EQ(capture.withCommand(-86).size(), 1u) << byHide;
        EXPECT_EQ(capture.withCommand(-86).at(0).payload, (std::vector<int8_t>{3})) << byHide;
    }
    capture.clear();
    openKind(13);
    // Once the trade has ended there is nothing to cancel, and the same way of closing sends no
    // -86.
    panel->isTradeEnded = true;
    panel->closeOrBack();
    EXPECT_TRUE(capture.withCommand(-86).empty());
    for (bool byHide : {false, true}) {
        capture.clear();
        openKind(15);
        byHide ? panel->hide() : panel->closeOrBack();
        const auto duel = capture.withCommand(-118);
        ASSERT_EQ(duel.size(), byHide ? 0u : 1u);
        if (!byHide) {
            // Four bytes of -1 are the 32-bit integer -1. closeOrBack() sends it, while hide() on
            // the same kind sends nothing.
            EXPECT_EQ(duel[0].payload, (std::vector<int8_t>{-1, -1, -1, -1}));
        }
    }
}

TEST_F(TabPanelTest, RememberedTabSurvivesReopeningAndResetLayoutForgetsIt) {
    panel->mainTabNames = panel->kindTabNames[0] = {{"a"}, {"b"}, {"c"}, {"d"}};
    openKind(2);
    panel->rememberedTab[2] = 1;
    // The stored tab is picked up on opening, so the kind is opened again after the write.
    openKind(2);
    EXPECT_EQ(panel->currentTab, 1);
    // Four tabs end at index 3, so a remembered 4 is brought down to 3.
    panel->rememberedTab[0] = 4;
    openMain();
    EXPECT_EQ(panel->currentTab, 3);
    panel->resetLayout();
    for (int32_t kind : {0, 2}) {
        openKind(kind);
        EXPECT_EQ(panel->currentTab, 0) << kind;
    }
}

TEST_F(TabPanelTest, EasingMatchesItsTable) {
    struct Case {
        int32_t from, to, shift, after, fraction;
    };
    // The rows fit one rule: (to - from) * 4, shifted right by the shift, is the move, and its low
    // four bits stay as the fraction. From 0 to -3 with shift 3 that is -12, a move of -2 and a
    // fraction of 4. Shift 3 thus covers about half the distance and shift 4 about a quarter.
    for (const Case& c : {Case{172, 0, 3, 86, 0}, Case{0, 172, 3, 86, 0}, Case{0, 3, 3, 1, 12}, Case{0, -3, 3, -2, 4},
                          Case{100, 0, 4, 75, 0}, Case{0, 5, 4, 1, 4}, Case{0, -5, 4, -2, 12}, Case{0, 1, 4, 0, 4}}) {
        int32_t value = c.from, fraction = 0;
        TabPanel::ease(value, c.to, fraction, c.shift);
        EXPECT_EQ(value, c.after) << c.from << " to " << c.to;
        EXPECT_EQ(fraction, c.fraction) << c.from << " to " << c.to;
    }
}

TEST_F(TabPanelTest, TapSelectsAndFiresTenFramesLaterAndTheFireKeyTwo) {
    listOf(12);
    me->state = 14;
    MainCanvas::currentDialog.reset();
    // Unscrolled, row 2 covers y 140 to 169, so 145 lies inside it.
    pointerDown(50, 80 + 2 * 30 + 5);
    frame();
    pointerUp();
    frame();
    EXPECT_EQ(panel->selected, 2);
    EXPECT_EQ(panel->tapDelay, 10);  // the frame's update ran before its keys saw the release
    // Nine updates bring the delay from 10 to 1; the tenth ends it and fires.
    frames(9);
    EXPECT_TRUE(firesOf(panel.get()).empty());
    frame();
    EXPECT_EQ(firesOf(panel.get()), (std::vector<std::string>{"fireSkill 2"}));
    press(PanelKeys::current().fire);
    // The key is read after the first frame's update, so its delay of two runs out in the update
    // of the third.
    frames(2);
    EXPECT_TRUE(firesOf(panel.get()).empty());
    frame();
    EXPECT_EQ(firesOf(panel.get()), (std::vector<std::string>{"fireSkill 2"}));
}

TEST_F(TabPanelTest, UnmovedPressIsALongPressInItsThirdFrameAndFiresAfterRelease) {
    listOf(12);
    me->state = 14;
    MainCanvas::currentDialog.reset();
    pointerDown(50, 80 + 4 * 30 + 5);
    frame();  // starts the drag, then one drag step
    frames(2);
    EXPECT_NE(panel->pressY, -1000);  // five steps
    // Steps come two to a frame, so this one brings the sixth and seventh, and the long press is
    // taken while the finger is still down. A pressY of -1000 marks that.
    frame();
    EXPECT_EQ(panel->pressY, -1000);
    EXPECT_EQ(panel->selected, 4);
    frame();
    pointerMove(50, 80 + 4 * 30 + 35);  // moves 30 px: no tap
    pointerUp();
    frame();
    // After a long press the release leaves a delay of 1 and not the tap's 10, so the row fires in
    // the next update.
    EXPECT_EQ(panel->tapDelay, 1);
    EXPECT_TRUE(firesOf(panel.get()).empty());
    frame();
    EXPECT_EQ(panel->tapDelay, 0);
    EXPECT_EQ(firesOf(panel.get()), (std::vector<std::string>{"fireSkill 4"}));
}

TEST_F(TabPanelTest, FlickFlingsAndDecaysAndAPressStopsItWithoutSelecting) {
    listOf(40);
    pointerDown(50, 270);
    frame();
    pointerMove(50, 260);
    frame();
    pointerMove(50, 200);
    frame();
    pointerUp();
    frame();
    EXPECT_EQ(panel->flingSpeed, 1000);
    // Each update moves the list by the speed and takes a tenth off; 111 or less stops it.
    const std::vector<int32_t> decay{900, 810, 729, 656, 590, 531, 477, 429, 386, 347, 312,
                                     280, 252, 226, 203, 182, 163, 146, 131, 117, 105, 0};
    // The speeds are speed * 9 / 10 rounded down: 729 gives 656, where taking off 729 / 10 would
    // leave 657. A result under 100 becomes 0, so 105, which would give 94, ends the run.
    for (int32_t speed : decay) {
        const int32_t before = panel->scrollTargetY;
        // Read before update(), because the list moves by the old speed: 1000 gives 10 px and 105
        // gives 1, in all 81 px over the run.
        const int32_t moved = panel->flingSpeed / 100;
        panel->update();
        EXPECT_EQ(panel->flingSpeed, speed);
        EXPECT_EQ(panel->scrollTargetY, before + moved);
        EXPECT_EQ(panel->scrollY, panel->scrollTargetY);
    }
    // A press during a fling stops it; its release selects nothing.
    panel->flingSpeed = 1000;
    // With no row selected beforehand, a selection made by the release would show.
    panel->selected = -1;
    pointerDown(50, 250);
    frame();
    EXPECT_EQ(panel->flingSpeed, 0);
    pointerUp();
    frame();
    EXPECT_EQ(panel->selected, -1);
    EXPECT_EQ(panel->tapDelay, 0);
}

TEST_F(TabPanelTest, DragPastTheTopStretchesAtHalfSpeedAndEasesBack) {
    listOf(40);
    pointerDown(50, 100);
    frame();
    pointerMove(50, 140);
    frame();
    EXPECT_LT(panel->scrollY, 0);
    const int32_t stretched = panel->scrollY;
    // The first move began at the edge. This second one of 40 px starts with the list already past
    // its top, so it measures the stretched rate alone.
    pointerMove(50, 180);
    frame();
    EXPECT_EQ(panel->scrollY - stretched, -20);  // 40 px of finger, half of it twice-run... at half speed
    pointerUp();
    frames(40);
    EXPECT_EQ(panel->scrollY, 0);
}

TEST_F(TabPanelTest, PagedShopPullAsksForTheNeighbourPageOncePerRelease) {
    CapturingSession capture;
    struct Case {
        int32_t page, pull;
        std::vector<int8_t> payload;
    };
    // Pages wrap round: past the top on page 0 of three asks for page 2, and past the bottom on
    // page 2 asks for page 0. The last payload byte is the page asked for.
    for (const Case& c : {Case{0, -60, {4, 1, 2}}, Case{1, -60, {4, 1, 0}}, Case{2, 60, {4, 1, 0}},
                          Case{0, 60, {4, 1, 1}}}) {
        capture.clear();
        listOf(5);
        panel->shopType = 2;
        panel->currentTab = 1;
        panel->pageCount = {1, 3};
        panel->currentPage = {0, c.page};
        // One request uses up the arming, so the second updateScroll() with the list still pulled
        // adds no command.
        panel->isPageRequestArmed = true;
        // A pull of -60 puts the list 60 px above its top; 60 puts it that far past its lower
        // limit.
        panel->scrollY = c.pull < 0 ? c.pull : panel->scrollMaxY + c.pull;
        panel->updateScroll();
        panel->updateScroll();
        const auto sent = capture.withCommand(-100);
        ASSERT_EQ(sent.size(), 1u) << c.page;
        EXPECT_EQ(sent[0].payload, c.payload) << c.page;
    }
}

TEST_F(TabPanelTest, ZoneChangeWaitsForTheSlideAndMyLife) {
    CapturingSession capture;
    for (int32_t hp : {100, 0}) {
        capture.clear();
        me->hp = hp;
        openKind(3);
        panel->rowCount = 5;
        panel->selected = 2;
        panel->slideX = panel->slideTargetX = 0;
        panel->isZoneChosen = true;
        panel->closeOrBack();
        EXPECT_TRUE(capture.withCommand(21).empty());
        frames(15);
        EXPECT_EQ(capture.withCommand(21).size(), hp > 0 ? 1u : 0u) << hp;
    }
    me->hp = 100;
    openKind(14);
    panel->selected = 4;
    panel->slideX = panel->slideTargetX = 0;
    panel->isZoneChosen = true;
    panel->closeOrBack();
    // Set after closeOrBack() and yet found in oldPlaceMapId, so the place left behind is noted
    // during the slide's frames and not when the closing starts.
    TileMap::mapId = 5;
    frames(15);
    const auto rows = capture.withCommand(-91);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].payload, (std::vector<int8_t>{4}));
    EXPECT_EQ(AutoTravel::oldPlaceMapId, 5);
}

TEST_F(TabPanelTest, ZoneStripStartsTheEnterZoneLoopOrStopsIt) {
    openKind(3);
    panel->rowCount = 10;
    // Every zone full, so the loop waits for a place.
    GameScreen::zonePlayers.assign(10, 10);
    GameScreen::zoneCapacity.assign(10, 10);
    // 10 px inside the right edge is within the strip, and with rows of 24 px this y falls in row
    // 3.
    pointerDown(panel->listW - 10, panel->listY + 24 * 3 + 5);
    panel->updateListKeys();
    EXPECT_TRUE(AutoAssistant::isEnteringZone);
    AssistantTasks::resume();
    EXPECT_EQ(AutoAssistant::enterZoneRow, 3);
    pointerDown(panel->listW - 10, panel->listY + 5);
    panel->updateListKeys();
    EXPECT_FALSE(AutoAssistant::isEnteringZone);
    // back() on an empty list is undefined, so the test stops here first.
    ASSERT_FALSE(GameScreen::infoBar->lines.empty());
    EXPECT_EQ(GameScreen::infoBar->lines.back(), "Đã dừng auto vào khu");
}

TEST_F(TabPanelTest, KeysWrapRowsAndTabsAndHandTheFocusOver) {
    const PanelKeys keys = PanelKeys::current();
    listOf(5);
    panel->selected = 0;
    press(keys.up);
    frame();
    EXPECT_EQ(panel->selected, 4);
    press(keys.down);
    frame();
    EXPECT_EQ(panel->selected, 0);
    panel->hasRowButtons = true;
    // With row buttons, up from row 0 goes to -1 and no longer wraps to row 4.
    press(keys.up);
    panel->updateListKeys();
    EXPECT_EQ(panel->selected, -1);
    panel->hasRowButtons = false;
    // Tabs: right on the last focuses the right panel; left returns.
    openKind(2);
    // With a second panel present, right on the last tab moves the focus there and leaves this
    // panel's tab as it is.
    MainCanvas::panel2 = std::make_shared<TabPanel>();
    panel->selected = -1;
    panel->currentTab = 1;
    press(keys.right);
    panel->switchTab();
    EXPECT_EQ(panel->currentTab, 1);
    EXPECT_TRUE(MainCanvas::isPanel2Focused);
    press(keys.left);
    panel->switchTab();
    EXPECT_EQ(panel->currentTab, 0);
    EXPECT_FALSE(MainCanvas::isPanel2Focused);
    // A tap on the current tab scrolls to the top.
    panel->scrollTargetY = 50;
    // 5 px into the first tab, which is the current one, and above the list, which begins at y 80.
    pointerDown(panel->tabStartX + 5, 60);
    pointerUp();
    panel->switchTab();
    EXPECT_EQ(panel->scrollTargetY, 0);
    ASSERT_TRUE(MainCanvas::isTouch);  // the set-up marks desktop clients as touch ones too
    EXPECT_EQ(panel->selected, -1);
}

TEST_F(TabPanelTest, WheelMovesTheTargetTwelvePixelsPerNotchUnlessTheMouseIsRightOfTheList) {
    listOf(40);
    panel->selected = 10;
    MainCanvas::pxMouse = 100;
    // A negative count moves down the list and a positive one back up: +1 takes the target from
    // 144 to 132. The selected row stays at 10.
    panel->scrollBy(-2);
    EXPECT_EQ(panel->scrollTargetY, 144);
    panel->scrollBy(1);
    EXPECT_EQ(panel->scrollTargetY, 132);
    EXPECT_EQ(panel->selected, 10);
    MainCanvas::pxMouse = panel->listW + 1;
    panel->scrollBy(-5);
    EXPECT_EQ(panel->scrollTargetY, 132);
}

TEST_F(TabPanelTest, InventoryPagesHandTheFocusBetweenPanels) {
    const PanelKeys keys = PanelKeys::current();
    openKind(2);
    panel->currentTab = 1;
    panel->initBagList(true);
    EXPECT_EQ(panel->bagPageCount, 2);
    EXPECT_EQ(panel->rowCount, 21);
    auto second = std::make_shared<TabPanel>();
    MainCanvas::panel2 = second;
    second->selected = 5;
    panel->selected = 0;
    // Page 1 is the last of two, so right crosses to the other panel and selects its row 0. Left
    // on page 0 over there comes back the same way.
    panel->bagPage = 1;
    press(keys.right);
    panel->updateBagPageKeys();
    EXPECT_EQ(panel->bagPage, 1);
    EXPECT_TRUE(MainCanvas::isPanel2Focused);
    EXPECT_EQ(second->selected, 0);
    second->bagPage = 0;
    // Removes the right press, so the second panel sees left alone.
    MainCanvas::clearKeyPressed();
    press(keys.left);
    panel->selected = 3;
    second->updateBagPageKeys();
    EXPECT_FALSE(MainCanvas::isPanel2Focused);
    EXPECT_EQ(panel->selected, 0);
}

TEST_F(TabPanelTest, ClanMessageButtonsSpanTheRightEndOfTheRow) {
    panel->mainTabNames = panel->kindTabNames[0] = {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}};
    openMain();
    panel->currentTab = 3;
    auto message = std::make_shared<PanelMessage>();
    message->actions = {"a", "b", "c"};
    PanelMessage::messages.clear();
    PanelMessage::messages.add(message);
    panel->selected = 2;
    struct Case {
        int32_t dx, column;
    };
    // The three buttons are 40 px wide and start 50 px into the row, so the column is (dx - 50) /
    // 40: 89 gives 0, 90 gives 1 and 169 gives 2. Left of 50 there is no button and the column is
    // -1.
    for (const Case& c : {Case{50, 0}, Case{89, 0}, Case{90, 1}, Case{169, 2}, Case{49, -1}}) {
        MainCanvas::px = panel->listX + c.dx;
        // 7 is none of the expected columns, so a call that wrote nothing would show, also in the
        // -1 case.
        panel->selectedColumn = 7;
        panel->pickClanColumn();
        EXPECT_EQ(panel->selectedColumn, c.column) << c.dx;
    }
    PanelMessage::messages.clear();
}

TEST_F(TabPanelTest, QuestTextScrollsAndItsMapButtonSkipsMaps53To62) {
    const PanelKeys keys = PanelKeys::current();
    openMain();
    panel->questLineCount = 60;
    const int32_t end = 60 * 12 - panel->listH + 60;
    MainCanvas::isKeyHold.at(static_cast<size_t>(keys.down)) = true;
    // Held keys move once a frame; each frame begins with the panel's update.
    const auto questFrame = [&] {
        panel->update();
        panel->updateQuestKeys();
    };
    questFrame();
    EXPECT_EQ(panel->questScroll, 5);
    // 400 frames of 5 px would be 2000 px, far past the end, so the value reached is the limit.
    for (int i = 0; i < 400; ++i) questFrame();
    EXPECT_EQ(panel->questScroll, end);
    MainCanvas::isKeyHold.fill(false);
    for (int32_t map : {52, 53, 62, 63}) {
        TileMap::mapId = map;
        pointerDown(panel->listX + panel->listW / 2, panel->listY + panel->listH - 20);
        panel->updateQuestKeys();
        EXPECT_EQ(panel->questButtonHover, map >= 53 && map <= 62 ? -1 : 1) << map;
    }
    TileMap::mapId = 0;
}

TEST_F(TabPanelTest, WorldMapCursorStopsAt250AndDragStaysInsideTheMap) {
    const PanelKeys keys = PanelKeys::current();
    openKind(4);
    panel->mapMaxX = 100;
    panel->mapMaxY = 50;
    panel->mapCursorX = 240;
    MainCanvas::isKeyHold.at(static_cast<size_t>(keys.right)) = true;
    const auto mapFrame = [&] {
        panel->update();
        panel->updateMapKeys();
    };
    mapFrame();
    EXPECT_EQ(panel->mapCursorX, 245);
    // 245 reaches 250 in one more frame; the other four must not move it.
    for (int i = 0; i < 5; ++i) mapFrame();
    EXPECT_EQ(panel->mapCursorX, 250);
    MainCanvas::isKeyHold.fill(false);
    panel->mapOffsetX = panel->mapOffsetY = 10;
    pointerDown(100, 150);
    // The first call takes the press as the start of the drag. The map then moves against the
    // finger: 30 px left and 10 px up turn the offset (10, 10) into (40, 20).
    panel->updateMapKeys();
    pointerMove(70, 140);
    panel->updateMapKeys();
    EXPECT_EQ(panel->mapOffsetX, 40);
    EXPECT_EQ(panel->mapOffsetY, 20);
    // Far off in both directions, so the offset is held at mapMaxX on one axis and at 0 on the
    // other.
    pointerMove(-500, 400);
    panel->updateMapKeys();
    EXPECT_EQ(panel->mapOffsetX, 100);
    EXPECT_EQ(panel->mapOffsetY, 0);
}
