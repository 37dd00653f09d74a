#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "dispatch/GameDataState.h"
#include "dispatch/PanelMessagesState.h"
#include "foundation/SoundEffects.h"
#include "play/GameScreen.h"
#include "platform/Thread.h"
#include "support/MapRoad.h"
#include "support/PanelRecorder.h"

using namespace testsupport;

namespace {

using Bytes = std::vector<uint8_t>;

// On the map at the end of the scripted road, the server opens panels and the answers go back over the
// wire.
class PanelAnswersLoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(road.run()); }
    // Runs the client (whose repaints drain the session) until the condition holds; whether it did.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LoopbackServer::kWaitMs);
        while (std::chrono::steady_clock::now() < deadline) {
            client.host().tick();
            client.host().repaint();
            if (done()) return true;
            platform::Thread::sleepMillis(2);
        }
        return false;
    }

    dispatchtest::GameDataState state;
    dispatchtest::PanelMessagesState panelState;
    DispatchClient client;
    MapRoad road{client};
};

}  // namespace

TEST_F(PanelAnswersLoopbackTest, ConfirmationAnsweredYesSendsTheUseItemRequestAndNoSendsNothing) {
    const auto answer = [&](int8_t kind, int8_t second, int8_t third, bool yes) {
        client.send(MessageBuilder(-43).writeByte(kind).writeByte(second).writeByte(third).writeUTF("Use?"));
        MainCanvas::endDialog();
        ASSERT_TRUE(runUntil([] { return MainCanvas::currentDialog == MainCanvas::messageDialog; }));
        const auto& dialog = MainCanvas::messageDialog;
        (yes ? dialog->left : dialog->right)->perform();
    };
    answer(4, 5, 6, false);
    answer(1, 2, 3, true);
    const auto use = client.awaitFrame(-43);
    ASSERT_TRUE(use.has_value());
    // A non-zero kind asks for use type 2; the refused confirmation sent nothing.
    EXPECT_EQ(use->payload, (Bytes{2, 2, 3}));
}

TEST_F(PanelAnswersLoopbackTest, TradeWithAPartnerOnTheMapTargetsThePartner) {
    // The partner stands on the map (the server's player messages would have put it there).
    auto partner = std::make_shared<Char>();
    partner->id = 42;
    GameScreen::chars.add(partner);
    PanelRecorder recorder;
    client.send(MessageBuilder(-86).writeByte(1).writeInt(42));
    const auto target = client.awaitFrame(-79);
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->payload, (Bytes{0, 0, 0, 42}));
    EXPECT_EQ(recorder.on(MainCanvas::panel.get()), (std::vector<std::string>{"setPosition 0", "show"}));
    EXPECT_EQ(MainCanvas::panel->kind, TabPanel::PANEL_TRADE);
    ASSERT_TRUE(MainCanvas::panel->playerMenuTarget);
    EXPECT_EQ(MainCanvas::panel->playerMenuTarget->id, 42);
}

TEST_F(PanelAnswersLoopbackTest, EmblemSetsAreAskedForOncePerIdAndAccessoriesToggleAsks24) {
    MessageBuilder sets(-46);
    sets.writeByte(1).writeByte(3);
    for (int32_t id : {4, 4, 7}) sets.writeByte(id).writeUTF("set").writeInt(1).writeInt(2);
    client.send(sets);
    std::vector<Bytes> asked;
    for (int i = 0; i < 2; ++i) {
        const auto frame = client.awaitFrame(-62);
        ASSERT_TRUE(frame.has_value()) << i;
        asked.push_back(frame->payload);
    }
    EXPECT_EQ(asked, (std::vector<Bytes>{{4}, {7}}));

    // The next request the server sees is the toggle's: no third emblem request came before it.
    SoundEffects::toggleAccessories();
    const auto toggle = client.awaitFrame(24);
    ASSERT_TRUE(toggle.has_value());
    EXPECT_EQ(toggle->payload, (Bytes{0}));
    for (const auto& skipped : client.skipped()) EXPECT_NE(skipped.command, -62);
}
