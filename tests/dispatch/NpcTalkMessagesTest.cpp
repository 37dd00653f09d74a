/*
 * Plays the server's side of conversations: npc speech, menus, questions, chat, news and panel
 * data, and checks what reaches the screen. Most messages go through over(), while one is
 * delivered directly so that its unread bytes can be counted. Where a menu entry or button answers
 * the server, the test performs its command and then awaits the frame the client sends back. Menu,
 * panel, npc list and stored records are shared state, so tests reset or preset the parts they
 * depend on.
 */
#include <gtest/gtest.h>

#include "app/MessageDialog.h"
#include "app/TextPopup.h"
#include "dispatch/ServerTalkRoad.h"
#include "foundation/RecordStore.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "panel/PanelConfirmArgs.h"
#include "support/MessageBuilder.h"

using testsupport::MessageBuilder;

namespace {

std::vector<std::string> captionsOf(const ObjectList<Command>& commands) {
    std::vector<std::string> captions;
    for (const auto& c : commands) captions.push_back(c->caption);
    return captions;
}

std::vector<int32_t> actionsOf(const ObjectList<Command>& commands) {
    std::vector<int32_t> actions;
    for (const auto& c : commands) actions.push_back(c->action);
    return actions;
}

// Lets expected payloads mix numbers and characters. Each value is cut to its low 8 bits, so a
// short has to be written as two bytes, high byte first.
std::vector<uint8_t> bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

// My character (planet 1) on the road's map.
class NpcTalkMessagesTest : public dispatchtest::ServerTalkRoad {
  protected:
    void SetUp() override {
        // The base class goes first; the character and the info bar are used right after it.
        ServerTalkRoad::SetUp();
        me = Char::getOwnCharacter();
        me->planet = 1;
        // Planet 1 is the first index. The value 77 is the avatar expected later for a speaker
        // that has neither focus nor an avatar of its own.
        GameScreen::infoBar->faceIcons[1][2] = 77;
        GameScreen::getInstance();
    }

    std::shared_ptr<Npc> addNpc(int32_t templateId, std::vector<std::vector<std::string>> menu = {}) {
        auto npcTemplate = std::make_shared<NpcTemplate>();
        npcTemplate->npcTemplateId = templateId;
        npcTemplate->menu = std::move(menu);
        // The template is entered in the shared map before the npc is built from its id. The npc
        // itself gets avatar 3 and starts out of targeting range.
        Npc::templates[templateId] = npcTemplate;
        auto npc = std::make_shared<Npc>(templateId, 0, 0, 0, templateId, 3);
        place(*npc, false);
        GameScreen::npcs.add(npc);
        return npc;
    }
    // Beside my character the automatic targeting keeps the npc in focus; far above it never takes it.
    void place(Npc& npc, bool beside) const {
        npc.cx = beside ? me->cx + 20 : me->cx;
        npc.cy = beside ? me->cy : me->cy - 300;
    }

    CommandMenu& menu() { return *MainCanvas::menu; }

    CharPtr me;
};

}  // namespace

