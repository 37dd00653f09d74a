/*
 * Runs the assistant's number prompts from end to end: a menu entry opens the shared chat box with
 * its own title and hint, text is put in and sent, and the AutoAssistant statics and info lines
 * are checked. Menu and chat box are shared objects, so the helpers refill a hidden menu for each
 * entry, and the tests expect the box back in its plain chat state after an answer or a cancel.
 * The closing tests call perform with a bare action id instead of a menu entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Item.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/TextField.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoStatScreen.h"
#include "assistant/CombatFixture.h"
#include "panel/TabPanel.h"

namespace {

using AA = AutoAssistant;
using Prompt = std::vector<std::string>;

class AutoStatScreenTest : public assistanttest::CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        MainCanvas::menu = std::make_shared<CommandMenu>();
        box = ChatInput::getInstance();
        box->initCommands();
    }
    // Opens the prompt of the chosen menu entry and sends the text through the chat box.
    void answer(const CommandPtr& entry, const std::string& text) {
        entry->perform();
        box->textField->setText(text);
        clock.advance(2000);
        // The text travels in the field; perform gets just the id and a null argument.
        box->perform(8000, nullptr);
    }
    // Refills the menu on each call because captions carry the target's value at that moment. An
    // index outside the menu throws from at() instead of reading past the end.
    static CommandPtr statEntry(int32_t index) {
        MainCanvas::menu->isShown = false;
        AA::setupStatTargets();
        return MainCanvas::menu->commands.at(index);
    }
    static CommandPtr discipleEntry() {
        MainCanvas::menu->isShown = false;
        AA::setupDiscipleStats();
        return MainCanvas::menu->commands.at(0);
    }
    void expectChatBoxReturned() {
        EXPECT_FALSE(box->isShown);
        EXPECT_EQ(box->title, "Chat ");
        EXPECT_EQ(box->textField->hint, "chat ");
        EXPECT_EQ(box->textField->inputType, TextField::TYPE_ANY);
        EXPECT_EQ(box->textField->maxLen, 500);
        EXPECT_EQ(box->chatListener.lock(), std::static_pointer_cast<ChatListener>(GameScreen::getInstance()));
    }
    static std::string lastInfo() { return infoLines().empty() ? std::string() : infoLines().back(); }
    std::shared_ptr<ChatInput> box;
};

TEST_F(AutoStatScreenTest, StatPromptsSetTheirTargets) {
    struct Case {
        int32_t index;
        // A reference to the live static, so the check after the answer sees the new value and not
        // a copy from when the table was built.
        int32_t& target;
        std::string title, line;
    };
    const std::vector<Case> cases = {
        {0, AA::hpTarget, "Nhập HP Cần Auto", "Auto Cộng HP Đến: 1.250.000"},
        {1, AA::mpTarget, "Nhập MP Cần Auto", "Auto Cộng MP Đến: 1.250.000"},
        {2, AA::damageTarget, "Nhập Sức Đánh Cần Auto", "Auto Cộng SĐ Đến: 1.250.000"},
        {3, AA::armourTarget, "Nhập Giáp Cần Auto", "Auto Cộng Giáp Đến: 1.250.000"},
    };
    for (const Case& c : cases) {
        const auto entry = statEntry(c.index);
        EXPECT_EQ(entry->actionListener, std::static_pointer_cast<ActionListener>(AutoStatScreen::getInstance()));
        entry->perform();
        EXPECT_TRUE(box->isShown);
        EXPECT_EQ(box->title, c.title);
        EXPECT_EQ(box->textField->hint, "Chỉ Được Nhập Số");
        // The entry was already performed above to inspect the open prompt; answer performs it
        // again, so a prompt must bear being reopened while it is shown.
        answer(entry, "1250000");
        EXPECT_EQ(c.target, 1250000) << c.title;
        EXPECT_EQ(lastInfo(), c.line);
        expectChatBoxReturned();
    }
    // The caption prints plain digits, while the info line groups them as 1.250.000.
    EXPECT_EQ(statEntry(0)->caption, "Setup HP Cần Cộng : 1250000");
}

TEST_F(AutoStatScreenTest, UnreadableNumbersChangeNothing) {
    // A trailing letter, the grouped form that the info line itself prints, a number beyond the
    // int32 limit of 2147483647, and a blank: each must leave the target at 0.
    for (const std::string text : {"12a", "1.000", "99999999999", " "}) {
        answer(statEntry(0), text);
        EXPECT_EQ(AA::hpTarget, 0) << text;
        expectChatBoxReturned();
    }
    EXPECT_TRUE(infoLines().empty());
}

TEST_F(AutoStatScreenTest, DiscipleLineSetsTheTargetsAndSwitchesTheChangeOn) {
    const auto entry = discipleEntry();
    EXPECT_EQ(entry->caption, "Setup");
    answer(entry, "15000 8000 900 nm");
    EXPECT_EQ(AA::discipleHpTarget, 15000);
    EXPECT_EQ(AA::discipleMpTarget, 8000);
    EXPECT_EQ(AA::discipleDamageTarget, 900);
    EXPECT_EQ(AA::disciplePlanet, 1);
    EXPECT_TRUE(AA::isAutoChangeDisciple);
    EXPECT_EQ(lastInfo(), "Auto Đổi Đệ Tử: Bật");
    expectChatBoxReturned();

    // The planet word is case-sensitive: "nm" gave 1, "NM" gives -1. The line is still accepted,
    // since its first number becomes the HP target.
    AA::isAutoChangeDisciple = false;
    answer(discipleEntry(), "1 2 3 NM");
    EXPECT_EQ(AA::disciplePlanet, -1);
    EXPECT_EQ(AA::discipleHpTarget, 1);
}

TEST_F(AutoStatScreenTest, UnreadableDiscipleLinesChangeNothing) {
    // Three fields are too few, and a doubled space breaks the line just as a letter in a number's
    // place does.
    for (const std::string text : {"1 2 3", "1  2 3 nm", "1 2 x nm", ""}) {
        answer(discipleEntry(), text);
        EXPECT_EQ(AA::discipleHpTarget, 0) << text;
        EXPECT_FALSE(AA::isAutoChangeDisciple) << text;
        expectChatBoxReturned();
    }
}

TEST_F(AutoStatScreenTest, CancelDropsTheBoxsPendingCommandAndGivesTheBoxBack) {
    statEntry(0)->perform();
    ASSERT_EQ(box->title, "Nhập HP Cần Auto");
    // Planted so that the null check below proves the cancel cleared it.
    box->center = std::make_shared<Command>("Gửi", 1);
    AutoStatScreen::getInstance()->onChatCancel();
    EXPECT_FALSE(box->center);
    expectChatBoxReturned();
}

TEST_F(AutoStatScreenTest, BuyManyKeepsTheItemAndAsksTheCount) {
    MainCanvas::panel = std::make_shared<TabPanel>();
    const auto item = std::make_shared<Item>();
    MainCanvas::panel->infoItem = item;
    const auto prompt = std::make_shared<Prompt>(Prompt{"Nhập Số Item Cần Mua", "Chỉ Được Nhập Số"});
    AutoStatScreen::getInstance()->perform(5, prompt);
    EXPECT_EQ(AA::buyItem, item);
    // This prompt opens in the panel's own input box, not in the shared chat box.
    const auto& input = MainCanvas::panel->inputBox;
    ASSERT_TRUE(input);
    EXPECT_TRUE(input->isShown);
    EXPECT_EQ(input->title, "Nhập Số Item Cần Mua");
    input->textField->setText("3");
    MainCanvas::panel->onChatText("3", "");
    EXPECT_EQ(AA::buyCount, 3);
}

TEST_F(AutoStatScreenTest, OtherIdsDoNothing) {
    // A well-formed prompt, so that the id alone is the reason why no box opens.
    const auto prompt = std::make_shared<Prompt>(Prompt{"Nhập HP Cần Auto", "Chỉ Được Nhập Số"});
    for (const int32_t action : {0, 7, 8, 88}) {
        AutoStatScreen::getInstance()->perform(action, prompt);
        EXPECT_FALSE(box->isShown) << action;
    }
}

}  // namespace
