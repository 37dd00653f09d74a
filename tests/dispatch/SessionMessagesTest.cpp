/*
 * Exercises the messages that manage a session: time marks, stored server data, guest login,
 * relogin, server moves, the identity form and image source versions. A test delivers a built
 * message to the client, then reads the requests caught by the capturing session, the record store
 * and the static state of the screens. The last test sends its message over a real connection
 * instead and waits for the frames that come back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "dispatch/SessionMessages.h"
#include "foundation/RecordStore.h"
#include "login/LoginScreen.h"
#include "login/RegistrationScreen.h"
#include "login/ServerSelectScreen.h"
#include "net/GameSession.h"
#include "net/ImageSourceList.h"
#include "support/CapturingSession.h"
#include "support/DispatchClient.h"
#include "support/FakeClock.h"
#include "support/MessageBuilder.h"

using testsupport::MessageBuilder;

namespace {
using Bytes = std::vector<int8_t>;

// The payload of a login request: sub-command 0, user, password, version, login type.
Bytes loginPayload(const std::string& user, const std::string& password, int8_t type) {
    // The order of the writes is the wire format, so the tests compare whole payloads against it.
    // The type is 1 for a guest account and 0 for a stored one.
    return MessageBuilder(-29)
        .writeByte(0)
        .writeUTF(user)
        .writeUTF(password)
        .writeUTF(GameApp::version)
        .writeByte(type)
        .payload();
}

// Gives null both when no login screen exists and when the canvas holds one of another class, so
// callers check the result before using it.
std::shared_ptr<LoginScreen> canvasLogin() {
    return std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
}

class SessionMessagesTest : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse, so the capture ends while the
    // client still exists.
    testsupport::DispatchClient client;
    testsupport::CapturingSession sent;
};
}  // namespace

TEST_F(SessionMessagesTest, TimeMarksAreAnsweredAtOnceWithTheSameCommandAndNoPayload) {
    for (int8_t command : {int8_t{-120}, int8_t{-121}}) {
        MessageBuilder(command).deliver();
        const auto answers = sent.withCommand(command);
        ASSERT_EQ(answers.size(), 1u) << int{command};
        EXPECT_TRUE(answers[0].payload.empty());
    }
}

TEST_F(SessionMessagesTest, ServerDataIsKeptApartFromNewsMarksAndSentBack) {
    // The mark uses the same number as the server data below, so a shared key would show up as a
    // changed value at the end.
    RecordStore::saveInt("7", 1);  // the news entry 7 was read
    MessageBuilder(-110).writeByte(0).writeInt(7).writeShort(3).writeBytes({1, 2, 3}).deliver();
    // Same id again: the second run of bytes replaces the first, so the answer for 7 carries 9, 8
    // and not 1, 2, 3.
    MessageBuilder(-110).writeByte(0).writeInt(7).writeShort(2).writeBytes({9, 8}).deliver();
    // A byte run cut by the end of the message stores nothing.
    MessageBuilder(-110).writeByte(0).writeInt(9).writeShort(5).writeBytes({1, 2}).deliver();
    MessageBuilder(-110).writeByte(1).writeInt(7).deliver();
    MessageBuilder(-110).writeByte(1).writeInt(9).deliver();
    // Sub-command 2 gets no answer; the expected total of two comes from the two requests before
    // it.
    MessageBuilder(-110).writeByte(2).writeInt(7).deliver();

    const auto answers = sent.withCommand(-110);
    ASSERT_EQ(answers.size(), 2u);
    // Sub-command 1, the id 7 as four bytes with the high byte first, the length 2 as a short,
    // then the stored bytes.
    EXPECT_EQ(answers[0].payload, (Bytes{1, 0, 0, 0, 7, 0, 2, 9, 8}));
    // Id 9 has nothing stored because its message was cut, so the answer carries the id -1, four
    // bytes of -1, and no length.
    EXPECT_EQ(answers[1].payload, (Bytes{1, -1, -1, -1, -1}));
    EXPECT_EQ(RecordStore::loadInt("7"), 1);
}

TEST_F(SessionMessagesTest, GuestAccountIsStoredForTheSelectedServerAndLoggedInWithoutPassword) {
    GameApp::port = client.server().port();  // the connect it asks for stays on this machine
    ServerSelectScreen::selectedServer = 2;
    // There must be no login screen yet, so that the one found after delivery was made by the
    // message.
    ASSERT_EQ(MainCanvas::loginScreen, nullptr);
    MessageBuilder(-101).writeUTF("guest7").deliver();

    EXPECT_EQ(RecordStore::loadString("userAo2"), "guest7");
    ASSERT_NE(canvasLogin(), nullptr);
    EXPECT_TRUE(canvasLogin()->guestLogin);
    const auto requests = sent.withCommand(-29);
    // Both requests share command -29 and differ in their first byte: 2 for the client
    // information, 0 for the login itself.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].payload.at(0), 2) << "client information first";
    EXPECT_EQ(requests[1].payload, loginPayload("guest7", "", 1));

    // A name cut off stores and sends nothing more.
    sent.clear();
    // The length 10 is followed by no characters, so reading the name fails before anything is
    // sent.
    MessageBuilder(-101).writeShort(10).deliver();
    EXPECT_TRUE(sent.withCommand(-29).empty());
}

TEST_F(SessionMessagesTest, ReloginUsesTheStoredAccountOnlyForByteOne) {
    RecordStore::saveString("acc", "hero");
    RecordStore::saveString("pass", "s3cret");
    const struct {
        // Signed, so that -1 is tested as well: being non-zero is not enough to log in, the byte
        // must equal 1.
        int8_t flag;
        bool sends;
    } cases[] = {{1, true}, {2, false}, {0, false}, {-1, false}};
    for (const auto& c : cases) {
        sent.clear();
        // Dropped in each pass, so a login screen found below belongs to this message. The capture
        // is cleared for the same reason, which keeps the count per flag.
        MainCanvas::loginScreen.reset();
        MessageBuilder(-102).writeByte(c.flag).deliver();
        const auto requests = sent.withCommand(-29);
        ASSERT_EQ(requests.size(), c.sends ? 1u : 0u) << int{c.flag};
        if (!c.sends) continue;
        // Unlike the guest login, no client information goes ahead of this request, hence the
        // count of one.
        EXPECT_EQ(requests[0].payload, loginPayload("hero", "s3cret", 0));
        ASSERT_NE(canvasLogin(), nullptr);
        EXPECT_FALSE(canvasLogin()->guestLogin);
    }
}

TEST_F(SessionMessagesTest, ReloginAfterAWaitSetsTheCountdownAndClosesTheDialog) {
    // Put in place before delivery, so that both time stamps can be compared with the clock for
    // equality.
    testsupport::FakeClock clock;
    MainCanvas::startOKDialog("wait");
    ASSERT_NE(MainCanvas::currentDialog, nullptr);
    MessageBuilder(122).writeShort(3).deliver();
    EXPECT_EQ(LoginScreen::reloginSeconds, 3);
    EXPECT_EQ(LoginScreen::reloginLastTick, clock.now());
    EXPECT_EQ(LoginScreen::reloginStart, clock.now());
    EXPECT_EQ(MainCanvas::currentDialog, nullptr);
}

TEST_F(SessionMessagesTest, ServerMoveWithinTheListResetsToTheServerListAndClosesTheSession) {
    const std::string port = std::to_string(client.server().port());
    ServerSelectScreen::parseServerList("A:127.0.0.1:" + port + ":1,B:127.0.0.1:" + port + ":1,1,0");
    // The session has to be up or on its way here, otherwise finding it closed at the end would
    // prove nothing.
    ASSERT_TRUE(GameSession::getInstance().isConnected() || GameSession::getInstance().isConnecting());
    const auto before = MainCanvas::currentScreen;
    const int32_t selected = ServerSelectScreen::selectedServer;

    // The list holds two servers, so 0 and 1 are valid; 2 is the first index past the end and -1
    // lies below the start. Both must leave the selection, the screen and the automatic login
    // alone.
    for (int8_t outside : {int8_t{2}, int8_t{-1}}) {
        MessageBuilder(48).writeByte(outside).deliver();
        EXPECT_EQ(ServerSelectScreen::selectedServer, selected) << int{outside};
        EXPECT_EQ(MainCanvas::currentScreen, before);
        EXPECT_FALSE(ServerSelectScreen::autoLoginPending);
    }

    // The last valid index. The move selects the server, shows the list and closes the session,
    // then leaves an automatic login pending with its tick count at 0.
    MessageBuilder(48).writeByte(1).deliver();
    EXPECT_EQ(ServerSelectScreen::selectedServer, 1);
    ASSERT_NE(MainCanvas::serverSelectScreen, nullptr);
    EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::serverSelectScreen);
    EXPECT_FALSE(GameSession::getInstance().isConnected());
    EXPECT_EQ(MainCanvas::currentDialog, nullptr);
    EXPECT_TRUE(ServerSelectScreen::autoLoginPending);
    EXPECT_EQ(ServerSelectScreen::autoLoginTicks, 0);
}

TEST_F(SessionMessagesTest, IdentityFormIsMadeOnceAndShown) {
    Char::isLoadingMap = true;
    LoginScreen::isWaiting = true;
    MessageBuilder(42).writeByte(0).deliver();
    const auto form = MainCanvas::registrationScreen;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->haveName, 0);
    EXPECT_EQ(MainCanvas::currentScreen, form);
    EXPECT_FALSE(Char::isLoadingMap);
    EXPECT_FALSE(LoginScreen::isWaiting);

    // With no current screen, the second message has to show the form again rather than find it
    // already there.
    MainCanvas::currentScreen.reset();
    MessageBuilder(42).writeByte(1).deliver();
    EXPECT_EQ(MainCanvas::registrationScreen, form);
    // The second message carried 1, yet the value stays 0, since the existing form is reused and
    // not filled anew.
    EXPECT_EQ(form->haveName, 0);
    EXPECT_EQ(MainCanvas::currentScreen, form);
}

TEST_F(SessionMessagesTest, ImageSourceVersionsAreStoredAsTheNewList) {
    const struct {
        std::vector<std::pair<std::string, int8_t>> entries;
        Bytes record;
    } cases[] = {
        {{}, {0, 0}},
        {{{"ab", 3}, {"c", -1}}, {0, 2, 0, 2, 'a', 'b', 3, 0, 1, 'c', -1}},
    };
    for (const auto& c : cases) {
        // An old entry is put in first, so a list that was added to and not replaced would be one
        // too long.
        ImageSourceList::serverList.add(std::make_shared<ImageSourceList>("old", 1));
        MessageBuilder message(-111);
        message.writeShort(static_cast<int32_t>(c.entries.size()));
        for (const auto& [id, version] : c.entries) message.writeUTF(id).writeByte(version);
        message.deliver();
        EXPECT_EQ(ImageSourceList::serverList.size(), static_cast<int32_t>(c.entries.size()));
        // The record starts with the entry count as a short. An entry is its text length as a
        // short, the characters and a version byte, so "ab" with 3 becomes 0, 2, 'a', 'b', 3.
        EXPECT_EQ(RecordStore::loadBytes("ImageSource"), c.record);
    }
}

TEST_F(SessionMessagesTest, UnusedTextsAreReadWhole) {
    const MessageBuilder messages[] = {
        MessageBuilder(121).writeUTF("one").writeUTF("two"),
        MessageBuilder(114).writeUTF("text").writeByte(1).writeByte(2),
    };
    for (const auto& m : messages) {
        const auto payload = m.payload();
        // A field left unread would make the count fall short: the first message has 2+3+2+3 = 10
        // bytes, the second 2+4+1+1 = 8.
        EXPECT_EQ(testsupport::bytesRead(m.deliver(), payload), static_cast<int32_t>(payload.size()))
            << int{m.command()};
    }
    EXPECT_TRUE(sent.withCommand(121).empty());
    EXPECT_TRUE(sent.withCommand(114).empty());
}

TEST(SessionMessagesOverTheWire, GuestAccountLogsInOnTheConnectedSession) {
    testsupport::DispatchClient client;
    ASSERT_TRUE(client.connect());
    client.send(MessageBuilder(-101).writeUTF("guest7"));
    const auto info = client.awaitFrame(-29);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->payload.at(0), 2);
    // Waiting for the same command a second time gives the next frame, so the order of the two
    // requests is checked too.
    const auto login = client.awaitFrame(-29);
    ASSERT_TRUE(login.has_value());
    const Bytes expected = loginPayload("guest7", "", 1);
    // Frames hold unsigned bytes while the builder gives signed ones, so the expected payload is
    // converted before comparing.
    EXPECT_EQ(login->payload, std::vector<uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(RecordStore::loadString("userAo" + std::to_string(ServerSelectScreen::selectedServer)),
              "guest7");
}