TEST_F(NpcTalkMessagesTest, NpcMenuQuestionSpeaksThroughTheFocusedNpcOrATemporarySpeaker) {
    const auto npc = addNpc(12);
    struct Case {
        bool focused;
        bool withAvatar;
        int32_t avatar;
    };
    // The expected avatar shows its source: 3 from the focused npc, 901 from the message, and 77
    // from the face icon when the message has none.
    for (const Case c : {Case{true, false, 3}, Case{false, true, 901}, Case{false, false, 77}}) {
        SCOPED_TRACE(testing::Message() << c.focused << c.withAvatar);
        // A fresh menu keeps the previous case's entries out of the comparison.
        menu() = CommandMenu();
        me->npcFocus = c.focused ? npc : nullptr;
        place(*npc, c.focused);
        MessageBuilder m(32);
        // The order is template id, text, entry count and captions; the avatar at the end is
        // optional.
        m.writeShort(12).writeUTF("Pick one").writeByte(2).writeUTF("A").writeUTF("B");
        if (c.withAvatar) m.writeShort(901);
        over(m);

        ASSERT_TRUE(Char::npcBubble);
        const auto speaker = Char::npcBubble->npc;
        ASSERT_TRUE(speaker);
        EXPECT_EQ(speaker == npc, c.focused);
        EXPECT_EQ(speaker->avatar, c.avatar);
        if (!c.focused) {
            // The temporary speaker stands at a fixed place instead of the real npc's position,
            // yet still carries template 12.
            EXPECT_EQ(std::make_pair(speaker->cx, speaker->cy), std::make_pair(-100, 100));
            EXPECT_EQ(speaker->npcTemplate->npcTemplateId, 12);
        }
        EXPECT_EQ(captionsOf(menu().commands), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(actionsOf(menu().commands), (std::vector<int32_t>{11057, 11057}));
    }
    // The focused npc's speech leaves a trailing short unread.
    me->npcFocus = npc;
    place(*npc, true);
    menu() = CommandMenu();
    const auto message = MessageBuilder(32).writeShort(12).writeUTF("x").writeByte(0).writeShort(5).build();
    testsupport::deliver(message);
    // The two bytes left are the trailing short.
    EXPECT_EQ(message->reader->available(), 2);
}

TEST_F(NpcTalkMessagesTest, NpcSaysATextAndHidesThePanel) {
    const auto npc = addNpc(20);
    MainCanvas::panel->isShow = true;
    over(MessageBuilder(38).writeShort(20).writeUTF("Hello"));
    ASSERT_TRUE(Char::npcBubble);
    // Npc 20 is on the map, so it speaks itself, although it has no focus.
    EXPECT_EQ(Char::npcBubble->npc, npc);
    EXPECT_FALSE(MainCanvas::panel->isShow);

    // No npc with id 5 was added, so a speaker is made up at 0, 0 and takes its avatar from the
    // extra short.
    over(MessageBuilder(38).writeShort(5).writeUTF("Guide").writeShort(44));
    const auto speaker = Char::npcBubble->npc;
    EXPECT_EQ(speaker->id, 5);
    EXPECT_EQ(speaker->avatar, 44);
    EXPECT_EQ(std::make_pair(speaker->cx, speaker->cy), std::make_pair(0, 0));
}

TEST_F(NpcTalkMessagesTest, FocusedNpcMenuListsServerEntriesThenTemplateRows) {
    const auto npc = addNpc(9, {{"Shop"}, {"Quest", "Yes", "No"}});
    over(MessageBuilder(33).writeUTF("Talk").writeUTF("Trade"));
    // The npc is on the map but has no focus, so the menu stays closed.
    EXPECT_FALSE(menu().isShown);

    me->npcFocus = npc;
    place(*npc, true);
    over(MessageBuilder(33).writeUTF("Talk").writeUTF("Trade"));
    ASSERT_TRUE(menu().isShown);
    // Each template row adds only its first text, so "Yes" and "No" don't appear. The two sources
    // also differ in their action, 88822 for server entries and 88820 for template rows.
    EXPECT_EQ(captionsOf(menu().commands), (std::vector<std::string>{"Talk", "Trade", "Shop", "Quest"}));
    EXPECT_EQ(actionsOf(menu().commands), (std::vector<int32_t>{88822, 88822, 88820, 88820}));

    // A server entry answers with the npc's template and the row chosen.
    menu().selected = 1;
    menu().commands.at(1)->perform();
    const auto answer = client.awaitFrame(22);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->payload, bytes({9, 1, 0}));
}

TEST_F(NpcTalkMessagesTest, ServerMenusCarryTheirActions) {
    // With a count of 0 the menu doesn't open, even though a title was sent.
    over(MessageBuilder(27).writeUTF("title").writeByte(0));
    EXPECT_FALSE(menu().isShown);
    EXPECT_EQ(menu().commands.size(), 0);

    over(MessageBuilder(27)
             .writeUTF("title")
             .writeByte(2)
             .writeUTF("One")
             .writeShort(300)
             .writeUTF("Two")
             .writeShort(-2));
    ASSERT_TRUE(menu().isShown);
    EXPECT_TRUE(menu().isFromServer);
    EXPECT_EQ(actionsOf(menu().commands), (std::vector<int32_t>{88819, 88819}));
    menu().commands.at(0)->perform();
    const auto answer = client.awaitFrame(27);
    ASSERT_TRUE(answer);
    // The entry returns the number sent with it as a big-endian short: 300 = 1 * 256 + 44.
    EXPECT_EQ(answer->payload, bytes({1, 44}));

    menu() = CommandMenu();
    // This command has no title and no count, just captions up to the end of the message.
    over(MessageBuilder(57).writeUTF("Only"));
    EXPECT_EQ(captionsOf(menu().commands), (std::vector<std::string>{"Only"}));
    EXPECT_EQ(actionsOf(menu().commands), (std::vector<int32_t>{88817}));
}

