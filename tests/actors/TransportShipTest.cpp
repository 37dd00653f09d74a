/*
 * Sends transport ships over a small map and checks what they do to the characters they carry and
 * to the shared ship list. A ship finds the ground below its start when it is made, and once added
 * it is stepped by the screen's tick until it removes itself. Type 1 brings a character in and
 * type 0 takes one away. My own ship also releases held messages and reports my position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/TransportShip.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/SoundEffects.h"
#include "play/PlayScreenFixture.h"
#include "support/CapturingSession.h"
#include "support/DrawingCanvas.h"

namespace {

// A 20 x 20 map whose row 10 (y 240 to 263) is ground.
class TransportShipTest : public playtest::PlayScreenFixture {
  protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        loadMap(20, 20, 400, 300);
        // Row 10 of a map 20 wide takes the indices 200 to 219.
        for (int32_t col = 0; col < 20; ++col) TileMap::typeFlags[static_cast<size_t>(10 * 20 + col)] = 2;
        // The count is static and every on-screen ship raises it, so it is put back in TearDown
        // for later tests.
        savedShipCount = SoundEffects::shipCount;
    }
    void TearDown() override {
        SoundEffects::shipCount = savedShipCount;
        PlayScreenFixture::TearDown();
    }
    // Adds a character with the given id in the air above the ground row; ships find it through
    // that id.
    static CharPtr otherChar(int32_t id) {
        auto c = std::make_shared<Char>();
        c->id = id;
        c->cx = 120;
        c->cy = 5;
        GameScreen::chars.add(c);
        return c;
    }
    int32_t savedShipCount = 0;
};

}  // namespace

TEST_F(TransportShipTest, MyShipStandsMeOnTheGroundAndSendsMyPositionOnce) {
    // As the server's messages leave me: hidden on arrival (type 1), messages held on departure (type 0).
    struct Case {
        int32_t type;
        bool hidden, held;
    };
    for (const Case c : {Case{1, true, false}, Case{0, false, true}}) {
        SCOPED_TRACE(c.type);
        testsupport::CapturingSession session;
        const auto me = Char::getOwnCharacter();
        me->cx = 100;
        me->cy = 5;
        // Zeroed for each case, so that my position on the ground differs from the last one sent
        // and has to be reported.
        me->lastSentX = me->lastSentY = 0;
        me->isTeleportHidden = c.hidden;
        MessageDispatcher::isQueueOnHold = c.held;
        const auto ship = std::make_shared<TransportShip>(me->cx, me->cy, me->head, me->dir, c.type, true, 0);
        // The tiles are 24 px high, so the top of row 10 is at 240.
        EXPECT_EQ(ship->groundY, 240);
        EXPECT_EQ(ship->y, 5);
        TransportShip::add(ship);
        tick();
        EXPECT_EQ(me->cy, 240) << "two pixels above the tested point";
        EXPECT_EQ(me->cx, 100);
        EXPECT_FALSE(me->isTeleportHidden);
        EXPECT_FALSE(MessageDispatcher::isQueueOnHold);
        EXPECT_EQ(session.withCommand(-7).size(), 1u);
        EXPECT_EQ(TransportShip::ships.size(), 0);
        // A further tick sends nothing, as the ship has already left the list.
        tick();
        EXPECT_EQ(session.withCommand(-7).size(), 1u);
    }
}

TEST_F(TransportShipTest, DepartureRemovesTheCharacterAndAMissingOneLeavesOnlyTheShip) {
    const auto leaving = otherChar(7);
    const auto staying = otherChar(8);
    staying->isTeleportHidden = true;
    // One ship takes character 7 away, one brings 8 in, and the third names an id that nobody has.
    // That last ship must run its course and vanish without touching the others.
    for (const auto& [charId, type] : {std::pair{7, 0}, std::pair{8, 1}, std::pair{99, 0}}) {
        auto ship = std::make_shared<TransportShip>(120, 5, 0, 1, type, false, 1);
        ship->charId = charId;
        TransportShip::add(ship);
    }
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_FALSE(GameScreen::chars.contains(leaving));
    EXPECT_TRUE(GameScreen::chars.contains(staying));
    EXPECT_FALSE(staying->isTeleportHidden);
    EXPECT_EQ(TransportShip::ships.size(), 0);
}

TEST_F(TransportShipTest, DrillingShipsLoadTheirPicturesOnce) {
    const auto png = testsupport::pngOf(8, 8, [](int, int) { return 0xFF00FF00u; });
    const auto dir = folders.res() / "x1" / "mainImage";
    std::filesystem::create_directories(dir);
    for (const char* name : {"myTexture2dmaybay4a", "myTexture2dmaybay4b", "hole"}) {
        // The stream is a temporary and closes at the end of the statement, so each picture is
        // complete on disk before a ship asks for it.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    std::vector<std::string> loaded;
    MainCanvas::onLoadImage = [&](const std::string& path) { loaded.push_back(path); };
    // Both ships are of the drilling kind, but the pictures are kept after the first, so the
    // second adds no path to the list.
    TransportShip first(100, 5, 0, 1, 1, false, 4);
    TransportShip second(150, 5, 0, 1, 1, false, 4);
    EXPECT_EQ(loaded, (std::vector<std::string>{"/mainImage/myTexture2dmaybay4a.png", "/mainImage/myTexture2dmaybay4b.png",
                                                "/mainImage/hole.png"}));
    // This kind rests 4 px lower than the 240 of the plain ship.
    EXPECT_EQ(first.groundY, 244);
}

TEST_F(TransportShipTest, OnlyShipsMadeOnScreenCallForTheShipMusic) {
    SoundEffects::shipCount = 1;
    // The map is 20 * 24 = 480 px wide, so x 500 lies beyond it and the ship leaves the count
    // alone.
    TransportShip offScreen(500, 5, 0, 1, 1, false, 0);
    EXPECT_FALSE(offScreen.shipSoundOn);
    EXPECT_EQ(SoundEffects::shipCount, 1);
    std::vector<int32_t> counts;
    for (int i = 0; i < 4; ++i) {
        // Each ship is destroyed at the end of its pass, yet the count keeps rising: it counts
        // ships made, not ships alive.
        TransportShip onScreen(100, 5, 0, 1, 1, false, 0);
        EXPECT_TRUE(onScreen.shipSoundOn);
        counts.push_back(SoundEffects::shipCount);
    }
    // The music plays on the even counts: every second ship.
    EXPECT_EQ(counts, (std::vector<int32_t>{2, 3, 4, 5}));
}
