/*
 * Drives the clan tab through the panel's own fields and reads back what it did. A test builds the
 * clan and the lists, picks one of the three views, and then fires a row and column or paints. The
 * outcome is read from the captured requests, the shared command menu, the input box, the message
 * dialog, the popup or the recorded drawing. Refreshing rebuilds the header buttons from the
 * current clan, role and view, so the clan has to be set up before the view, and the view before a
 * press. The menu, the pointer fields and the message list are static, so helpers and loops clear
 * them before reusing them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterNote.h"
#include "actors/ClanImage.h"
#include "actors/ClanInfo.h"
#include "actors/ClanMember.h"
#include "actors/PanelMessage.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/TextField.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "panel/PanelItems.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "support/CapturingSession.h"
#include "support/RecordingSurface.h"
#include "world/NpcTextBubble.h"

using paneltest::hasText;
using paneltest::textCall;

namespace {

using Bytes = std::vector<int8_t>;
using Button = TabPanel::ClanButton;
using Actions = std::vector<int32_t>;

// The panel holds the view as three separate flags; this enum lets a test name one of them and
// leaves setView to keep the other two false.
enum class View { List, Members, Messages };

class TabPanelClanTest : public paneltest::ItemPanelTest {
  protected:
    // The id 1 makes me the first member that joinClan creates. The list is 170 wide and a header
    // button 34, so the longest header, with five buttons, fills the row exactly.
    void SetUp() override {
        ItemPanelTest::SetUp();
        me->id = 1;
        panel->listX = 0, panel->listY = 80, panel->listW = 170, panel->listH = 300, panel->tabWidth = 34;
    }
    // Gives me a clan and a member list with ids counting up from 1. My role goes to the first
    // entry as well and the others get role 2: joinClan(0, 3) gives ids 1, 2, 3 with roles 0, 2,
    // 2. It doesn't refresh the tab, so setView or refreshClanTab has to follow before the buttons
    // and rows match.
    void joinClan(int8_t role, int32_t memberCount) {
        me->clan = std::make_shared<ClanInfo>();
        me->clan->name = "Mistvale";
        me->clanRole = role;
        panel->clanMembers = std::make_shared<std::vector<ClanMemberPtr>>();
        for (int32_t i = 0; i < memberCount; ++i) panel->clanMembers->push_back(member(i + 1, i == 0 ? role : 2));
    }
    static ClanMemberPtr member(int32_t id, int8_t role) {
        auto m = std::make_shared<ClanMember>();
        m->id = id, m->role = role, m->name = "Orrin" + std::to_string(id);
        return m;
    }
    static std::shared_ptr<ClanInfo> clan(int32_t id, int32_t imageId = 3) {
        auto c = std::make_shared<ClanInfo>();
        c->clanId = id, c->imageId = imageId, c->name = "Thornkeep", c->slogan = "Stand fast";
        return c;
    }
    // The tests here use type 0 for a chat line, 1 for a bean request and 2 for a question with
    // answer buttons. The title serves as the sender's name in the popup.
    static std::shared_ptr<PanelMessage> message(int32_t id, int32_t type, int32_t sender) {
        auto m = std::make_shared<PanelMessage>();
        m->id = id, m->type = type, m->senderId = sender, m->title = "Brisa";
        return m;
    }
    // Exactly one flag ends up true. The refresh comes last because it derives the buttons, the
    // title and the row count from the flags.
    void setView(View v) {
        panel->isClanListView = v == View::List;
        panel->isClanMemberView = v == View::Members;
        panel->isClanMessageView = v == View::Messages;
        panel->refreshClanTab();
    }
    // Fires a header button by its meaning instead of its place. The same button moves between
    // views: Find is column 0 without a clan, but column 4 in the member view of role 0.
    void pressButton(Button b) {
        const auto& buttons = panel->clanButtons;
        const auto at = std::find(buttons.begin(), buttons.end(), b);
        // A failing ASSERT leaves only this helper, not the calling test. It still keeps fireClan
        // from running with a column past the last button.
        ASSERT_NE(at, buttons.end());
        // Row 0 is the button row, row 1 the title, and list entries start at row 2.
        panel->selected = 0;
        panel->selectedColumn = static_cast<int32_t>(at - buttons.begin());
        panel->fireClan();
    }
    // The actions of the menu a tap on the row opens.
    Actions menuActions(int32_t row) {
        // The menu is shared and keeps its commands after a tap. Without clearing it, a row that
        // opens no menu would seem to offer the commands of the row before.
        auto& menu = *MainCanvas::menu;
        menu.commands.clear();
        menu.isShown = false;
        panel->selected = row;
        panel->fireClan();
        Actions actions;
        for (const auto& c : menu.commands) actions.push_back(c->action);
        return actions;
    }
    // Gives null when the open menu lacks the action, so callers can use the result as a test for
    // its presence.
    CommandPtr menuCommand(int32_t action) const {
        for (const auto& c : MainCanvas::menu->commands)
            if (c->action == action) return c;
        return nullptr;
    }
    void paint() {
        // Dropping the earlier drawing means that a text found afterwards comes from this paint,
        // which the checks for missing text depend on.
        surface.clear();
        DrawContext g;
        panel->paintClan(g);
    }
    // Without a popup the result is an empty list, so a comparison fails with a readable
    // difference instead of dereferencing null.
    std::vector<std::string> popupLines() const { return panel->infoPopup ? panel->infoPopup->lines : std::vector<std::string>{}; }
    // Breaks the expected text with a real font at the list's width, so the popup tests compare
    // whole lines without hard-coding where they wrap.
    static std::vector<std::string> split(const std::string& text) {
        return BitmapFont::tahoma_7_red->splitFontArray(text, 170);
    }

    // The clan tab of the five main tabs, as a fresh panel lays it out.
    void openClanTab() {
        // With rows 24 high and no scrolling, the header row covers the first 24 pixels of the
        // list, and the tap helper's offset of 12 hits its middle.
        panel->tabNames = TabPanel::TabCaptions(5);
        panel->kind = TabPanel::PANEL_MAIN;
        panel->currentTab = 3;
        panel->rowHeight = 24;
        panel->scrollY = panel->scrollTargetY = panel->flingSpeed = 0;
    }
    // A press and release at the middle of header button j where the row paints it.
    void tapHeaderButton(int32_t j) {
        const auto n = static_cast<int32_t>(panel->clanButtons.size());
        const int32_t w = panel->tabWidth;
        // The buttons are centred as a group in the list. With two buttons, the second has its
        // middle at 0 + 85 - 34 + 34 + 17 = 102; with five, the first is at 85 - 85 + 17 = 17. The
        // press and current positions are equal, so the gesture isn't a drag.
        MainCanvas::px = MainCanvas::pxPress = panel->listX + panel->listW / 2 - w * n / 2 + j * w + w / 2;
        MainCanvas::py = MainCanvas::pyPress = panel->listY + 12;
        // The list has to see the pointer down in one update and released in the next, hence two
        // calls. The release flag is cleared at the end so that it can't count for a later tap.
        MainCanvas::isPointerDown = true;
        panel->updateListKeys();
        MainCanvas::isPointerDown = false;
        MainCanvas::isPointerJustRelease = true;
        panel->updateListKeys();
        MainCanvas::isPointerJustRelease = false;
    }
    // What a header button did: the request it sent, the input box it opened or the view it showed.
    std::string effect() {
        // A request wins over an input box, and a box over the view. Create does both and is
        // therefore reported as "sent -46 1". Old requests and a box still open would hide the new
        // effect, so a caller clears both before the tap. The payload bytes are printed as signed
        // numbers.
        const auto all = sent.all();
        if (!all.empty()) {
            std::string text = "sent " + std::to_string(all[0].command);
            for (const auto b : all[0].payload) text += " " + std::to_string(b);
            return text;
        }
        if (panel->inputBox && panel->inputBox->isShown) return "box " + panel->inputBox->title;
        return panel->isClanMemberView ? "members" : panel->isClanMessageView ? "messages" : "list";
    }

    testsupport::RecordingSurface surface;
    testsupport::CapturingSession sent;
};

}  // namespace

TEST_F(TabPanelClanTest, HeaderButtonsFollowTheViewMyRoleAndTheMemberCount) {
    struct Case {
        bool hasClan;
        View view;
        int8_t role;
        int32_t members;
        std::vector<Button> buttons;
    };
    using B = Button;
    // Without a clan there are only Find and Create. In the member view, role 0 adds Slogan and
    // Icon, and loses Leave while it is the only member. The list and message views share one set
    // of buttons, which shrinks to Member alone when the clan has a single member.
    const std::vector<Case> cases{
        {false, View::List, 2, 0, {B::Find, B::Create}},
        {true, View::Members, 1, 3, {B::Message, B::Leave, B::Find}},
        {true, View::Members, 2, 3, {B::Message, B::Leave, B::Find}},
        {true, View::Members, 0, 3, {B::Message, B::Leave, B::Slogan, B::Icon, B::Find}},
        {true, View::Members, 0, 1, {B::Message, B::Slogan, B::Icon, B::Find}},
        {true, View::List, 2, 2, {B::Chat, B::RequestBean, B::Member, B::Find}},
        {true, View::Messages, 1, 2, {B::Chat, B::RequestBean, B::Member, B::Find}},
        {true, View::Messages, 0, 1, {B::Member}},
        {true, View::List, 0, 1, {B::Member}},
    };
    for (const auto& c : cases) {
        // Both are reset so that a case without a clan doesn't inherit the members of the case
        // before.
        me->clan.reset();
        panel->clanMembers.reset();
        if (c.hasClan) joinClan(c.role, c.members);
        setView(c.view);
        // The role is an int8_t, which a stream would print as a character, so it is cast to int
        // for the message.
        EXPECT_EQ(panel->clanButtons, c.buttons) << c.hasClan << " " << int(c.role) << " " << c.members;
    }
    EXPECT_EQ(TabPanel::clanButtonLines(Button::Find), (std::vector<std::string>{"Find", "clan"}));
    EXPECT_EQ(TabPanel::clanButtonLines(Button::Member), (std::vector<std::string>{"Member"}));
}

TEST_F(TabPanelClanTest, HeaderButtonsSendTheirRequestsOrOpenTheirInputBoxes) {
    struct Case {
        bool hasClan;
        View view;
        int8_t role;
        Button button;
        int8_t command;  // 0: none, an input box instead
        Bytes payload;
        std::string title, hint;
    };
    using B = Button;
    // Create and Icon share command -46 and differ in the payload byte, 1 against 3. Create is the
    // row with both a command and a title, since it sends its request and opens a box too.
    const std::vector<Case> cases{
        {false, View::List, 2, B::Create, -46, {1}, "Enter clan's name you want to create", "Enter clan's name"},
        {false, View::List, 2, B::Find, 0, {}, "Enter clan's name", "Clan's name"},
        {true, View::Messages, 2, B::RequestBean, -51, {1}, "", ""},
        {true, View::Messages, 2, B::Chat, 0, {}, "Clan chat", "Chat"},
        {true, View::Members, 0, B::Leave, -55, {}, "", ""},
        {true, View::Members, 0, B::Icon, -46, {3}, "", ""},
        {true, View::Members, 0, B::Slogan, 0, {}, "Enter clan's slogan", "Enter clan's slogan"},
    };
    for (const auto& c : cases) {
        me->clan.reset();
        if (c.hasClan) joinClan(c.role, 3);
        setView(c.view);
        // The box outlives a press, so it is hidden first; otherwise a box opened by the previous
        // case would satisfy the check below.
        if (panel->inputBox) panel->inputBox->isShown = false;
        sent.clear();
        pressButton(c.button);
        const auto all = sent.all();
        // The two checks are independent rather than alternatives, so that Create goes through
        // both.
        if (c.command != 0) {
            ASSERT_EQ(all.size(), 1u) << int(c.command);
            EXPECT_EQ(all[0].command, c.command);
            EXPECT_EQ(all[0].payload, c.payload) << int(c.command);
        }
        if (!c.title.empty()) {
            ASSERT_TRUE(panel->inputBox && panel->inputBox->isShown) << c.title;
            EXPECT_EQ(panel->inputBox->title, c.title);
            EXPECT_EQ(panel->inputBox->textField->hint, c.hint);
            EXPECT_EQ(panel->inputBox->textField->maxLen, 500);
            EXPECT_EQ(panel->inputBox->textField->inputType, TextField::TYPE_ANY);
        }
    }
}

// Each header button, tapped where it is painted, does its own thing, though the last message row's
// single button was the selected row's before.
TEST_F(TabPanelClanTest, ATapOnAHeaderButtonFiresThatButton) {
    struct Case {
        bool hasClan;
        View view;
        std::vector<std::string> effects;
    };
    // The effects stand in the order in which the buttons are painted, so an effect's index is
    // also the column that the tap must select.
    const std::vector<Case> cases{
        {false, View::List, {"box Enter clan's name", "sent -46 1"}},
        {true, View::Messages, {"box Clan chat", "sent -51 1", "members", "box Enter clan's name"}},
        {true,
         View::Members,
         {"messages", "sent -55", "box Enter clan's slogan", "sent -46 3", "box Enter clan's name"}},
    };
    openClanTab();
    for (const auto& c : cases) {
        for (size_t j = 0; j < c.effects.size(); ++j) {
            SCOPED_TRACE(c.effects[j]);
            me->clan.reset();
            if (c.hasClan) joinClan(0, 3);
            PanelMessage::messages.clear();
            PanelMessage::messages.add(message(1, 1, 2));
            setView(c.view);
            ASSERT_EQ(panel->clanButtons.size(), c.effects.size());
            // Leaves the button state of a row with just one button. A tap on the fifth header
            // button must still select column 4 and not be measured against that row.
            panel->rowButtons = {0};
            if (panel->inputBox) panel->inputBox->isShown = false;
            sent.clear();
            tapHeaderButton(static_cast<int32_t>(j));
            // The tap only has to choose the row and column; the test checks that choice first and
            // then fires it itself, so a wrong hit and a wrong action fail separately.
            EXPECT_EQ(panel->selected, 0);
            EXPECT_EQ(panel->selectedColumn, static_cast<int32_t>(j));
            panel->fireClan();
            EXPECT_EQ(effect(), c.effects[j]);
        }
    }
}

TEST_F(TabPanelClanTest, MemberAndMessageButtonsSwitchTheView) {
    joinClan(0, 3);
    PanelMessage::messages.add(message(1, 0, 2));
    setView(View::Messages);
    // A list of another clan's members is in place before the press, to show that Member drops it
    // and returns to my own clan.
    panel->otherClanMembers = std::make_shared<std::vector<ClanMemberPtr>>();
    pressButton(Button::Member);
    EXPECT_TRUE(panel->isClanMemberView);
    EXPECT_FALSE(panel->otherClanMembers);
    // Five rows are the buttons, the title and three members. After the switch to messages, three
    // rows are the buttons, the title and the one message.
    EXPECT_EQ(panel->rowCount, 5);
    EXPECT_EQ(panel->clanTitle, "Member Mistvale");
    pressButton(Button::Message);
    EXPECT_TRUE(panel->isClanMessageView);
    EXPECT_EQ(panel->rowCount, 3);
    EXPECT_EQ(panel->clanTitle, "Message");
}

TEST_F(TabPanelClanTest, WithoutAClanOpeningAndTheTitleRowSearchWithAnEmptyName) {
    panel->initClanTab();
    EXPECT_TRUE(panel->isClanListView);
    EXPECT_EQ(panel->clanWaitText, "Finding clan");
    EXPECT_EQ(panel->clanTitle, "Clan list");
    panel->selected = 1;
    panel->fireClan();
    // One search comes from opening the tab and the second from firing row 1, the title row.
    const auto searches = sent.withCommand(-47);
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_EQ(searches[0].payload, (Bytes{0, 0}));
    EXPECT_EQ(searches[1].payload, (Bytes{0, 0}));
}

TEST_F(TabPanelClanTest, MemberCommandsFollowMyRoleTheMembersRoleAndTheClan) {
    struct Case {
        bool hasClan;
        bool otherClan;
        int8_t myRole, memberRole;
        bool isMe;
        Actions actions;
    };
    // Role 0 gets 5001 on others of role 1 or 2, and 5003 only on role 1; role 1 has orders only
    // for role 2. Action 8000 leads the menu except where 5002 does, or where another clan's
    // member is shown and it comes last. Being in a clan adds 8005 and 8006, even for my own row;
    // without one, 8000 is all that remains.
    const std::vector<Case> cases{
        {true, false, 1, 2, false, {5002, 5004, 8005, 8006}},
        {true, false, 1, 1, false, {8000, 8005, 8006}},
        {true, false, 1, 0, false, {8000, 8005, 8006}},
        {true, false, 0, 2, false, {5002, 5001, 5004, 8005, 8006}},
        {true, false, 0, 1, false, {8000, 5001, 5003, 5004, 8005, 8006}},
        {true, false, 2, 2, false, {8000, 8005, 8006}},
        {true, false, 2, 0, false, {8000, 8005, 8006}},
        {true, false, 0, 0, true, {8000, 8005, 8006}},
        {true, true, 0, 2, false, {8005, 8006, 8000}},
        {false, true, 2, 2, false, {8000}},
    };
    for (const auto& c : cases) {
        me->clan.reset();
        if (c.hasClan) joinClan(c.myRole, 1);
        // Id 40 can't be mine, since my id is 1; the isMe case uses my own id instead.
        auto shown = member(c.isMe ? me->id : 40, c.memberRole);
        auto list = std::make_shared<std::vector<ClanMemberPtr>>(std::vector<ClanMemberPtr>{shown});
        // The other clan's list is shown in place of my own while it is set, so it has to be reset
        // for the cases about my clan.
        if (c.otherClan) {
            panel->otherClanMembers = list;
        } else {
            panel->otherClanMembers.reset();
            panel->clanMembers = list;
        }
        setView(View::Members);
        EXPECT_EQ(menuActions(2), c.actions) << int(c.myRole) << " on " << int(c.memberRole) << " other " << c.otherClan;
        EXPECT_EQ(panel->selectedMember, shown);
        // Each action stores its own kind of object in p, so the cast must match the action: 8005
        // holds a bare id, 8006 a CharacterNote. The two appear together in these menus, which is
        // why 8006 is read without a null check.
        if (const auto goTo = menuCommand(8005)) {
            EXPECT_EQ(*std::static_pointer_cast<int32_t>(goTo->p), shown->id);
            const auto tele = std::static_pointer_cast<CharacterNote>(menuCommand(8006)->p);
            EXPECT_EQ(tele->character->id, shown->id);
        }
        // The clan orders carry the shown member object itself, not a copy or an id.
        for (const int32_t order : {5001, 5002, 5003, 5004}) {
            if (const auto command = menuCommand(order)) {
                EXPECT_EQ(command->p, shown);
            }
        }
    }
}

TEST_F(TabPanelClanTest, ClanRowsOfferJoiningAndTheMembersAndTheJoinQuestionSendsTheRequest) {
    panel->clanSearchResults = {clan(77)};
    setView(View::List);
    EXPECT_EQ(menuActions(2), (Actions{4000, 4001}));
    EXPECT_EQ(panel->selectedClan, panel->clanSearchResults[0]);
    // Row 3 lies past the single search result and must open nothing.
    EXPECT_EQ(menuActions(3), Actions{});

    joinClan(2, 2);
    setView(View::List);
    EXPECT_EQ(menuActions(2), (Actions{4001}));

    // Another clan's members without a clan of my own: the title row asks to join.
    me->clan.reset();
    panel->otherClanMembers = std::make_shared<std::vector<ClanMemberPtr>>();
    setView(View::Members);
    // The clan asked about is the one remembered from the earlier tap on its row, since the member
    // list shown here is empty.
    panel->selected = 1;
    panel->fireClan();
    // The text may wrap; its lines hold it without the breaks.
    EXPECT_NE(paneltest::dialogText().find("Thornkeep"), std::string::npos);
    EXPECT_EQ(paneltest::dialogText().rfind("Do you want", 0), 0u);
    const auto& dialog = *MainCanvas::messageDialog;
    ASSERT_TRUE(dialog.left);
    EXPECT_EQ(dialog.left->caption, "Yes");
    dialog.left->perform();
    const auto joins = sent.withCommand(-51);
    ASSERT_EQ(joins.size(), 1u);
    // The byte 2 comes first, then the clan id 77 as four bytes with the highest first. The bean
    // request uses the same command with a lone 1, so the first byte tells them apart.
    EXPECT_EQ(joins[0].payload, (Bytes{2, 0, 0, 0, 77}));
}

TEST_F(TabPanelClanTest, MessageRowsAnswerQuestionsGiveBeansAndOfferTheSendersCommands) {
    joinClan(0, 2);
    auto question = message(5, 2, 2);
    question->actions = {"No", "Take"};
    auto beanFromOther = message(6, 1, 2);
    beanFromOther->actions = {"Give"};
    auto myBean = message(7, 1, me->id);
    auto chat = message(8, 0, 2);
    // The order of adding fixes the rows: question 2, the other's bean 3, my bean 4, chat 5.
    for (const auto& m : {question, beanFromOther, myBean, chat}) PanelMessage::messages.add(m);
    setView(View::Messages);
    struct Case {
        int32_t row, column;
        int8_t command;
        Bytes payload;
    };
    // The question's last byte runs against the column: the first button sends 1 and the second 0,
    // after the message id 5 in four bytes. Giving a bean sends just the id. Column -1, meaning no
    // button, sends nothing, and neither does my own bean request.
    const std::vector<Case> cases{
        {2, 0, -49, {0, 0, 0, 5, 1}}, {2, 1, -49, {0, 0, 0, 5, 0}}, {2, -1, 0, {}},
        {3, 0, -54, {0, 0, 0, 6}},    {3, -1, 0, {}},                {4, 0, 0, {}},
    };
    for (const auto& c : cases) {
        sent.clear();
        panel->selected = c.row, panel->selectedColumn = c.column;
        panel->fireClan();
        const auto all = sent.all();
        if (c.command == 0) {
            EXPECT_TRUE(all.empty()) << c.row << " " << c.column;
        } else {
            ASSERT_EQ(all.size(), 1u) << c.row << " " << c.column;
            EXPECT_EQ(all[0].command, c.command);
            EXPECT_EQ(all[0].payload, c.payload);
        }
    }
    // A chat line has no buttons, so firing its row opens a menu for the sender, whose id 2 goes
    // into the 8005 command.
    EXPECT_EQ(menuActions(5), (Actions{8005, 8006, 8000}));
    EXPECT_EQ(*std::static_pointer_cast<int32_t>(menuCommand(8005)->p), 2);

    // The answer buttons sit 40 px apart at the row's right end.
    panel->selected = 2, panel->selectedColumn = 1;
    paint();
    const auto no = textCall(surface, "No"), take = textCall(surface, "Take");
    ASSERT_TRUE(no && take);
    const auto zoom = static_cast<float>(DrawContext::zoomLevel);
    // Recorded boxes are in zoomed pixels, so they are divided by the zoom before comparing.
    // Centres are used because the boxes could differ in width. Take is expected at 170 - 80 + 18
    // + 40 = 148, which puts No at 108.
    EXPECT_EQ((take->rect.x + take->rect.w / 2 - no->rect.x - no->rect.w / 2) / zoom, 40.f);
    EXPECT_NEAR((take->rect.x + take->rect.w / 2) / zoom, 170 - 80 + 18 + 40, 1.f);
}

TEST_F(TabPanelClanTest, EachClanImageIsRequestedOnceAndAnEmptyImageGivesNoIcon) {
    panel->clanSearchResults = {clan(1, 12), clan(2, 12), clan(3, 14)};
    setView(View::List);
    paint();
    paint();
    const auto asks = sent.withCommand(-62);
    // Three clans painted twice make six chances to ask, but the images 12 and 14 are asked for
    // once each: neither a second row with the same image nor a second frame repeats the request.
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(asks[0].payload, (Bytes{12}));
    EXPECT_EQ(asks[1].payload, (Bytes{14}));

    panel->showClanInfo(*clan(1, 12));
    EXPECT_EQ(panel->infoIconId, -1);
    // Stands in for the arrival of the image data. The first entry, 701, becomes the popup's icon;
    // while the list is empty, and for image 99, the icon is -1.
    ClanImage::requested[0]->idImage = {701, 702};
    panel->showClanInfo(*clan(1, 12));
    EXPECT_EQ(panel->infoIconId, 701);
    panel->showClanInfo(*clan(1, 99));
    EXPECT_EQ(panel->infoIconId, -1);
}

TEST_F(TabPanelClanTest, TheOnlyMemberSeesTheHintAndTheMemberButton) {
    joinClan(0, 1);
    panel->initClanTab();
    EXPECT_TRUE(panel->isClanMessageView);
    EXPECT_EQ(panel->clanButtons, (std::vector<Button>{Button::Member}));
    paint();
    for (const auto& line : *TextTable::onlyMemberLines) EXPECT_TRUE(hasText(surface, line)) << line;
    EXPECT_TRUE(hasText(surface, "Member"));

    // A second member ends the hint, but only after the refresh, as joinClan merely replaces the
    // data.
    joinClan(0, 2);
    panel->refreshClanTab();
    paint();
    EXPECT_FALSE(hasText(surface, "You are the only one"));
}

TEST_F(TabPanelClanTest, PopupsShowTheClanTheMemberAndTheMessage) {
    auto c = clan(4);
    c->leaderName = "Vell", c->powerText = "12M", c->memberCount = 8, c->maxMembers = 20, c->level = 3;
    c->foundedAt = 86400;
    panel->showClanInfo(*c);
    // The date goes through the same formatter as the popup, so the test doesn't depend on how a
    // date is written.
    EXPECT_EQ(popupLines(), split("|0|Thornkeep\n|2|Stand fast\n--\n|7|Clan Leader: Vell\n|1|Power points: 12M"
                                  "\n|4|Member: 8/20\n|4|Level: 3\n|4|Clan birthday: " +
                                  TextFormat::formatDate(86400)));

    auto m = member(9, 1);
    m->powerText = "5K", m->clanCapsules = 4, m->personalCapsules = 6, m->beansGiven = 2, m->beansReceived = 1;
    m->joinDateText = "01/02", m->head = 10, m->leg = 11, m->body = 12;
    panel->showClanMemberInfo(*m);
    EXPECT_EQ(popupLines(), split("|0|1|Orrin9\n|1|1|" + ClanMember::getRoleText(1) +
                                  "\n|2|1|Power: 5K\n--\n|5|Capsule Donate: 4\n|5|Personal Capsule: 6"
                                  "\n|4|Give bean: 2 time\n|4|Receive bean: 1 time\n|6|Join date: 01/02"));
    // The order is head, leg, body, not top to bottom.
    EXPECT_EQ(panel->infoParts, (std::vector<int32_t>{10, 11, 12}));

    // The message holds only the sender's id 9. The capsule and bean counts and the body parts in
    // its popup must come from the entry with that id in my clan's list, so the member is added
    // there.
    joinClan(0, 1);
    panel->clanMembers->push_back(m);
    auto bean = message(3, 1, 9);
    bean->rank = 1, bean->lines = {"need one"}, bean->count = 2, bean->maxCount = 5;
    // Cleared because the member popup has just filled it with the same three numbers.
    panel->infoParts.clear();
    panel->showClanMessageInfo(*bean);
    EXPECT_EQ(popupLines(), split("|0|Brisa\n|1|" + ClanMember::getRoleText(1) +
                                  "\n|5|Capsule Donate: 4\n|5|Personal Capsule: 6\n|4|Give bean: 2 time"
                                  "\n|4|Receive bean: 1 time\n--\nneed one\n|6|Received 2/5"));
    EXPECT_EQ(panel->infoParts, (std::vector<int32_t>{10, 11, 12}));
}

// A long clan name is cut before the member count on its line.
TEST_F(TabPanelClanTest, LongClanNamesEndBeforeTheMemberCount) {
    auto c = clan(1);
    c->name = "Thornkeep of the far northern marches and isles";
    c->memberCount = 18, c->maxMembers = 20;
    panel->clanSearchResults = {c};
    setView(View::List);
    paint();
    const auto name = paneltest::placedText(surface, c->name);
    const auto count = paneltest::placedText(surface, "18/20");
    ASSERT_TRUE(name && count);
    // The count is right-aligned: its box ends where the text ends.
    const auto zoom = static_cast<float>(DrawContext::zoomLevel);
    // The box's right edge minus the text's width gives where the digits really begin. The font
    // measures in unzoomed pixels, so its width is scaled to match the box.
    const float countLeft = count->rect.x + count->rect.w -
                            static_cast<float>(BitmapFont::tahoma_7_green2->getWidth("18/20")) * zoom;
    EXPECT_LE(name->clip.x + name->clip.w, countLeft) << "the name's clip ends before the count";
    // A name clipped away completely would also end before the count, so some visible width is
    // required.
    EXPECT_GT(name->clip.w, 0.f);
}
