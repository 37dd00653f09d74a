/*
 * Tests the remote control without a connection: say() puts clan entries straight into
 * PanelMessage::messages, runSeconds() moves the clock and calls update(), and the recorded
 * requests show the reaction. Questions are answered once per entry, while movement orders are
 * repeated until they are fulfilled. The newest usable entry stays in force until a newer one
 * replaces it, so the order of the say() calls matters. The request counts add up over a whole
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/PanelMessage.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "assistant/ChatRemoteControl.h"
#include "assistant/TravelRunner.h"
#include "play/FocusFixture.h"
#include "world/TileMap.h"

namespace {

using RC = ChatRemoteControl;
// The two ids must differ, because lines whose sender is my own id are passed over.
constexpr int32_t kMyId = 500, kMember = 31;

class ChatRemoteControlTest : public playtest::FocusFixture {
  protected:
    void SetUp() override {
        FocusFixture::SetUp();
        me->id = kMyId;
        me->name = "Koral";
        me->power = 1234567;
        me->potential = 8800;
        // The control ignores every line while this is false, so the fixture switches it on before
        // the test body.
        RC::isLinked = true;
    }
    void TearDown() override {
        TravelRunner::stop();
        FocusFixture::TearDown();
    }
    // A newer clan line, at the front as the server files chat lines.
    static void say(int32_t sender, const std::string& text, int32_t type = 0) {
        auto entry = std::make_shared<PanelMessage>();
        entry->senderId = sender;
        entry->type = type;
        entry->lines = {text};
        PanelMessage::messages.insertAt(entry, 0);
    }
    // Runs the control once a second, n times.
    void runSeconds(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so that a full second has passed at each update.
            clock.advance(1000);
            RC::update();
        }
    }
    // Decodes all requests recorded so far, so the result grows during a test and back() is the
    // latest answer. Byte 0 is 0, bytes 1 and 2 hold the length with the high byte first, and the
    // text starts at byte 3. The casts keep a length byte of 128 or more from counting as
    // negative.
    std::vector<std::string> clanAnswers() {
        std::vector<std::string> texts;
        for (const auto& s : requests.withCommand(-51)) {
            const auto length = static_cast<size_t>((static_cast<uint8_t>(s.payload.at(1)) << 8) |
                                                    static_cast<uint8_t>(s.payload.at(2)));
            EXPECT_EQ(s.payload.at(0), 0);
            texts.emplace_back(s.payload.begin() + 3, s.payload.begin() + 3 + static_cast<long>(length));
        }
        return texts;
    }
};

TEST_F(ChatRemoteControlTest, AnswersEachQuestionOncePerEntry) {
    say(kMember, "Koral sm");
    runSeconds(5);
    EXPECT_EQ(clanAnswers(), std::vector<std::string>{"Sức mạnh : 1.234.567"});
    // The wording is the same as before, so what counts as answered is the entry and not its text.
    say(kMember, "Koral sm");
    runSeconds(3);
    EXPECT_EQ(clanAnswers().size(), 2u) << "a newer entry is answered again";
    say(kMember, "Koral tn");
    runSeconds(1);
    EXPECT_EQ(clanAnswers().back(), "Tiềm năng : 8.800");
    // Both characters have typePk 5, yet the answer names Morvath alone. The separator follows a
    // name even when it is the last one.
    auto boss = std::make_shared<Char>();
    boss->typePk = 5, boss->name = "Morvath";
    auto marked = std::make_shared<Char>();
    marked->typePk = 5, marked->name = "Đuron";
    GameScreen::chars.add(boss);
    GameScreen::chars.add(marked);
    say(kMember, "Koral cb");
    runSeconds(1);
    EXPECT_EQ(clanAnswers().back(), "Boss : Morvath - ");
}

TEST_F(ChatRemoteControlTest, ReadsOnlyPlainLinesOfOthersWhileLinked) {
    // From the front the list now holds my own line, a line of type 1 and the plain line of the
    // member. The first two are passed over, so the oldest entry gives the command.
    say(kMember, "Koral tn");
    say(kMember, "Koral sm", 1);
    say(kMyId, "Koral sm");
    EXPECT_EQ(RC::getCommandText(), "Koral tn");
    EXPECT_EQ(RC::getCommandSender(), kMember);
    RC::isLinked = false;
    runSeconds(2);
    EXPECT_TRUE(requests.all().empty());
    RC::isLinked = true;
    clock.advance(1000);
    RC::update();
    // Two updates 999 ms apart leave a single answer to this entry.
    clock.advance(999);
    RC::update();
    EXPECT_EQ(clanAnswers(), std::vector<std::string>{"Tiềm năng : 8.800"});
    PanelMessage::messages.clear();
    EXPECT_EQ(RC::getCommandText(), "");
    EXPECT_EQ(RC::getCommandSender(), -1);
}

TEST_F(ChatRemoteControlTest, MovesToAMapAZoneOrTheWriter) {
    TileMap::zoneId = 1;
    // An order without a number sends nothing. The total of two requests below therefore comes
    // from the two runs of "k 3" alone.
    say(kMember, "k x");
    runSeconds(2);
    say(kMember, "k 3");
    runSeconds(2);
    EXPECT_EQ(requests.withCommand(21).size(), 2u) << "until I am in zone 3";
    // Stands in for the server moving me. The order is still the newest line, but it is now
    // fulfilled and stops sending.
    TileMap::zoneId = 3;
    runSeconds(2);
    EXPECT_EQ(requests.withCommand(21).size(), 2u);

    say(kMember, "go " + std::to_string(TileMap::mapId));
    runSeconds(1);
    EXPECT_FALSE(AutoTravel::isTravelling) << "already there";
    say(kMember, "go 24");
    runSeconds(1);
    EXPECT_TRUE(AutoTravel::isTravelling);
    EXPECT_EQ(TravelRunner::targetMapId, 24);
    // The newest line still says 24, so a control that started journeys again would overwrite this
    // 30.
    TravelRunner::targetMapId = 30;
    runSeconds(2);
    EXPECT_EQ(TravelRunner::targetMapId, 30) << "no other journey while one runs";
    // Ends the journey before the order to come to the writer is tried.
    TravelRunner::stop();

    AutoAssistant::specialOutfitWord = "Thornveil";
    // Six entries make index 5 valid. The item placed there has a name that contains the special
    // outfit word set above.
    me->bodyItems.resize(6);
    me->bodyItems[5] = std::make_shared<Item>();
    me->bodyItems[5]->template_ = std::make_shared<ItemTemplate>(100, 5, 0, "Áo Thornveil", "", 0, 0, 0, -1, false);
    say(kMember, "tele");
    runSeconds(1);
    EXPECT_EQ(requests.withCommand(18).size(), 1u);
    // Has the id of the newest line's sender. Once this character is among those on the map, two
    // further runs add no request.
    auto member = std::make_shared<Char>();
    member->id = kMember;
    GameScreen::chars.add(member);
    runSeconds(2);
    EXPECT_EQ(requests.withCommand(18).size(), 1u) << "the writer is in my map";
}

}  // namespace
