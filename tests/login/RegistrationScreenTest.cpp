/*
 * Drives the registration form directly through perform and updateKey, and reads the outcome from
 * the dialog text, the messages captured under command 42 and the focus marks of the fields. Each
 * test starts from a parsed one-server list with an emptied capture, so a message found later
 * comes from the test's own steps. The constructor argument matters throughout: 0 gives blank
 * fields, 1 gives fields already filled with examples.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TextField.h"
#include "login/RegistrationScreen.h"
#include "login/StartScreenTestSupport.h"

namespace {
using logintest::StartScreenFixture;
using Field = RegistrationScreen::Field;

class RegistrationScreenTest : public StartScreenFixture {
  protected:
    void SetUp() override {
        StartScreenFixture::SetUp();
        ServerSelectScreen::parseServerList(oneServer());
        capture.clear();
    }
    // Field i gets " text i": the number shows where each field ends up in the message, and the
    // leading blank would be lost if anything trimmed the input.
    static void fill(RegistrationScreen& form) {
        for (int i = 0; i < RegistrationScreen::kFieldCount; ++i)
            form.fields.at(static_cast<size_t>(i))->setText(" text " + std::to_string(i));
    }
};
}  // namespace

TEST_F(RegistrationScreenTest, EveryFieldIsNeededBeforeTheFormIsSent) {
    for (int empty = 0; empty < RegistrationScreen::kFieldCount; ++empty) {
        RegistrationScreen form(0);
        fill(form);
        form.fields.at(static_cast<size_t>(empty))->setText("");
        form.perform(2008, nullptr);
        EXPECT_EQ(dialogText(), "Vui lòng điền đầy đủ thông tin") << empty;
        // The neighbour must keep its text after the refused attempt; the modulo wraps, so when
        // field 8 is the empty one, field 0 is looked at.
        EXPECT_EQ(form.fields.at(static_cast<size_t>((empty + 1) % 9))->getText(),
                  " text " + std::to_string((empty + 1) % 9));
    }
    // The capture is not cleared between rounds, so this one check covers all the refused
    // attempts.
    EXPECT_TRUE(capture.withCommand(42).empty());
}

TEST_F(RegistrationScreenTest, FullFormIsSentAsTyped) {
    RegistrationScreen form(0);
    for (const auto& f : form.fields) EXPECT_TRUE(f->getText().empty());
    fill(form);
    form.fields.at(Field::ISSUE_DATE)->setText("01/01/2005");
    form.perform(2008, nullptr);
    EXPECT_EQ(dialogText(), TextTable::pleaseWaitText);
    const auto sent = capture.withCommand(42);
    ASSERT_EQ(sent.size(), 1u);
    // Fields go out as 1 to 8 with field 0 last. ISSUE_DATE is index 6, so the date stands where "
    // text 6" would be.
    EXPECT_EQ(texts(sent.front().payload, 9, false),
              (std::vector<std::string>{" text 1", " text 2", " text 3", " text 4", " text 5", "01/01/2005",
                                        " text 7", " text 8", " text 0"}));
}

TEST_F(RegistrationScreenTest, ExamplesFillTheFormWhenTheServerAsks) {
    RegistrationScreen form(1);
    EXPECT_EQ(form.focusIndex, 0);
    EXPECT_TRUE(form.fields.at(Field::FULL_NAME)->isFocused);
    form.perform(2008, nullptr);
    const auto sent = capture.withCommand(42);
    ASSERT_EQ(sent.size(), 1u);
    const auto sentTexts = texts(sent.front().payload, 9, false);
    // The last text sent is field 0, the full name. It is left out of the comparison and only has
    // to be non-empty.
    EXPECT_EQ(std::vector<std::string>(sentTexts.begin(), sentTexts.end() - 1),
              (std::vector<std::string>{"01", "01", "1990", "123 đường số 1, Quận 1, TP.HCM", "123456789",
                                        "01/01/2005", "TP.HCM", "01234567890"}));
    EXPECT_FALSE(sentTexts.back().empty());
}

TEST_F(RegistrationScreenTest, ExitClosesTheSessionAndShowsTheStartScreen) {
    screen->switchToMe();
    // A connection must exist before the exit, or there would be no close for the server to see.
    ASSERT_TRUE(server.waitForClient());
    auto form = std::make_shared<RegistrationScreen>(0);
    form->switchToMe();
    form->perform(1003, nullptr);
    EXPECT_TRUE(server.waitForClientClose());
    EXPECT_EQ(MainCanvas::currentScreen, screen);
    // The start screen connects again.
    EXPECT_TRUE(server.waitForClient());
}

TEST_F(RegistrationScreenTest, KeysWalkTheFieldsInFocusOrder) {
    auto form = std::make_shared<RegistrationScreen>(0);
    form->switchToMe();
    // Key 21 steps back and wraps from field 0 to field 8; key 22 steps forward and wraps from 8
    // to 0.
    MainCanvas::isKeyPressed.at(21) = true;
    form->updateKey();
    EXPECT_EQ(form->focusIndex, 8);
    EXPECT_TRUE(form->fields.at(8)->isFocused);
    EXPECT_FALSE(form->fields.at(0)->isFocused);
    MainCanvas::isKeyPressed.at(22) = true;
    form->updateKey();
    EXPECT_EQ(form->focusIndex, 0);
    // The press is used up by updateKey; if it stayed set, the next call would move the focus
    // again.
    EXPECT_FALSE(MainCanvas::isKeyPressed.at(22));
}

TEST_F(RegistrationScreenTest, FrameIsCentredOnNarrowCanvases) {
    // The offsets fit x = (width - frame) / 2 with frames 240, 240 and 250 wide: (256 - 240) / 2 =
    // 8, but (260 - 250) / 2 = 5.
    for (const auto& [width, x] : std::vector<std::pair<int32_t, int32_t>>{{240, 0}, {256, 8}, {260, 5}}) {
        MainCanvas::w = width;
        EXPECT_EQ(RegistrationScreen::frameX(), x) << width;
    }
}

TEST_F(RegistrationScreenTest, TheShownFormTakesTypingInItsFirstField) {
    // The flag is static and outlives the test. Only EXPECT checks stand before the restore, so a
    // failed one still reaches it.
    const bool wasTouch = MainCanvas::isTouch;
    MainCanvas::isTouch = true;  // as the canvas's set-up leaves it
    auto form = std::make_shared<RegistrationScreen>(0);
    form->switchToMe();
    MainCanvas::keyPressed('a');
    MainCanvas::keyReleased('a');
    EXPECT_EQ(form->focusIndex, 0);
    EXPECT_EQ(form->fields.at(Field::FULL_NAME)->getText(), "a");
    MainCanvas::isTouch = wasTouch;
}
