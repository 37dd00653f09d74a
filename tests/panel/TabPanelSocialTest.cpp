/*
 * Drives the message log, friend list and enemy list of a panel the way a player would, and checks
 * what each shows and sends. Tests build notes, put them in a list, select a row and fire it. The
 * outcome is then read from the shared menu's commands, the info popup, the texts recorded while
 * painting, or the messages captured by the session. The menu, the message log and the world chat
 * flag are static, so what one step leaves in them is visible to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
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
using Actions = std::vector<int32_t>;

class TabPanelSocialTest : public paneltest::ItemPanelTest {
  protected:
    void SetUp() override {
        ItemPanelTest::SetUp();
        me->id = 1;
        panel->listX = 0, panel->listY = 80, panel->listW = 170, panel->listH = 300;
    }
    // The id goes into the name, so a painted "Kestrel6" tells which note it came from. The note
    // must come with its character already made, because the name is written straight into it.
    static std::shared_ptr<CharacterNote> note(int32_t id, const std::string& text, bool online = true) {
        auto n = std::make_shared<CharacterNote>(id);
        n->text = text;
        n->character->name = "Kestrel" + std::to_string(id);
        n->isOnline = online;
        return n;
    }
    Actions menuActions(void (TabPanel::*fire)(), int32_t row) {
        auto& menu = *MainCanvas::menu;
        // Without this clear, a row that offers no menu would appear to offer the commands of the
        // row fired before it.
        menu.commands.clear();
        menu.isShown = false;
        panel->selected = row;
        ((*panel).*fire)();
        Actions actions;
        for (const auto& c : menu.commands) actions.push_back(c->action);
        return actions;
    }
    void paint(void (TabPanel::*painter)(DrawContext&)) {
        // Starting from an empty recording lets a test assert that a text is absent from this
        // paint, whatever earlier paints drew.
        surface.clear();
        DrawContext g;
        ((*panel).*painter)(g);
    }
    static int32_t rgb(const platform::Color& c) { return DrawContext::toRgb(c); }

    testsupport::RecordingSurface surface;
    testsupport::CapturingSession sent;
};

}  // namespace

TEST_F(TabPanelSocialTest, TheLogKeepsTheTwentyNewestLinesNewestFirst) {
    // The text has three fields split by bars and the third is the message. Adding 21 notes to a
    // log of 20 pushes out the oldest, id 1, which leaves 21 at the front and 2 at the back.
    for (int32_t i = 1; i <= 21; ++i) TabPanel::addMessage(note(i, "a|b|line" + std::to_string(i)));
    ASSERT_EQ(TabPanel::messageLog.size(), 20u);
    EXPECT_EQ(TabPanel::messageLog.front()->character->id, 21);
    EXPECT_EQ(TabPanel::messageLog.back()->character->id, 2);
    panel->showMessages();
    EXPECT_EQ(panel->kind, TabPanel::PANEL_MESSAGE);
    // The 20 lines plus row zero, which holds the world chat switch.
    EXPECT_EQ(panel->rowCount, 21);
    paint(&TabPanel::paintMessages);
    EXPECT_TRUE(hasText(surface, "line21"));
    EXPECT_FALSE(hasText(surface, "line1"));
}

TEST_F(TabPanelSocialTest, RowZeroSwitchesWorldChatAndStoresIt) {
    panel->showMessages();
    // Even an empty log keeps the switch row. The log is static, so this also needs it to hold no
    // lines from elsewhere.
    EXPECT_EQ(panel->rowCount, 1);
    paint(&TabPanel::paintMessages);
    EXPECT_TRUE(hasText(surface, "No message"));
    EXPECT_TRUE(hasText(surface, "Select to disable world channel"));
    // World chat starts shown, so the first fire turns it off and stores 0, and the second turns
    // it on again and stores 1. The flag ends as it began.
    for (const bool shown : {false, true}) {
        panel->selected = 0;
        panel->fireMessage();
        EXPECT_EQ(TabPanel::isWorldChatShown, shown);
        EXPECT_EQ(RecordStore::loadInt("viewchat"), shown ? 1 : 0);
        paint(&TabPanel::paintMessages);
        EXPECT_TRUE(hasText(surface, shown ? "Select to disable world channel" : "Select to enable world channel"));
    }
    // The switch is a local setting: neither fire may send anything to the server.
    EXPECT_TRUE(sent.all().empty());
}

TEST_F(TabPanelSocialTest, EachListOffersItsMenuWithTheNote) {
    TabPanel::addMessage(note(5, "x|y|hello"));
    panel->friends = {note(6, "Power: 9")};
    panel->enemies = {note(7, "Power: 8")};
    struct Case {
        // A pointer to the method lets one table cover all three lists.
        void (TabPanel::*fire)();
        int32_t row;
        std::shared_ptr<CharacterNote> note;
        Actions actions;
    };
    // The message is at row 1 because row 0 is the switch, while friends and enemies count from 0.
    // The last two cases are a row past the single friend and no selection at all; both must leave
    // the menu empty.
    const std::vector<Case> cases{
        {&TabPanel::fireMessage, 1, TabPanel::messageLog[0], {8001, 8003, 8004, 8006}},
        {&TabPanel::fireFriend, 0, panel->friends[0], {8001, 8002, 8004, 8006}},
        {&TabPanel::fireEnemy, 0, panel->enemies[0], {10000, 8004, 8006, 10001}},
        {&TabPanel::fireFriend, 1, nullptr, {}},
        {&TabPanel::fireEnemy, -1, nullptr, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(menuActions(c.fire, c.row), c.actions) << c.row;
        // Each command has to carry the note of the fired row itself, since that is all a handler
        // has to tell whom it concerns.
        for (const auto& command : MainCanvas::menu->commands) EXPECT_EQ(command->p, c.note);
        if (c.note) {
            EXPECT_EQ(panel->infoCharacter, c.note->character);
        }
    }
}

TEST_F(TabPanelSocialTest, AnOfflineFriendIsGreyAndItsPopupSaysOffline) {
    panel->friends = {note(6, "9K", false), note(8, "3K", true)};
    panel->showFriends();
    EXPECT_EQ(panel->rowCount, 2);
    paint(&TabPanel::paintFriends);
    // An offline friend has both name and text in grey; an online one has a green name and blue
    // text.
    const int32_t grey = rgb(BitmapFont::tahoma_7_grey->color);
    for (const std::string text : {"Kestrel6", "9K"}) {
        const auto call = textCall(surface, text);
        ASSERT_TRUE(call) << text;
        EXPECT_EQ(rgb(call->color), grey) << text;
    }
    EXPECT_EQ(rgb(textCall(surface, "Kestrel8")->color), rgb(BitmapFont::tahoma_7b_green->color));
    EXPECT_EQ(rgb(textCall(surface, "3K")->color), rgb(BitmapFont::tahoma_7_blue->color));

    panel->selected = 0;
    panel->fireFriend();
    // The expected text goes through the same splitter at the same width, so the comparison holds
    // wherever the font wraps. The note held just "9K", so the popup has put the label in front.
    EXPECT_EQ(panel->infoPopup->lines,
              BitmapFont::tahoma_7_red->splitFontArray("|0|1|Kestrel6\n|3|1|Offline\n--\n|5|Power: 9K", 170));

    // As the friend list from the server gives it, the label is on the text once already.
    panel->friends = {note(6, "Power: 9K", true)};
    panel->initFriendList();
    // Selected after the list is set up, because that call can change the selection, as the
    // emptied list below shows.
    panel->selected = 0;
    panel->fireFriend();
    EXPECT_EQ(panel->infoPopup->lines,
              BitmapFont::tahoma_7_red->splitFontArray("|0|1|Kestrel6\n|4|1|Online\n--\n|5|Power: 9K", 170));

    panel->friends.clear();
    panel->initFriendList();
    // Row 0 was selected, but no row is left to select.
    EXPECT_EQ(panel->selected, -1);
    paint(&TabPanel::paintFriends);
    EXPECT_TRUE(hasText(surface, "No friend"));
}

TEST_F(TabPanelSocialTest, ChatToAFriendSendsThePrivateLineButNotToMyself) {
    panel->kind = TabPanel::PANEL_FRIEND;
    // The second friend has my own id, 1, as set up by the fixture.
    panel->friends = {note(6, "Power: 9"), note(me->id, "Power: 1")};
    for (const int32_t row : {0, 1}) {
        sent.clear();
        menuActions(&TabPanel::fireFriend, row);
        // The first command is the one that opens the input box. It does so for both rows; only
        // the sending differs.
        MainCanvas::menu->commands.at(0)->perform();
        ASSERT_TRUE(panel->inputBox && panel->inputBox->isShown);
        panel->inputBox->textField->setText("hi");
        panel->onChatText("hi", "");
        const auto chats = sent.withCommand(-72);
        if (row == 0) {
            ASSERT_EQ(chats.size(), 1u);
            // Four bytes of the friend's id with the highest first, two bytes of text length, then
            // the text: 6, 2, "hi".
            EXPECT_EQ(chats[0].payload, (Bytes{0, 0, 0, 6, 0, 2, 'h', 'i'}));
        } else {
            EXPECT_TRUE(chats.empty());
        }
    }
}

TEST_F(TabPanelSocialTest, ALineWithoutThreeFieldsShowsAnEmptyMessage) {
    // Two fields only, so there is no third one to take the message from. The sender's name must
    // still appear, with an empty body in the popup and no stray "two" in the list.
    TabPanel::addMessage(note(5, "only|two"));
    panel->showMessages();
    panel->selected = 1;
    panel->fireMessage();
    EXPECT_EQ(panel->infoPopup->lines, BitmapFont::tahoma_7_red->splitFontArray("|0|1|Kestrel5\n\n--\n|5|", 170));
    paint(&TabPanel::paintMessages);
    EXPECT_TRUE(hasText(surface, "Kestrel5"));
    EXPECT_FALSE(hasText(surface, "two"));
}
