/*
 * Checks what the panel does for each action number: the request it sends, the box or dialog it
 * opens, or the assistant setting it changes. perform() takes its input from three places, namely
 * the parameter, the selected row with the bag page, and infoItem, so a test fills the right one
 * first. Typed answers come back through onChatText, which picks the meaning from the title of the
 * box, and some flows pass through a second box or a question before anything is sent. Requests
 * are read from a capturing session, mostly a new one for each case so that its count starts at
 * zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterNote.h"
#include "actors/ClanInfo.h"
#include "actors/ClanMember.h"
#include "actors/InfoEntry.h"
#include "actors/Skill.h"
#include "app/ChatInput.h"
#include "app/Command.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/TextField.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
#include "foundation/TextTable.h"
#include "panel/PanelConfirmArgs.h"
#include "panel/PanelItems.h"
#include "panel/PanelKeys.h"
#include "panel/TabPanel.h"
#include "platform/Host.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "support/PanelRecorder.h"

using paneltest::dialogText;
using paneltest::itemOf;
using paneltest::makeItem;

namespace {

using Bytes = std::vector<int8_t>;

// The slot counts set here are part of the expected payloads: changing 10 or 30 moves the point
// where a row stops meaning a worn item and starts meaning a bag item.
class TabPanelCommandsTest : public paneltest::ItemPanelTest {
  protected:
    void SetUp() override {
        ItemPanelTest::SetUp();
        // Ten worn slots come before the bag. Row 0 is not a slot, so rows 1 to 10 are worn slots
        // 0 to 9 and row 11 is bag slot 0.
        me->bodyItems.assign(10, nullptr);
        me->bagItems.assign(30, nullptr);
    }
    static std::shared_ptr<CharacterNote> note(int32_t id) { return std::make_shared<CharacterNote>(id); }
    // Types the text into the panel's box and confirms it.
    void type(const std::string& text) {
        // The text is set in the field and also passed on, so that both places hold the same value
        // whichever one the panel reads. The box must already exist.
        panel->inputBox->textField->setText(text);
        panel->onChatText(text, "");
    }
};

}  // namespace

TEST_F(TabPanelCommandsTest, EveryActionSendsItsRequest) {
    // One item serves the shop and price actions. Its values are chosen to show the byte order:
    // shop id 0x0102 has to arrive as 1, 2.
    auto item = makeItem({});
    item->shopId = 0x0102;
    item->goldPrice = 1000;
    item->gemPrice = 5;
    auto member = std::make_shared<ClanMember>();
    member->id = 7;
    auto clan = std::make_shared<ClanInfo>();
    clan->clanId = 9;
    auto entry = std::make_shared<InfoEntry>();
    entry->playerId = 11;
    // The three numbers stand for a confirmed question. In action 2004 the first one picks the
    // leading byte: 0 gives 3 and 5 gives 2, while the other two are sent as they are.
    const auto args = [](int32_t a, int32_t b, int32_t c) { return std::make_shared<PanelConfirmArgs>(PanelConfirmArgs{a, b, c}); };
    struct Case {
        int32_t action;
        int32_t row, page;
        // The pointer has lost its type, so nothing checks that an action gets the kind of object
        // it expects. A new case has to pair the two correctly.
        std::shared_ptr<void> param;
        int8_t command;
        Bytes payload;
    };
    // Numbers go out with the high byte first, in signed bytes. Quantity 300 in action 3003 is 1,
    // 44 because 1 * 256 + 44 = 300, and gold price 1000 in action 10016 ends in 3, -24 because 3
    // * 256 + 232 = 1000 and 232 reads as -24. Slot actions subtract the header row and, for the
    // bag, the ten worn slots: row 12 becomes bag slot 1 in action 2003. Action 2000 on row 1 of
    // page 1 gives bag slot 10. Actions such as 10030 and 30001 send the row unchanged.
    const std::vector<Case> cases{
        {1000, 1, 0, nullptr, -40, {0, 0}},
        {1001, 11, 0, nullptr, -40, {1, 0}},
        {1002, 3, 0, nullptr, -40, {3, 2}},
        {2000, 1, 1, nullptr, -40, {4, 10}},
        {2001, 1, 0, item, -43, {0, 0, 0}},
        {2001, 11, 0, item, -43, {0, 1, 0}},
        {2002, 2, 0, nullptr, -40, {5, 1}},
        {2003, 1, 0, nullptr, -43, {1, 0, 0}},
        {2003, 12, 0, nullptr, -43, {1, 1, 1}},
        {2004, 0, 0, args(0, 1, 9), -43, {3, 1, 9}},
        {2004, 0, 0, args(5, 1, 9), -43, {2, 1, 9}},
        {2005, 11, 0, nullptr, -40, {6, 0}},
        {2006, 4, 0, nullptr, -40, {7, 4}},
        {2010, 3, 0, nullptr, -43, {0, 2, 2}},
        {2011, 3, 0, nullptr, -43, {1, 2, 2}},
        {3000, 0, 0, item, 6, {0, 0, 1}},
        {3001, 0, 0, item, 6, {1, 0, 1}},
        {3002, 1, 0, nullptr, 7, {0, 0, 0, 0}},
        {3002, 11, 0, nullptr, 7, {0, 1, 0, 0}},
        {3003, 0, 0, args(5, 300, 0), 7, {1, 5, 1, 44}},
        {3004, 0, 0, item, 6, {3, 0, 1}},
        {3005, 0, 0, item, 6, {3, 0, 1}},
        {4000, 0, 0, clan, -51, {2, 0, 0, 0, 9}},
        {4001, 0, 0, clan, -50, {0, 0, 0, 9}},
        {5001, 0, 0, member, -56, {0, 0, 0, 7, 0}},
        {5002, 0, 0, member, -56, {0, 0, 0, 7, 1}},
        {5003, 0, 0, member, -56, {0, 0, 0, 7, 2}},
        {5004, 0, 0, member, -56, {0, 0, 0, 7, -1}},
        {8002, 0, 0, note(12), -80, {2, 0, 0, 0, 12}},
        {8003, 0, 0, note(12), -80, {1, 0, 0, 0, 12}},
        {9000, 2, 0, nullptr, -30, {16, 2, 0, 1}},
        {9006, 2, 0, nullptr, -30, {16, 2, 0, 10}},
        {9007, 2, 0, nullptr, -30, {16, 2, 0, 100}},
        {9999, 0, 0, entry, -118, {0, 0, 0, 11}},
        {10000, 0, 0, note(12), -99, {1, 0, 0, 0, 12}},
        {10001, 0, 0, note(12), -99, {2, 0, 0, 0, 12}},
        {10014, 0, 0, item, -100, {1, 1, 2}},
        {10015, 0, 0, item, -100, {2, 1, 2}},
        {10018, 0, 0, item, -100, {5, 1, 2}},
        {10016, 0, 0, item, -100, {3, 1, 2, 0, 0, 0, 3, -24}},
        {10017, 0, 0, item, -100, {3, 1, 2, 1, 0, 0, 0, 5}},
        {10030, 3, 0, nullptr, -103, {1, 3}},
        {30001, 4, 0, nullptr, 6, {0, 0, 4}},
        {30003, 4, 0, nullptr, 6, {2, 0, 4}},
    };
    for (const Case& c : cases) {
        // A new session for each case makes the count below mean exactly one request from this
        // action, with nothing carried over from the case before.
        testsupport::CapturingSession sent;
        panel->selected = c.row;
        panel->bagPage = c.page;
        panel->perform(c.action, c.param);
        const auto all = sent.all();
        ASSERT_EQ(all.size(), 1u) << c.action << " row " << c.row;
        EXPECT_EQ(all[0].command, c.command) << c.action;
        EXPECT_EQ(all[0].payload, c.payload) << c.action << " row " << c.row;
    }
}

TEST_F(TabPanelCommandsTest, ActionsWithoutTheirParameterOrWithoutRequestSendNothing) {
    testsupport::CapturingSession sent;
    // Most of these appear in the table above with a parameter, and here they get null and must do
    // nothing. The last three, 8000, 10031 and 12345, are expected to send nothing.
    for (const int32_t action : {2004, 3000, 3003, 3004, 3005, 4000, 4001, 5001, 5002, 5003, 5004, 9999, 10000,
                                 10001, 10014, 10015, 10016, 10017, 10018, 8000, 10031, 12345})
        panel->perform(action, nullptr);
    EXPECT_TRUE(sent.all().empty());
}

// A note without a character names nobody: its friend commands send no request without the id.
TEST_F(TabPanelCommandsTest, FriendCommandsOfANoteWithoutCharacterSendNothing) {
    testsupport::CapturingSession sent;
    for (const int32_t action : {8002, 8003}) panel->perform(action, std::make_shared<CharacterNote>("1k"));
    EXPECT_TRUE(sent.all().empty());
}

// The upgrade and learn hints name the points once, in either language.
TEST_F(TabPanelCommandsTest, SkillHintsNameThePotentialPointsOnce) {
    struct Case {
        int8_t language;
        std::string hint;
    };
    const std::vector<Case> cases{
        {1, "When you have 1000 potential points, you can upgrade for free Hits one target"},
        {0, "Khi bạn có 1000 điểm tiềm năng, bạn có thể nâng cấp miễn phí Hits one target"},
    };
    // The dialog wraps the text into lines and drops the blanks where it breaks them.
    const auto squeezed = [](std::string text) {
        // Only the blank byte is removed, which never occurs inside a multi-byte UTF-8 character,
        // so the Vietnamese text stays intact. Both sides of the comparison go through this, so it
        // doesn't matter where the dialog broke its lines.
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        return text;
    };
    auto skill = std::make_shared<Skill>();
    // The 1000 is the number that must show up in the hint, followed by the extra text and the
    // seller text.
    skill->requiredPower = 1000;
    skill->extraText = "Hits one target";
    for (const auto& c : cases) {
        TextTable::setLanguage(c.language);
        for (const int32_t action : {9002, 9004}) {
            SCOPED_TRACE(action);
            panel->perform(action, skill);
            EXPECT_EQ(squeezed(dialogText()), squeezed(c.hint + TextTable::skillRecipeSellerText));
        }
    }
    // The language is global, so it is set to 1 again for the tests that run afterwards.
    TextTable::setLanguage(1);
}

TEST_F(TabPanelCommandsTest, FlagChangeHidesThePanelAndBagUseOfSomeTemplatesClosesIt) {
    testsupport::CapturingSession sent;
    testsupport::PanelRecorder recorder;
    panel->isShow = true;
    panel->perform(10030, nullptr);
    EXPECT_FALSE(panel->isShow);

    struct Case {
        int16_t templateId;
        bool closes;
    };
    // Template ids 193 and 194 close the panel after use, while 195, the next id, must leave it
    // open.
    for (const Case& c : {Case{193, true}, Case{194, true}, Case{195, false}}) {
        recorder.calls.clear();
        // Row 11 is the first bag slot, so the item counts as used from the bag and not as a worn
        // one.
        panel->selected = 11;
        panel->perform(2001, itemOf(c.templateId));
        const auto names = recorder.on(panel.get());
        EXPECT_EQ(std::count(names.begin(), names.end(), "closeOrBack"), c.closes ? 1 : 0) << c.templateId;
    }
}

TEST_F(TabPanelCommandsTest, AssistantActionsReachTheAssistant) {
    // With the special outfit worn, its use goes straight to the character.
    me->bodyItems[5] = makeItem({});
    me->bodyItems[5]->template_->name = "Áo Siêu Thần";
    // Command 18 carries just the character id as four bytes, so note 21 becomes 0, 0, 0, 21.
    const auto uses = [](testsupport::CapturingSession& sent) {
        std::vector<Bytes> payloads;
        for (const auto& s : sent.withCommand(18)) payloads.push_back(s.payload);
        return payloads;
    };
    {
        testsupport::CapturingSession sent;
        panel->perform(8004, note(21));
        // Action 8005 takes a plain number where 8004 takes a note, yet both end in the same
        // request.
        panel->perform(8005, std::make_shared<int32_t>(22));
        EXPECT_EQ(uses(sent), (std::vector<Bytes>{{0, 0, 0, 21}, {0, 0, 0, 22}}));
    }
    {
        testsupport::CapturingSession sent;
        panel->perform(8006, note(23));
        EXPECT_TRUE(AssistantTasks::isRunning(AssistantTasks::Kind::CarryToCharacter));
        EXPECT_TRUE(sent.all().empty()) << "the task's first step runs at the next resume";
        AssistantTasks::resume();
        EXPECT_EQ(uses(sent), (std::vector<Bytes>{{0, 0, 0, 23}}));
        // The running task is static. Left alone, it could go on sending in a later test.
        AssistantTasks::dropAll();
    }

    // Action 8009 gets no parameter: the item it adds to the assistant's list is the one shown in
    // the info popup.
    panel->infoItem = makeItem({});
    panel->perform(8009, nullptr);
    EXPECT_EQ(AutoAssistant::autoItemList.size(), 1u);
}

TEST_F(TabPanelCommandsTest, ScreenSizeAnswerClearsTheRecordsAndKeepsTheZoom) {
    RecordStore::saveString("someRecord", "x");
    // The record is saved once, before the loop, so the first pass proves the clearing. The zoom
    // flag has to be written after the clearing or it would be lost with the rest: zoom 1 stores 0
    // and zoom 2 stores 1.
    for (const int32_t zoom : {1, 2}) {
        DrawContext::zoomLevel = zoom;
        panel->perform(170391, nullptr);
        EXPECT_FALSE(RecordStore::loadString("someRecord"));
        EXPECT_EQ(RecordStore::loadInt("levelScreenKN"), zoom > 1 ? 1 : 0);
    }
    EXPECT_TRUE(platform::Host::isQuitRequested()) << "the game exits";
    // The zoom scales drawing for the whole program, so it goes back to 1 here.
    DrawContext::zoomLevel = 1;
}

TEST_F(TabPanelCommandsTest, TypedNumbersActByTheBoxTitle) {
    testsupport::CapturingSession sent;
    // The name of this item, Sword, appears in the info line checked below.
    AutoAssistant::upgradeItem = makeItem({});
    panel->perform(8010, nullptr);
    ASSERT_TRUE(panel->inputBox && panel->inputBox->isShown);
    EXPECT_EQ(panel->inputBox->textField->maxLen, 9);
    type("7");
    EXPECT_EQ(AutoAssistant::upgradeTargetStars, 7);
    ASSERT_FALSE(GameScreen::infoBar->lines.empty());
    EXPECT_EQ(GameScreen::infoBar->lines.back(), "Đập Sword Đến 7 Sao");
    EXPECT_FALSE(panel->inputBox->isShown);

    struct Case {
        std::string title, text;
        // The setting is read through a function because it has to be looked up after the text was
        // typed, not when the case is built.
        std::function<int32_t()> value;
        int32_t expected;
    };
    for (const Case& c : {Case{"Nhập Chỉ Số Nội Tại", "40", [] { return AutoAssistant::intrinsicTargetPercent; }, 40},
                          Case{"Nhập Số Item Cần Mua", "12", [] { return AutoAssistant::buyCount; }, 12}}) {
        panel->openInputBox(c.title, "hint");
        type(c.text);
        EXPECT_EQ(c.value(), c.expected) << c.title;
        EXPECT_FALSE(panel->inputBox->isShown);
    }
    // A title the panel does not know has no effect: the box stays open and nothing is sent.
    panel->openInputBox("Some other title", "hint");
    type("5");
    EXPECT_TRUE(panel->inputBox->isShown);
    EXPECT_TRUE(sent.all().empty());
}

TEST_F(TabPanelCommandsTest, SecurityPasswordNeedsSixDigitsThatFitAnInt) {
    struct Case {
        std::string text;
        bool sends;
        std::string dialog;
    };
    // 123456 is 0x01E240, so it goes out as 0, 1, -30, 64, with 0xE2 read as -30. 12345 is a
    // number but one digit short. 99999999999 is above 2147483647, the largest 32-bit int, and
    // gets the message about numbers, not the one about six digits.
    for (const Case& c : {Case{"123456", true, ""}, Case{"12345", false, TextTable::securityPasswordSixText},
                          Case{"99999999999", false, TextTable::passwordNumberText}}) {
        testsupport::CapturingSession sent;
        MainCanvas::endDialog();
        panel->openInputBox(TextTable::enterSecurityPasswordText, "");
        type(c.text);
        const auto locks = sent.withCommand(-104);
        EXPECT_EQ(locks.size(), c.sends ? 1u : 0u) << c.text;
        if (c.sends) {
            EXPECT_EQ(locks[0].payload, (Bytes{0, 1, -30, 64}));
            EXPECT_FALSE(panel->inputBox->isShown);
            // The box is shared with other questions, so once the password is accepted its field
            // has to take any text again.
            EXPECT_EQ(panel->inputBox->textField->inputType, TextField::TYPE_ANY);
        } else {
            // A refused password keeps the box open for another try, unlike the trade boxes, which
            // close either way.
            EXPECT_TRUE(panel->inputBox->isShown) << c.text;
            EXPECT_EQ(dialogText(), c.dialog) << c.text;
        }
    }
}

// The valid quantities for a stack of 4 are shown by 0 and 5 failing and 3 passing, and the limit
// for money by 501 failing and 500 passing with 500 gold owned.
TEST_F(TabPanelCommandsTest, TradeQuantityAndMoneyAreChecked) {
    me->gold = 500;
    auto stack = itemOf(1, 4);
    stack->index = 6;
    panel->infoItem = stack;
    struct Case {
        bool money;
        std::string text;
        std::string dialog;
        // An empty payload marks a case that must be refused with the dialog text instead of a
        // request.
        Bytes payload;
    };
    for (const Case& c : {Case{false, "0", TextTable::wrongQuantityText, {}},
                          Case{false, "5", TextTable::wrongQuantityText, {}},
                          Case{false, "3", "", {2, 6, 0, 0, 0, 3}},
                          Case{true, "501", TextTable::notEnoughMoneyText, {}},
                          Case{true, "500", "", {2, -1, 0, 0, 1, -12}}}) {
        testsupport::CapturingSession sent;
        MainCanvas::endDialog();
        // The old lines are dropped so that the text compared below can come only from this case.
        MainCanvas::messageDialog->lines.clear();
        if (c.money) {
            panel->openTradeMoneyInput();
        } else {
            panel->openTradeQuantityInput();
        }
        type(c.text);
        const auto trades = sent.withCommand(-86);
        EXPECT_FALSE(panel->inputBox->isShown);
        if (c.payload.empty()) {
            EXPECT_TRUE(trades.empty()) << c.text;
            EXPECT_EQ(dialogText(), c.dialog) << c.text;
        } else {
            ASSERT_EQ(trades.size(), 1u) << c.text;
            EXPECT_EQ(trades[0].payload, c.payload);
        }
    }
    // The two accepted cases leave their mark after the loop. The offer holds 3 although the stack
    // has 4, so the quantity belongs to the offered entry.
    ASSERT_EQ(panel->myTradeItems.size(), 1);
    EXPECT_EQ(panel->myTradeItems.at(0)->quantity, 3);
    EXPECT_TRUE(stack->isSelected);
    EXPECT_EQ(panel->tradeMoney, 500);
}

// The request is 0, the shop id in two bytes, 0 for gold or 1 for gems, then price and quantity in
// four bytes each. The box titles differ between the flows only in trailing blanks: none for a
// single item, one for a stack sold for gold, two for a stack sold for gems. Trimming a title
// would mix them up.
TEST_F(TabPanelCommandsTest, ConsignmentAsksPriceAndForAStackFirstTheQuantity) {
    auto single = makeItem({});
    single->shopId = 3;
    panel->infoItem = single;
    {
        testsupport::CapturingSession sent;
        panel->perform(10012, nullptr);
        EXPECT_EQ(panel->inputBox->title, TextTable::consignByGoldText);
        type("800");
        const auto consigns = sent.withCommand(-100);
        ASSERT_EQ(consigns.size(), 1u);
        // Price 800 is 3 * 256 + 32, and a single item is sent with quantity 1 without being asked
        // for it.
        EXPECT_EQ(consigns[0].payload, (Bytes{0, 0, 3, 0, 0, 0, 3, 32, 0, 0, 0, 1}));
    }
    auto stack = itemOf(1, 9);
    stack->shopId = 4;
    panel->infoItem = stack;
    {
        testsupport::CapturingSession sent;
        panel->perform(10012, nullptr);
        EXPECT_EQ(panel->inputBox->title, TextTable::enterQuantityText + " ");
        type("2");
        EXPECT_FALSE(panel->inputBox->isShown);
        // The price box does not open in the same call that closed the quantity box; it appears
        // after updates, and ten of them are enough.
        for (int frame = 0; frame < 10; ++frame) panel->update();
        ASSERT_TRUE(panel->inputBox->isShown);
        EXPECT_EQ(panel->inputBox->title, TextTable::consignByGoldText + " ");
        // An empty box for the price, of at most nine digits.
        EXPECT_EQ(panel->inputBox->textField->text, "");
        EXPECT_EQ(panel->inputBox->textField->maxLen, 9);
        type("50");
        const auto consigns = sent.withCommand(-100);
        ASSERT_EQ(consigns.size(), 1u);
        // The quantity 2 typed into the first box has to survive until the price is typed, since
        // both go out in one request.
        EXPECT_EQ(consigns[0].payload, (Bytes{0, 0, 4, 0, 0, 0, 0, 50, 0, 0, 0, 2}));
    }
    panel->infoItem = single;
    {
        testsupport::CapturingSession sent;
        panel->perform(10013, nullptr);
        EXPECT_EQ(panel->inputBox->title, TextTable::consignByGemText);
        panel->inputBox->textField->setText("70");
        panel->onChatText("70", "");
        const auto& dialog = *MainCanvas::messageDialog;
        ASSERT_TRUE(dialog.left && dialog.right);
        // A gem price is followed by a question. The left command, 11000, sends the consignment of
        // a single item, and the right one, 11002, is the refusal.
        EXPECT_EQ(dialog.left->action, 11000);
        EXPECT_EQ(dialog.right->action, 11002);
        dialog.left->perform();
        const auto consigns = sent.withCommand(-100);
        ASSERT_EQ(consigns.size(), 1u);
        EXPECT_EQ(consigns[0].payload, (Bytes{0, 0, 3, 1, 0, 0, 0, 70, 0, 0, 0, 1}));
    }
    // A stack for gems: the quantity, the price box ten frames later, then the question's 11001.
    panel->infoItem = stack;
    {
        testsupport::CapturingSession sent;
        panel->perform(10013, nullptr);
        EXPECT_EQ(panel->inputBox->title, TextTable::enterQuantityText + "  ");
        type("3");
        for (int frame = 0; frame < 10; ++frame) panel->update();
        ASSERT_TRUE(panel->inputBox->isShown);
        EXPECT_EQ(panel->inputBox->title, TextTable::consignByGemText + "  ");
        type("60");
        const auto& dialog = *MainCanvas::messageDialog;
        ASSERT_TRUE(dialog.left);
        EXPECT_EQ(dialog.left->action, 11001);
        dialog.left->perform();
        const auto consigns = sent.withCommand(-100);
        ASSERT_EQ(consigns.size(), 1u);
        EXPECT_EQ(consigns[0].payload, (Bytes{0, 0, 4, 1, 0, 0, 0, 60, 0, 0, 0, 3}));
    }
}

TEST_F(TabPanelCommandsTest, InputBoxKeysPerformItsCommandsAndTakeTypedCharacters) {
    panel->openInputBox("Some other title", "hint");
    MainCanvas::lastChar = '4';
    panel->updateInputBoxKeys();
    EXPECT_EQ(panel->inputBox->textField->text, "4");
    // The character is consumed when it is taken. Otherwise the next key update would type it a
    // second time.
    EXPECT_EQ(MainCanvas::lastChar, 0);

    // The right soft key with an empty field closes the box.
    panel->inputBox->textField->setText("");
    MainCanvas::isKeyPressed[13] = true;
    panel->updateInputBoxKeys();
    EXPECT_FALSE(panel->inputBox->isShown);
    EXPECT_FALSE(MainCanvas::isKeyPressed[13]);

    // The left soft key sends the typed text; fire performs the centre command.
    panel->openInputBox("Nhập Số Sao Cần Đập", "hint");
    panel->inputBox->textField->setText("6");
    MainCanvas::isKeyPressed[12] = true;
    panel->updateInputBoxKeys();
    EXPECT_EQ(AutoAssistant::upgradeTargetStars, 6);
    panel->openInputBox("Some other title", "hint");
    // The centre command is given the closing action 11002, so the closed box proves that the fire
    // key reached it.
    panel->inputBox->center = std::make_shared<Command>("", panel, 11002, nullptr);
    MainCanvas::isKeyPressed[PanelKeys::current().fire] = true;
    panel->updateInputBoxKeys();
    EXPECT_FALSE(panel->inputBox->isShown);
    // The command holds the panel, which holds the box: let go of it.
    panel->inputBox->center.reset();
}
