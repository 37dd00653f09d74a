/*
 * Drives character creation through a running client and a test server: login, the server's
 * command that opens the screen, the request with the chosen character, and the journey that
 * follows. Messages are handled while the client ticks and paints, so the tests pump both until a
 * condition holds. Two further tests follow the back command, with and without a guest account, to
 * the closed connection and the server selection screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "dispatch/GameDataState.h"
#include "foundation/ByteReader.h"
#include "foundation/SysUtil.h"
#include "login/LoginScreen.h"
#include "net/GameSession.h"
#include "platform/Paths.h"
#include "support/FakeClock.h"
#include "support/MapRoad.h"
#include "support/ServerNoticeState.h"
#include "world/CreateCharacterScreen.h"
#include "world/TileMap.h"
#include "world/TravelShipScreen.h"

namespace {
using namespace testsupport;

// Preview map i of the creation screen is 10 + i cells wide and 4 high.
void writePreviewMaps() {
    // A map file is a width byte, a height byte and one byte per cell, so map 40 takes 2 + 11 * 4
    // = 46 bytes. The table's two zero bytes are an item count of 0; their length is passed
    // explicitly because a zero byte ends a C string.
    const auto dir = platform::Paths::resourceDir() / "mymap";
    std::filesystem::create_directories(dir);
    for (int i = 0; i < 3; ++i) {
        std::vector<char> map{static_cast<char>(10 + i), 4};
        map.resize(map.size() + static_cast<size_t>((10 + i) * 4), 1);
        std::ofstream(dir / std::to_string(39 + i), std::ios::binary).write(map.data(), std::ssize(map));
        std::ofstream(dir / ("mapTable" + std::to_string(39 + i)), std::ios::binary).write("\0\0", 2);
    }
}

class CreateCharacterEndToEnd : public ::testing::Test {
  protected:
    // The destructor body runs before the members are destroyed, so the notice state is reset
    // while the client still exists.
    ~CreateCharacterEndToEnd() override { resetServerNoticeState(); }

    // Ticks and paints (which handles the messages) until done holds; whether it did.
    bool runUntil(const std::function<bool()>& done) {
        // The limit of 2000 rounds turns a condition that never comes true into a failed test
        // instead of a hang. done is called again for the result, so it must be repeatable.
        for (int i = 0; i < 2000 && !done(); ++i) {
            client.host().tick();
            client.host().repaint();
        }
        return done();
    }

    // Logs in; the server's command 2 opens the creation screen.
    bool openCreation() {
        if (!road.logIn()) return false;
        client.send(MessageBuilder(2));
        return runUntil([] {
            // The null check comes first because a null current screen would equal a null
            // instance.
            return CreateCharacterScreen::instance &&
                   MainCanvas::currentScreen == CreateCharacterScreen::instance;
        });
    }

    // Order matters: members are built top down and destroyed bottom up, and road holds on to
    // client, so client must be declared before it.
    dispatchtest::GameDataState state;
    DispatchClient client{480, 320};
    MapRoad road{client};
};

}  // namespace

TEST_F(CreateCharacterEndToEnd, TheServerOpensCreationReceivesTheCharacterAndTheJourneyReportsItsEnd) {
    // The files must be in place before the screen opens, because the map width expected below is
    // read from them.
    writePreviewMaps();
    ASSERT_TRUE(openCreation());
    const int race = CreateCharacterScreen::race;
    EXPECT_EQ(TileMap::width, 10 + race);
    EXPECT_EQ(TileMap::height, 4);
    EXPECT_EQ(TileMap::tileSetId, CreateCharacterScreen::previewBgIds[static_cast<size_t>(race)] + 1);

    CreateCharacterScreen::nameField->setText("Hùng1");
    CreateCharacterScreen::instance->center->perform();
    const auto frame = client.awaitFrame(-28);
    ASSERT_TRUE(frame.has_value());
    // The reads must follow the order of the payload: the byte 2, the name, the race and the part
    // id of the hair style, not its index.
    ByteReader reader(std::vector<int8_t>(frame->payload.begin(), frame->payload.end()));
    EXPECT_EQ(reader.readByte(), 2);
    EXPECT_EQ(reader.readUTF(), "Hùng1");
    EXPECT_EQ(reader.readByte(), race);
    EXPECT_EQ(reader.readByte(), CreateCharacterScreen::hairPartIds[static_cast<size_t>(
                                     race)][static_cast<size_t>(CreateCharacterScreen::hairChoice)]);

    // The journey runs on a clock that moves 25 ms a tick, as the canvas runs.
    FakeClock clock{SysUtil::nowMillis()};
    client.send(MessageBuilder(-105).writeShort(10).writeByte(0));
    ASSERT_TRUE(runUntil([] { return MainCanvas::currentScreen == TravelShipScreen::instance; }));
    int arrivals = 0;
    // 800 ticks of 25 ms make 20 seconds on the fake clock.
    for (int tick = 0; tick < 40 * 20; ++tick) {
        clock.advance(25);
        client.host().tick();
        client.host().repaint();
        // Empties the server's queue after each tick. Other commands may arrive in between, so
        // just those with -105 are counted.
        while (!client.server().staysSilent(0)) {
            const auto sent = client.server().readFrame(100);
            ASSERT_TRUE(sent.has_value());
            arrivals += sent->command == -105 ? 1 : 0;
        }
    }
    EXPECT_GE(TravelShipScreen::instance->shipOffset, 480 / 2 + 30);
    // Ticking goes on for the full 20 seconds, so exactly 1 also shows that the report is not
    // repeated.
    EXPECT_EQ(arrivals, 1);
}

TEST_F(CreateCharacterEndToEnd, BackClosesTheConnectionAfterTheGuestQuestion) {
    ASSERT_TRUE(openCreation());
    const auto screen = CreateCharacterScreen::instance;
    const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    ASSERT_TRUE(login);
    // The question is asked only for a guest login, so the flag is set by hand after the ordinary
    // login.
    login->guestLogin = true;
    screen->perform(CreateCharacterScreen::ACTION_BACK, nullptr);
    ASSERT_TRUE(MainCanvas::currentDialog);
    screen->perform(CreateCharacterScreen::ACTION_CANCEL_BACK, nullptr);
    EXPECT_FALSE(MainCanvas::currentDialog);
    EXPECT_TRUE(GameSession::getInstance().isConnected());
    EXPECT_EQ(MainCanvas::currentScreen, screen);

    // Cancelling left the screen usable, so the same screen can ask again and this time be
    // confirmed.
    screen->perform(CreateCharacterScreen::ACTION_BACK, nullptr);
    screen->perform(CreateCharacterScreen::ACTION_CONFIRM_BACK, nullptr);
    EXPECT_TRUE(client.server().waitForClientClose());
    EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::serverSelectScreen);
}

TEST_F(CreateCharacterEndToEnd, BackWithoutAGuestAccountClosesAtOnce) {
    ASSERT_TRUE(openCreation());
    // guestLogin is not set here, so the command skips the question and closes the connection
    // directly.
    CreateCharacterScreen::instance->perform(CreateCharacterScreen::ACTION_BACK, nullptr);
    EXPECT_FALSE(MainCanvas::currentDialog);
    EXPECT_TRUE(client.server().waitForClientClose());
    EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::serverSelectScreen);
}
