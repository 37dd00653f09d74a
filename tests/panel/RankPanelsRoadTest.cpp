/*
 * Drives the achievement and top-list panels over a loopback connection: a server message opens
 * the list, a tap handler runs on the selected row, and the frame the client sends back is
 * compared byte by byte. The tests set the selection and the pointer themselves before firing,
 * since the handlers read them from the panel and the canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/QuestEntry.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "dispatch/ServerTalkRoad.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "support/MessageBuilder.h"
#include "support/RecordingSurface.h"

using testsupport::MessageBuilder;

namespace {

// The achievement and top-list kinds as the loopback server's messages open them.
class RankPanelsRoadTest : public dispatchtest::ServerTalkRoad {
  protected:
    void SetUp() override {
        ServerTalkRoad::SetUp();
        panel = MainCanvas::panel;
        ASSERT_TRUE(panel);
    }
    std::vector<uint8_t> awaitPayload(int8_t command) {
        const auto frame = client.awaitFrame(command);
        // With no frame the result is the single byte 0xEE, which matches neither payload expected
        // below, so a missing answer fails the comparison.
        return frame ? frame->payload : std::vector<uint8_t>{0xEE};
    }
    std::shared_ptr<TabPanel> panel;
};

}  // namespace

TEST_F(RankPanelsRoadTest, AClaimedRewardTurnsItsRowGreen) {
    MessageBuilder list(-76);
    list.writeByte(0).writeByte(2);
    // Climb is done and not yet rewarded, so its reward can be claimed; Swim is neither.
    list.writeUTF("Climb").writeUTF("Reach the top").writeShort(4).writeBool(true).writeBool(false);
    list.writeUTF("Swim").writeUTF("Cross the lake").writeShort(6).writeBool(false).writeBool(false);
    over(list);
    EXPECT_EQ(panel->kind, TabPanel::PANEL_ACHIEVEMENT);
    EXPECT_EQ(panel->rowCount, 2);
    panel->selected = 0;
    // A tap on the Receive button at the row's right end.
    MainCanvas::px = panel->listX + panel->listW - 1;
    panel->fireAchievement();
    // The claim carries the row index, 0 for the first entry.
    EXPECT_EQ(awaitPayload(-76), (std::vector<uint8_t>{0}));

    // The leading 1 marks a claimed reward where 0 brought a whole list; the second byte is the
    // row.
    over(MessageBuilder(-76).writeByte(1).writeByte(0));
    testsupport::RecordingSurface surface;
    DrawContext g;
    // The list alone: the frame's summary needs texts the road's server never sends.
    panel->paintList(g);
    const auto title = paneltest::textCall(surface, "1. Climb");
    ASSERT_TRUE(title);
    EXPECT_EQ(DrawContext::toRgb(title->color), DrawContext::toRgb(BitmapFont::tahoma_7_green->color));
}

TEST_F(RankPanelsRoadTest, AChallengeFromTheTopListNamesTheEntrysPlayer) {
    MessageBuilder top(-96);
    top.writeByte(0).writeUTF("Swiftest").writeByte(2);
    for (const int32_t id : {301, 302}) {
        // Ranks are 1 and 2, from 301 - 300 and 302 - 300.
        top.writeInt(id - 300).writeInt(id).writeShort(1).writeShort(-1).writeShort(2).writeShort(3);
        top.writeUTF("Runner " + std::to_string(id)).writeUTF("fast").writeUTF("very fast");
    }
    over(top);
    EXPECT_EQ(panel->kind, TabPanel::PANEL_TOP_LIST);
    EXPECT_EQ(panel->rowCount, 2);
    panel->selected = 1;
    panel->fireTopList();
    ASSERT_EQ(MainCanvas::menu->commands.size(), 1);
    MainCanvas::menu->commands.at(0)->perform();
    // Row 1 holds player 302, which is 0x0000012E in four bytes, high byte first: 1 * 256 + 46.
    EXPECT_EQ(awaitPayload(-118), (std::vector<uint8_t>{0, 0, 0x01, 0x2E}));
}
