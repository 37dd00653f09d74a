/*
 * Checks the order of work inside one canvas update: queued tasks first, then the topmost input
 * receiver, the screen, and last the connection events and the resume step. Spies and the
 * connection hook append their names to one shared trace, so a single comparison shows who ran, in
 * what order and who was passed over. SetUp clears the trace and the client state, and a test that
 * runs several rounds clears the trace between them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/CanvasTestSupport.h"
#include "app/CommandMenu.h"
#include "app/Dialog.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/MainThreadQueue.h"
#include "dispatch/MessageDispatcher.h"
#include "panel/TabPanel.h"
#include "support/HeadlessHost.h"
#include "support/Waiting.h"
#include "world/NpcTextBubble.h"

using canvastest::CountingListener;
using canvastest::SpyScreen;

namespace {
std::vector<std::string> trace;

// Calls the real update after noting itself, unlike the spies below, which only record and so
// change no state.
class SpyDialog : public Dialog {
  public:
    void update() override {
        trace.push_back("dialog.update");
        Dialog::update();
    }
};
class SpyMenu : public CommandMenu {
  public:
    void update() override { trace.push_back("menu.update"); }
    void updateKeys() override { trace.push_back("menu.updateKeys"); }
};
class SpyPanel : public TabPanel {
  public:
    std::string name;
    explicit SpyPanel(std::string n) : name(std::move(n)) {}
    void update() override { trace.push_back(name + ".update"); }
    void updateKey() override { trace.push_back(name + ".updateKey"); }
    // Records the request without closing, so the panel is still shown for a test's next round.
    void closeOrBack() override { trace.push_back(name + ".closeOrBack"); }
};
class SpyBubble : public NpcTextBubble {
  public:
    std::string name;
    explicit SpyBubble(std::string n) : name(std::move(n)) {}
    void update() override { trace.push_back(name + ".update"); }
    void updateKey() override { trace.push_back(name + ".updateKey"); }
};

class MainCanvasUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::HeadlessHost::resetClientState();
        trace.clear();
        canvas = std::make_shared<MainCanvas>();
        MainCanvas::instance = canvas;
        MainCanvas::w = 400;
        MainCanvas::h = 240;
        MainCanvas::currentScreen = std::make_shared<SpyScreen>(trace);
        MainCanvas::isLoadingMap = false;
        // Marks each event with its session, which lets a test tell a main loss from a second one.
        MainCanvas::onConnectionEvent = [](const std::string& e, bool isMain) {
            trace.push_back(e + (isMain ? ".main" : ".second"));
        };
    }
    void TearDown() override {
        MainCanvas::onConnectionEvent = nullptr;
        testsupport::HeadlessHost::resetClientState();
    }
    std::shared_ptr<MainCanvas> canvas;
};

using Trace = std::vector<std::string>;
}  // namespace

TEST_F(MainCanvasUpdateTest, OnlyTheTopmostReceiverGetsInputAndTheScreenStillUpdates) {
    MainCanvas::menu = std::make_shared<SpyMenu>();
    MainCanvas::menu->isShown = true;
    MainCanvas::currentDialog = std::make_shared<SpyDialog>();
    canvas->update();
    EXPECT_EQ(trace, (Trace{"dialog.update", "screen.update", "screen.updateKey"}));

    trace.clear();
    MainCanvas::currentDialog.reset();
    canvas->update();
    EXPECT_EQ(trace, (Trace{"menu.update", "menu.updateKeys", "screen.update", "screen.updateKey"}));

    trace.clear();
    // The menu was set shown once and is not hidden since, so this round shows that a talk bubble
    // takes the input ahead of it, as the dialog did in the first.
    NpcTextBubble::talk = std::make_shared<SpyBubble>("talk");
    canvas->update();
    EXPECT_EQ(trace, (Trace{"talk.update", "talk.updateKey", "screen.update", "screen.updateKey"}));
}

TEST_F(MainCanvasUpdateTest, BubbleKeptOnTopComesFirstAndStopsTheScreensKeys) {
    NpcTextBubble::talk = std::make_shared<SpyBubble>("talk");
    NpcTextBubble::notice = std::make_shared<SpyBubble>("notice");
    canvas->update();
    // The talk bubble is passed over entirely, and the screen gets its update but no keys, whereas
    // a talk bubble alone leaves it both.
    EXPECT_EQ(trace, (Trace{"notice.update", "notice.updateKey", "screen.update"}));
}

TEST_F(MainCanvasUpdateTest, LoadingMapSkipsTheScreenUpdateButNotItsKeys) {
    MainCanvas::isLoadingMap = true;
    canvas->update();
    EXPECT_EQ(trace, (Trace{"screen.updateKey"}));
}

TEST_F(MainCanvasUpdateTest, ShownPanelTakesInputAndTheScreenGetsNoKeys) {
    auto panel = std::make_shared<SpyPanel>("panel");
    panel->isShow = true;
    // With this width a tap at x 200 falls beside the panel and one at x 100 inside it.
    panel->panelW = 176;
    panel->panelH = 240;
    MainCanvas::panel = panel;
    canvas->update();
    // Without a second panel the main panel takes its keys twice, as the routing says.
    EXPECT_EQ(trace, (Trace{"panel.update", "panel.updateKey", "panel.updateKey", "screen.update"}));
}

TEST_F(MainCanvasUpdateTest, TapReleasedBesideAPanelClosesItOnlyWhenAllowed) {
    auto panel = std::make_shared<SpyPanel>("panel");
    panel->isShow = true;
    panel->panelW = 176;
    panel->panelH = 240;
    MainCanvas::panel = panel;
    for (bool allowed : {false, true}) {
        trace.clear();
        panel->isOutsideClose = allowed;
        // A tap is a press and a release at the same point; both come before the update that acts
        // on them.
        MainCanvas::pointerPressed(200, 100);
        MainCanvas::pointerReleased(200, 100);
        canvas->update();
        const bool closed = std::find(trace.begin(), trace.end(), "panel.closeOrBack") != trace.end();
        EXPECT_EQ(closed, allowed);
    }
    // Closing from outside is still allowed after the last round, so only the place of the tap can
    // prevent it here.
    trace.clear();
    MainCanvas::pointerPressed(100, 100);  // inside the panel
    MainCanvas::pointerReleased(100, 100);
    canvas->update();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "panel.closeOrBack"), 0);
}

TEST_F(MainCanvasUpdateTest, ConnectionEventsInTheirOrderThenTheResumeStep) {
    auto listener = std::make_shared<CountingListener>();
    auto dialog = std::make_shared<Dialog>();
    dialog->left = std::make_shared<Command>("Back", listener, 42, nullptr);
    MainCanvas::currentDialog = dialog;
    // Second-session losses count on the login screen.
    MainCanvas::loginScreen = MainCanvas::currentScreen;
    auto dispatcher = MessageDispatcher::getInstance();
    // Raised as failure, loss, success, but handled as success, loss, failure: the update has a
    // fixed order of its own, whatever the order of arrival.
    dispatcher->onConnectionFail(false);
    dispatcher->onDisconnected(true);
    dispatcher->onConnectOK(false);
    Main::isResume = true;
    canvas->update();
    EXPECT_EQ(trace, (Trace{"screen.update", "screen.updateKey", "connectOK.second", "disconnected.main",
                            "connectFail.second"}));
    // The resume step performs the open dialog's left command, here action 42, once and then drops
    // the flag.
    EXPECT_EQ(listener->actions, std::vector<int32_t>{42});
    EXPECT_FALSE(Main::isResume);

    trace.clear();
    canvas->update();  // the events were taken
    EXPECT_EQ(trace, (Trace{"screen.update", "screen.updateKey"}));
}

TEST_F(MainCanvasUpdateTest, GameTickWrapsAfter10000) {
    // The update after 10000 must give 0, not 10001.
    MainCanvas::gameTick = 10000;
    canvas->update();
    EXPECT_EQ(MainCanvas::gameTick, 0);
}

TEST_F(MainCanvasUpdateTest, LossAndFailureOfOneSessionInOneTickGetOnlyTheLossReaction) {
    // Needed for the second pass of the loop, as a second-session loss is ignored away from the
    // start screens.
    MainCanvas::loginScreen = MainCanvas::currentScreen;
    auto dispatcher = MessageDispatcher::getInstance();
    for (bool isMain : {true, false}) {
        trace.clear();
        dispatcher->onDisconnected(isMain);
        // Both events wait for the same update; the missing connectFail entry shows that the loss
        // uses up the failure of its session.
        dispatcher->onConnectionFail(isMain);
        canvas->update();
        const std::string side = isMain ? ".main" : ".second";
        EXPECT_EQ(trace, (Trace{"screen.update", "screen.updateKey", "disconnected" + side}));
    }
}

TEST_F(MainCanvasUpdateTest, TasksFromOtherThreadsRunOnTheNextUpdateBeforeTheReceivers) {
    // Atomic because the other thread writes it while this one polls it.
    std::atomic<bool> ran{false};
    std::thread other([&] {
        MainThreadQueue::call([&] {
            trace.push_back("task");
            MainCanvas::currentScreen = std::make_shared<SpyScreen>(trace);
        });
        ran = true;
    });
    // This thread has to keep updating while it waits, since the task runs only inside an update.
    EXPECT_TRUE(testsupport::waitUntil([&] { return ran.load(); }, [&] { canvas->update(); }))
        << "the task never ran";
    // Joined before any fatal check: leaving the test with a joinable thread would end the whole
    // process.
    other.join();
    ASSERT_FALSE(trace.empty());
    auto task = std::find(trace.begin(), trace.end(), "task");
    ASSERT_NE(task, trace.end());
    // Updates made before the task arrived may have left entries ahead of it, so the check starts
    // at the task. The screen's entry right behind it shows that the task ran before the receivers
    // of that same update.
    EXPECT_EQ(*(task + 1), "screen.update");
}

TEST_F(MainCanvasUpdateTest, AFailingTaskDoesNotStopTheOthers) {
    // The exception must be caught around the single task; if it escaped the queue, the second
    // task and the rest of the update would be lost.
    MainThreadQueue::post([] { throw std::runtime_error("bad"); });
    MainThreadQueue::post([] { trace.push_back("second"); });
    canvas->update();
    // Being at the front, the second task also ran before the screen's update.
    EXPECT_EQ(trace.front(), "second");
}
