#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "actors/Char.h"
#include "actors/PartTemplate.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "dispatch/GameDataState.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "platform/Key.h"
#include "platform/Paths.h"
#include "play/GameScreen.h"
#include "support/DrawingCanvas.h"
#include "support/MapRoad.h"
#include "world/TileMap.h"

using namespace testsupport;

namespace {

constexpr int32_t kWidth = 40, kHeight = 20, kGroundRow = 8, kGroundY = kGroundRow * 24;
// Every picture the frame reads has a colour of its own.
constexpr uint32_t kGroundRgb = 0xC00000, kAirRgb = 0x202080, kMeRgb = 0xFFFF00, kMobRgb = 0xFF00FF,
                   kPanelRgb = 0x00FFFF;

template <uint32_t Rgb>
uint32_t solid(int, int) {
    return 0xFF000000u | Rgb;
}

void writeResource(const std::filesystem::path& name, const std::vector<uint8_t>& bytes) {
    const auto file = platform::Paths::resourceDir() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The packaged map 21 (ground from row 8 down, air above) with its tiles, the monster sheet of template 0
// and the status panel, all at zoom level 2.
void writeFixture() {
    std::vector<uint8_t> map{kWidth, kHeight};
    for (int32_t row = 0; row < kHeight; ++row)
        for (int32_t column = 0; column < kWidth; ++column) map.push_back(row >= kGroundRow ? 1 : 2);
    writeResource("mymap/21", map);
    writeResource("x2/t/1$1", pngOf(48, 48, solid<kGroundRgb>));
    writeResource("x2/t/1$2", pngOf(48, 48, solid<kAirRgb>));
    // One 10 x 12 piece that every frame of the monster's animations draws at (-5, -12) from the foot point.
    std::vector<uint8_t> sheet{0x01, 0x00, 0x00, 0x00, 0x0A, 0x0C, 0x00, 32};
    for (int32_t frame = 0; frame < 32; ++frame)
        sheet.insert(sheet.end(), {0x01, 0xFF, 0xFB, 0xFF, 0xF4, 0x00});
    sheet.insert(sheet.end(), {0x00, 0x00});
    writeResource("Mob/0/data", sheet);
    writeResource("x2/Mob/0/img.png", pngOf(20, 24, solid<kMobRgb>));
    writeResource("x2/mainImage/myTexture2dpanel.png", pngOf(160, 80, solid<kPanelRgb>));
}

// My character's head, body and leg parts, every frame a block of its colour.
void giveMeColouredParts(const Char& me) {
    SmallImageStore::images.assign(4000, nullptr);
    GameScreen::partTemplates.assign(static_cast<size_t>(std::max({me.head, me.body, me.leg})) + 1, nullptr);
    const int32_t ids[] = {me.head, me.body, me.leg};
    for (int32_t type = 0; type < 3; ++type) {
        auto part = std::make_shared<PartTemplate>(type);
        for (size_t k = 0; k < part->images->size(); ++k) {
            const int32_t image = 1000 + type * 100 + static_cast<int32_t>(k);
            (*part->images)[k].imageId = static_cast<int16_t>(image);
            SmallImageStore::setImage(
                image, Picture::createRGBImage(std::vector<int32_t>(14 * 14, int32_t(0xFF000000u | kMeRgb)),
                                               14, 14, true));
        }
        GameScreen::partTemplates[static_cast<size_t>(ids[type])] = part;
    }
}

int16_t shortAt(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<int16_t>((bytes.at(at) << 8) | bytes.at(at + 1));
}

// Frame pixels of the colour inside a box of game pixels.
int32_t countColour(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t rgb) {
    const int32_t zoom = DrawContext::zoomLevel;
    int32_t found = 0;
    for (int32_t y = std::max(0, y0 * zoom); y < std::min(MainCanvas::h, y1) * zoom; ++y)
        for (int32_t x = std::max(0, x0 * zoom); x < std::min(MainCanvas::w, x1) * zoom; ++x)
            found += (DrawingCanvas::pixel(x, y) & 0xFFFFFF) == rgb ? 1 : 0;
    return found;
}

class PlayInputLoopbackTest : public ::testing::Test {
  protected:
    void TearDown() override {
        SmallImageStore::images.clear();
        GameScreen::partTemplates.clear();
    }
    // On the fixture map with me at x 200 and two monsters on screen to the right.
    bool enter() {
        writeFixture();
        if (!road.logIn() || !road.loadGameData()) return false;
        road.sendTileTypesAndTask();
        road.sendMyCharacter(MapRoad::defaultCharacter());
        // My base stats: maximum and current hit points and mana of 500, speed 4.
        MessageBuilder stats(-42);
        stats.writeInt(100).writeInt(100).writeInt(10).writeInt(500).writeInt(500).writeInt(500).writeInt(
            500);
        stats.writeByte(4).writeByte(1).writeByte(1).writeByte(1).writeInt(10).writeInt(5).writeByte(1);
        stats.writeLong(0).writeShort(1).writeShort(1).writeByte(1);
        client.send(stats);
        MapBody body;
        body.x = 200;
        body.y = kGroundY;
        body.mobs = {MapMob{0, 100, 300, kGroundY}, MapMob{0, 100, 380, kGroundY}};
        if (!road.enterMap(MapRoad::defaultHeader(), body, kWidth, kHeight, kGroundRow, true)) return false;
        road.tick(5);
        // The client loaded its HUD pictures at its start, before the fixture was in its resource folder.
        GameScreen::statusPanelPicture = MainCanvas::loadImage("/mainImage/myTexture2dpanel.png");
        return true;
    }
    // The x of every position request that reaches the server until it has been quiet for a while.
    std::vector<int16_t> sentMoves() {
        std::vector<int16_t> xs;
        while (const auto move = client.awaitFrame(-7, 800)) xs.push_back(shortAt(move->payload, 1));
        return xs;
    }

    dispatchtest::GameDataState state;
    DispatchClient client;
    MapRoad road{client};
};

}  // namespace

TEST_F(PlayInputLoopbackTest, HeldRightRunsATapWalksBackAndTheFrameShowsMapMeMonstersAndHud) {
    ASSERT_TRUE(enter());
    const auto me = Char::getOwnCharacter();
    ASSERT_EQ(me->state, 1);
    ASSERT_EQ(me->cx, 200);
    giveMeColouredParts(*me);
    auto& host = client.host();

    // Holding the right key: the first tick turns or runs, the held key keeps my character running.
    me->dir = 1;
    host.keyDown(platform::Key::Right);
    road.tick(20);
    host.keyUp(platform::Key::Right);
    road.tick(10);
    const auto right = sentMoves();
    ASSERT_FALSE(right.empty());
    EXPECT_GT(me->cx, 240) << "ran right";
    EXPECT_EQ(right.back(), me->cx) << "the server heard the new x";

    // A tap on the ground to the left: after the double-tap wait my character walks there.
    const int32_t startX = me->cx, targetX = 100;
    const int32_t zoom = DrawContext::zoomLevel;
    const auto screenX = static_cast<float>((targetX - GameScreen::cmx) * zoom);
    const auto screenY = static_cast<float>((kGroundY - 10 - GameScreen::cmy) * zoom);
    host.pointerDown(screenX, screenY);
    road.tick(1);
    host.pointerUp(screenX, screenY);
    road.tick(1);
    host.endFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    road.tick(1);
    ASSERT_TRUE(me->moveStep) << "the tap became a walk";
    EXPECT_EQ(me->moveStep->xEnd, targetX);
    ASSERT_TRUE(host.tickUntil([&] { return !me->moveStep && me->state == 1; }, 300));
    road.tick(5);
    const auto walk = sentMoves();
    EXPECT_FALSE(me->moveStep);
    EXPECT_EQ(me->state, 1);
    // The walk ends within 16 px of its point, halfway there.
    EXPECT_LE(std::abs(me->cx - targetX), 8) << "standing at the tapped x";
    ASSERT_FALSE(walk.empty());
    for (size_t i = 0; i < walk.size(); ++i) {
        EXPECT_LT(walk[i], startX) << i;
        if (i > 0) {
            EXPECT_LE(walk[i], walk[i - 1]) << "toward the tapped point, " << i;
        }
    }
    EXPECT_NEAR(walk.back(), targetX, 24);

    host.repaint();
    DrawingCanvas::save("play_input_loopback.png");
    const int32_t meX = me->cx - GameScreen::cmx, meY = me->cy - GameScreen::cmy;
    EXPECT_GT(countColour(meX - 20, meY - 50, meX + 20, meY, kMeRgb), 20) << "my character above its feet";
    int32_t mobsSeen = 0;
    for (const auto& mob : GameScreen::mobs) {
        if (!mob) continue;
        const int32_t x = mob->x - GameScreen::cmx, y = mob->y - GameScreen::cmy;
        if (x < 0 || x >= MainCanvas::w) continue;
        EXPECT_GT(countColour(x - 12, y - 24, x + 12, y + 14, kMobRgb), 20) << "monster at " << mob->x;
        ++mobsSeen;
    }
    EXPECT_EQ(mobsSeen, 2);
    EXPECT_GT(countColour(0, kGroundY - GameScreen::cmy + 4, MainCanvas::w, kGroundY - GameScreen::cmy + 20,
                          kGroundRgb),
              MainCanvas::w * zoom)
        << "the ground row";
    EXPECT_GT(countColour(0, 60, MainCanvas::w, kGroundY - GameScreen::cmy - 60, kAirRgb), MainCanvas::w)
        << "air";
    EXPECT_GT(countColour(0, 0, 40, 20, kPanelRgb), 100) << "the HUD's status panel in the top-left corner";
}