TEST_F(NpcTalkMessagesTest, SaleQuestionAndInputDialog) {
    over(MessageBuilder(7).writeByte(3).writeShort(513).writeUTF("Sell it?"));
    const auto& dialog = MainCanvas::messageDialog;
    ASSERT_TRUE(dialog->left && dialog->right);
    EXPECT_EQ(dialog->left->action, 3003);
    // The kind and the number of the question travel with the left button, ready for when it is
    // pressed. The static cast relies on that payload type.
    const auto args = std::static_pointer_cast<PanelConfirmArgs>(dialog->left->p);
    EXPECT_EQ(std::make_pair(args->kind, args->second), std::make_pair(3, 513));
    EXPECT_EQ(dialog->right->action, 4005);

    over(MessageBuilder(88).writeUTF("Your name?").writeShort(6));
    const auto& popup = MainCanvas::inputPopup;
    EXPECT_EQ(MainCanvas::currentDialog, popup);
    // The text has to be entered before the button is performed, because the answer includes it.
    popup->textField->setText("Ann");
    ASSERT_TRUE(popup->center);
    EXPECT_EQ(popup->center->action, 88818);
    popup->center->perform();
    const auto answer = client.awaitFrame(88);
    ASSERT_TRUE(answer);
    // The first two bytes return the 6 from the question, the next two give the text length of 3,
    // and the letters follow.
    EXPECT_EQ(answer->payload, bytes({0, 6, 0, 3, 'A', 'n', 'n'}));
}

TEST_F(NpcTalkMessagesTest, GuestRegistrationAnswer) {
    // With no login screen present, the handler has to create one.
    MainCanvas::loginScreen.reset();
    const std::string guestKey = "userAo" + std::to_string(ServerSelectScreen::selectedServer);
    RecordStore::saveString(guestKey, "guest1");
    over(MessageBuilder(1).writeBool(true));
    const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->guestLogin);
    // Success replaces the stored guest name with an empty string. The record must still exist,
    // since a missing one would read as "?".
    EXPECT_EQ(RecordStore::loadString(guestKey).value_or("?"), "");
    const auto relogin = client.awaitFrame(-29);
    ASSERT_TRUE(relogin);
    EXPECT_EQ(relogin->payload.at(0), 0);

    // A refusal carries its reason, which appears in the message dialog.
    over(MessageBuilder(1).writeBool(false).writeUTF("Name taken"));
    EXPECT_EQ(MainCanvas::currentDialog, MainCanvas::messageDialog);
    ASSERT_FALSE(MainCanvas::messageDialog->lines.empty());
    EXPECT_EQ(MainCanvas::messageDialog->lines.front(), "Name taken");
}

TEST_F(NpcTalkMessagesTest, ChatBubblesAndLines) {
    auto other = std::make_shared<Char>();
    other->id = 30;
    GameScreen::chars.add(other);
    over(MessageBuilder(44).writeInt(me->id).writeUTF("me"));
    over(MessageBuilder(44).writeInt(30).writeUTF("you"));
    // No character has id 31. The line must be dropped without adding anyone, which the size check
    // at the end confirms.
    over(MessageBuilder(44).writeInt(31).writeUTF("nobody"));
    EXPECT_TRUE(me->chatBubble);
    EXPECT_TRUE(other->chatBubble);

    // An empty speaker name marks a server line: it goes to the info bar, and no speaker fields
    // follow.
    over(MessageBuilder(92).writeUTF("").writeUTF("news"));
    EXPECT_EQ(GameScreen::infoBar->lines, (std::vector<std::string>{"news"}));
    struct Case {
        int kind;
        bool plain;
    };
    // The last byte decides the line's style: 0 gives a plain one, 2 does not.
    for (const Case c : {Case{0, true}, Case{2, false}}) {
        over(MessageBuilder(92)
                 .writeUTF("Bo")
                 .writeUTF("hi")
                 .writeInt(40)
                 .writeShort(1)
                 .writeShort(2)
                 .writeShort(3)
                 .writeShort(4)
                 .writeShort(5)
                 .writeByte(c.kind));
        ASSERT_FALSE(GameScreen::chatBar->chatLines.empty());
        const auto& line = GameScreen::chatBar->chatLines.back();
        EXPECT_EQ(line.text, "hi");
        EXPECT_EQ(line.plain, c.plain);
        EXPECT_EQ(line.speaker->name, "Bo");
        // The fields are compared in the order they are sent; the distinct values 1 to 5 would
        // reveal a swap.
        EXPECT_EQ((std::vector<int32_t>{line.speaker->id, line.speaker->head, line.speaker->headIcon,
                                        line.speaker->body, line.speaker->bag, line.speaker->leg}),
                  (std::vector<int32_t>{40, 1, 2, 3, 4, 5}));
    }
    over(MessageBuilder(94).writeUTF("info"));
    EXPECT_EQ(GameScreen::infoBar->lines.back(), "info");
    EXPECT_EQ(GameScreen::chars.size(), 1);
}

