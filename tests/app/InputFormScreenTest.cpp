/*
 * Checks a form with a variable number of text fields: its layout, the cap on fields, the focus
 * and what it sends. The request sender is shared, so the fixture swaps in a session that records
 * messages and restores the old one afterwards. Taps and typing go through the host, while
 * pressKey sets the canvas's key table and calls the current screen directly. One form object is
 * reused through its static instance until closing it, or the fixture's TearDown, lets it go.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "app/InputFormScreen.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/TextField.h"
#include "foundation/BitmapFont.h"
#include "foundation/TextTable.h"
#include "net/ISession.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"

using platform::Key;
using testsupport::HeadlessHost;

namespace {
// Keeps what the request sender hands to the main session.
class CapturingSession : public ISession {
  public:
    void sendMessage(std::shared_ptr<NetMessage> message) override {
        std::lock_guard<std::mutex> lock(mutex);
        sent.push_back(std::move(message));
    }
    // Returns a copy made under the lock, so the caller can walk or trim the list without holding
    // up a sender.
    std::vector<std::shared_ptr<NetMessage>> messages() {
        std::lock_guard<std::mutex> lock(mutex);
        return sent;
    }

  private:
    std::mutex mutex;
    std::vector<std::shared_ptr<NetMessage>> sent;
};

// Builds the expected bytes of a text: its length in two bytes, high byte first, then its
// characters. For "abc" that is 0, 3, 97, 98, 99.
std::vector<int8_t> utf(const std::string& text) {
    std::vector<int8_t> out{static_cast<int8_t>(text.size() >> 8), static_cast<int8_t>(text.size() & 0xFF)};
    for (char c : text) out.push_back(static_cast<int8_t>(c));
    return out;
}

class InputFormScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.warmUp();
        BitmapFont::init();
        TextTable::fillAllFieldsText = "Please enter complete information";
        auto& sender = RequestSender::getInstance();
        savedSession = sender.session;
        sender.session = &session;
    }
    void TearDown() override {
        // The sender holds a plain pointer to the fixture's session, so it has to be put back
        // before the fixture is destroyed.
        RequestSender::getInstance().session = savedSession;
        InputFormScreen::instance.reset();
        GameScreen::clearInstance();
        TextTable::fillAllFieldsText.clear();
    }
    // Press and release go in as two frames followed by a single tick.
    void tap(int32_t x, int32_t y) {
        host.pointerDown(static_cast<float>(x * 2), static_cast<float>(y * 2));
        host.endFrame();
        host.pointerUp(static_cast<float>(x * 2), static_cast<float>(y * 2));
        host.endFrame();
        host.tick();
    }
    // Casts each character straight to a key code, which suits the lower-case letters and digits
    // used here.
    void type(const std::string& letters) {
        for (char c : letters) {
            host.keyDown(static_cast<Key>(c));
            host.keyUp(static_cast<Key>(c));
        }
    }
    // Skips the host and its ticks, so the form must already be the current screen. Index 2 is up
    // and 8 is down.
    static void pressKey(int index) {
        MainCanvas::isKeyPressed.at(static_cast<size_t>(index)) = true;
        MainCanvas::currentScreen->updateKey();
    }

    HeadlessHost host;
    CapturingSession session;
    ISession* savedSession = nullptr;
};
}  // namespace

TEST_F(InputFormScreenTest, LayoutFollowsScreenTitleAndFieldCount) {
    struct Case {
        int32_t W, H, fields;
        int32_t x, y, w, h;
        std::vector<int32_t> fieldY;
    };
    // The box is 40 high plus 35 for each field, at most 320 wide, and ends 40 above the bottom.
    // With two fields on 800 x 480 the height is 110, y is 480 - 110 - 40 = 330 and x is (800 -
    // 320) / 2 = 240. The first field lies 35 below the top of the box.
    const Case cases[] = {
        {800, 480, 2, 240, 330, 320, 110, {365, 400}},
        {300, 480, 1, 10, 365, 280, 75, {400}},
        {512, 300, 0, 96, 220, 320, 40, {}},
    };
    for (const auto& c : cases) {
        MainCanvas::w = c.W;
        MainCanvas::h = c.H;
        // Each pass gets the same form again, so open has to replace the fields of the pass
        // before. The canvas size must be set first because open lays the form out.
        auto form = InputFormScreen::getInstance();
        ASSERT_TRUE(form->open(c.fields, "Code"));
        EXPECT_EQ(form->titleLines.size(), 1u);
        EXPECT_EQ(form->x, c.x);
        EXPECT_EQ(form->y, c.y);
        EXPECT_EQ(form->w, c.w);
        EXPECT_EQ(form->h, c.h);
        std::vector<int32_t> ys;
        for (const auto& f : form->fields) {
            ys.push_back(f->y);
            EXPECT_EQ(f->x, c.x + 10);
            EXPECT_EQ(f->width, c.w - 20);
            EXPECT_FALSE(f->isFocused);
        }
        EXPECT_EQ(ys, c.fieldY);
        EXPECT_EQ(form->right->x, c.W / 2 + 18);
        EXPECT_EQ(form->left->x, c.W / 2 - 85);
        EXPECT_EQ(form->right->y, c.y + c.h + 5);
        EXPECT_EQ(MainCanvas::currentScreen, form);
    }
}

TEST_F(InputFormScreenTest, FieldCountsOutsideTheCapAreRefused) {
    const auto before = MainCanvas::currentScreen;
    auto form = InputFormScreen::getInstance();
    // The cap is 20 fields. A refused count leaves both the fields and the current screen as they
    // were.
    for (int32_t count : {-1, 21, 32767}) {
        EXPECT_FALSE(form->open(count, "t")) << count;
        EXPECT_TRUE(form->fields.empty());
        EXPECT_EQ(MainCanvas::currentScreen, before);
    }
    EXPECT_TRUE(form->open(20, "t"));
    EXPECT_EQ(form->fields.size(), 20u);
}

TEST_F(InputFormScreenTest, OkSendsBothTextsOnlyWhenEveryFieldIsFilled) {
    auto form = InputFormScreen::getInstance();
    ASSERT_TRUE(form->open(2, "Enter the code"));
    const auto first = form->fields[0], second = form->fields[1];
    // A newly opened form has no focused field, so the tap is needed before the typing.
    tap(first->x + 10, first->y + 5);
    type("abc");
    tap(form->right->x + 10, form->right->y + 10);
    // The second field is still empty: nothing is sent, a message appears and the form stays open
    // beneath it.
    EXPECT_TRUE(session.messages().empty());
    EXPECT_EQ(MainCanvas::currentDialog, MainCanvas::messageDialog);
    EXPECT_EQ(MainCanvas::currentScreen, form);
    // Keys go to the current dialog while there is one, so the message is closed before the second
    // field is filled.
    MainCanvas::endDialog();

    tap(second->x + 10, second->y + 5);
    type("x1");
    EXPECT_EQ(first->text, "abc");
    EXPECT_EQ(second->text, "x1");
    tap(form->right->x + 10, form->right->y + 10);
    // Back on the play screen, which also announces itself (-39).
    auto sent = session.messages();
    std::erase_if(sent, [](const auto& m) { return m->command != -125; });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->command, -125);
    // The payload starts with the number of fields, followed by each text in field order.
    std::vector<int8_t> expected{2};
    for (const auto& part : {utf("abc"), utf("x1")})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(sent[0]->getData(), expected);
    EXPECT_EQ(MainCanvas::currentScreen, GameScreen::getInstance());
    EXPECT_EQ(InputFormScreen::instance, form) << "the form stays for the next open";
}

TEST_F(InputFormScreenTest, UpAndDownWrapTheFocus) {
    auto form = InputFormScreen::getInstance();
    ASSERT_TRUE(form->open(3, "t"));
    // The focus starts at field 0, so up wraps to the last field, 2, and down then wraps back to
    // 0.
    pressKey(2);
    EXPECT_EQ(form->focusIndex, 2);
    EXPECT_TRUE(form->fields[2]->isFocused);
    EXPECT_FALSE(form->fields[0]->isFocused);
    pressKey(8);
    EXPECT_EQ(form->focusIndex, 0);
    EXPECT_TRUE(form->fields[0]->isFocused);
    EXPECT_FALSE(form->fields[2]->isFocused);
}

TEST_F(InputFormScreenTest, CloseForgetsTheFormSoTheNextIsFresh) {
    auto form = InputFormScreen::getInstance();
    ASSERT_TRUE(form->open(2, "t"));
    // Moves the focus away from 0, so that a focus of 0 in the next form shows it is not the old
    // one.
    pressKey(8);
    ASSERT_EQ(form->focusIndex, 1);
    form->left->perform();
    EXPECT_EQ(InputFormScreen::instance, nullptr);
    EXPECT_EQ(MainCanvas::currentScreen, GameScreen::getInstance());
    auto next = InputFormScreen::getInstance();
    // The test still holds the old form, so the new one cannot have been given the same address.
    EXPECT_NE(next, form);
    ASSERT_TRUE(next->open(1, "t"));
    EXPECT_EQ(next->focusIndex, 0);
}
