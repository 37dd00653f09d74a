/*
 * Checks over a loopback connection how a map graph build that uses a capsule waits for the
 * server's transport list. A graph request followed by a travel tick sends the capsule use and
 * leaves the table waiting; the list message or TravelRunner::stop ends that wait. The last test
 * sends map chat lines and tells the travel commands the client keeps from the text that reaches
 * the server.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "app/MainCanvas.h"
#include "assistant/AutoTravel.h"
#include "assistant/InfoBar.h"
#include "assistant/MapTable.h"
#include "assistant/TravelRoad.h"
#include "assistant/TravelRunner.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/MessageBuilder.h"
#include "world/TileMap.h"

namespace {

// My character with a special capsule in the bag, on the map the road reaches.
class TravelCapsuleRoadTest : public assistanttest::TravelRoad {
  protected:
    void SetUp() override {
        TravelRoad::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked before the character is used.
        if (HasFatalFailure()) return;
        auto capsule = std::make_shared<Item>();
        capsule->template_ = std::make_shared<ItemTemplate>(194, 0, 0, "Capsule", "", 1, 0, 1, -1, false);
        Char::getOwnCharacter()->bagItems = {capsule};
        AutoTravel::isSpecialCapsuleOn = true;
    }
    // The graph build starts and uses the capsule: the frame the server got.
    std::optional<testsupport::LoopbackServer::Frame> buildUsingCapsule() {
        MapTable::getInstance()->requestGraph();
        AutoTravel::tick();
        return client.awaitFrame(-43, 3000);
    }
};

TEST_F(TravelCapsuleRoadTest, TheTransportListAddsTheCapsuleLinksOnce) {
    const auto use = buildUsingCapsule();
    ASSERT_TRUE(use);
    // The last two bytes are the capsule's template id 194 as a big-endian short, and 255 is -1
    // seen as an unsigned byte.
    EXPECT_EQ(use->payload, (std::vector<uint8_t>{0, 1, 255, 0, 194}));
    const auto table = MapTable::getInstance();
    EXPECT_TRUE(table->isWaitingTransportList);
    const auto capsuleLinks = [&table] {
        const auto* links = table->getLinks(TileMap::mapId);
        size_t n = 0;
        if (links)
            for (const auto& link : *links) n += link.type == MapLinkType::Capsule;
        return n;
    };
    // Two rows of two texts each, hence the two capsule links expected below.
    const auto list =
        testsupport::MessageBuilder(-91).writeByte(2).writeUTF("Về nhà").writeUTF("a").writeUTF("Trạm tàu vũ trụ").writeUTF("b");
    over(list);
    client.host().tick(2);
    EXPECT_FALSE(table->isBuildingGraph);
    EXPECT_EQ(capsuleLinks(), 2u);
    EXPECT_TRUE(AutoTravel::isTransportListReady);
    // A later list answers nobody's capsule: it only shows the destinations again.
    over(list);
    client.host().tick(2);
    EXPECT_EQ(capsuleLinks(), 2u);
    EXPECT_EQ(MainCanvas::panel->kind, TabPanel::PANEL_DESTINATION);
}

TEST_F(TravelCapsuleRoadTest, AStopEndsTheWaitForTheList) {
    ASSERT_TRUE(buildUsingCapsule());
    TravelRunner::stop();
    const auto table = MapTable::getInstance();
    EXPECT_FALSE(table->isBuildingGraph);
    EXPECT_FALSE(table->isWaitingTransportList);
    EXPECT_TRUE(AutoTravel::isTransportListReady);
}

TEST_F(TravelCapsuleRoadTest, TheMapChatKeepsTravelCommandsAndSendsTheRest) {
    RequestSender::getInstance().sendMapChat("xmp 24");
    EXPECT_TRUE(AutoTravel::isTravelling);
    EXPECT_EQ(TravelRunner::targetMapId.load(), 24);
    TravelRunner::stop();
    // Each csb flips the setting, so it must be off at the start, and the two rounds leave it as
    // it was.
    for (const char* state : {"Bật", "Tắt"}) {
        RequestSender::getInstance().sendMapChat("csb");
        EXPECT_EQ(GameScreen::infoBar->lines.back(), std::string("Sử dụng capsule thường Dove: ") + state);
    }
    RequestSender::getInstance().sendMapChat("xmp abc");
    const auto chat = client.awaitFrame(44);
    ASSERT_TRUE(chat);
    // The first two payload bytes are the length of the text.
    const std::string text(chat->payload.begin() + 2, chat->payload.end());
    EXPECT_EQ(text, "xmp abc") << "the first chat line the server gets is the one with letters";
}

}  // namespace
