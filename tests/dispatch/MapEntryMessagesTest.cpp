/*
 * Checks how a map is entered and left, and how the decoration templates and pictures it draws
 * with arrive. If no tile file is stored, the dispatcher keeps the map message, asks for the grid
 * and finishes the load once the grid comes. The other tests deliver one kind of message and read
 * the result from the static tables, the picture cache and the record store. The zoom level is
 * static as well, so tests that change it set it back to 1 at their end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Task.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "support/DispatchClient.h"
#include "support/DrawingCanvas.h"
#include "support/MapMessages.h"
#include "world/BackgroundItem.h"
#include "world/TileMap.h"

using namespace testsupport;

namespace {

constexpr int32_t kWidth = 30, kHeight = 20;

// An 8 by 8 picture, copied into signed bytes because that is what the message builder takes.
std::vector<int8_t> greenPng() {
    const auto bytes = pngOf(8, 8, [](int, int) { return 0xFF00FF00u; });
    return {bytes.begin(), bytes.end()};
}

class MapEntryMessagesTest : public ::testing::Test {
  protected:
    // The map load uses the character's task to choose npcs, so there has to be one before a map
    // message is delivered.
    void SetUp() override {
        Char::getOwnCharacter()->task = std::make_shared<Task>(
            20, 0, "task", "detail", std::vector<std::optional<std::string>>(1), std::vector<int16_t>(1, -1), 0,
            std::vector<std::optional<std::string>>(1));
    }
    DispatchClient client;
    CapturingSession sent;
};

}  // namespace

TEST_F(MapEntryMessagesTest, MapIdIsUnsigned) {
    writeTileFile(200, kWidth, kHeight, 10);
    MapHeader h;
    // Read as a signed byte, 200 would become -56, and neither the map id nor the tile file
    // written above would match.
    h.mapId = 200;
    h.mapName = "Far";
    h.zoneId = 3;
    mapMessage(h, MapBody{}).deliver();
    EXPECT_EQ(TileMap::mapId, 200);
    EXPECT_EQ(TileMap::mapName, "Far");
    EXPECT_EQ(TileMap::zoneId, 3);
    EXPECT_EQ(TileMap::width, kWidth);
}

TEST_F(MapEntryMessagesTest, MissingTileFileAsksForTheGridAndTheGridCompletesTheLoad) {
    MapHeader h;
    // No tile file is written for map 9, which makes the client ask for the grid.
    h.mapId = 9;
    MapBody b;
    b.x = 120;
    b.y = 216;
    b.mobs = {MapMob{0, 50, 100, 216}};
    const auto message = mapMessage(h, b).deliver();
    const auto asked = sent.withCommand(-28);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].payload, (std::vector<int8_t>{10, 9}));
    // The very same message object is kept, since the rest of it is read only when the grid is
    // there. Until then no monster exists and the loading flag stays set.
    EXPECT_EQ(MessageDispatcher::getInstance()->pendingMapMessage, message);
    EXPECT_EQ(GameScreen::mobs.size(), 0);
    EXPECT_TRUE(Char::isLoadingMap);

    tileGridMessage(kWidth, kHeight, 10).deliver();
    EXPECT_EQ(MessageDispatcher::getInstance()->pendingMapMessage, nullptr);
    EXPECT_EQ(GameScreen::mobs.size(), 1);
    EXPECT_EQ(Char::getOwnCharacter()->cx, 120);
    EXPECT_FALSE(Char::isLoadingMap);
}

TEST_F(MapEntryMessagesTest, LeavingThenEnteringClearsTargetsAndSnapsTheCamera) {
    writeTileFile(1, 60, 30, 25);
    const auto me = Char::getOwnCharacter();
    me->charFocus = std::make_shared<Char>();
    me->fightPartnerId = 5;
    deliver(-22);
    EXPECT_TRUE(Char::exitRequested);
    EXPECT_TRUE(Char::movementLocked);
    EXPECT_EQ(me->charFocus, nullptr);
    EXPECT_EQ(me->fightPartnerId, -9999);

    for (bool withDarkFlag : {true, false}) {
        // Starting from 0 shows that the camera jumps to its target on each entry. Without this
        // the second round would pass simply because the camera was still there from the first.
        GameScreen::cmx = GameScreen::cmy = 0;
        MapBody b;
        // The tile file is 60 columns of 24 pixels, 1440 wide, so 720 is the middle and the camera
        // target cannot be 0.
        b.x = 720;
        b.y = 600;
        mapMessage(MapHeader{}, b, withDarkFlag).deliver();
        EXPECT_FALSE(Char::exitRequested);
        EXPECT_EQ(me->charFocus, nullptr);
        EXPECT_NE(GameScreen::camTargetX, 0);
        EXPECT_EQ(GameScreen::cmx, GameScreen::camTargetX) << withDarkFlag;
        EXPECT_EQ(GameScreen::cmy, GameScreen::camTargetY) << withDarkFlag;
    }
}

TEST_F(MapEntryMessagesTest, DecorationTemplatesGetTheirPositionAsId) {
    MessageBuilder m(-31);
    m.writeShort(3);
    // The number of byte pairs differs per template, so a wrong count would shift the templates
    // after it. It also sets the picture ids to 41, 40 and 42, in that order.
    for (int pairs : {1, 0, 2}) {
        m.writeShort(40 + pairs).writeByte(2).writeShort(-5).writeShort(7).writeByte(pairs);
        for (int p = 0; p < pairs; ++p) m.writeByte(1).writeByte(2);
    }
    const auto payload = m.payload();
    const auto message = m.deliver();
    EXPECT_EQ(bytesRead(message, payload), static_cast<int32_t>(payload.size()));
    ASSERT_EQ(TileMap::backgroundItemTemplates.size(), 3);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(TileMap::backgroundItemTemplates.at(i)->templateId, i);
    EXPECT_EQ(TileMap::backgroundItemTemplates.at(2)->imageId, 42);
    EXPECT_EQ(TileMap::backgroundItemTemplates.at(0)->dx, -5);

    // A count of 0 empties the table instead of leaving the former templates in place.
    MessageBuilder(-31).writeShort(0).deliver();
    EXPECT_EQ(TileMap::backgroundItemTemplates.size(), 0);
}

TEST_F(MapEntryMessagesTest, DecorationPictureIsCachedAndStoredAboveZoomOne) {
    const auto png = greenPng();
    struct Case {
        int32_t zoom;
        bool stored;
    };
    for (const Case c : {Case{2, true}, Case{1, false}}) {
        DrawContext::zoomLevel = c.zoom;
        // Without this the second case could find the picture of the first.
        BackgroundItem::pictureCache.clear();
        MessageBuilder(-32).writeShort(35).writeInt(static_cast<int32_t>(png.size())).writeBytes(png).deliver();
        const auto picture = BackgroundItem::pictureCache.get("35");
        ASSERT_NE(picture, nullptr);
        // The size is given in unzoomed pixels: 8 / 2 = 4 at zoom 2 and 8 at zoom 1. The record
        // key starts with the zoom level, so the one stored at zoom 2 does not count for zoom 1.
        EXPECT_EQ(picture->getWidth(), 8 / c.zoom);
        EXPECT_EQ(RecordStore::loadBytes(std::to_string(c.zoom) + "bgItem35").has_value(), c.stored);
    }
    DrawContext::zoomLevel = 1;
}

TEST_F(MapEntryMessagesTest, DecorationPictureTintsThePlacedDecorationsOfItsId) {
    const auto png = greenPng();
    const auto place = [](int16_t imageId, int8_t layer) {
        auto item = std::make_shared<BackgroundItem>();
        item->imageId = imageId;
        item->layer = layer;
        TileMap::backgroundItems.add(item);
    };
    // Three decorations share picture 35 on different layers and one uses 36. Only 35 is
    // delivered, so 36 must get no tinted picture.
    place(35, 1), place(35, 2), place(35, 3), place(36, 1);
    // Layers 2 and 4 are never tinted; zoom level 1 keeps the packaged pictures as they are.
    struct Case {
        int32_t zoom;
        bool tinted;
    };
    for (const Case c : {Case{2, true}, Case{1, false}}) {
        DrawContext::zoomLevel = c.zoom;
        BackgroundItem::pictureCache.clear();
        MessageBuilder(-32).writeShort(35).writeInt(static_cast<int32_t>(png.size())).writeBytes(png).deliver();
        // A tinted picture is cached under the picture id, "blend" and the layer, so there is one
        // per layer.
        EXPECT_EQ(BackgroundItem::pictureCache.get("35blend1") != nullptr, c.tinted) << c.zoom;
        EXPECT_EQ(BackgroundItem::pictureCache.get("35blend3") != nullptr, c.tinted) << c.zoom;
        EXPECT_EQ(BackgroundItem::pictureCache.get("35blend2"), nullptr) << c.zoom;
        EXPECT_EQ(BackgroundItem::pictureCache.get("36blend1"), nullptr) << c.zoom;
    }
    DrawContext::zoomLevel = 1;
    TileMap::backgroundItems.clear();
    BackgroundItem::pictureCache.clear();
}

TEST_F(MapEntryMessagesTest, DecorationPictureLongerThanTheMessageIsBlank) {
    DrawContext::zoomLevel = 2;
    // The message claims 1 << 30 bytes, about a billion, but holds three. The result is a blank
    // picture at most one pixel wide, and it is not stored, so it cannot come back from the record
    // store later.
    MessageBuilder(-32).writeShort(36).writeInt(1 << 30).writeBytes({1, 2, 3}).deliver();
    const auto picture = BackgroundItem::pictureCache.get("36");
    ASSERT_NE(picture, nullptr);
    EXPECT_LE(picture->getWidth(), 1);
    EXPECT_FALSE(RecordStore::loadBytes("2bgItem36").has_value());

    // A negative length is treated differently: the cache gets no entry at all, not even a blank
    // one.
    MessageBuilder(-32).writeShort(37).writeInt(-4).deliver();
    EXPECT_EQ(BackgroundItem::pictureCache.get("37"), nullptr);
    DrawContext::zoomLevel = 1;
}
