#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/PanelMessage.h"
#include "app/ChatInput.h"
#include "app/MainCanvas.h"
#include "dispatch/ServerTalkRoad.h"
#include "foundation/DrawContext.h"
#include "panel/TabPanel.h"
#include "support/MessageBuilder.h"

using testsupport::MessageBuilder;

namespace {

using Bytes = std::vector<uint8_t>;
using Payloads = std::vector<Bytes>;

// The side panel on the play screen, driven by the loopback server's messages and by the pointer as the
// window reports it.
class TabPanelRoadTest : public dispatchtest::ServerTalkRoad {
  protected:
    void SetUp() override {
        ServerTalkRoad::SetUp();
        panel = MainCanvas::panel;
        ASSERT_TRUE(panel);
    }
    void TearDown() override {
        if (panel) panel->hide();
    }

    // Task 12 brings the clan tab; the clan record makes me the leader of three with one chat line.
    void joinClanOfThree() {
        MessageBuilder task(40);
        task.writeShort(12).writeByte(0).writeUTF("Task").writeUTF("Detail").writeByte(1);
        task.writeUTF("Go").writeByte(1).writeShort(2).writeUTF("").writeShort(0).writeShort(0);
        over(task);
        MessageBuilder clan(-53);
        clan.writeInt(5)
            .writeUTF("Mistvale")
            .writeUTF("Stand fast")
            .writeByte(3)
            .writeUTF("1M")
            .writeUTF("Me");
        clan.writeByte(3).writeByte(30).writeByte(0).writeInt(0).writeByte(1);
        for (int32_t id = 10; id < 13; ++id) {
            clan.writeInt(id).writeShort(1).writeShort(-1).writeShort(2).writeShort(3).writeUTF("M");
            clan.writeByte(id == 10 ? 0 : 2).writeUTF("1k").writeInt(0).writeInt(0).writeInt(0).writeInt(0);
            clan.writeInt(0);
        }
        clan.writeByte(1).writeByte(0).writeInt(1).writeInt(11).writeUTF("Sela").writeByte(2).writeInt(0);
        clan.writeUTF("hello").writeByte(0);
        over(clan);
    }
    // The main panel opened on its clan tab, its slide and guard frames over.
    void openClanTab() {
        panel->rememberedTab[TabPanel::PANEL_MAIN] = 3;
        panel->showMain();
        panel->show();
        ASSERT_TRUE(panel->isClanTabShown());
        client.host().tickUntil([&] { return panel->slideX == panel->slideTargetX && panel->showGuard == 0; },
                                200);
    }
    // A tap at the canvas point, in window pixels, then the frames until the chosen row has fired.
    void tapAt(int32_t x, int32_t y) {
        const int32_t zoom = DrawContext::zoomLevel;
        const auto wx = static_cast<float>(x * zoom), wy = static_cast<float>(y * zoom);
        auto& host = client.host();
        host.pointerDown(wx, wy);
        host.tick();
        host.repaint();
        host.pointerUp(wx, wy);
        host.tick();
        host.repaint();
        for (int frame = 0; frame < 12; ++frame) {
            host.tick();
            host.repaint();
        }
    }
    // Header button j of the clan tab, tapped at the middle of where the row paints it.
    void tapHeaderButton(int32_t j) {
        const auto n = static_cast<int32_t>(panel->clanButtons.size());
        const int32_t w = panel->tabWidth;
        tapAt(panel->listX + panel->listW / 2 - w * n / 2 + j * w + w / 2,
              panel->listY + 12 - panel->scrollY);
    }
    // The title of the input box the tap opened, which is closed again; empty when none opened.
    std::string openedBox() {
        const auto& box = panel->inputBox;
        if (!box || !box->isShown) return "";
        box->isShown = false;
        return box->title;
    }

    std::shared_ptr<TabPanel> panel;
};

}  // namespace

// Each header button, tapped where it is painted, sends its own request, opens its own input box or
// shows its own view: first the message view's buttons, then, after Member, the member view's of a leader.
TEST_F(TabPanelRoadTest, EachClanHeaderButtonTappedSendsOrOpensItsOwn) {
    joinClanOfThree();
    openClanTab();
    ASSERT_TRUE(panel->isClanMessageView);
    using B = TabPanel::ClanButton;
    enum class View { Messages, Members };
    struct Step {
        B button;
        std::string box;
        int8_t command;  // 0: none
        Bytes payload;
        View viewAfter;
    };
    const std::vector<Step> steps{
        {B::Chat, "Clan chat", 0, {}, View::Messages},
        {B::RequestBean, "", -51, {1}, View::Messages},
        {B::Find, "Enter clan's name", 0, {}, View::Messages},
        {B::Member, "", 0, {}, View::Members},
        {B::Leave, "", -55, {}, View::Members},
        {B::Slogan, "Enter clan's slogan", 0, {}, View::Members},
        {B::Icon, "", -46, {3}, View::Members},
        {B::Find, "Enter clan's name", 0, {}, View::Members},
        {B::Message, "", 0, {}, View::Messages},
    };
    for (const auto& step : steps) {
        const auto& buttons = panel->clanButtons;
        const auto at = std::find(buttons.begin(), buttons.end(), step.button);
        ASSERT_NE(at, buttons.end());
        const auto j = static_cast<int32_t>(at - buttons.begin());
        SCOPED_TRACE("button " + std::to_string(j) + " of " + std::to_string(buttons.size()));
        tapHeaderButton(j);
        EXPECT_EQ(openedBox(), step.box);
        const auto frames = receivedFrames();
        for (const int8_t command : {-46, -51, -55}) {
            const Payloads expected = command == step.command ? Payloads{step.payload} : Payloads{};
            EXPECT_EQ(payloadsOf(frames, command), expected) << int(command);
        }
        EXPECT_EQ(panel->isClanMemberView, step.viewAfter == View::Members);
        EXPECT_EQ(panel->isClanMessageView, step.viewAfter == View::Messages);
    }
}
