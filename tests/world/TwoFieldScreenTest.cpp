/*
 * Exercises a form with a serial and a code field that lies over the game screen. Tests open it
 * through its shared instance, set texts or key flags directly, and call perform, updateKey or
 * update as the canvas would. A refused OK leaves the form, its texts and its instance in place
 * and sends nothing, while an accepted OK sends one message and returns to the game. Closing and
 * reopening must start with empty fields.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actors/Mob.h"
#include "app/AppTestSupport.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "foundation/ByteReader.h"
#include "foundation/TextTable.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "world/TwoFieldScreen.h"

namespace {

class TwoFieldScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = apptest::makeBareCanvas();
        TextTable::setLanguage(1);
        // The game screen becomes current first, so the form has a screen beneath it to update and
        // to return to.
        GameScreen::getInstance()->switchToMe();
    }
    void TearDown() override { testsupport::HeadlessHost::resetClientState(); }

    static std::shared_ptr<TwoFieldScreen> open() {
        const auto form = TwoFieldScreen::getInstance();
        form->switchToMe();
        return form;
    }
    // Sets the flag that updateKey reads; at() throws for a key outside the table instead of
    // writing past it.
    static void press(int key) { MainCanvas::isKeyPressed.at(static_cast<size_t>(key)) = true; }

    testsupport::CapturingSession capture;
    std::shared_ptr<MainCanvas> canvas;
};

TEST_F(TwoFieldScreenTest, AnEmptySerialIsReportedFirstAndTheFormKeepsItsTexts) {
    // With both fields empty the serial message is expected, which fixes the order of the checks:
    // serial first, then code.
    const struct {
        std::string serial, code, message;
    } cases[] = {
        {"", "", TextTable::enterSerialText},
        {"", "123", TextTable::enterSerialText},
        {"555", "", TextTable::enterCardCodeText},
    };
    for (const auto& c : cases) {
        // Closes the dialog of the previous case, so that dialogText can't match a message left
        // over from it.
        MainCanvas::endDialog();
        const auto form = open();
        form->serialField->setText(c.serial);
        form->codeField->setText(c.code);
        form->perform(TwoFieldScreen::ACTION_OK, nullptr);
        EXPECT_EQ(apptest::dialogText(), c.message);
        EXPECT_EQ(MainCanvas::currentScreen, form);
        EXPECT_EQ(TwoFieldScreen::instance, form);
        EXPECT_EQ(form->serialField->getText(), c.serial);
        EXPECT_EQ(form->codeField->getText(), c.code);
        EXPECT_TRUE(capture.withCommand(-28).empty());
    }
}

TEST_F(TwoFieldScreenTest, OkSendsBothTextsAsTypedAndReturnsToPlay) {
    const auto form = open();
    // The spaces at the ends and in the middle are deliberate: trimming or joining the text would
    // change what the server receives.
    form->serialField->setText(" 12 34");
    form->codeField->setText("ab c ");
    form->perform(TwoFieldScreen::ACTION_OK, nullptr);
    const auto sent = capture.withCommand(-28);
    ASSERT_EQ(sent.size(), 1u);
    // The reader moves forward with each call, so the order of these checks is the message layout:
    // the byte 16, the serial, then the code.
    ByteReader reader(sent[0].payload);
    EXPECT_EQ(reader.readByte(), 16);
    EXPECT_EQ(reader.readUTF(), " 12 34");
    EXPECT_EQ(reader.readUTF(), "ab c ");
    EXPECT_EQ(MainCanvas::currentScreen, GameScreen::instance);
    EXPECT_EQ(TwoFieldScreen::instance, nullptr);
}

TEST_F(TwoFieldScreenTest, UpAndDownKeysMoveTheFocusBetweenTheFields) {
    const auto form = open();
    // Up goes around from field 0 to field 1 and later from 1 back to 0, while down on field 1
    // leaves the focus there.
    press(21);  // up on the serial field
    form->updateKey();
    EXPECT_EQ(form->focusIndex, 1);
    EXPECT_TRUE(form->codeField->isFocused);
    EXPECT_FALSE(form->serialField->isFocused);
    press(22);  // down on the code field
    form->updateKey();
    EXPECT_EQ(form->focusIndex, 1);
    press(21);
    form->updateKey();
    EXPECT_EQ(form->focusIndex, 0);
    EXPECT_TRUE(form->serialField->isFocused);
}

TEST_F(TwoFieldScreenTest, ClosingAndOpeningAgainShowsEmptyFields) {
    auto form = open();
    form->serialField->setText("1");
    form->codeField->setText("2");
    form->perform(TwoFieldScreen::ACTION_CLOSE, nullptr);
    EXPECT_EQ(MainCanvas::currentScreen, GameScreen::instance);
    // The texts 1 and 2 would show up here if the closed form's contents were carried over.
    form = open();
    EXPECT_EQ(form->serialField->getText(), "");
    EXPECT_EQ(form->codeField->getText(), "");
    EXPECT_EQ(form->focusIndex, 0);
}

TEST_F(TwoFieldScreenTest, TheWorldUnderTheFormKeepsUpdating) {
    const auto form = open();
    const auto game = GameScreen::instance;
    // phase4 serves as a counter of game updates: from 0, two updates of the form must bring it to
    // 2.
    game->phase4 = 0;
    form->update();
    form->update();
    EXPECT_EQ(game->phase4, 2);
}

}  // namespace
