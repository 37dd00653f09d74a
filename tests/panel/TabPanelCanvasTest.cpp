/*
 * Runs the panel through the canvas on the play screen, with pointer and key input followed by
 * host ticks, and checks closing, scrolling and the life of the item popup. Input is placed in the
 * canvas's static state and takes effect at a tick, so the helpers tick after a press and again
 * after a release. A panel must be open with its guard run out before a test acts on it, which
 * open sees to. TearDown clears the keys and the touch flag because they are static and would
 * reach the next test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/SoundEffects.h"
#include "panel/PanelItems.h"
#include "panel/PanelKeys.h"
#include "panel/TabPanel.h"
#include "platform/Key.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"
#include "world/NpcTextBubble.h"

namespace {

// The panels as the canvas drives them on the play screen, tick by tick.
class TabPanelCanvasTest : public paneltest::ItemPanelTest {
  protected:
    void SetUp() override {
        ItemPanelTest::SetUp();
        // Kept before a test switches layouts, so that TearDown can put it back.
        wasTouch = MainCanvas::isTouch;
        MainCanvas::currentScreen = GameScreen::getInstance();
        me->hp = me->maxHp = 100;
        me->awaitingRevive = false;
        // The main kind's four tabs, as the character message sets them before task 12.
        panel->mainTabNames =
            panel->kindTabNames[0] = {{"Quest", ""}, {"Bag", ""}, {"Skill", ""}, {"Menu", ""}};
    }
    void TearDown() override {
        ItemPanelTest::TearDown();
        MainCanvas::isTouch = wasTouch;
        MainCanvas::isKeyHold.fill(false);
        MainCanvas::isKeyPressed.fill(false);
        panel->infoPopup.reset();
    }
    // Opens a kind and lets the closing guard run out.
    void open(int32_t kind, int32_t tab = 0) {
        if (kind == TabPanel::PANEL_MAIN) {
            panel->showMain();
        } else {
            panel->kind = kind;
            panel->setPosition(0);
        }
        panel->currentTab = tab;
        panel->bagPageCount = 0;
        panel->show();
        host.tick(25);
        // A failed assertion leaves this helper only, not the test that called it.
        ASSERT_EQ(panel->showGuard, 0);
        ASSERT_TRUE(panel->isShow);
    }
    // A press and a release at a canvas point, one tick each.
    void tap(int32_t x, int32_t y) {
        MainCanvas::pointerPressed(x, y);
        // Without a tick here the press and the release would both arrive before the canvas had
        // handled the press.
        host.tick();
        MainCanvas::pointerReleased(x, y);
        host.tick();
    }
    // Ticks until the panel has slid out, within a generous bound.
    bool closes() {
        // The bound turns a panel that stays open into a failed check instead of an endless loop.
        for (int i = 0; i < 200 && panel->isShow; ++i) host.tick();
        return !panel->isShow;
    }
    // A popup of 80 lines, taller than the screen allows, as the panel's.
    std::shared_ptr<NpcTextBubble> showTallPopup() {
        auto popup = std::make_shared<NpcTextBubble>();
        std::string tall;
        for (int i = 0; i < 80; ++i) tall += "line\n";
        // The layout comes first because it sets the popup's place and scroll range, which the
        // tests read.
        panel->layoutInfoPopup(popup, tall);
        panel->infoPopup = popup;
        return popup;
    }
    void paintOnce() {
        DrawContext g;
        panel->paint(g);
    }

    bool wasTouch = false;
};

}  // namespace

TEST_F(TabPanelCanvasTest, TapOnTheCloseButtonClosesThePanelOnDesktopAndTouchLayouts) {
    for (const bool touch : {false, true}) {
        // Set before the panel opens, since the button's place depends on the layout.
        MainCanvas::isTouch = touch;
        open(9);
        const auto& button = *panel->closeButton;
        EXPECT_EQ(button.x, touch ? 156 : MainCanvas::w - 19) << touch;
        tap(button.x + 5, button.y + 5);
        EXPECT_TRUE(closes()) << (touch ? "touch" : "desktop");
    }
    // Beside a right panel, whose button lies over the main one's on the desktop, the tap closes both.
    MainCanvas::isTouch = false;
    // Both panels have to fit side by side; on a narrower canvas the chest would open no second
    // panel.
    ASSERT_LT(TabPanel::panelWidth * 2, MainCanvas::w);
    open(TabPanel::PANEL_MAIN, 2);
    panel->showChest();
    ASSERT_TRUE(MainCanvas::panel2);
    host.tick(25);
    tap(panel->closeButton->x + 5, panel->closeButton->y + 5);
    EXPECT_TRUE(closes());
    EXPECT_EQ(MainCanvas::panel2, nullptr);
}

TEST_F(TabPanelCanvasTest, CloseButtonClicksOnlyOnceItHasBeenPainted) {
    const auto soundsOfATap = [&](bool painted) {
        open(9);
        // A picture of known size gives the button something to paint.
        panel->closeButton->image = Picture::createImage(10, 10);
        if (painted) {
            // Puts the panel at its resting place, so that the one paint draws the button where
            // the tap will land.
            panel->slideX = panel->slideTargetX;
            paintOnce();
        }
        // The counter runs on from tap to tap, so the difference is what counts.
        const int32_t before = SoundEffects::getInstance().playCounter;
        tap(panel->closeButton->x + 5, panel->closeButton->y + 5);
        const int32_t sounds = SoundEffects::getInstance().playCounter - before;
        // The panel has to be fully out before the next call opens it again.
        EXPECT_TRUE(closes()) << painted;
        return sounds;
    };
    // Closing may make sounds of its own. The unpainted tap gives that number, and the painted one
    // must add exactly one to it.
    const int32_t unpainted = soundsOfATap(false);
    EXPECT_EQ(soundsOfATap(true), unpainted + 1) << "the click";
    EXPECT_EQ(soundsOfATap(false), unpainted) << "every show marks it unpainted again";
}

TEST_F(TabPanelCanvasTest, HeldKeysMoveTheQuestTextAndTheMapCursorFivePixelsAFrame) {
    open(TabPanel::PANEL_MAIN, 0);
    panel->questLineCount = 200;
    panel->questScroll = 0;
    host.keyDown(platform::Key::Down);
    // Four ticks at 5 pixels make 20, and for the map cursor below 100 + 20 = 120.
    host.tick(4);
    host.keyUp(platform::Key::Down);
    EXPECT_EQ(panel->questScroll, 20);

    open(TabPanel::PANEL_WORLD_MAP);
    panel->mapCursorX = 100;
    host.keyDown(platform::Key::Right);
    host.tick(4);
    host.keyUp(platform::Key::Right);
    EXPECT_EQ(panel->mapCursorX, 120);
}

TEST_F(TabPanelCanvasTest, TallPopupScrollsByKeyAndDragThenTheListTakesTheKeys) {
    open(9);
    panel->rowCount = 30;
    // Thirty rows of 24 pixels, less the visible height: the list itself could scroll, so a
    // scrollY of 0 later on means something.
    panel->scrollMaxY = 30 * 24 - panel->listH;
    panel->selected = 0;
    const auto popup = showTallPopup();
    ASSERT_TRUE(popup->scrollable);
    // The key slots are looked up, not written as numbers, because they depend on the current key
    // layout.
    const PanelKeys keys = PanelKeys::current();
    MainCanvas::isKeyPressed.at(static_cast<size_t>(keys.down)) = true;
    host.tick();
    // One press of the down key moves the popup by 12.
    EXPECT_EQ(NpcTextBubble::scrollOffset, 12);
    EXPECT_EQ(panel->selected, 0) << "the popup took the key";

    // A drag in the popup's column scrolls it, not the list beneath.
    const int32_t x = popup->x + 20;
    MainCanvas::pointerPressed(x, 200);
    host.tick();
    MainCanvas::pointerDragged(x, 160);
    host.tick();
    // Dragging from 200 up to 160 adds 40 to the 12 from the key.
    EXPECT_EQ(NpcTextBubble::scrollOffset, 52);
    EXPECT_EQ(panel->scrollY, 0);
    MainCanvas::pointerReleased(x, 160);
    host.tick();

    // At its end the popup leaves the down key to the list.
    NpcTextBubble::scrollOffset = popup->maxScroll;
    MainCanvas::isKeyPressed.at(static_cast<size_t>(keys.down)) = true;
    host.tick();
    EXPECT_EQ(NpcTextBubble::scrollOffset, popup->maxScroll);
    EXPECT_EQ(panel->selected, 1);
}

TEST_F(TabPanelCanvasTest, PopupGoesWithItsTabItsKindAndThePanel) {
    struct Case {
        std::string change;
        int32_t kind, tab;
        std::function<bool()> act;
    };
    // Four ways for a popup to lose its place: the right key moves from tab 2 to 3, the chest
    // replaces the main kind, hide closes at once, and closeOrBack closes after a slide.
    const Case cases[] = {
        {"tab", TabPanel::PANEL_MAIN, 2,
         [&] {
             MainCanvas::isKeyPressed.at(static_cast<size_t>(PanelKeys::current().right)) = true;
             host.tick();
             return panel->currentTab == 3;
         }},
        {"kind", TabPanel::PANEL_MAIN, 1,
         [&] {
             panel->showChest();
             return panel->kind == TabPanel::PANEL_CHEST;
         }},
        {"hide", 9, 0,
         [&] {
             panel->hide();
             return !panel->isShow;
         }},
        {"slide out", 9, 0,
         [&] {
             panel->closeOrBack();
             return closes();
         }},
    };
    for (const Case& c : cases) {
        // Opens the panel anew, since the case before may have closed it or changed its kind.
        open(c.kind, c.tab);
        panel->infoPopup = std::make_shared<NpcTextBubble>();
        panel->infoPopup->lines = {"Sword"};
        ASSERT_TRUE(c.act()) << c.change;
        EXPECT_EQ(panel->infoPopup, nullptr) << c.change;
        // The chest case may have opened a right panel, which must not stay for the cases after
        // it.
        MainCanvas::panel2.reset();
    }
}

// With the item's menu open the menu has the keys, yet a drag in the popup's column still scrolls it.
TEST_F(TabPanelCanvasTest, TallPopupScrollsByDragWhileTheItemMenuIsOpen) {
    open(9);
    const auto popup = showTallPopup();
    ObjectList<Command> commands;
    commands.add(std::make_shared<Command>("Use", panel, 1, nullptr));
    MainCanvas::menu->openAt(commands, 0, panel->listY + 24);
    // The menu opens with an animation; the drag has to wait until it has ended, for 40 ticks at
    // most.
    for (int i = 0; i < 40 && MainCanvas::menu->isAnimating(); ++i) host.tick();
    ASSERT_TRUE(MainCanvas::menu->isShown);
    const int32_t x = popup->x + 20;
    MainCanvas::pointerPressed(x, 150);
    host.tick();
    MainCanvas::pointerDragged(x, 120);
    host.tick();
    // From 150 up to 120 is 30, counted from an offset of 0.
    EXPECT_EQ(NpcTextBubble::scrollOffset, 30);
    MainCanvas::pointerReleased(x, 120);
    host.tick();
    // The menu belongs to the canvas, not to this test, so it is closed by hand.
    MainCanvas::menu->isShown = false;
}
