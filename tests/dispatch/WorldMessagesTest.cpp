/*
 * Delivers single messages about the game world and checks their effect on the screens, monster
 * templates, map items and timers kept in static state. Several tests also compare the number of
 * bytes read with the payload, because some fields are present or used only for certain values and
 * a handler must stop at the right place. Payloads are written field by field in the order the
 * handler reads them.
 */
#include <gtest/gtest.h>

#include "actors/ItemTime.h"
#include "actors/MapItem.h"
#include "dispatch/GameDataState.h"
#include "platform/Texture.h"
#include "support/DispatchClient.h"
#include "support/MessageBuilder.h"

using namespace dispatchtest;
using testsupport::MessageBuilder;

namespace {
// One 10 x 12 piece in one frame, in the signed layout.
const std::vector<int8_t> kFrames{1, 0, 0, 0, 10, 12, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0};

// Writes the frame data and a 2 x 2 PNG made in memory, each after its length as an int. The
// picture kind comes last, so a test can append what follows for that kind.
MessageBuilder mobPicture(int8_t pictureKind) {
    platform::Texture t(2, 2);
    const auto encoded = t.encodePng();
    const std::vector<int8_t> picture(encoded->begin(), encoded->end());
    MessageBuilder m(11);
    m.writeByte(0).writeByte(0).writeInt(static_cast<int32_t>(kFrames.size())).writeBytes(kFrames);
    m.writeInt(static_cast<int32_t>(picture.size())).writeBytes(picture).writeByte(pictureKind);
    return m;
}

class WorldMessagesTest : public ::testing::Test {
  protected:
    GameDataState state;
    testsupport::DispatchClient client;
};
}  // namespace

TEST_F(WorldMessagesTest, TheServerOpensCharacterCreation) {
    // Set beforehand, so that the check at the end shows the message clearing it.
    LoginScreen::isRelogin = true;
    testsupport::deliver(2);
    EXPECT_EQ(MainCanvas::currentScreen, CreateCharacterScreen::instance);
    EXPECT_TRUE(CreateCharacterScreen::justOpenedByServer);
    EXPECT_FALSE(Char::isLoadingMap);  // set for the load, cleared once the creation screen shows
    EXPECT_FALSE(LoginScreen::isRelogin);
}

TEST_F(WorldMessagesTest, MonsterPictureTakesItsFramesAndSizesTheMonsters) {
    Mob::templates.push_back(std::make_shared<MobTemplate>());
    auto mine = std::make_shared<Mob>();
    auto other = std::make_shared<Mob>();
    // The other monster belongs to template 1, so the picture for template 0 must leave its size
    // alone.
    other->templateId = 1;
    GameScreen::mobs.add(mine);
    GameScreen::mobs.add(other);

    auto plain = mobPicture(0);
    // Three bytes too many: picture kind 0 has no frame lists after it, so they must stay unread,
    // hence the size less 3 below.
    const auto trailing = plain.writeByte(1).writeByte(1).writeByte(5).payload();
    const auto message = testsupport::deliver(11, trailing);
    EXPECT_EQ(testsupport::bytesRead(message, trailing), static_cast<int32_t>(trailing.size()) - 3);
    const auto sheet = Mob::templates[0]->spriteSheet;
    ASSERT_TRUE(sheet && sheet->image);
    EXPECT_EQ(sheet->image->width, 2);
    EXPECT_EQ(sheet->frameKind, 0);
    // The size comes from the one 10 x 12 piece in kFrames, not from the 2 x 2 image.
    EXPECT_EQ(std::make_pair(mine->w, mine->h), std::make_pair(10, 12));
    EXPECT_EQ(other->w, 0);

    // Kind 2 is followed by frame lists: one list of two entries, 4 and 5.
    mobPicture(2).writeByte(1).writeByte(2).writeByte(4).writeByte(5).deliver();
    // Read through the pointer taken before this delivery, so the second picture must update the
    // existing sheet and not put a new one in its place.
    EXPECT_EQ(sheet->frameKind, 2);
    // The lists are filed under the template's id written as text.
    const auto lists = MessageDispatcher::mobTemplateImages.get("0");
    ASSERT_TRUE(lists);
    EXPECT_EQ(*lists, (MessageDispatcher::FrameLists{{4, 5}}));
}

TEST_F(WorldMessagesTest, AnItemPutOnTheMapForAPlayer) {
    struct Case {
        int32_t playerId;
        int32_t bytesRead;
    };
    // Four shorts and an int make 12 bytes. Only player id -2 has the last short read as well,
    // which makes 14; for 7 it stays unread.
    for (const Case& c : {Case{-2, 14}, Case{7, 12}}) {
        GameScreen::items.clear();
        MessageBuilder m(68);
        m.writeShort(3).writeShort(4).writeShort(50).writeShort(60).writeInt(c.playerId).writeShort(9);
        const auto message = m.deliver();
        EXPECT_EQ(testsupport::bytesRead(message, m.payload()), c.bytesRead);
        ASSERT_EQ(GameScreen::items.size(), 1);
        EXPECT_EQ(GameScreen::items.at(0)->itemMapID, 3);
        EXPECT_EQ(GameScreen::items.at(0)->playerId, c.playerId);
    }
}

TEST_F(WorldMessagesTest, GlobalTimersStartRestartAndStop) {
    auto timer = [](int8_t id, const std::string& text, int16_t seconds) {
        MessageBuilder(65).writeByte(id).writeUTF(text).writeShort(seconds).deliver();
    };
    // For an id not yet running, 0 seconds still adds a timer, standing at 0:00.
    timer(1, "Boss", 0);
    ASSERT_EQ(GameScreen::smallTimers.size(), 1);
    EXPECT_EQ(GameScreen::smallTimers.at(0)->minutes, 0);
    EXPECT_EQ(GameScreen::smallTimers.at(0)->seconds, 0);
    // The same id restarts the running timer and adds no second one: 125 seconds are 2 minutes and
    // 5 seconds.
    timer(1, "Boss", 125);
    ASSERT_EQ(GameScreen::smallTimers.size(), 1);
    EXPECT_EQ(GameScreen::smallTimers.at(0)->minutes, 2);
    EXPECT_EQ(GameScreen::smallTimers.at(0)->text, "Boss");
    timer(2, "Event", 30);
    // For a timer that has been restarted with time on it, 0 seconds now means stop, so only
    // "Event" is left.
    timer(1, "Boss", 0);
    ASSERT_EQ(GameScreen::smallTimers.size(), 1);
    EXPECT_EQ(GameScreen::smallTimers.at(0)->text, "Event");
}

TEST_F(WorldMessagesTest, CommandsWithoutEffectReadNothing) {
    // Both commands come with a payload, so a count of 0 shows that they leave it untouched.
    for (int8_t command : {39, 9}) {
        const std::vector<int8_t> payload{1, 2, 3};
        const auto screen = MainCanvas::currentScreen;
        const auto message = testsupport::deliver(command, payload);
        EXPECT_EQ(testsupport::bytesRead(message, payload), 0) << int(command);
        EXPECT_EQ(MainCanvas::currentScreen, screen);
    }
}
