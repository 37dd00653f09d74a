/*
 * Runs chat control of the character over a loopback connection, with the real client host ticking
 * on a fake clock. Clan lines are sent in from the server side, and what the client sends back is
 * read as raw frames by drain(). Lines typed by the player enter either at GameScreen::onChatText
 * or, in the last test, as key presses that go through the chat box. The tests start with
 * road.run(), and the first two then call drain({}) so that frames from entering the map are not
 * counted as answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/PanelMessage.h"
#include "app/ChatInput.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "assistant/ChatRemoteControl.h"
#include "assistant/TravelRunner.h"
#include "dispatch/GameDataState.h"
#include "foundation/SysUtil.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "platform/Key.h"
#include "play/GameScreen.h"
#include "support/FakeClock.h"
#include "support/MapRoad.h"
#include "support/Waiting.h"

using namespace testsupport;

namespace {

constexpr int32_t kMember = 9;

class ChatLoopbackTest : public ::testing::Test {
  protected:
    // The journey, the tasks and the event handler are static state that outlives the fixture. The
    // handler one test installs refers to a vector local to that test, so it must not stay set.
    void TearDown() override {
        TravelRunner::stop();
        AssistantTasks::dropAll();
        MainCanvas::onConnectionEvent = nullptr;
    }
    // A clan chat line of a member, filed at the top of the message list.
    void clanLine(int32_t messageId, int32_t sender, const std::string& text) {
        client.send(MessageBuilder(-51).writeByte(0).writeInt(messageId).writeInt(sender).writeUTF("Ilsa")
                        .writeByte(0).writeInt(0).writeUTF(text).writeByte(0));
        // The fake clock stands still until the line is filed, so no run reads an older one.
        EXPECT_TRUE(waitUntil(
            [messageId] {
                const auto newest = PanelMessage::messages.at(0);
                return newest && newest->id == messageId;
            },
            [this] { client.host().repaint(); }));
    }
    // Reads until readFrame(300) comes back empty. Frames with other commands are discarded too,
    // so drain({}) just empties the stream, and a frame dropped here cannot be asked for later.
    std::vector<LoopbackServer::Frame> drain(std::vector<int8_t> commands) {
        std::vector<LoopbackServer::Frame> kept;
        while (auto frame = client.server().readFrame(300))
            for (const int8_t c : commands)
                if (frame->command == c) kept.push_back(*frame);
        return kept;
    }
    // The text starts with a two-byte length, high byte first: bytes 0, 4 mean that four bytes of
    // text follow. The length counts bytes, not characters, which matters for the Vietnamese
    // answers.
    static std::string utfAt(const std::vector<uint8_t>& payload, size_t offset) {
        const size_t length = (static_cast<size_t>(payload.at(offset)) << 8) | payload.at(offset + 1);
        return std::string(payload.begin() + static_cast<long>(offset + 2),
                           payload.begin() + static_cast<long>(offset + 2 + length));
    }
    // Enters where a finished line arrives, past the keys and the text field. The caption tells
    // private chat from public chat.
    static void type(const std::string& line, const std::string& caption = "") {
        GameScreen::getInstance()->onChatText(line, caption);
    }

    dispatchtest::GameDataState state;
    DispatchClient client;
    // Built on client, so it must stay declared after it.
    MapRoad road{client};
    FakeClock clock{SysUtil::nowMillis() + 100000};
};

TEST_F(ChatLoopbackTest, ClanMembersSteerALinkedCharacter) {
    ASSERT_TRUE(road.run());
    drain({});
    ASSERT_TRUE(AutoAssistant::isEnabled);
    const auto me = Char::getOwnCharacter();
    clanLine(1, kMember, me->name + " sm");
    client.host().runFor(clock, 3000);
    EXPECT_TRUE(drain({-51}).empty()) << "nothing while unlinked";

    ChatRemoteControl::isLinked = true;
    client.host().runFor(clock, 5000);
    // The 5000 on the clock leaves room for several runs, yet the same entry must not be answered
    // twice.
    auto answers = drain({-51});
    ASSERT_EQ(answers.size(), 1u) << "one answer however long it waits";
    EXPECT_EQ(answers[0].payload.at(0), 0);
    EXPECT_EQ(utfAt(answers[0].payload, 1), "Sức mạnh : " + TextFormat::formatNumber(me->power));
    // The text is the same as in the obeyed line; just the sender differs, so this isolates the
    // sender check.
    clanLine(2, me->id, me->name + " sm");
    client.host().runFor(clock, 2000);
    EXPECT_TRUE(drain({-51}).empty()) << "my own line is never obeyed";
    clanLine(3, kMember, me->name + " sm");
    client.host().runFor(clock, 2000);
    EXPECT_EQ(drain({-51}).size(), 1u) << "a newer line is answered once more";

    // The runner may end the journey soon on this small map table: watch for its start.
    clanLine(4, kMember, "go 24");
    bool started = false;
    // Polls in small slices, at most 50 times 25 or 1250 on the fake clock, because one long run
    // could pass over both the start and the end of the journey.
    for (int i = 0; i < 50 && !started; ++i) {
        client.host().runFor(clock, 25);
        started = TravelRunner::targetMapId == 24;
    }
    EXPECT_TRUE(started);
}

TEST_F(ChatLoopbackTest, TheChatBoxActsOnCommandsAndSendsTheRest) {
    ASSERT_TRUE(road.run());
    drain({});
    std::vector<std::string> events;
    MainCanvas::onConnectionEvent = [&events](const std::string& event, bool) { events.push_back(event); };
    // Blanks and case are ignored when a command is matched. The count of two chats below also
    // proves that this line was not sent.
    type("  AK ");
    EXPECT_TRUE(AutoAssistant::isAutoAttack);
    // An extra word makes this no command, so it goes out as ordinary chat. Ordinary chat is sent
    // in lower case, as the second line shows.
    type("ak x");
    type("Hello World");
    auto chats = drain({44});
    ASSERT_EQ(chats.size(), 2u);
    EXPECT_EQ(utfAt(chats[0].payload, 0), "ak x");
    EXPECT_EQ(utfAt(chats[1].payload, 0), "hello world");

    // The private frame takes its receiver from speakerId, written as four bytes with the high
    // byte first: 77 becomes 0, 0, 0, 77. The text follows at offset 4.
    GameScreen::chatBar->speakerId = 77;
    type("Xin Chao", TextTable::chatPlayerCaption);
    // A command works under the private caption as well, and a second frame still goes out.
    type("anquai", TextTable::chatPlayerCaption);
    EXPECT_TRUE(AutoAssistant::isHideMobs);
    const auto privates = drain({-72, 44});
    ASSERT_EQ(privates.size(), 2u);
    EXPECT_EQ(privates[0].command, -72);
    EXPECT_EQ(std::vector<uint8_t>(privates[0].payload.begin(), privates[0].payload.begin() + 4),
              (std::vector<uint8_t>{0, 0, 0, 77}));
    EXPECT_EQ(utfAt(privates[0].payload, 4), "xin chao");
    EXPECT_EQ(utfAt(privates[1].payload, 4), "");

    // The two numbers differ in width on the wire: the 3 is a single byte, the 5 takes two bytes.
    type("k 3");
    type("npc 5");
    const auto asks = drain({21, 33});
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(asks[0].payload, (std::vector<uint8_t>{3}));
    EXPECT_EQ(asks[1].payload, (std::vector<uint8_t>{0, 5}));
    type("xmp 24");
    EXPECT_TRUE(AutoTravel::isTravelling);
    EXPECT_TRUE(drain({44}).empty());

    type("matketnoi");
    // The close is awaited before the events are compared, and the exact vector also rules out a
    // second event.
    EXPECT_TRUE(client.server().waitForClientClose());
    EXPECT_EQ(events, std::vector<std::string>{"disconnected"});
}

TEST_F(ChatLoopbackTest, ATypedCommandWithSignsReachesTheAssistantThroughTheKeys) {
    ASSERT_TRUE(road.run());
    ASSERT_EQ(MainCanvas::currentScreen, GameScreen::getInstance());
    const float scale = Main::timeScale;
    // Press and release get a tick of their own, so the host handles one change at a time.
    const auto press = [this](platform::Key key) {
        client.host().keyDown(key);
        client.host().tick();
        client.host().keyUp(key);
        client.host().tick();
    };
    press(platform::Key::R);
    ASSERT_TRUE(ChatInput::instance && ChatInput::instance->isShown) << "r opens the chat box";
    // The cast relies on these keys having the code of their character, the space and the dot
    // included.
    for (const char c : std::string("speed 0.5")) press(static_cast<platform::Key>(c));
    EXPECT_EQ(ChatInput::instance->textField->text, "speed 0.5");
    press(platform::Key::F1);
    EXPECT_FLOAT_EQ(Main::timeScale, 0.5f);
    // The time scale is static, so the value saved at the start is put back for later tests.
    Main::setTimeScale(scale);
}

}  // namespace
