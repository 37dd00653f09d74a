#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HostedScreen.h"
#include "app/Main.h"
#include "app/TextField.h"
#include "app/TouchKeyboard.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"

using platform::Key;
using testsupport::HeadlessHost;
using testsupport::HostedScreen;
using testsupport::RecordingSurface;

namespace {
// A field owned by a hosted screen: keys, ticks and frames reach it as they reach a real owner.
class TextFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto screen = HostedScreen::install(host, [this] { field->update(); });
        field = std::make_shared<TextField>();
        field->x = 20;
        field->y = 40;
        field->width = 120;
        field->height = 20;
        field->isFocused = true;
        screen->onKey = [this](int32_t code) { field->keyPressed(code); };
        screen->onPaint = [this](DrawContext& g) { field->paint(g); };
    }
    void TearDown() override { TextField::keyboard.reset(); }
    void type(Key key, bool shift = false) {
        host.keyDown(key, shift);
        host.keyUp(key, shift);
    }
    void tap(int32_t x, int32_t y) {
        host.pointerDown(x * 2, y * 2);
        host.endFrame();
        host.pointerUp(x * 2, y * 2);
        host.endFrame();
        host.tick();
    }
    std::vector<std::string> paintedTexts() {
        RecordingSurface surface;
        host.repaint();
        std::vector<std::string> texts;
        for (const auto& call : surface.callsOf(RecordingSurface::Kind::Text)) texts.push_back(call.text);
        return texts;
    }

    HeadlessHost host;
    std::shared_ptr<TextField> field;
};

// Code points of "Tiếng Việt" style letters, each outside ASCII.
const std::vector<int32_t> kVietnamese = {0x1EBF, 0x1EC7, 0x00E0, 0x01B0, 0x01A1,
                                          0x0111, 0x1EA1, 0x00F4, 0x00EA, 0x1EAD};
}  // namespace

TEST_F(TextFieldTest, PasswordKeepsDigitsAndLettersAndPaintsMasked) {
    field->inputType = TextField::TYPE_PASSWORD;
    type(Key::A);
    type(Key::Num2, true);  // '@'
    type(Key::B);
    type(Key::Space);
    type(Key::C);
    host.tick();
    EXPECT_EQ(field->text, "abc");
    EXPECT_EQ(field->maskedText, "***");
    const auto texts = paintedTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "***"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "abc"), texts.end());
}

TEST_F(TextFieldTest, DesktopBackspaceDeletesAtMostOneCharacterPerTick) {
    field->setText("abcdef");
    type(Key::Backspace);
    type(Key::Backspace);
    type(Key::Backspace);
    EXPECT_EQ(field->text, "abcde");
    host.tick();
    type(Key::Backspace);
    type(Key::Backspace);
    EXPECT_EQ(field->text, "abcd");
}

TEST(TextFieldInputTypes, FilterKeysAsTheTypeSays) {
    struct Case {
        int32_t code;
        bool anyOrNumeric;       // TYPE_ANY and TYPE_NUMERIC
        bool passwordOrLetters;  // TYPE_PASSWORD and TYPE_ALPHANUMERIC
    };
    const Case cases[] = {
        {'0', true, true},     {'9', true, true},  {'A', true, true},  {'Z', true, true},  {'a', true, true},
        {'z', true, true},     {' ', true, false}, {'@', true, false}, {'.', true, false}, {'/', true, false},
        {':', true, false},    {'[', true, false}, {'`', true, false}, {'{', true, false}, {127, true, false},
        {0x1EC7, true, false}, {31, false, false}, {13, false, false}, {1, false, false},  {-5, false, false},
    };
    for (int32_t type : {TextField::TYPE_ANY, TextField::TYPE_NUMERIC, TextField::TYPE_PASSWORD,
                         TextField::TYPE_ALPHANUMERIC}) {
        const bool loose = type == TextField::TYPE_ANY || type == TextField::TYPE_NUMERIC;
        for (const auto& c : cases) {
            TextField field("", 500, type);
            field.keyPressed(c.code);
            EXPECT_EQ(CodePoints::count(field.text), (loose ? c.anyOrNumeric : c.passwordOrLetters) ? 1u : 0u)
                << "type " << type << " code " << c.code;
        }
    }
}

TEST(TextFieldCharacters, MaxLenCaretAndDeletionCountCodePoints) {
    TextField field("", 10, TextField::TYPE_ANY);
    for (int32_t code : kVietnamese) field.keyPressed(code);
    field.keyPressed('x');
    EXPECT_EQ(CodePoints::count(field.text), 10u);
    EXPECT_EQ(field.caret, 10);
    EXPECT_EQ(field.text.find('x'), std::string::npos) << "a full field takes nothing more";

    field.keyPressed(14);
    field.keyPressed(14);
    field.keyPressed(8);  // deletes the eighth letter
    EXPECT_EQ(field.caret, 7);
    EXPECT_EQ(field.text, CodePoints::cut(field.text, 0, 7) + "\xC3\xAA\xE1\xBA\xAD");
    field.keyPressed('q');
    EXPECT_EQ(CodePoints::cut(field.text, 7, 1), "q");
    EXPECT_EQ(field.caret, 8);
}

