/*
 * Checks the message dialog, the confirm dialog, the text popup and the wait notice for layout,
 * running time and typed text. The fixture builds the canvas and its shared dialogs with a fixed
 * size of 400 x 240, and the tests then call update and perform themselves instead of ticking a
 * host. Timed dialogs read the fake clock, so a test moves the clock first and calls update
 * afterwards. The wait notice is driven by the number of update calls.
 */
#include <gtest/gtest.h>

#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/TextPopup.h"
#include "app/WaitInfo.h"
#include "foundation/BitmapFont.h"
#include "play/ConfirmDialog.h"
#include "play/GameScreen.h"
#include "support/FakeClock.h"
#include "support/HeadlessHost.h"

namespace {
class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::HeadlessHost::resetClientState();
        WaitInfo::hide();
        MainCanvas::w = 400;
        MainCanvas::h = 240;
        canvas = std::make_shared<MainCanvas>();
        // The instance is a weak pointer, so the fixture's own member is what keeps the canvas
        // alive during a test.
        MainCanvas::instance = canvas;
        MainCanvas::messageDialog = std::make_shared<MessageDialog>();
        MainCanvas::inputPopup = std::make_shared<TextPopup>();
    }
    void TearDown() override {
        MainCanvas::messageDialog.reset();
        MainCanvas::inputPopup.reset();
        GameScreen::clearInstance();
        testsupport::HeadlessHost::resetClientState();
    }
    std::shared_ptr<MainCanvas> canvas;
};
}  // namespace

TEST_F(DialogTest, MarginFollowsTheScreenWidth) {
    struct Case {
        int32_t width, margin;
    };
    // The cases sit on both sides of the two limits: the margin is 10 up to a width of 176, 35 up
    // to 320 and 80 above that. For 176 the text width is 176 - 20 - 20 = 136.
    for (const Case& k : {Case{176, 10}, Case{177, 35}, Case{320, 35}, Case{321, 80}}) {
        MainCanvas::w = k.width;
        MessageDialog d;
        EXPECT_EQ(d.margin, k.margin) << k.width;
        EXPECT_EQ(d.textWidth(), k.width - 2 * k.margin - 20) << k.width;
    }
}

TEST_F(DialogTest, SetInfoPlacesItsCommandsAndSizesTheBox) {
    BitmapFont::init();
    MessageDialog d;
    auto l = std::make_shared<Command>(), c = std::make_shared<Command>(), r = std::make_shared<Command>();
    d.setInfo("one\ntwo\nthree\nfour", l, c, r);
    EXPECT_EQ(d.lines.size(), 4u);
    EXPECT_EQ(d.height, 80);
    // The buttons are placed around the middle of the 400-unit canvas, at 127, 165 and 205, and 50
    // units above its bottom edge.
    EXPECT_EQ(std::make_pair(l->x, l->y), std::make_pair(200 - 73, 190));
    EXPECT_EQ(std::make_pair(c->x, c->y), std::make_pair(200 - 35, 190));
    EXPECT_EQ(std::make_pair(r->x, r->y), std::make_pair(205, 190));
    // All three commands may be null, and the box is still sized by its lines.
    d.setInfo("1\n2\n3\n4\n5", nullptr, nullptr, nullptr);
    EXPECT_EQ(d.height, BitmapFont::tahoma_8b->getHeight() * 5 + 20);
}

TEST_F(DialogTest, TimedNoticeClosesOnTheFirstUpdateAfterItsTime) {
    testsupport::FakeClock clock;
    MainCanvas::messageDialog->showTimedNotice();
    ASSERT_EQ(MainCanvas::currentDialog, MainCanvas::messageDialog);
    // After exactly 5000 ms the notice is still open. It takes one more millisecond, and an update
    // to notice it.
    clock.advance(5000);
    MainCanvas::messageDialog->update();
    EXPECT_EQ(MainCanvas::currentDialog, MainCanvas::messageDialog);
    clock.advance(1);
    MainCanvas::messageDialog->update();
    EXPECT_EQ(MainCanvas::currentDialog, nullptr);
}

TEST_F(DialogTest, ConfirmDialogCountsDownPlacesItselfAndDropsAtZero) {
    testsupport::FakeClock clock;
    struct Seconds {
        size_t length;
        int32_t seconds;
    };
    // The time is a third of the text length with a floor of 15 seconds: 44 letters would give 14
    // and are raised to 15, 45 give 15 and 60 give 20.
    for (const Seconds& k : {Seconds{44, 15}, Seconds{45, 15}, Seconds{60, 20}}) {
        ConfirmDialog d;
        d.show(std::string(k.length, 'a'), std::make_shared<Command>(), nullptr);
        EXPECT_EQ(d.secondsLeft, k.seconds) << k.length;
        EXPECT_EQ(d.height, 29);
    }
    struct Place {
        int32_t width, x, y;
    };
    for (const Place& k : {Place{320, 195, 45}, Place{400, 225, 5}}) {
        MainCanvas::w = k.width;
        ConfirmDialog d;
        d.show("Join?", std::make_shared<Command>(), nullptr);
        // The place is worked out in update, so it has to run before the coordinates are read. The
        // accept button sits 35 units to the left of the dialog's x.
        d.update();
        EXPECT_EQ(std::make_pair(d.x, d.y), std::make_pair(k.x, k.y)) << k.width;
        EXPECT_EQ(std::make_pair(d.acceptCommand->x, d.acceptCommand->y), std::make_pair(k.x - 35, k.y));
    }
    auto screen = GameScreen::getInstance();
    // This part needs the dialog to hang on the play screen, because running out of time clears
    // that screen's pointer.
    screen->confirmDialog = std::make_shared<ConfirmDialog>();
    screen->confirmDialog->show("Join?", std::make_shared<Command>(), nullptr);
    // The short text starts at the floor of 15 seconds, so fourteen full seconds leave 1.
    for (int i = 0; i < 14; ++i) {
        clock.advance(999);
        screen->confirmDialog->update();  // exactly 999 ms is not yet a second
        clock.advance(1);
        screen->confirmDialog->update();
    }
    ASSERT_NE(screen->confirmDialog, nullptr);
    EXPECT_EQ(screen->confirmDialog->secondsLeft, 1);
    clock.advance(1000);
    screen->confirmDialog->update();
    EXPECT_EQ(screen->confirmDialog, nullptr);
}

