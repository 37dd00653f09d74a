/*
 * Runs the client headless against a loopback server and follows the login from the splash screen
 * into play. startOnTheStartScreen() brings a Client to a connected start screen; from there a
 * test issues commands by number or sends taps and keys. It then checks the frames that reach the
 * server, the stored records and the current screen. The client moves on as its host is ticked, so
 * waiting for a frame goes through loops that keep ticking, such as nextFrame().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "app/AppTestSupport.h"
#include "app/TextField.h"
#include "foundation/ByteReader.h"
#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
#include "foundation/TextTable.h"
#include "login/CommandListScreen.h"
#include "login/LoginScreen.h"
#include "login/RegistrationScreen.h"
#include "login/ServerSelectScreen.h"
#include "login/SplashScreen.h"
#include "platform/Host.h"
#include "platform/Key.h"
#include "play/GameScreen.h"
#include "support/DrawingCanvas.h"
#include "support/HeadlessHost.h"
#include "support/LoopbackServer.h"
#include "support/MessageBuilder.h"
#include "support/StoredVersions.h"
#include "support/TempFolder.h"
#include "world/RadarScreen.h"

using testsupport::HeadlessHost;
using testsupport::LoopbackServer;

namespace {
// A client of its own folders and loopback server.
struct Client {
    // Members are built in this order and destroyed in reverse, so the folders exist before the
    // host starts and outlast both the host and the server.
    testsupport::TempAppFolders folders;
    LoopbackServer server;
    HeadlessHost host{800, 480};
};

// The client started with the loopback server as its one built-in server of `language`, connected and keyed,
// with its data pack present, on its start screen.
void startOnTheStartScreen(Client& client, int language) {
    // A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    HeadlessHost& host = client.host;
    LoopbackServer& server = client.server;
    // The records are written before warmUp(), so that the client finds them when it starts. The
    // list carries the port of this client's own server.
    testsupport::storeCurrentVersions();
    RecordStore::saveString("ServerAdd", apptest::localList(server.port(), language));
    RecordStore::saveString("ResVersion", "1");
    host.warmUp();
    ASSERT_TRUE(host.tickUntil([] { return SplashScreen::frameCounter > SplashScreen::logoTicks; }));
    ASSERT_TRUE(server.waitForClient());
    ASSERT_TRUE(server.expectOpening());
    // The key answers the client's opening, so it is sent after expectOpening(), and state 2 is
    // waited for after that.
    server.sendKey({0x11, 0x22, 0x33});
    ASSERT_TRUE(apptest::tickUntil(host, [] { return ServerSelectScreen::connectionState == 2; }));
    // Taken off the queue here, because a login uses the same command number and a later
    // expectFrame(-29) would otherwise get this frame.
    server.expectFrame(-29);  // the client information
    // The data check found the pack current.
    MainCanvas::instance.lock()->perform(9000, nullptr);
    host.tick();
    ASSERT_EQ(MainCanvas::currentScreen, MainCanvas::serverSelectScreen);
}

// Reads `count` strings after `skip` leading bytes. For a login, a skip of 1 passes its first
// byte, and the type byte at the end stays unread. ByteReader takes signed bytes, hence the copy.
std::vector<std::string> utfTexts(const std::vector<uint8_t>& payload, size_t skip, size_t count) {
    ByteReader reader(std::vector<int8_t>(payload.begin(), payload.end()));
    for (size_t i = 0; i < skip; ++i) reader.readByte();
    std::vector<std::string> out;
    for (size_t i = 0; i < count; ++i) out.push_back(reader.readUTF());
    return out;
}

// The next frame the server receives while the client runs (which drains what the server sent).
std::optional<LoopbackServer::Frame> nextFrame(Client& client) {
    std::optional<LoopbackServer::Frame> frame;
    // Each round runs and repaints the client, then polls the server; a plain blocking read would
    // leave the client standing still. If the wait gives up, the result is empty, so callers must
    // test it.
    apptest::tickUntil(client.host, [&] {
        client.host.repaint();
        return (frame = client.server.readFrame(2)).has_value();
    });
    return frame;
}

void saveFrame(HeadlessHost& host, const std::string& name) {
    // Repainted first, so that the picture shows the state after the last tick.
    host.repaint();
    testsupport::DrawingCanvas::save(name);
}
}  // namespace

TEST(LoginEndToEnd, EachServerLanguageGivesItsStartCaptions) {
    struct Case {
        int language;
        const char* play;
        const char* changeAccount;
        const char* frame;
    };
    for (const Case& c : {Case{0, "Chơi mới", "Đổi tài khoản", "start_screen_vi.png"},
                          Case{1, "New game", "Change account", "start_screen_en.png"},
                          Case{2, "Game baru", "Pilih akun", "start_screen_id.png"}}) {
        // A fresh client for each case keeps the stored server list and language of one case out
        // of the next.
        Client client;
        ASSERT_NO_FATAL_FAILURE(startOnTheStartScreen(client, c.language));
        EXPECT_EQ(TextTable::language, c.language);
        const auto& menu = MainCanvas::serverSelectScreen->startMenu;
        ASSERT_EQ(menu.size(), 4u);
        EXPECT_EQ(menu.at(0)->caption, c.play);
        EXPECT_EQ(menu.at(1)->caption, c.changeAccount);
        EXPECT_EQ(menu.at(2)->caption, TextTable::serverText + ": Local");
        saveFrame(client.host, c.frame);
    }
}

TEST(LoginEndToEnd, PlayWithAStoredAccountLogsIn) {
    Client client;
    // Saved after the Client is built, because its folders hold the records, and before the start,
    // so that the start screen finds an account.
    RecordStore::saveString("acc", "player1");
    RecordStore::saveString("pass", "Secret-1");
    ASSERT_NO_FATAL_FAILURE(startOnTheStartScreen(client, 0));
    auto& server = client.server;
    MainCanvas::serverSelectScreen->perform(3, nullptr);
    const auto login = server.expectFrame(-29);
    ASSERT_FALSE(login.empty());
    // The first byte 0 tells a login from other frames with command -29. The last byte is the
    // login type: 0 for an account, 1 for a guest.
    EXPECT_EQ(login.front(), 0);
    EXPECT_EQ(utfTexts(login, 1, 3), (std::vector<std::string>{"player1", "Secret-1", "2.2.5"}));
    EXPECT_EQ(login.back(), 0);
    EXPECT_NE(std::dynamic_pointer_cast<LoginScreen>(MainCanvas::currentScreen), nullptr);
}

TEST(LoginEndToEnd, PlayWithoutAnAccountGoesTheGuestRoad) {
    Client client;
    ASSERT_NO_FATAL_FAILURE(startOnTheStartScreen(client, 1));
    auto& server = client.server;
    // The same play command as with a stored account, but here it must first ask the server for a
    // guest name.
    MainCanvas::serverSelectScreen->perform(3, nullptr);
    const auto ask = server.expectFrame(-101);
    EXPECT_EQ(ask, (std::vector<uint8_t>{0, 0, 1}));
    EXPECT_TRUE(Char::isLoadingMap);

    // The server names the new guest; the client logs in with it on the same session.
    const auto answer = testsupport::MessageBuilder(-101).writeUTF("guest9").payload();
    server.sendFrame(-101, std::vector<uint8_t>(answer.begin(), answer.end()));
    // Both frames carry command -29 and differ in their first byte, 2 for the information and 0
    // for the login, so their order matters and each gets its own nextFrame().
    const auto info = nextFrame(client);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->command, -29);
    EXPECT_EQ(info->payload.at(0), 2) << "the client information first";
    const auto login = nextFrame(client);
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->command, -29);
    EXPECT_EQ(login->payload.at(0), 0);
    EXPECT_EQ(utfTexts(login->payload, 1, 3), (std::vector<std::string>{"guest9", "", "2.2.5"}));
    EXPECT_EQ(login->payload.back(), 1) << "the guest login type";
    // The name is kept in the record store, so that a later login can use the same guest.
    EXPECT_EQ(RecordStore::loadString("userAo0"), "guest9");
    const auto loginScreen = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    ASSERT_NE(loginScreen, nullptr);
    EXPECT_TRUE(loginScreen->guestLogin);
}

TEST(LoginEndToEnd, LoginScreenAndIdentityFormFramesCanBeLookedAt) {
    Client client;
    ASSERT_NO_FATAL_FAILURE(startOnTheStartScreen(client, 0));
    auto& host = client.host;
    MainCanvas::serverSelectScreen->perform(7, nullptr);
    host.tick();
    const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::currentScreen);
    ASSERT_NE(login, nullptr);
    login->accountField->setText("0912345678");
    login->passwordField->setText("secret");
    // The pictures are for a person to look at; the test itself checks only that both screens open
    // and can be drawn.
    saveFrame(host, "login_screen.png");

    auto form = std::make_shared<RegistrationScreen>(1);
    form->switchToMe();
    host.tick();
    saveFrame(host, "identity_form.png");
    EXPECT_EQ(MainCanvas::currentScreen, form);
}

TEST(LoginEndToEnd, TappingOkOnTheLoginScreenStoresTheAccountAndShowsTheStartScreen) {
    Client client;
    ASSERT_NO_FATAL_FAILURE(startOnTheStartScreen(client, 1));
    HeadlessHost& host = client.host;
    MainCanvas::serverSelectScreen->perform(7, nullptr);
    host.tick();
    {
        // The block ends the test's own reference before the tap. If it were kept, the login
        // screen would stay alive through its command and the case of being dropped while running
        // would not be tested.
        const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::currentScreen);
        ASSERT_NE(login, nullptr);
        login->accountField->setText("player2");
        login->passwordField->setText("pw2");
    }
    // The OK soft key; the start screen then drops the login screen while its command runs.
    const int zoom = DrawContext::zoomLevel;
    // The middle of the centre soft key in canvas units, multiplied by the zoom because the host
    // takes window pixels.
    const float x = static_cast<float>((ScreenBase::centerKeyX() + ScreenBase::cmdW / 2) * zoom);
    const float y = static_cast<float>((ScreenBase::softKeyTop() + ScreenBase::softKeyHeight() / 2) * zoom);
    host.pointerDown(x, y);
    host.endFrame();
    host.pointerUp(x, y);
    host.endFrame();
    host.tick();
    EXPECT_EQ(RecordStore::loadString("acc"), "player2");
    EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::serverSelectScreen);
    EXPECT_EQ(MainCanvas::loginScreen, nullptr);
    EXPECT_EQ(MainCanvas::serverSelectScreen->startMenu.at(0)->caption, "Play acc: player2");
}

namespace {
// A tap at a point of the canvas, the whole way from the host's events.
void tap(HeadlessHost& host, int32_t x, int32_t y) {
    // Press and release each get their own frame, so they arrive as two events, and the last tick
    // lets the screen act on them. The coordinates are canvas units, turned into window pixels by
    // the zoom.
    const int zoom = DrawContext::zoomLevel;
    const float sx = static_cast<float>(x * zoom), sy = static_cast<float>(y * zoom);
    host.pointerDown(sx, sy);
    host.endFrame();
    host.pointerUp(sx, sy);
    host.endFrame();
    host.tick();
}

// The first tick lets the client see the key while it is down, the second sees it released, so the
// same key can be typed twice in a row.
void typeKey(HeadlessHost& host, platform::Key key) {
    host.keyDown(key);
    host.tick();
    host.keyUp(key);
    host.tick();
}

// Each char is used directly as a key code, which suits the plain letters and digits typed here. A
// character of several UTF-8 bytes would be split into separate keys.
void typeText(HeadlessHost& host, const std::string& text) {
    for (const char c : text) typeKey(host, static_cast<platform::Key>(c));
}
}  // namespace

TEST(LoginEndToEnd, TheLoginScreenOpenedByATapTakesTypingInItsFields) {
    Client client;
    ASSERT_NO_FATAL_FAILURE(startOnTheStartScreen(client, 1));
    HeadlessHost& host = client.host;
    const auto& menu = MainCanvas::serverSelectScreen->startMenu;
    // Found by its action and not by its place, so the test does not depend on the order of the
    // menu.
    const auto change =
        std::find_if(menu.begin(), menu.end(), [](const CommandPtr& c) { return c->action == 7; });
    ASSERT_NE(change, menu.end());
    tap(host, (*change)->x + 20, (*change)->y + 10);
    const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::currentScreen);
    ASSERT_NE(login, nullptr);
    // The account field has the focus without being tapped, so typing goes there until Down moves
    // on to the password.
    EXPECT_TRUE(login->accountField->isFocused);
    typeText(host, "ab");
    typeKey(host, platform::Key::Down);
    typeText(host, "cd");
    EXPECT_EQ(login->accountField->getText(), "ab");
    EXPECT_EQ(login->passwordField->getText(), "cd");
}

TEST(LoginEndToEnd, TheKeyboardAloneChoosesAServerLogsInAnswersAQuestionAndLeavesTheCards) {
    using platform::Key;
    Client client;
    ASSERT_NO_FATAL_FAILURE(startOnTheStartScreen(client, 1));
    HeadlessHost& host = client.host;
    LoopbackServer& server = client.server;
    const auto start = MainCanvas::serverSelectScreen;

    // The server entry is two below the play entry.
    typeKey(host, Key::Down);
    typeKey(host, Key::Down);
    // Checked before Return is typed, so that a changed menu order fails here and not at some
    // later step.
    ASSERT_EQ(start->startMenu.at(static_cast<size_t>(start->menuFocus))->action, 17);
    typeKey(host, Key::Return);
    const auto list = std::dynamic_pointer_cast<CommandListScreen>(MainCanvas::currentScreen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->commands.size(), 1u);
    EXPECT_TRUE(list->commands.front()->isFocused);
    typeKey(host, Key::Return);
    EXPECT_EQ(MainCanvas::currentScreen, start);
    // The choice connects anew; the wait closes by itself.
    ASSERT_TRUE(server.waitForClient());
    ASSERT_TRUE(server.expectOpening());
    server.sendKey({0x11, 0x22, 0x33});
    // State 2 is not enough: the waiting dialog must be gone too, since the next keys are meant
    // for the menu.
    ASSERT_TRUE(apptest::tickUntil(
        host, [] { return ServerSelectScreen::connectionState == 2 && !MainCanvas::currentDialog; }));
    server.expectFrame(-29);  // the client information

    // "Change account" is one below the play entry.
    typeKey(host, Key::Down);
    typeKey(host, Key::Return);
    ASSERT_NE(std::dynamic_pointer_cast<LoginScreen>(MainCanvas::currentScreen), nullptr);
    typeText(host, "player1");
    typeKey(host, Key::Down);
    typeText(host, "secret");
    typeKey(host, Key::Return);  // OK
    ASSERT_EQ(MainCanvas::currentScreen, start);
    ASSERT_EQ(start->startMenu.at(0)->caption, "Play acc: player1");
    // The focus is on the play entry again, so Return alone starts the login.
    typeKey(host, Key::Return);  // play
    std::optional<LoopbackServer::Frame> login;
    // Other frames may come first, among them client information with the same command, so frames
    // are dropped until a login turns up. An empty result also ends the loop and then fails the
    // assertion below.
    while ((login = nextFrame(client)) && !(login->command == -29 && login->payload.at(0) == 0)) {
    }
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(utfTexts(login->payload, 1, 3), (std::vector<std::string>{"player1", "secret", "2.2.5"}));

    // The server's question, answered "Yes" with the left soft key.
    const auto question =
        testsupport::MessageBuilder(-98).writeByte(0).writeUTF("Go on?").writeUTF("p7").payload();
    server.sendFrame(-98, std::vector<uint8_t>(question.begin(), question.end()));
    ASSERT_TRUE(apptest::tickUntil(host, [&] {
        host.repaint();
        // An open dialog alone proves little, as it could be another one, so its left command is
        // compared too, after a null test.
        return MainCanvas::currentDialog && MainCanvas::messageDialog->left &&
               MainCanvas::messageDialog->left->action == 888397;
    }));
    typeKey(host, Key::F1);
    EXPECT_FALSE(MainCanvas::currentDialog);

    // The card collection, left with the right soft key.
    const auto cards = testsupport::MessageBuilder(127).writeByte(0).writeShort(0).payload();
    server.sendFrame(127, std::vector<uint8_t>(cards.begin(), cards.end()));
    ASSERT_TRUE(apptest::tickUntil(host, [&] {
        host.repaint();
        // The cast gives null while another kind of screen is current, so this waits for the
        // switch that the message causes.
        return std::dynamic_pointer_cast<RadarScreen>(MainCanvas::currentScreen) != nullptr;
    }));
    typeKey(host, Key::F2);
    EXPECT_NE(std::dynamic_pointer_cast<GameScreen>(MainCanvas::currentScreen), nullptr);
}
