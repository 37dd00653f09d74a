/*
 * Follows the client's start from the splash logo to the first frame on the wire, and checks the
 * server choice made on the way. The host tests store "ServerAdd" before warmUp, then tick past
 * the logo period, after which the list is read, a server chosen and the connection opened.
 * SelectServerTest skips the ticking: parsing a list there runs the choice at once, against a
 * closed local port. The choice is kept in static fields and in the record "svselect", so tests
 * clear or preset that record to get a first or a repeated run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/RecordStore.h"
#include "foundation/SoundEffects.h"
#include "foundation/SoundPlayer.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "login/SplashScreen.h"
#include "net/GameSession.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Thread.h"
#include "support/FakeAudio.h"
#include "support/HeadlessHost.h"
#include "support/LoopbackServer.h"
#include "support/StoredVersions.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

using testsupport::HeadlessHost;
using testsupport::LoopbackServer;

namespace {
// Builds the big-endian bytes that the frame uses for a 32-bit number, high byte first: 800 is
// 0x320 and gives 00 00 03 20. The cast to unsigned comes first so that the shifts work on plain
// bits.
std::vector<uint8_t> be32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 8),
            static_cast<uint8_t>(u)};
}

void append(std::vector<uint8_t>& out, const std::vector<uint8_t>& more) {
    out.insert(out.end(), more.begin(), more.end());
}
}  // namespace

TEST(SplashScreen, StartsWithTheServerListAndSendsTheClientInformationAfterTheKey) {
    // Declared first and so destroyed last, after the server and the host that work with these
    // folders.
    testsupport::TempAppFolders folders;
    LoopbackServer server;
    HeadlessHost host(800, 480);
    // The loopback port is known only at run time, so the list is written here, before warmUp.
    RecordStore::saveString("ServerAdd", apptest::localList(server.port()));
    host.warmUp();
    ASSERT_NE(std::dynamic_pointer_cast<SplashScreen>(MainCanvas::currentScreen), nullptr);

    // Tick 30 of the splash screen starts the work; nothing connects before it.
    ASSERT_TRUE(host.tickUntil([] { return SplashScreen::frameCounter >= SplashScreen::logoTicks; }));
    // A short wait is enough to show that nothing connects; the single tick after it is what
    // starts the work.
    EXPECT_FALSE(server.waitForClient(50));
    host.tick();
    ASSERT_TRUE(server.waitForClient());
    // With one server in the list the choice can only be index 0; it is stored, and its address,
    // port and name are copied to the places the connection and the login screen read.
    EXPECT_EQ(RecordStore::loadInt("svselect"), 0);
    EXPECT_EQ(GameApp::host, "127.0.0.1");
    EXPECT_EQ(GameApp::port, server.port());
    EXPECT_EQ(LoginScreen::serverName, "Local");
    EXPECT_EQ(TextTable::language, 1);
    ASSERT_TRUE(server.expectOpening());

    // Waiting for state 2 makes sure the silence checked next is that of a connected client, not
    // of one still connecting.
    ASSERT_TRUE(apptest::tickUntil(host, [] { return ServerSelectScreen::connectionState == 2; }));
    // Nothing goes out before the key.
    EXPECT_TRUE(server.staysSilent(100));
    server.sendKey({0x11, 0x22, 0x33});
    const auto payload = server.expectFrame(-29);

    // The expected payload is built from the same values the client reads: four single bytes,
    // width and height with four bytes each, two flag bytes, then a text with a two-byte length in
    // front.
    std::vector<uint8_t> expected{2, static_cast<uint8_t>(Main::typeClient),
                                  static_cast<uint8_t>(DrawContext::zoomLevel), 0};
    append(expected, be32(MainCanvas::w));
    append(expected, be32(MainCanvas::h));
    expected.push_back(1);  // full keyboard
    expected.push_back(1);  // touch
    const std::string platformText = "Pc platform xxx|" + GameApp::version;
    // High byte of the text length. A fixed 0 holds only while the text is shorter than 256 bytes.
    expected.push_back(0);
    expected.push_back(static_cast<uint8_t>(platformText.size()));
    expected.insert(expected.end(), platformText.begin(), platformText.end());
    // A fixed total beside the computed one: 4 + 8 + 2 + 2 bytes before the text, then 16 for "Pc
    // platform xxx|" and 5 for the version, 37 in all. A version of another length changes it.
    EXPECT_EQ(payload.size(), 37u);
    EXPECT_EQ(payload, expected);
}

TEST(SplashScreen, ShowsTheLogoOnWhiteForThirtyTicksThenTheSpinnerOnBlack) {
    testsupport::TempAppFolders folders;
    HeadlessHost host(640, 360);
    // No server list work: a stored empty-list record would still connect, so keep the list unparsable.
    RecordStore::saveString("ServerAdd", "-");
    host.warmUp();
    const int32_t red = 0xFF0000, green = 0x00FF00;
    // The test pictures are put in place after warmUp, so the set-up cannot replace them.
    SplashScreen::logo = Picture::createRGBImage(std::vector<int32_t>(20 * 20, red), 20, 20, false);
    // One colour over the whole strip, so the centre pixel is green whichever part of the strip is
    // being drawn.
    MainCanvas::spinnerImage = Picture::createRGBImage(std::vector<int32_t>(16 * 144, green), 16, 144, false);
    // Starts the logo period again, whatever number of ticks warmUp has used.
    SplashScreen::frameCounter = 0;

    host.tick();
    host.repaint();
    const int cx = platform::Host::screenWidth() / 2, cy = platform::Host::screenHeight() / 2;
    // The corner pixel lies outside both pictures and shows the background; the centre pixel shows
    // the picture.
    EXPECT_EQ(platform::Host::framePixel(2, 2), 0xFFFFFFu);
    EXPECT_EQ(platform::Host::framePixel(cx, cy), static_cast<uint32_t>(red));

    ASSERT_TRUE(host.tickUntil([] { return SplashScreen::frameCounter >= SplashScreen::logoTicks + 1; }));
    host.repaint();
    EXPECT_EQ(platform::Host::framePixel(2, 2), 0u);
    EXPECT_EQ(platform::Host::framePixel(cx, cy), static_cast<uint32_t>(green));
}

TEST(SplashScreen, StoredSoundSettingDecidesWhetherSoundsLoad) {
    // Only a missing setting and the value 1 turn the sound on; any other number, such as 5,
    // counts as off.
    struct Case {
        std::optional<int32_t> stored;
        bool soundOn;
    };
    for (const Case c : {Case{std::nullopt, true}, Case{0, false}, Case{1, true}, Case{5, false}}) {
        // New folders in each round, so the missing setting of the first case is really missing
        // and no value carries over to the next.
        testsupport::TempAppFolders folders;
        testsupport::storeCurrentVersions();
        testsupport::FakeAudio audio;
        // One small clip for each sound index, so that loading has files to find.
        for (int i = 0; i < SoundEffects::SOUND_COUNT; ++i)
            testsupport::writeWav(folders.res() / "sound" / std::to_string(i));
        HeadlessHost host;
        RecordStore::saveString("ServerAdd", "-");
        if (c.stored) RecordStore::saveInt("isPlaySound", *c.stored);
        host.warmUp();
        // Forget the clips of the set-up, so only the splash screen's own loading shows.
        SoundPlayer::reset();
        audio.clearCalls();
        ASSERT_TRUE(host.tickUntil([] { return SplashScreen::frameCounter > SplashScreen::logoTicks; }));
        EXPECT_EQ(MainCanvas::isPlaySound.load(), c.soundOn) << c.stored.value_or(-1);
        // At least one load call must be seen with the sound on, and none with it off.
        EXPECT_EQ(!audio.callsOf("load").empty(), c.soundOn) << c.stored.value_or(-1);
    }
}

// Runs the server choice on a bare canvas. A valid list makes parseServerList choose a server and
// start connecting to it, so the tests close the session after parsing to keep one attempt from
// running into the next.
class SelectServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = apptest::makeBareCanvas();
        // Unreachable addresses: the choice is what is checked, the connect that follows fails quietly.
        GameSession::getInstance().close();
    }
    void TearDown() override {
        // The session is closed before the client state is reset, so that no connection is still
        // at work on that state.
        GameSession::getInstance().close();
        HeadlessHost::resetClientState();
    }
    // Two Vietnamese and three English servers on a closed local port.
    static void parseFiveServers(int8_t defaultIndex) {
        ServerSelectScreen::parseServerList(
            "V0:127.0.0.1:1:0,V1:127.0.0.1:1:0,E2:127.0.0.1:1:1,E3:127.0.0.1:1:1,"
            "E4:127.0.0.1:1:1,1," +
            std::to_string(defaultIndex));
    }
    // A member, so the folders are in place before SetUp creates the canvas, and they are released
    // after it.
    testsupport::TempAppFolders folders;
    std::shared_ptr<MainCanvas> canvas;
};

TEST_F(SelectServerTest, FirstRunPicksAServerOfTheCurrentLanguageAndStoresIt) {
    // Several runs, because the pick inside the language group need not be the same each time;
    // each one must stay inside the group.
    for (int run = 0; run < 10; ++run) {
        // A stored choice would win over the pick, so every round has to begin without one.
        RecordStore::deleteRecord("svselect");
        // -1 names no default server. The list's language 1 becomes current; two servers of
        // language 0 come before its group of three, which gives the indices 2 to 4.
        parseFiveServers(-1);
        const int32_t chosen = ServerSelectScreen::selectedServer;
        EXPECT_GE(chosen, 2);
        EXPECT_LE(chosen, 4);
        EXPECT_EQ(RecordStore::loadInt("svselect"), chosen);
        EXPECT_EQ(GameApp::host, "127.0.0.1");
        EXPECT_EQ(GameApp::port, 1);
        EXPECT_EQ(LoginScreen::serverName, "E" + std::to_string(chosen));
        GameSession::getInstance().close();
    }
}

TEST_F(SelectServerTest, StoredChoiceWinsAndOneBeyondTheListIsChosenAgain) {
    struct Case {
        int32_t stored;
        int8_t defaultIndex;
        int32_t expected;
    };
    // A stored 3 is inside the list of five and beats the default 1. A stored 7 is not, so the
    // default is taken and stored in its place, even default 1, whose server is not of the list's
    // language.
    for (const Case c : {Case{3, 1, 3}, Case{7, 1, 1}, Case{7, 4, 4}}) {
        RecordStore::saveInt("svselect", c.stored);
        parseFiveServers(c.defaultIndex);
        EXPECT_EQ(ServerSelectScreen::selectedServer, c.expected) << c.stored;
        EXPECT_EQ(RecordStore::loadInt("svselect"), c.expected) << c.stored;
        GameSession::getInstance().close();
    }
}

TEST_F(SelectServerTest, NeverPicksAnIndexOutsideTheList) {
    // Indonesian is current but the list has no Indonesian server: the group starts past the end.
    ServerSelectScreen::parseServerList("V0:127.0.0.1:1:0,E1:127.0.0.1:1:1,2,-1");
    EXPECT_EQ(TextTable::language, 0);  // the chosen server's language
    // The language counts 1 and 1 put the start of the third group at index 2, which is the size
    // of the list, so the choice falls back to 0.
    EXPECT_EQ(ServerSelectScreen::selectedServer, 0);
    EXPECT_EQ(RecordStore::loadInt("svselect"), 0);
    GameSession::getInstance().close();

    // A default index past the end.
    RecordStore::deleteRecord("svselect");
    // Index 9 in a list of two is not used either; with no stored choice the result is again 0.
    ServerSelectScreen::parseServerList("V0:127.0.0.1:1:0,E1:127.0.0.1:1:1,1,9");
    EXPECT_EQ(ServerSelectScreen::selectedServer, 0);
}

TEST_F(SelectServerTest, AnEmptyListShowsTheErrorAndConnectsNothing) {
    ServerSelectScreen::clearList();
    // Called directly, since a text without servers would be refused by the parser before any
    // choice is made.
    SplashScreen::selectServer();
    EXPECT_EQ(MainCanvas::currentDialog, MainCanvas::messageDialog);
    ASSERT_FALSE(MainCanvas::messageDialog->lines.empty());
    EXPECT_EQ(MainCanvas::messageDialog->lines.front(), "Error! please restart game.");
    // Neither connecting nor connected: the choice ends before it touches the session.
    EXPECT_FALSE(GameSession::getInstance().isConnecting());
    EXPECT_FALSE(GameSession::getInstance().isConnected());
}

TEST_F(SelectServerTest, StoredListIsReadBackWithItsLanguageCounts) {
    parseFiveServers(2);
    GameSession::getInstance().close();
    // Empties the lists in memory, so the names and counts below can only come from the stored
    // record.
    ServerSelectScreen::clearList();
    ServerSelectScreen::loadServerList();
    EXPECT_EQ(ServerSelectScreen::serverNames, (std::vector<std::string>{"V0", "V1", "E2", "E3", "E4"}));
    EXPECT_EQ(ServerSelectScreen::languageCounts, (std::array<int32_t, 3>{2, 3, 0}));
    EXPECT_EQ(ServerSelectScreen::defaultServer, 2);
    EXPECT_EQ(ServerSelectScreen::serverPorts.at(4), 1);
}

TEST_F(SelectServerTest, MalformedListTextReplacesNothing) {
    parseFiveServers(0);
    GameSession::getInstance().close();
    // A port that is no number, a port above 65535, an entry with no port or language, and a text
    // with no separators at all. The five servers parsed before must stay.
    for (const std::string bad : {"A:h:notaport:0,0,0", "A:h:65536:0,0,0", "A:h,0,0", "justtext"}) {
        ServerSelectScreen::parseServerList(bad);
        EXPECT_EQ(ServerSelectScreen::serverNames.size(), 5u) << bad;
    }
}

// A data folder that cannot be written (a read-only mount, a home that is not ours) costs the stored
// list, not the game: the failure is logged once with the folder and the client connects anyway.
TEST(SplashScreen, UnwritableDataFolderLogsTheFailedSaveAndStillConnects) {
    testsupport::TempAppFolders folders;
    LoopbackServer server;
    HeadlessHost host(800, 480);
    RecordStore::saveString("ServerAdd", apptest::localList(server.port()));
    // The set-up still runs with a working data folder; it is blocked only afterwards, so the
    // failure belongs to the splash screen's own save.
    host.warmUp();
    // The data folder's place is a plain file from now on: no records folder can be made or opened.
    const auto blocked = folders.data() / "blocked";
    { std::ofstream(blocked) << "x"; }
    platform::Paths::setDataDir(blocked / "data");
    // Lines may be logged from another thread than the test's while the session runs, so the
    // vector is guarded.
    std::mutex linesMutex;
    std::vector<std::string> lines;
    platform::Log::setSink([&](const std::string&, const std::string& line) {
        std::lock_guard<std::mutex> lock(linesMutex);
        lines.push_back(line);
    });

    ASSERT_TRUE(host.tickUntil([] { return SplashScreen::frameCounter > SplashScreen::logoTicks; }));
    EXPECT_TRUE(server.waitForClient());
    EXPECT_TRUE(server.expectOpening());
    EXPECT_TRUE(apptest::tickUntil(host, [] { return ServerSelectScreen::connectionState == 2; }));
    // The sink writes to the local vector, so it is taken out before the lines are read below
    // without the lock.
    platform::Log::setSink(nullptr);
    // The list is still held in memory; only its stored copy is lost.
    EXPECT_EQ(ServerSelectScreen::serverNames, std::vector<std::string>{"Local"});
    const std::string expected = "cannot store the server list in " + (blocked / "data" / "records").string();
    // rfind with position 0 matches at the start of the line only, so the log may add a reason
    // after the folder. Exactly one such line is allowed.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.rfind(expected, 0) == 0; }),
              1);
    EXPECT_FALSE(RecordStore::loadBytes("VLlink2"));
}
