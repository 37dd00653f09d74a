/*
 * Drives the start screen through perform, update and updateKey, and checks its menu, its static
 * flags and the messages it sends. Entries are known by their action numbers, and the same numbers
 * passed to perform run them without any key or touch. The menu is built from stored records when
 * the screen is shown, so a test saves or deletes the records first and then calls switchToMe.
 * Messages pile up in the capture, so tests clear it wherever an earlier message would spoil a
 * count.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "actors/Char.h"
#include "foundation/RecordStore.h"
#include "foundation/SysUtil.h"
#include "login/CommandListScreen.h"
#include "login/LoginScreen.h"
#include "login/StartScreenTestSupport.h"
#include "net/GameSession.h"
#include "net/NetMessage.h"
#include "net/RequestSenderFixture.h"

namespace {
using logintest::bytesOf;
using logintest::StartScreenFixture;
using requesttest::B;
using requesttest::Bytes;
using requesttest::cat;
using requesttest::UTF;


class StartScreenTest : public StartScreenFixture {
  protected:
    void SetUp() override {
        StartScreenFixture::SetUp();
        // List language 1 and server language 1 put the English texts in force, which the captions
        // below rely on.
        ServerSelectScreen::parseServerList("Alpha:127.0.0.1:" + std::to_string(server.port()) + ":1,1,0");
        capture.clear();
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const auto& c : screen->startMenu) out.push_back(c->caption);
        return out;
    }
    std::vector<int32_t> actions() const {
        std::vector<int32_t> out;
        for (const auto& c : screen->startMenu) out.push_back(c->action);
        return out;
    }
    bool loginScreenShown() const {
        // The first half is needed because two null pointers would compare equal and pass for a
        // shown login screen.
        return MainCanvas::loginScreen && MainCanvas::currentScreen == MainCanvas::loginScreen;
    }
};
}  // namespace

TEST_F(StartScreenTest, MenuFollowsTheStoredAccounts) {
    struct Case {
        const char* account;  // none when null
        bool guest;
        std::vector<int32_t> actions;
        const char* playCaption;
    };
    // The limit is on the whole caption: "Play acc: " has 10 characters, so 13 letters make 23 and
    // stay, while 14 make 24 and are cut to 23 plus dots. The last name has 12 characters but more
    // bytes; its caption is 22 characters and 28 bytes long and stays whole, so characters are
    // counted, not bytes.
    const Case cases[] = {
        {nullptr, false, {3, 7, 17, 8}, "New game"},
        {"", true, {3, 10100, 7, 17, 8}, "Continue"},
        {"abc", false, {3, 10100, 7, 17, 8}, "Play acc: abc"},
        {"abcdefghijklm", false, {3, 10100, 7, 17, 8}, "Play acc: abcdefghijklm"},      // 23 characters
        {"abcdefghijklmn", false, {3, 10100, 7, 17, 8}, "Play acc: abcdefghijklm..."},  // 24 are cut
        {"nguyễnvănđức", false, {3, 10100, 7, 17, 8}, "Play acc: nguyễnvănđức"},
    };
    for (const Case& c : cases) {
        // Both account records go first, so a round sees only what its own case stores.
        RecordStore::deleteRecord("acc");
        RecordStore::deleteRecord("userAo0");
        if (c.account) RecordStore::saveString("acc", c.account);
        if (c.guest) RecordStore::saveString("userAo0", "guest1");
        screen->switchToMe();
        EXPECT_EQ(actions(), c.actions) << c.playCaption;
        EXPECT_EQ(captions().front(), c.playCaption);
        const auto n = static_cast<int32_t>(c.actions.size());
        for (int32_t i = 0; i < n; ++i) {
            const Command& entry = *screen->startMenu.at(static_cast<size_t>(i));
            // Entries are 30 apart, and the start moves up by 15 for each entry: with a height of
            // 240, four entries stand at 88, 118, 148 and 178.
            EXPECT_EQ(entry.y, MainCanvas::h / 2 - n * 15 + 28 + 30 * i);
            EXPECT_EQ(entry.x + entry.w / 2, MainCanvas::w / 2);
        }
        // The server entry is the last but one in both menus, with and without the extra entry
        // 10100.
        EXPECT_EQ(captions().at(static_cast<size_t>(n - 2)), "Server: Alpha");
        EXPECT_EQ(screen->center->action, 3);
    }
}

TEST_F(StartScreenTest, ResourceVersionDecidesTheFace) {
    struct Case {
        std::optional<std::string> version;
        bool ready;
    };
    // A missing version, a text that is no number, "0" and an empty text all mean that the data is
    // not there.
    for (const Case& c : {Case{std::nullopt, false}, Case{"abc", false}, Case{"0", false}, Case{"", false},
                          Case{"7", true}}) {
        // Cleared in each round, so a true value must come from this check and not from an earlier
        // one.
        ServerSelectScreen::resourcesReady = false;
        RecordStore::deleteRecord("ResVersion");
        if (c.version) RecordStore::saveString("ResVersion", *c.version);
        ServerSelectScreen::checkResVersion();
        EXPECT_EQ(ServerSelectScreen::resourcesReady, c.ready) << c.version.value_or("none");
        // The check counts as done whatever its result; readiness is kept in its own flag.
        EXPECT_TRUE(ServerSelectScreen::resourcesChecked);
        EXPECT_EQ(MainCanvas::currentScreen, screen);
    }
}

TEST_F(StartScreenTest, DownloadFaceOffersTheDownloadOnce) {
    ServerSelectScreen::showStart();
    EXPECT_EQ(MainCanvas::currentScreen, screen);
    EXPECT_TRUE(ServerSelectScreen::downloadCancelled);
    ASSERT_NE(ServerSelectScreen::downloadCommand, nullptr);
    EXPECT_EQ(ServerSelectScreen::downloadCommand->caption, "Download");
    EXPECT_EQ(screen->center->action, 2);

    screen->perform(2, nullptr);
    // The second press comes while the download is already running and must not send the request
    // again.
    screen->perform(2, nullptr);
    const auto sent = capture.withCommand(-74);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(bytesOf(sent.front().payload), B(1));
    EXPECT_TRUE(ServerSelectScreen::downloading);
    EXPECT_FALSE(ServerSelectScreen::downloadCancelled);
    EXPECT_EQ(ServerSelectScreen::downloadCommand->caption, "Cancel");
    EXPECT_EQ(ServerSelectScreen::downloadCommand->action, 4);
    // The button and the centre command change together, so key and touch both cancel from now on.
    EXPECT_EQ(screen->center->action, 4);

    // Cancel goes back to the first face.
    screen->perform(4, nullptr);
    EXPECT_FALSE(ServerSelectScreen::downloading);
    EXPECT_EQ(ServerSelectScreen::downloadCommand->action, 2);
}

TEST_F(StartScreenTest, PlayLogsInWithTheStoredAccountOrAsksForAGuest) {
    RecordStore::saveString("acc", "player1");
    RecordStore::saveString("pass", "secret");
    screen->perform(3, nullptr);
    EXPECT_TRUE(loginScreenShown());
    auto logins = capture.withCommand(-29);
    ASSERT_EQ(logins.size(), 1u);
    // The login carries a 0 byte, account, password, client version and another 0 byte. The
    // version is written out here, so it has to follow the client's.
    EXPECT_EQ(bytesOf(logins.front().payload),
              cat({B(0), UTF("player1"), UTF("secret"), UTF("2.2.5"), B(0)}));
    EXPECT_TRUE(capture.withCommand(-101).empty());
    EXPECT_EQ(LoginScreen::serverName, "Alpha");

    capture.clear();
    // An account record that exists but is empty leads to the guest request and not to a login.
    RecordStore::saveString("acc", "");
    // Dropped so that the check below needs a login screen made by this call, not the one left
    // from the first login.
    MainCanvas::loginScreen.reset();
    screen->perform(3, nullptr);
    EXPECT_TRUE(loginScreenShown());
    const auto asks = capture.withCommand(-101);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(bytesOf(asks.front().payload), cat({UTF(""), B(1)}));
    EXPECT_TRUE(capture.withCommand(-29).empty());
    EXPECT_TRUE(Char::isLoadingMap);

    capture.clear();
    // Set back by hand, so the check after the next action shows that this action raises it too.
    Char::isLoadingMap = false;
    screen->perform(10100, nullptr);
    EXPECT_EQ(capture.withCommand(-101).size(), 1u);
    EXPECT_TRUE(Char::isLoadingMap);
    EXPECT_TRUE(loginScreenShown());
}

TEST_F(StartScreenTest, MenuActionsOpenTheirScreensAndDialogs) {
    screen->perform(7, nullptr);
    EXPECT_TRUE(loginScreenShown());

    RecordStore::saveInt("lowGraphic", 1);
    screen->perform(8, nullptr);
    ASSERT_TRUE(MainCanvas::menu->isShown);
    EXPECT_EQ(MainCanvas::menu->selected, 0);
    // Action 9 stores 1 and action 10 stores 0. Either way the change takes effect only after a
    // restart, so the dialog's button leads to action 8885.
    for (const int32_t action : {9, 10}) {
        screen->perform(action, nullptr);
        EXPECT_EQ(RecordStore::loadInt("lowGraphic"), action == 9 ? 1 : 0);
        EXPECT_EQ(dialogText(), "Please restart game to update data");
        EXPECT_EQ(MainCanvas::messageDialog->center->action, 8885);
    }

    // Action 14 only asks; 15 on the left carries it out and 16 on the right closes the dialog.
    screen->perform(14, nullptr);
    EXPECT_EQ(MainCanvas::messageDialog->left->action, 15);
    EXPECT_EQ(MainCanvas::messageDialog->right->action, 16);
    screen->perform(16, nullptr);
    EXPECT_EQ(MainCanvas::currentDialog, nullptr);
    // Stored beforehand to show that clearing the data spares the server list, while "lowGraphic"
    // is deleted.
    RecordStore::saveString("ServerAdd", "kept");
    screen->perform(15, nullptr);
    EXPECT_FALSE(RecordStore::loadBytes("lowGraphic"));
    EXPECT_EQ(RecordStore::loadString("ServerAdd"), "kept");
    EXPECT_EQ(MainCanvas::messageDialog->center->action, 8885);

    screen->perform(17, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CommandListScreen>(MainCanvas::currentScreen), nullptr);
}

TEST_F(StartScreenTest, HotlineOpensTheWebPageForDesktopClientsOnly) {
    std::vector<std::string> opened;
    GameApp::onPlatformRequest = [&](const std::string& url) { opened.push_back(url); };
    screen->perform(13, nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{SysUtil::webSite});
    // The page opens neither during a download nor for client type 3, so the count must stay at
    // the one opening from above.
    ServerSelectScreen::downloading = true;
    screen->perform(13, nullptr);
    ServerSelectScreen::downloading = false;
    SysUtil::clientType = 3;
    screen->perform(13, nullptr);
    SysUtil::clientType = 4;
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(StartScreenTest, ServerSwitchAppliesTheServerAtFiftyTicksAndLogsInAtAHundred) {
    RecordStore::saveString("acc", "player1");
    RecordStore::saveString("pass", "secret");
    screen->switchToMe();
    // The first connection must be up, or round 0 would have no old connection to close.
    ASSERT_TRUE(server.waitForClient());
    // The second round shows that the tick counter starts again from zero after a finished switch.
    for (int round = 0; round < 2; ++round) {
        capture.clear();
        ServerSelectScreen::autoLoginPending = true;
        // 49 updates must do nothing visible; the fiftieth applies the server and shows the
        // dialog.
        for (int tick = 1; tick < 50; ++tick) screen->update();
        EXPECT_EQ(ServerSelectScreen::dialogCloseTicks, 0) << round;
        screen->update();
        EXPECT_EQ(dialogText(), "Please wait") << round;
        // The old connection closes and a new one opens.
        EXPECT_TRUE(server.waitForClientClose()) << round;
        EXPECT_TRUE(server.waitForClient()) << round;
        // Ticks 51 to 99: the new connection is open, but no login goes out before tick 100.
        for (int tick = 51; tick < 100; ++tick) screen->update();
        EXPECT_TRUE(capture.withCommand(-29).empty()) << round;
        screen->update();
        EXPECT_FALSE(ServerSelectScreen::autoLoginPending);
        const auto logins = capture.withCommand(-29);
        ASSERT_EQ(logins.size(), 1u) << round;
        EXPECT_EQ(texts(logins.front().payload, 2), (std::vector<std::string>{"player1", "secret"}));
        EXPECT_EQ(capture.withCommand(-38).size(), 1u) << round;
    }
}

TEST_F(StartScreenTest, TouchRunsTheMenuOnlyOnceTheDataIsThere) {
    RecordStore::saveString("acc", "player1");
    RecordStore::saveString("pass", "pw");
    // Points 5 inside the entry's top left corner and sets both flags, which together make a
    // finished tap.
    const auto tap = [](const Command& c) {
        MainCanvas::px = c.x + 5;
        MainCanvas::py = c.y + 5;
        MainCanvas::isPointerClick = MainCanvas::isPointerJustRelease = true;
    };
    ServerSelectScreen::showStart();
    // The entry exists on the download face too, so the tap does hit it; it must do nothing
    // because no data version is stored.
    tap(*screen->startMenu.front());
    screen->updateKey();
    EXPECT_TRUE(capture.withCommand(-29).empty());

    RecordStore::saveString("ResVersion", "3");
    screen->switchToMe();
    // Taken again after switchToMe, which may have rebuilt the menu with entries in other places.
    tap(*screen->startMenu.front());
    screen->updateKey();
    EXPECT_EQ(capture.withCommand(-29).size(), 1u);
}

TEST_F(StartScreenTest, DownloadButtonGoesOnceTheDataIsCheckedOrComplete) {
    // The button stays only while the check is open and the download is below 100 percent; either
    // condition alone removes it at the next update.
    for (const auto& [checked, percent, kept] : std::vector<std::tuple<bool, int32_t, bool>>{
             {false, 40, true}, {true, 40, false}, {false, 100, false}}) {
        // Brings the button back at the start of each round, after the round before may have
        // removed it.
        ServerSelectScreen::showStart();
        ServerSelectScreen::resourcesChecked = checked;
        ServerSelectScreen::downloadPercent = percent;
        screen->update();
        EXPECT_EQ(ServerSelectScreen::downloadCommand != nullptr, kept) << checked << percent;
    }
}

TEST_F(StartScreenTest, UpAndDownMoveTheMenuFocusAndFireRunsTheFocusedEntry) {
    RecordStore::saveString("ResVersion", "3");
    screen->switchToMe();
    ASSERT_EQ(actions(), (std::vector<int32_t>{3, 7, 17, 8}));
    // One tick of the canvas: the screen's update, then its keys; the marks are what the paint shows.
    const auto tickWith = [&](int key) {
        // A negative key stands for a tick without a press and must not reach the cast, where -1
        // would become a huge index.
        if (key >= 0) MainCanvas::isKeyPressed.at(static_cast<size_t>(key)) = true;
        screen->update();
        screen->updateKey();
        // Read after updateKey, so a move has to show in the same tick as its key press.
        std::vector<bool> marks;
        for (const auto& c : screen->startMenu) marks.push_back(c->isFocused);
        return marks;
    };
    EXPECT_EQ(tickWith(-1), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(tickWith(22), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(tickWith(22), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(tickWith(21), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(tickWith(21), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(tickWith(21), (std::vector<bool>{false, false, false, true})) << "up from the first wraps";
    // The focus stands on the last entry: one step down wraps to the first, the next reaches the
    // second, action 7. Moving there must not open anything; only key 25 runs the entry.
    tickWith(22);
    tickWith(22);
    EXPECT_FALSE(loginScreenShown());
    tickWith(25);
    EXPECT_TRUE(loginScreenShown()) << "fire ran \"Change account\"";
}
