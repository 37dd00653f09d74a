/*
 * Plays server commands to a client standing on a map and checks the dialogs, bubbles, panels and
 * screen state they leave behind. Tests build a message with MessageBuilder and mostly hand it to
 * over(), which runs the client until a later marker message has been handled, so the expectations
 * can follow at once. Much of what they read is static state that outlives a single message. Tests
 * therefore clear or preset a value before sending wherever an old one could satisfy the check,
 * and the fixture restores the zoom level and client type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/Main.h"
#include "app/MessageDialog.h"
#include "assistant/AutoTravel.h"
#include "dispatch/ServerTalkRoad.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/RecordStore.h"
#include "foundation/TextTable.h"
#include "login/CaptchaBox.h"
#include "login/ServerSelectScreen.h"
#include "platform/Paths.h"
#include "play/ConfirmDialog.h"
#include "support/DrawingCanvas.h"
#include "support/MessageBuilder.h"
#include "world/TileMap.h"

using testsupport::MessageBuilder;

namespace {

// My character on the road's map.
class ServerDialogMessagesTest : public dispatchtest::ServerTalkRoad {
  protected:
    void SetUp() override {
        // The base must run first: it brings the client onto the map, and the character and screen
        // fetched below are the ones the tests use.
        ServerTalkRoad::SetUp();
        me = Char::getOwnCharacter();
        screen = GameScreen::getInstance();
    }
    void TearDown() override {
        DrawContext::zoomLevel = zoom;
        Main::typeClient = typeClient;
    }

    CharPtr me;
    std::shared_ptr<GameScreen> screen;
    // Both values are read while the fixture is constructed, before SetUp and the test body, so
    // TearDown puts back what was there before the test changed it.
    const int32_t zoom = DrawContext::zoomLevel;
    const int32_t typeClient = Main::typeClient;
};

// Builds the summon form of command -83, marked by the leading 0; a leading 1 means the dragon
// leaves. The fields must stay in this order. The fixed ones come back in the expectations: 9 as
// dragonValue, 120 and 80 as the position.
MessageBuilder dragonSummon(int16_t mapId, int zoneId, int32_t summonerId, int kind) {
    MessageBuilder m(-83);
    m.writeByte(0).writeShort(mapId).writeShort(9).writeByte(zoneId).writeInt(summonerId).writeUTF("Kai");
    m.writeShort(120).writeShort(80).writeByte(kind);
    return m;
}

}  // namespace

TEST_F(ServerDialogMessagesTest, QuestionClosesTheMenuAndAsksYesOrNo) {
    MainCanvas::menu->isShown = true;
    // With a leading 1 the command carries no texts: it closes the menu and opens nothing.
    over(MessageBuilder(-98).writeByte(1));
    EXPECT_FALSE(MainCanvas::menu->isShown);
    EXPECT_FALSE(MainCanvas::currentDialog);

    over(MessageBuilder(-98).writeByte(0).writeUTF("Go on?").writeUTF("p7"));
    const auto& dialog = MainCanvas::messageDialog;
    EXPECT_EQ(MainCanvas::currentDialog, dialog);
    ASSERT_TRUE(dialog->left && dialog->right);
    EXPECT_FALSE(dialog->center);
    EXPECT_EQ(dialog->left->caption, TextTable::yesCaption);
    EXPECT_EQ(dialog->left->action, 888397);
    // The command's p carries no type, so the cast must name exactly what the handler stored: a
    // string here, a pair of ints for the -57 invitation.
    EXPECT_EQ(*std::static_pointer_cast<std::string>(dialog->left->p), "p7");
    EXPECT_EQ(dialog->right->action, 888396);
    EXPECT_FALSE(dialog->right->p);
}

TEST_F(ServerDialogMessagesTest, EitherAnswerOfTheQuestionClosesIt) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        over(MessageBuilder(-98).writeByte(0).writeUTF("Go on?").writeUTF("p7"));
        ASSERT_EQ(MainCanvas::currentDialog, MainCanvas::messageDialog);
        // Holding its own pointer keeps the command alive while perform() closes the dialog it
        // came from.
        const auto answer = yes ? MainCanvas::messageDialog->left : MainCanvas::messageDialog->right;
        ASSERT_TRUE(answer);
        answer->perform();
        EXPECT_FALSE(MainCanvas::currentDialog);
    }
}

TEST_F(ServerDialogMessagesTest, NoticeButtonsByKind) {
    struct Case {
        int buttons;
        int32_t leftAction, rightAction;  // 0: no command
    };
    // Kind 0 gives a lone left button, kind 1 moves that same action 1001 to the right and puts
    // 1000 on the left, and kind 2 has no buttons.
    for (const Case c : {Case{0, 1001, 0}, Case{1, 1000, 1001}, Case{2, 0, 0}}) {
        SCOPED_TRACE(c.buttons);
        // Without the reset, the bubble of the previous kind would satisfy the check for a new
        // one.
        NpcTextBubble::notice.reset();
        MessageBuilder m(-70);
        m.writeShort(321).writeUTF("Long text").writeByte(c.buttons);
        // Only kind 1 is sent with two more strings after the kind byte.
        if (c.buttons == 1) m.writeUTF("param").writeUTF("Go");
        over(m);
        const auto bubble = NpcTextBubble::notice;
        ASSERT_TRUE(bubble);
        EXPECT_EQ(bubble->npc->avatar, 321);
        EXPECT_EQ(bubble->leftCommand ? bubble->leftCommand->action : 0, c.leftAction);
        EXPECT_EQ(bubble->rightCommand ? bubble->rightCommand->action : 0, c.rightAction);
    }
}

TEST_F(ServerDialogMessagesTest, RequestsAndInvitationsOpenConfirmDialogs) {
    // The two numbers after the text travel together as the accept command's pair, in the order
    // sent.
    over(MessageBuilder(-57).writeUTF("Join?").writeInt(4).writeInt(5));
    ASSERT_TRUE(screen->confirmDialog);
    EXPECT_EQ(screen->confirmDialog->acceptCommand->action, 12002);
    const auto pair =
        std::static_pointer_cast<std::pair<int32_t, int32_t>>(screen->confirmDialog->acceptCommand->p);
    EXPECT_EQ(*pair, std::make_pair(4, 5));
    EXPECT_EQ(screen->confirmDialog->secondCommand->action, 12003);

    auto other = std::make_shared<Char>();
    other->id = 30;
    // The -59 request names its sender by id, so the character has to be in the list before a
    // dialog can open.
    GameScreen::chars.add(other);
    struct Case {
        int type;
        int32_t charId;
        int32_t action;  // 0: no dialog
    };
    // Types 3 and 4 from the known character 30 open a dialog, each with its own action. Type 2
    // opens none even for 30, and type 4 opens none for 31, who is not in the list.
    for (const Case c : {Case{3, 30, 2000}, Case{4, 30, 2005}, Case{2, 30, 0}, Case{4, 31, 0}}) {
        SCOPED_TRACE(c.type);
        screen->confirmDialog.reset();
        over(MessageBuilder(-59).writeByte(c.type).writeInt(c.charId).writeInt(0).writeUTF("Team?"));
        EXPECT_EQ(screen->confirmDialog ? screen->confirmDialog->acceptCommand->action : 0, c.action);
    }
}

TEST_F(ServerDialogMessagesTest, DestinationsFillThePanelAndOpenIt) {
    AutoTravel::isTransportListReady = false;
    // After the count of 2 come name and info in turn; the panel splits them into two parallel
    // lists, so index 1 is "Sea" in one and "s" in the other.
    over(MessageBuilder(-91).writeByte(2).writeUTF("Home").writeUTF("h").writeUTF("Sea").writeUTF("s"));
    const auto& panel = *MainCanvas::panel;
    EXPECT_EQ(panel.mapNames, (std::vector<std::string>{"Home", "Sea"}));
    EXPECT_EQ(panel.mapInfos, (std::vector<std::string>{"h", "s"}));
    EXPECT_EQ(panel.kind, TabPanel::PANEL_DESTINATION);
    EXPECT_TRUE(panel.isShow);
    EXPECT_TRUE(AutoTravel::isTransportListReady) << "the list ends a capsule's wait";
}

TEST_F(ServerDialogMessagesTest, DragonShowByWhoSummonsAndWhere) {
    struct Case {
        const char* name;
        int16_t mapId;
        int zoneId;
        int32_t summonerId;
        int32_t zoom;
        bool flash, toDragon, dark;
    };
    const auto mapId = static_cast<int16_t>(TileMap::mapId);
    const int zoneId = TileMap::zoneId, mine = me->id, other = mine + 1;
    for (const Case c : {Case{"mine", 1, 1, mine, 1, true, true, false},
                         Case{"here", mapId, zoneId, other, 1, true, true, false},
                         Case{"far, zoom 1", int16_t(mapId + 1), zoneId, other, 1, false, false, false},
                         Case{"far, zoom 2", int16_t(mapId + 1), zoneId, other, 2, false, false, true}}) {
        SCOPED_TRACE(c.name);
        // These flags are static, so each case starts from false and sees only what its own
        // message sets.
        GameScreen::flashOn = GameScreen::flashToDragon = GameScreen::darkOverlay = false;
        EffectManager::effects.clear();
        DrawContext::zoomLevel = c.zoom;
        over(dragonSummon(c.mapId, c.zoneId, c.summonerId, 1));
        EXPECT_EQ(GameScreen::flashOn, c.flash);
        EXPECT_EQ(GameScreen::flashToDragon, c.toDragon);
        EXPECT_EQ(GameScreen::darkOverlay, c.dark);
        EXPECT_EQ(EffectManager::effects.size(), c.summonerId == mine ? 1 : 0);
        // Place and value are recorded in every case, even for a far summon that shows nothing.
        EXPECT_EQ(std::make_tuple(GameScreen::dragonMapId, GameScreen::dragonZoneId, GameScreen::dragonValue),
                  std::make_tuple(int32_t{c.mapId}, c.zoneId, 9));
        EXPECT_EQ(std::make_pair(screen->dragonX, screen->dragonY), std::make_pair(120, 80));
        EXPECT_TRUE(GameScreen::dragonKindFlag);
    }

    // Leaving elsewhere clears the dark and the kind; here it flashes.
    over(MessageBuilder(-83).writeByte(1));
    // The last case was far away at zoom 2, so the dark was on and the remembered place was
    // elsewhere when the dragon left.
    EXPECT_FALSE(GameScreen::darkOverlay);
    EXPECT_FALSE(GameScreen::dragonKindFlag);
    over(dragonSummon(mapId, zoneId, other, 0));
    // The summon here may have set the flash itself; clearing it makes the next one come from the
    // leaving.
    GameScreen::flashOn = false;
    over(MessageBuilder(-83).writeByte(1));
    EXPECT_TRUE(GameScreen::flashOn);
    EXPECT_FALSE(GameScreen::flashToDragon);
}

TEST_F(ServerDialogMessagesTest, CaptchaStartsHoldsAndEnds) {
    auto saved = std::make_shared<Command>("menu", 1);
    // Two different commands tell apart what is hidden from what comes back. The end restores
    // saved, so starting the captcha must not overwrite savedRightCommand with the command it
    // removes.
    GameScreen::savedRightCommand = saved;
    screen->right = std::make_shared<Command>("right", 2);
    const std::vector<int8_t> notAPicture{1, 2, 3};
    // A picture longer than the message changes nothing.
    over(MessageBuilder(-85).writeByte(0).writeShort(500).writeBytes(notAPicture));
    EXPECT_TRUE(GameScreen::captchaText.empty());
    EXPECT_TRUE(screen->right);
    const auto png = testsupport::pngOf(6, 4, [](int, int) { return 0xFF336699u; });
    over(MessageBuilder(-85)
             .writeByte(0)
             .writeShort(static_cast<int16_t>(png.size()))
             .writeBytes(std::vector<int8_t>(png.begin(), png.end()))
             .writeUTF("abcd"));
    // The size is compared with the same bytes decoded directly, not with 6 by 4, so the check
    // holds whatever size createImage gives the picture.
    const auto expected = Picture::createImage(std::vector<int8_t>(png.begin(), png.end()));
    ASSERT_TRUE(GameScreen::captchaPicture && expected);
    EXPECT_EQ(std::make_pair(GameScreen::captchaPicture->getWidth(), GameScreen::captchaPicture->getHeight()),
              std::make_pair(expected->getWidth(), expected->getHeight()));
    // Five dashes stand here although four letters were sent: the text's length does not follow
    // the letters.
    EXPECT_EQ(GameScreen::captchaText, "-----");
    EXPECT_EQ(GameScreen::captchaLetters, "abcd");
    // No letter is touched yet (a touch-screen tick may already have re-marked them untouched).
    ASSERT_EQ(GameScreen::captchaLetterMarks.size(), 4u);
    for (const int32_t mark : GameScreen::captchaLetterMarks) EXPECT_NE(mark, 1);
    EXPECT_TRUE(GameScreen::captchaMob);
    EXPECT_FALSE(screen->right);

    // Actions 1 and 2 consist of the action byte alone, so the extra 9 must remain unread. The
    // message is delivered directly because its reader is inspected afterwards.
    for (int action : {1, 2}) {
        const auto message = MessageBuilder(-85).writeByte(action).writeByte(9).build();
        testsupport::deliver(message);
        EXPECT_EQ(message->reader->available(), 1);
    }
    EXPECT_TRUE(CaptchaBox::hold);
    EXPECT_TRUE(CaptchaBox::finished);
    EXPECT_EQ(screen->right, saved);
}

TEST_F(ServerDialogMessagesTest, BackToTheServerChoice) {
    // An open dialog is needed first, or its closing could not be seen.
    MainCanvas::startOKDialog("open");
    over(MessageBuilder(-88));
    EXPECT_FALSE(MainCanvas::currentDialog);
    ASSERT_TRUE(MainCanvas::serverSelectScreen);
    EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::serverSelectScreen);
}

TEST_F(ServerDialogMessagesTest, NewClientTypeWipesTheStoreButTheKeptRecords) {
    // Fixes the value that lastZoomlevel must hold after the wipe.
    DrawContext::zoomLevel = 2;
    for (const char* key : {"ServerAdd", "DoCanVut", "acc", "pass", "VLmap"})
        RecordStore::saveString(key, "x");
    over(MessageBuilder(-92).writeByte(3));
    EXPECT_EQ(Main::typeClient, 3);
    for (const char* key : {"acc", "pass", "VLmap"}) EXPECT_FALSE(RecordStore::loadString(key)) << key;
    for (const char* key : {"ServerAdd", "DoCanVut"}) EXPECT_TRUE(RecordStore::loadString(key)) << key;
    EXPECT_EQ(RecordStore::loadInt("clienttype"), 3);
    EXPECT_EQ(RecordStore::loadInt("lastZoomlevel"), 2);
    // The road's login records went with the rest.
    std::set<std::string> left;
    // Records are files named after their keys, so listing the folder also catches survivors this
    // test never wrote. Two kept keys and the client type and zoom records are all that may
    // remain.
    for (const auto& file : std::filesystem::directory_iterator(platform::Paths::dataDir() / "records"))
        left.insert(file.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"DoCanVut", "ServerAdd", "clienttype", "lastZoomlevel"}));
    const auto& dialog = MainCanvas::messageDialog;
    EXPECT_EQ(MainCanvas::currentDialog, dialog);
    ASSERT_TRUE(dialog->center);
    EXPECT_EQ(dialog->center->action, 8885);
    ASSERT_FALSE(dialog->lines.empty());
    EXPECT_EQ(dialog->lines.front(), TextTable::restartText);
}