TEST_F(NpcTalkMessagesTest, NewsEntriesReadTheirStoredMark) {
    // The read mark is stored under the entry's id as text, so entry 12 counts as read, and 13,
    // which gets no mark here, as unread.
    RecordStore::saveInt("12", 1);
    // An old entry that the new list has to replace, not extend.
    TabPanel::notifications.add(std::make_shared<FlaggedEntry>());
    over(MessageBuilder(50)
             .writeByte(2)
             .writeShort(12)
             .writeUTF("T1")
             .writeUTF("X1")
             .writeShort(13)
             .writeUTF("T2")
             .writeUTF("X2"));
    ASSERT_EQ(TabPanel::notifications.size(), 2);
    EXPECT_TRUE(TabPanel::notifications.at(0)->isRead);
    EXPECT_EQ(TabPanel::notifications.at(0)->title, "T1");
    EXPECT_FALSE(TabPanel::notifications.at(1)->isRead);

    // A count of -1 empties the list instead of leaving it alone.
    over(MessageBuilder(50).writeByte(-1));
    EXPECT_EQ(TabPanel::notifications.size(), 0);
}

TEST_F(NpcTalkMessagesTest, PanelDataSetsTheSpecialEntryAndTheIntrinsicTabs) {
    // Kind 0 sets only the icon and text of the special entry.
    over(MessageBuilder(112).writeByte(0).writeShort(321).writeUTF("Special"));
    EXPECT_EQ(TabPanel::intrinsicIcon, 321);
    EXPECT_EQ(TabPanel::intrinsicText, "Special");

    MessageBuilder m(112);
    // Kind 1 is followed by the number of tabs. Each tab has a caption, an entry count and that
    // many pairs of id and text.
    m.writeByte(1).writeByte(3);
    m.writeUTF("One").writeByte(1).writeShort(5).writeUTF("five");
    m.writeUTF("Up\nDown").writeByte(0);
    m.writeUTF("a\nb\nc").writeByte(2).writeShort(6).writeUTF("six").writeShort(8).writeUTF("eight");
    over(m);
    const auto& panel = *MainCanvas::panel;
    // A caption is split at its line break into at most two parts. One part leaves the second
    // empty, and three parts leave both empty.
    const TabPanel::TabCaptions expected{{"One", ""}, {"Up", "Down"}, {}};
    EXPECT_EQ(panel.intrinsicTabs, expected);
    EXPECT_EQ(panel.kindTabNames.at(TabPanel::PANEL_INTRINSIC), expected);
    EXPECT_EQ(panel.kind, TabPanel::PANEL_INTRINSIC);
    EXPECT_TRUE(panel.isShow);
    // The tab with the blank caption still keeps its entries 6 and 8, and the tab without entries
    // keeps an empty list, so the indexes match the tabs.
    EXPECT_EQ(me->intrinsicIds, (std::vector<std::vector<int16_t>>{{5}, {}, {6, 8}}));
    EXPECT_EQ(me->intrinsicTexts, (std::vector<std::vector<std::string>>{{"five"}, {}, {"six", "eight"}}));
}

TEST_F(NpcTalkMessagesTest, DeleteAccountRowFollowsTheServer) {
    // The option texts are rebuilt on every call, because the server's flag shows only in a newly
    // built list. Checking for an empty list first protects back().
    const auto hasDeleteRow = [] {
        SoundEffects::buildMenuOptionTexts();
        return !TabPanel::functionTexts.empty() &&
               TabPanel::functionTexts.back() == TextTable::deleteAccountText;
    };
    over(MessageBuilder(69).writeByte(1));
    EXPECT_TRUE(hasDeleteRow());
    // The row has to disappear again, so the flag must work in both directions.
    over(MessageBuilder(69).writeByte(0));
    EXPECT_FALSE(hasDeleteRow());
}
