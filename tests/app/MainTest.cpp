/*
 * Drives the application's Main object through a headless host that feeds it ticks, repaints,
 * keys, pointer and wheel events, then checks the static state these leave behind. The first nine
 * ticks are a warm-up that ignores GUI events, and the tenth builds the canvas and the first
 * screen, so tests of painting, input and pausing call warmUp first. Tests of starting and of the
 * records stop short of that and work on the window size, the thread name or the stored values.
 * Much of the state is static and outlives a host, so a test sets the values it depends on itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/KeyCodes.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "assistant/InfoBar.h"
#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
#include "foundation/SysUtil.h"
#include "login/LoginScreen.h"
#include "login/SplashScreen.h"
#include "panel/TabPanel.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Thread.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"
#include "support/TempFolder.h"

using platform::Key;
using testsupport::HeadlessHost;
using testsupport::RecordingSurface;

namespace {
// A screen that remembers what reaches it.
class SpyScreen : public ScreenBase {
  public:
    // Codes are kept in order of arrival, so a test can check how many reached the screen as well
    // as their values.
    std::vector<int32_t> keys;
    int updates = 0;
    int paints = 0;
    void keyPress(int32_t code) override { keys.push_back(code); }
    void update() override { ++updates; }
    void paint(DrawContext&) override { ++paints; }
};

// Puts the spy in the shared current-screen slot and also returns it, so the caller can read its
// counters while events are routed to it through MainCanvas.
std::shared_ptr<SpyScreen> installSpyScreen() {
    auto spy = std::make_shared<SpyScreen>();
    MainCanvas::currentScreen = spy;
    return spy;
}
}  // namespace

TEST(MainWarmUp, FirstNineTicksLeaveTheCanvasAloneAndIgnoreGuiEvents) {
    HeadlessHost host;
    host.start();
    host.tick(9);
    EXPECT_EQ(host.main().tickCount, 9);
    EXPECT_EQ(host.main().updateCount, 0);
    EXPECT_FALSE(host.main().isSizeSet);
    EXPECT_EQ(GameApp::canvas, nullptr);

    // The spy is put in place by hand, since no screen exists before the set-up. Without a current
    // screen the events below would have nowhere to land, and the test could not tell that they
    // were dropped.
    auto spy = installSpyScreen();
    host.keyDown(Key::A);
    host.pointerDown(100, 100);
    host.repaint();
    EXPECT_TRUE(spy->keys.empty());
    EXPECT_FALSE(MainCanvas::isPointerDown);
    EXPECT_EQ(host.main().paintCount, 0);
    EXPECT_EQ(spy->paints, 0);
}

TEST(MainWarmUp, TenthTickRunsTheSetUpOnceInItsOrder) {
    testsupport::TempAppFolders folders;
    HeadlessHost host;
    std::vector<std::string> loads;
    MainCanvas::onLoadImage = [&](const std::string& path) { loads.push_back(path); };
    // A non-zero mark, so that reading 0 after the set-up proves the table was reset rather than
    // never filled.
    InfoBar::getInstance()->faceIcons[1][2] = 7;
    host.start();
    // Both sides are odd on purpose. At zoom 2 plain integer division would give 640 by 360, while
    // the canvas is expected to be 641 by 361. The call comes after start, which picks a window
    // size of its own.
    platform::Host::setResolution(1281, 721, false);  // the size the set-up takes
    host.tick(9);
    // The image hook has been installed since before start, so an empty list means that no picture
    // was loaded during the warm-up.
    EXPECT_TRUE(loads.empty());
    host.tick();

    EXPECT_TRUE(host.main().isSizeSet);
    EXPECT_EQ(Main::main, &host.main());
    EXPECT_EQ(host.main().updateCount, 1);
    EXPECT_EQ(Main::typeClient, 4);
    EXPECT_EQ(SysUtil::clientType, 4);
    EXPECT_EQ(platform::Host::targetFrameRate(), 40);
    ASSERT_NE(Main::g, nullptr);
    ASSERT_NE(Main::midlet, nullptr);
    ASSERT_NE(GameApp::canvas, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SplashScreen>(MainCanvas::currentScreen), nullptr);
    // The screen size was taken before the application object made the canvas from it.
    EXPECT_EQ(DrawContext::zoomLevel, 2);
    EXPECT_EQ(MainCanvas::w, 641);
    EXPECT_EQ(MainCanvas::h, 361);
    EXPECT_EQ(InfoBar::getInstance()->faceIcons[1][2], 0);
    EXPECT_EQ(KeyCodes::KEY_12, 15);
    EXPECT_EQ(KeyCodes::KEY_15, 18);

    // One picture stands for each group of loads. The loop checks the order of the groups and
    // leaves the order inside a group open.
    const std::vector<std::string> firstOfEach = {
        "/mainImage/myTexture2dbong.png",     "/mainImage/myTexture2dgoc1.png",
        "/mainImage/myTexture2dbd3.png",      "/mainImage/myTexture2dbtnl.png",
        "/mainImage/myTexture2dimgMoney.png", "/mainImage/myTexture2dbtMenu1.png",
    };
    size_t last = 0;
    for (const auto& path : firstOfEach) {
        auto it = std::find(loads.begin(), loads.end(), path);
        ASSERT_NE(it, loads.end()) << path;
        size_t at = static_cast<size_t>(it - loads.begin());
        // Positions may not go backwards: each path's first load has to come at or after the first
        // load of the path before it.
        EXPECT_GE(at, last) << path << " loaded out of order";
        last = at;
    }

    // Snapshots for the second half of the test: five more ticks must keep the same canvas and
    // draw context and load nothing again. The update count goes from 1 to 6, one for each tick.
    const auto canvas = GameApp::canvas;
    const auto drawContext = Main::g;
    const size_t loadCount = loads.size();
    host.tick(5);
    EXPECT_EQ(GameApp::canvas, canvas);
    EXPECT_EQ(Main::g, drawContext);
    EXPECT_EQ(loads.size(), loadCount);
    EXPECT_EQ(host.main().updateCount, 6);
}

TEST(MainStart, SecondStartDoesNothingAndTheThreadIsNamedMain) {
    HeadlessHost host;
    // Gives the thread a different name first, so finding "Main" afterwards shows that start set
    // it.
    platform::Thread::setCurrentName("worker");
    host.start();
    EXPECT_TRUE(Main::started);
    EXPECT_EQ(platform::Thread::currentName(), "Main");
    EXPECT_EQ(Main::mainThreadName, "Main");
    EXPECT_EQ(platform::Host::screenWidth(), 1024);
    EXPECT_EQ(platform::Host::screenHeight(), 600);

    // A second start must not read the screen record again nor resize.
    host.main().screenLevel = 42;
    platform::Host::setResolution(300, 200, false);
    host.start();
    EXPECT_EQ(host.main().screenLevel, 42);
    EXPECT_EQ(platform::Host::screenWidth(), 300);
}

TEST(MainStart, StoredSmallScreenLevelOpensTheSmallWindow) {
    testsupport::TempAppFolders folders;
    // The thread takes the main name before saving. The record work of another thread waits for a
    // tick, and no host exists yet to give one.
    platform::Thread::setCurrentName(Main::mainThreadName);
    RecordStore::saveInt("levelScreenKN", 1);
    HeadlessHost host;
    host.start();
    EXPECT_EQ(host.main().screenLevel, 1);
    EXPECT_EQ(platform::Host::screenWidth(), 720);
    EXPECT_EQ(platform::Host::screenHeight(), 320);
}

TEST(MainStart, MissingOrOtherScreenLevelOpensTheLargeWindow) {
    testsupport::TempAppFolders folders;
    // Starts from a size that is neither of the two windows, so 1024 by 600 can only come from
    // start itself.
    HeadlessHost host(640, 480);
    host.start();
    // The exact value of a missing level is left open; what matters is that it differs from 1, the
    // level that selects the small window.
    EXPECT_NE(host.main().screenLevel, 1);
    EXPECT_EQ(platform::Host::screenWidth(), 1024);
    EXPECT_EQ(platform::Host::screenHeight(), 600);
}

TEST(MainPaint, OneTickIsPaintedOnceAndASkippedTickByTheNextRepaint) {
    HeadlessHost host;
    host.warmUp();
    // The splash screen past its logo paints every frame.
    SplashScreen::frameCounter = SplashScreen::logoTicks + 1;
    RecordingSurface surface;
    for (int i = 0; i < 3; ++i) host.repaint();  // the first tick's paints
    // Later counts are compared with this baseline, so the test does not depend on how many paints
    // the warm-up caused.
    const int settled = host.main().paintCount;

    host.tick();
    host.repaint();
    host.repaint();
    host.repaint();
    // Three repaints after one tick add a single paint, because the first of them already brought
    // the paint count level with the tick.
    EXPECT_EQ(host.main().paintCount, settled + 1);

    // A tick with no repaint leaves the count behind; the next repaint catches it up.
    host.tick();
    host.tick();
    host.repaint();
    // Two ticks and one repaint add one paint, from settled + 1 to settled + 2. Missed ticks are
    // not painted one by one.
    EXPECT_EQ(host.main().paintCount, settled + 2);
    EXPECT_FALSE(surface.callsOf(RecordingSurface::Kind::Fill).empty());

    // Input events never paint.
    const int before = host.main().paintCount;
    // The tick makes a paint due, so an input event that painted would show up as a changed count.
    host.tick();
    host.keyDown(Key::A);
    host.pointerDown(5, 5);
    EXPECT_EQ(host.main().paintCount, before);
}

TEST(MainPaint, SplashAfterItsLogoFillsTheWindowBlack) {
    HeadlessHost host(640, 360);
    host.warmUp();
    // Past the logo, without the start-up work of tick 30.
    SplashScreen::frameCounter = SplashScreen::logoTicks + 1;
    host.tick();
    host.repaint();
    EXPECT_EQ(platform::Host::framePixel(10, 10), 0u);
    // The far corner of the 1024 by 600 window that starting opens, although the host was made
    // with 640 by 360. A fill limited to the first size would miss this pixel.
    EXPECT_EQ(platform::Host::framePixel(1023, 599), 0u);
    EXPECT_GE(platform::Host::presentedFrames(), 1);
}

TEST(MainInput, ShiftedMinusAndTwoGiveUnderscoreAndAt) {
    HeadlessHost host;
    host.warmUp();
    auto spy = installSpyScreen();
    struct Case {
        Key key;
        bool shift;
        int32_t delivered;
    };
    // Shift changes Minus from 45 to 95 and Num2 from 50 to 64, but A stays 97, the lower-case
    // letter, even when shifted. Return arrives as the negative code -5, outside the character
    // range.
    const Case cases[] = {
        {Key::Minus, true, 95}, {Key::Num2, true, 64}, {Key::Minus, false, 45},
        {Key::Num2, false, 50}, {Key::A, true, 97},    {Key::Return, false, -5},
    };
    for (const auto& c : cases) {
        spy->keys.clear();
        host.keyDown(c.key, c.shift);
        ASSERT_EQ(spy->keys.size(), 1u) << static_cast<int>(c.key);
        EXPECT_EQ(spy->keys[0], c.delivered) << static_cast<int>(c.key);
    }
    // Keys outside the map reach nobody, down or up.
    spy->keys.clear();
    host.keyDown(Key::Keypad5);
    host.keyDown(Key::Escape);
    EXPECT_TRUE(spy->keys.empty());
    // 99 is a marker: releasing an unmapped key must leave it alone, while releasing a mapped one
    // resets it to 0.
    MainCanvas::lastChar = 99;
    host.keyUp(Key::Keypad5);
    EXPECT_EQ(MainCanvas::lastChar, 99);
    host.keyUp(Key::A);
    EXPECT_EQ(MainCanvas::lastChar, 0);
}

TEST(MainInput, WheelAxisIsScaledByTenAndTruncated) {
    HeadlessHost host;
    host.warmUp();
    MainCanvas::panel = std::make_shared<TabPanel>();
    MainCanvas::panel->isShow = true;
    // The product is cut towards zero: 0.25 gives 2.5 and then 2, and -0.25 gives -2, where
    // rounding down would give -3. An axis of 0.05 gives 0.5 and so no movement.
    const std::pair<float, int32_t> cases[] = {{0.25f, 2}, {-0.25f, -2}, {0.1f, 1}, {0.05f, 0}};
    for (const auto& [axis, notches] : cases) {
        // The wheel row starts from the selection and moves up by the notches.
        MainCanvas::panel->wheelRow = -1;
        MainCanvas::panel->selected = 10;
        host.wheel(axis);
        // A positive axis moves towards smaller rows: 2 notches lead from 10 to 8, and -2 notches
        // to 12.
        EXPECT_EQ(MainCanvas::panel->wheelRow, 10 - notches) << axis;
        host.endFrame();
    }
}

TEST(MainInput, PointerIsConvertedToCanvasUnitsFromTheTop) {
    HeadlessHost host;
    host.warmUp();
    // Window pixels are halved and truncated, so 101 becomes 50 and 51 becomes 25. An axis counted
    // from the bottom would give a different y.
    host.pointerDown(101, 51);
    EXPECT_TRUE(MainCanvas::isPointerDown);
    EXPECT_EQ(MainCanvas::pxPress, 50);
    EXPECT_EQ(MainCanvas::pyPress, 25);
    EXPECT_EQ(MainCanvas::pxMouse, 50);
    EXPECT_EQ(MainCanvas::pyMouse, 25);
    host.repaint();
    // Moving 40 pixels, or 20 canvas units, turns the press into a drag, so it must no longer
    // count as a click.
    host.pointerDrag(141, 51);
    EXPECT_TRUE(MainCanvas::isPointerMove);
    EXPECT_FALSE(MainCanvas::isPointerClick);
    host.pointerUp(141, 61);
    EXPECT_FALSE(MainCanvas::isPointerDown);
    EXPECT_TRUE(MainCanvas::isPointerJustRelease);
    EXPECT_EQ(MainCanvas::px, 70);
    EXPECT_EQ(MainCanvas::py, 30);
}

TEST(MainPause, ResumingNeverQuitsAndPausingQuitsOnlyDuringABlockingWait) {
    HeadlessHost host;
    host.warmUp();
    // The waiting flag is set while resuming, which shows that the flag alone does not quit. The
    // next step pauses without the flag, and the last one combines both.
    LoginScreen::isWaiting = true;
    platform::Host::notifyPause(false);
    EXPECT_TRUE(Main::isResume);
    EXPECT_FALSE(Main::isQuitApp);
    EXPECT_FALSE(platform::Host::isQuitRequested());

    LoginScreen::isWaiting = false;
    platform::Host::notifyPause(true);
    EXPECT_FALSE(Main::isResume);
    EXPECT_FALSE(platform::Host::isQuitRequested());

    std::vector<std::string> lines;
    platform::Log::setSink(
        [&](const std::string& level, const std::string& line) { lines.push_back(level + ":" + line); });
    LoginScreen::isWaiting = true;
    platform::Host::notifyPause(true);
    // The sink holds a reference to the local list, so it is removed before that list goes out of
    // scope.
    platform::Log::setSink(nullptr);
    EXPECT_TRUE(Main::isQuitApp);
    EXPECT_TRUE(platform::Host::isQuitRequested());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "warning:APP QUIT"), 1);
}

TEST(MainQuit, ExitRunsTheQuitStepOnce) {
    HeadlessHost host;
    host.warmUp();
    std::vector<std::string> lines;
    platform::Log::setSink([&](const std::string&, const std::string& line) { lines.push_back(line); });
    Main::exit();
    // The second call must find the quit already done: the log line is expected exactly once.
    Main::exit();
    platform::Log::setSink(nullptr);
    EXPECT_TRUE(platform::Host::isQuitRequested());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "APP QUIT"), 1);
}

TEST(MainRecords, ClearAfterZoomChangeKeepsTheScreenLevel) {
    testsupport::TempAppFolders folders;
    platform::Thread::setCurrentName(Main::mainThreadName);
    // The stored zoom of 1 differs from the current zoom of 2 set below, and this difference is
    // what makes the first call clear the records.
    RecordStore::saveInt("lastZoomlevel", 1);
    HeadlessHost host;
    // This host is never started, so the shared pointer to the main object is set by hand.
    Main::main = &host.main();
    host.main().screenLevel = 1;
    RecordStore::saveInt("other", 5);
    DrawContext::zoomLevel = 2;
    host.main().doClearRMS();
    // -1 is what loading a missing record returns, so the clearing really removed it.
    EXPECT_EQ(RecordStore::loadInt("other"), -1);
    EXPECT_EQ(RecordStore::loadInt("lastZoomlevel"), 2);
    // The level was not stored beforehand. It is written from the screenLevel field after the
    // clearing, so the choice of window survives.
    EXPECT_EQ(RecordStore::loadInt("levelScreenKN"), 1);
    RecordStore::saveInt("other", 5);
    // The stored zoom is now 2 and matches, so a second call must leave the new record in place.
    host.main().doClearRMS();
    EXPECT_EQ(RecordStore::loadInt("other"), 5);
}

// The log names the resource folder at start and says when it cannot serve: missing, or none of the
// packaged folders in it.
TEST(MainStart, LogsTheResourceFolderAndWhyItServesNothing) {
    testsupport::TempFolder parent;
    const auto dir = parent.path() / "res";
    // The resource folder is shared by the whole process; it is put back at the end so later tests
    // find their own.
    const auto previous = platform::Paths::resourceDir();
    struct Case {
        std::vector<std::string> folders;  // made inside, none: the folder itself is missing
        bool exists;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {{},
         false,
         "warning:the resource folder " + dir.string() +
             " does not exist: no pictures, fonts or sounds (set RPG_RES_DIR)"},
        {{"other"},
         true,
         "warning:the resource folder " + dir.string() +
             " holds none of x2/, FontSys/, music/, sound/: no pictures, fonts or sounds"},
        {{"FontSys"}, true, ""},
        {{"x2"}, true, ""},
    };
    for (const auto& c : cases) {
        // Each case starts without the folder, so subfolders made for one case cannot satisfy the
        // next.
        std::filesystem::remove_all(dir);
        if (c.exists) std::filesystem::create_directories(dir);
        for (const auto& name : c.folders) std::filesystem::create_directories(dir / name);
        platform::Paths::setResourceDir(dir);
        std::vector<std::string> lines;
        platform::Log::setSink(
            [&](const std::string& level, const std::string& line) { lines.push_back(level + ":" + line); });
        Main::logResourceFolder();
        platform::Log::setSink(nullptr);
        std::vector<std::string> expected{"info:resources from " + dir.string()};
        if (!c.warning.empty()) expected.push_back(c.warning);
        // Compares the complete list, so a surplus warning fails as well. One packaged folder,
        // FontSys or x2 alone, is enough to keep the warning away.
        EXPECT_EQ(lines, expected);
    }
    platform::Paths::setResourceDir(previous);
}
