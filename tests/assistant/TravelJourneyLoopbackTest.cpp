#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assistant/AutoTravel.h"
#include "assistant/InfoBar.h"
#include "assistant/MapTable.h"
#include "assistant/TravelRoad.h"
#include "assistant/TravelRunner.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "support/FakeClock.h"
#include "world/TileMap.h"

namespace {

using Frame = testsupport::LoopbackServer::Frame;

int32_t shortAt(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<int16_t>((bytes.at(at) << 8) | bytes.at(at + 1));
}

// The server plays the maps of planet 0: each map has one entering exit per waypoint neighbour, captioned
// with that neighbour's name, and the exit my character goes through leads to that neighbour.
class TravelJourneyLoopbackTest : public assistanttest::TravelRoad {
  protected:
    static constexpr int16_t kExitTop = 168, kGround = 192, kFirstExitX = 120, kExitGap = 96;

    void SetUp() override {
        TravelRoad::SetUp();
        if (HasFatalFailure()) return;
        clock.emplace(SysUtil::nowMillis());
        // A table of our own, so the client's graph stays the journey's.
        MapTable scratch;
        scratch.buildGraph();
        for (const auto& [from, links] : *scratch.graph) {
            for (const auto& link : links)
                if (link.type == MapLinkType::AutoWaypoint) neighbours[from].push_back(link.mapID);
        }
    }

    std::string nameOf(int32_t mapId) { return MapTable::mapNames.at(static_cast<size_t>(mapId)); }

    // The map with its exits; true once the client has loaded it and told its place.
    bool enter(int32_t mapId) {
        testsupport::MapHeader header;
        header.mapId = mapId;
        header.mapName = nameOf(mapId);
        testsupport::MapBody body;
        body.x = 48;
        body.y = kGround;
        const auto& next = neighbours[mapId];
        for (size_t k = 0; k < next.size(); ++k) {
            const auto minX = static_cast<int16_t>(kFirstExitX + kExitGap * static_cast<int32_t>(k));
            body.exits.push_back({minX, kExitTop, static_cast<int16_t>(minX + 60), kGround, true, true, nameOf(next[k])});
        }
        visited.push_back(mapId);
        return road.enterMap(header, body, 40, 20, 8).has_value();
    }

    // The neighbour whose exit holds the x, or -1.
    int32_t exitAt(int32_t mapId, int32_t x) {
        const auto& next = neighbours[mapId];
        for (size_t k = 0; k < next.size(); ++k) {
            const int32_t minX = kFirstExitX + kExitGap * static_cast<int32_t>(k);
            if (x >= minX && x <= minX + 60) return next[k];
        }
        return -1;
    }

    // Runs the client at its frame pace on the fake clock until done holds (at most 10 s); every frame
    // the server gets is kept in seen.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            clock->advance(25);
            client.host().tick();
            client.host().repaint();
            while (auto frame = client.server().readFrame(1)) seen.push_back(*frame);
        }
        return true;
    }
    size_t count(int8_t command) const {
        return static_cast<size_t>(
            std::count_if(seen.begin(), seen.end(), [command](const Frame& f) { return f.command == command; }));
    }

    // One map's step: the moves before the exit request, the last at the exit's stand point; the map
    // the exit leads to.
    int32_t awaitWaypointStep() {
        const size_t from = seen.size(), exits = count(-33);
        if (!runUntil([&] { return count(-33) > exits; })) return -1;
        std::vector<int32_t> moveXs;
        for (size_t i = from; i < seen.size(); ++i)
            if (seen[i].command == -7) moveXs.push_back(shortAt(seen[i].payload, 1));
        EXPECT_GE(moveXs.size(), 3u) << "on map " << TileMap::mapId;
        if (moveXs.empty()) return -1;
        const int32_t x = moveXs.back();
        EXPECT_EQ((x - kFirstExitX) % kExitGap, 30) << "the stand point, 30 px into the exit";
        return exitAt(TileMap::mapId, x);
    }

    // On map 0 the player types the travel command.
    void start(int32_t target) {
        ASSERT_TRUE(enter(0));
        RequestSender::getInstance().sendMapChat("xmp " + std::to_string(target));
        EXPECT_TRUE(AutoTravel::isTravelling);
    }

    // Plays the journey to the target; detours maps one exit to another map.
    void travel(int32_t target, const std::map<std::pair<int32_t, int32_t>, int32_t>& detours = {}) {
        start(target);
        if (HasFatalFailure()) return;
        for (int steps = 0; steps < 10 && TileMap::mapId != target; ++steps) {
            const int32_t here = TileMap::mapId;
            const int32_t to = awaitWaypointStep();
            ASSERT_NE(to, -1) << "no exit step on map " << here;
            const auto detour = detours.find({here, to});
            ASSERT_TRUE(enter(detour == detours.end() ? to : detour->second));
        }
        EXPECT_TRUE(runUntil([] { return !AutoTravel::isTravelling; }));
    }

    bool anyChat() {
        const auto& skipped = client.skipped();
        return count(44) > 0 || std::any_of(skipped.begin(), skipped.end(), [](const Frame& f) { return f.command == 44; });
    }

    std::optional<testsupport::FakeClock> clock;
    std::map<int32_t, std::vector<int32_t>> neighbours;
    std::vector<int32_t> visited;
    std::vector<Frame> seen;
};

TEST_F(TravelJourneyLoopbackTest, AJourneyWalksThroughTheExitsOfItsRouteAndArrives) {
    travel(24);
    EXPECT_EQ(visited, (std::vector<int32_t>{0, 1, 2, 24}));
    EXPECT_FALSE(AutoTravel::isTravelling);
    EXPECT_EQ(GameScreen::infoBar->lines.back(), "Đã đến : " + nameOf(24));
    EXPECT_FALSE(anyChat()) << "the travel command is no chat line";
}

TEST_F(TravelJourneyLoopbackTest, AnExitToAnUnforeseenMapRoutesAgainFromThere) {
    travel(24, {{{1, 2}, 5}});
    ASSERT_GE(visited.size(), 3u);
    EXPECT_EQ(std::vector<int32_t>(visited.begin(), visited.begin() + 3), (std::vector<int32_t>{0, 1, 5}));
    EXPECT_EQ(visited.back(), 24);
    EXPECT_FALSE(AutoTravel::isTravelling);
    EXPECT_EQ(GameScreen::infoBar->lines.back(), "Đã đến : " + nameOf(24));
}

TEST_F(TravelJourneyLoopbackTest, TheStopCommandAndTheServersRefusalEndAJourneyTheArrivalLineDoesNot) {
    struct Case {
        const char* name;
        std::function<void()> act;
        bool stops;
        std::string line;
    };
    const auto serverSays = [this](const std::string& text) {
        over(testsupport::MessageBuilder(-25).writeUTF(text));
    };
    const std::vector<Case> cases{
        {"xmp", [] { RequestSender::getInstance().sendMapChat("xmp"); }, true, "Đã hủy Dove"},
        {"refusal", [&] { serverSays("Bạn chưa thể đến khu vực này"); }, true, "Bạn chưa thể đến khu vực này"},
        {"arrival line", [&] { serverSays("Đã đến : Nơi khác"); }, false, "Đã đến : Nơi khác"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(24);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(awaitWaypointStep(), 1);
        c.act();
        EXPECT_EQ(AutoTravel::isTravelling.load(), !c.stops);
        EXPECT_EQ(GameScreen::infoBar->lines.back(), c.line);
        TravelRunner::stop();
    }
    EXPECT_FALSE(anyChat());
}

}  // namespace