TEST_F(DialogTest, TextPopupBecomesCurrentAndTypesIntoItsField) {
    auto accept = std::make_shared<Command>("OK", canvas, 88829, nullptr);
    MainCanvas::inputPopup->show("Name?", accept, TextField::TYPE_ANY);
    ASSERT_EQ(MainCanvas::currentDialog, MainCanvas::inputPopup);
    // Keys given to the canvas reach the field through the current dialog.
    for (char ch : std::string("Ab 1")) MainCanvas::keyPressed(ch);
    EXPECT_EQ(MainCanvas::inputPopup->textField->text, "Ab 1");
    EXPECT_EQ(MainCanvas::inputPopup->textField->inputType, TextField::TYPE_ANY);
    EXPECT_EQ(MainCanvas::inputPopup->center, accept);
    ASSERT_NE(MainCanvas::inputPopup->left, nullptr);
    // The caller passes just the accept command. The popup adds the left one itself, with the
    // action that the canvas's Cancel button also carries.
    EXPECT_EQ(MainCanvas::inputPopup->left->action, 8882);
}

TEST_F(DialogTest, PrivatePasswordPromptIsMaskedLimitedAndDropsItsText) {
    BitmapFont::init();  // the message wraps as the client's fonts measure it
    canvas->perform(88836, nullptr);
    auto field = MainCanvas::inputPopup->textField;
    ASSERT_EQ(MainCanvas::currentDialog, MainCanvas::inputPopup);
    EXPECT_EQ(field->inputType, TextField::TYPE_PASSWORD);
    // Eight characters are typed and the prompt's limit keeps the first six.
    for (char ch : std::string("12345678")) MainCanvas::keyPressed(ch);
    EXPECT_EQ(field->text, "123456");
    MainCanvas::inputPopup->center->perform();
    EXPECT_EQ(field->text, "");
    // The popup and its field are used again by later prompts, so the limit of six must not stay
    // behind.
    EXPECT_EQ(field->maxLen, 500);

    // The cancel-protection prompt: too short gives the length message, and the text is gone too.
    MainCanvas::inputPopup->show("Password", std::make_shared<Command>("OK", canvas, 88839, nullptr),
                                 TextField::TYPE_NUMERIC);
    // The call asks for numeric input, and the field is masked all the same.
    EXPECT_EQ(field->inputType, TextField::TYPE_PASSWORD);
    for (char ch : std::string("123")) MainCanvas::keyPressed(ch);
    MainCanvas::inputPopup->center->perform();
    EXPECT_EQ(field->text, "");
    EXPECT_EQ(MainCanvas::currentDialog, MainCanvas::messageDialog);
    std::string shown;
    // The message is wrapped to the dialog's width. Joining the lines with spaces makes the check
    // independent of where the breaks fall.
    for (const auto& line : MainCanvas::messageDialog->lines) shown += (shown.empty() ? "" : " ") + line;
    EXPECT_EQ(shown, "Password must be 6 characters length.");
}

TEST_F(DialogTest, WaitInfoCountsDownAndHides) {
    // With neither text there is nothing to show, whatever the count says.
    WaitInfo::show(std::nullopt, std::nullopt, 5);
    EXPECT_FALSE(WaitInfo::isShown);
    WaitInfo::show("Map", "Zone 1", 0);
    // A count of 0 means no limit, so the notice is still there after 2000 updates.
    for (int i = 0; i < 2000; ++i) WaitInfo::update();
    EXPECT_TRUE(WaitInfo::isShown);
    WaitInfo::showWait();
    EXPECT_TRUE(WaitInfo::isWaiting);
    // showWait allows 1000 updates: the notice is still shown after 999, and the next one hides it
    // and clears its waiting flag and second text.
    for (int i = 0; i < 999; ++i) WaitInfo::update();
    EXPECT_TRUE(WaitInfo::isShown);
    WaitInfo::update();
    EXPECT_FALSE(WaitInfo::isShown);
    EXPECT_FALSE(WaitInfo::isWaiting);
    EXPECT_FALSE(WaitInfo::subText.has_value());
}