TEST(TextFieldCaret, MovesStopAtTheEnds) {
    TextField field("", 500, TextField::TYPE_ANY);
    field.setText("ab");
    field.keyPressed(15);
    EXPECT_EQ(field.caret, 2);
    field.keyPressed(14);
    field.keyPressed(14);
    field.keyPressed(14);
    EXPECT_EQ(field.caret, 0);
    field.caretSolidTimer = 0;
    field.keyPressed(15);
    EXPECT_EQ(field.caret, 1);
    EXPECT_EQ(field.caretSolidTimer, 10);
}

TEST(TextFieldSetText, NullChangesNothingAndTextPutsTheCaretAtTheEnd) {
    TextField field("", 500, TextField::TYPE_PASSWORD);
    field.setText(std::string("h\xE1\xBB\x87y"));
    EXPECT_EQ(field.caret, 3);
    EXPECT_EQ(field.maskedText, "***");
    field.setText(nullptr);
    EXPECT_EQ(field.text, "h\xE1\xBB\x87y");
}

TEST(TextFieldCaret, NeverPassesTheEndOfATextWithStrayBytes) {
    // E1 80 | A | 80: removing the A joins the stray bytes into one character.
    TextField field("", 500, TextField::TYPE_ANY);
    field.setText(
        std::string("\xE1\x80"
                    "A\x80"));
    field.keyPressed(14);
    field.keyPressed(8);
    EXPECT_EQ(field.text, "\xE1\x80\x80");
    EXPECT_EQ(field.caret, 1);
    field.keyPressed(8);
    EXPECT_TRUE(field.text.empty());
    EXPECT_EQ(field.caret, 0);
}

TEST(TextFieldInputTypes, SwitchingToPasswordMasksTheTextAtOnce) {
    TextField field("", 500, TextField::TYPE_ANY);
    field.setText("abc");
    field.setInputType(TextField::TYPE_PASSWORD);
    EXPECT_EQ(field.maskedText, "***");
    EXPECT_EQ(field.maxLen, 500);
}

TEST_F(TextFieldTest, FullFieldStillCopiesItsTextToTheKeyboard) {
    TextField::keyboard = std::make_shared<TouchKeyboard>();
    field->maxLen = 3;
    field->setText("abc");
    TextField::keyboard->text = "stale";
    field->keyPressed('d');
    EXPECT_EQ(field->text, "abc");
    EXPECT_EQ(TextField::keyboard->text, "abc");
}

TEST_F(TextFieldTest, KeyboardTextIsMirroredOnlyBelowFortyCharacters) {
    field->setFocus(true);
    TextField::keyboard =
        std::make_shared<TouchKeyboard>();  // the desktop opens none; stand in for a phone's
    TextField::keyboard->text = std::string(39, 'k');
    host.tick();
    EXPECT_EQ(field->text, std::string(39, 'k'));
    TextField::keyboard->text = std::string(40, 'k');
    host.tick();
    EXPECT_EQ(field->text, std::string(39, 'k'));
}

TEST_F(TextFieldTest, TapOnTheEraseZoneClearsAndFocusesAndElsewhereReleases) {
    field->setText("abc");
    field->isFocused = false;
    tap(field->x + field->width - 5, field->y + 5);
    EXPECT_EQ(field->text, "");
    EXPECT_TRUE(field->isFocused);
    EXPECT_EQ(TextField::keyboard, nullptr);

    tap(300, 250);
    EXPECT_FALSE(field->isFocused);
    tap(field->x + 10, field->y + 5);
    EXPECT_TRUE(field->isFocused);
    EXPECT_EQ(TextField::focusedField, field.get());
}

TEST_F(TextFieldTest, TypingAtTheEndKeepsTheCaretTwelvePixelsInsideTheRightEdge) {
    for (int i = 0; i < 40; ++i) field->keyPressed('w');
    const auto& font = BitmapFont::tahoma_8b;
    ASSERT_GT(font->getWidth(field->text), field->width);
    EXPECT_EQ(field->offsetX + font->getWidth(field->text), field->width - 12);
    EXPECT_LT(field->offsetX, 0);
}

TEST_F(TextFieldTest, ClearCommandDeletesOneCharacterBeforeTheCaret) {
    field->setText("abc");
    field->clearCommand->perform();
    EXPECT_EQ(field->text, "ab");
}
