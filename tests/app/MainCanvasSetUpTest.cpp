#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "actors/Char.h"
#include "app/GameApp.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "app/WaitInfo.h"
#include "foundation/BitmapFont.h"
#include "foundation/RecordStore.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "login/ServerSelectScreen.h"
#include "login/SplashScreen.h"
#include "panel/TabPanel.h"
#include "platform/Host.h"
#include "play/ConfirmDialog.h"
#include "play/GameScreen.h"
#include "support/DrawingCanvas.h"
#include "support/HeadlessHost.h"
#include "support/StoredVersions.h"
#include "support/TempFolder.h"

using testsupport::HeadlessHost;

TEST(MainCanvasSetUp, StoredClientTypeIsKeptWhenValidAndReplacedWhenTooLarge) {
    struct Case {
        int32_t stored;  // -1: no record
        int32_t clientType, storedAfter;
    };
    // The set-up's own client type is 4 on desktop.
    const std::vector<Case> cases = {{9, 4, 4}, {5, 5, 5}, {0, 0, 0}, {-1, 4, -1}};
    for (const auto& c : cases) {
        testsupport::TempAppFolders folders;
        testsupport::storeCurrentVersions();
        if (c.stored >= 0) RecordStore::saveInt("clienttype", c.stored);
        HeadlessHost host(800, 480);
        host.warmUp();
        EXPECT_EQ(SysUtil::clientType, c.clientType) << "stored " << c.stored;
        EXPECT_EQ(RecordStore::loadInt("clienttype"), c.storedAfter) << "stored " << c.stored;
    }
}

TEST(MainCanvasSetUp, RecordsSetTheGraphicsChatAndAuraSwitchesAndThePanelLimit) {
    testsupport::TempAppFolders folders;
    testsupport::storeCurrentVersions();
    RecordStore::saveInt("lowGraphic", 1);
    RecordStore::saveInt("serverchat", 1);
    RecordStore::saveInt("isPaintAura", 1);
    SmallImageStore::placeholder.reset();
    HeadlessHost host;
    std::vector<std::string> loads;
    MainCanvas::onLoadImage = [&](const std::string& path) { loads.push_back(path); };
    host.start();
    platform::Host::setResolution(300, 480, false);  // the size the set-up takes
    host.tick(Main::warmUpTicks);
    EXPECT_EQ(TabPanel::lowGraphic, 1);
    EXPECT_TRUE(MainCanvas::isLowGraphic);
    EXPECT_FALSE(GameScreen::showNotices);
    EXPECT_TRUE(Char::isPaintAura);
    EXPECT_EQ(TabPanel::panelWidth, 150);  // the canvas is narrower than 176
    EXPECT_NE(std::dynamic_pointer_cast<ServerSelectScreen>(MainCanvas::serverSelectScreen), nullptr);
    EXPECT_NE(MainCanvas::commandListScreen, nullptr);
    EXPECT_NE(MainCanvas::menu, nullptr);
    EXPECT_NE(SmallImageStore::placeholder, nullptr);
    // The low-graphics record is read after the dust, so the first start still loads the puffs.
    for (const char* path :
         {"/mainImage/myTexture2df.png", "/e/d00.png", "/e/d14.png", "/mainImage/myTexture2der.png",
          "/mainImage/myTexture2dbd2.png", "/effectdata/blue/6.png", "/effectdata/violet/0.png"})
        EXPECT_NE(std::find(loads.begin(), loads.end(), path), loads.end()) << path;
    EXPECT_EQ(std::find(loads.begin(), loads.end(), "/mainImage/wait.png"), loads.end());
    ASSERT_NE(GameApp::canvas, nullptr);

    // Dust: one puff per slot, free again after its five frames.
    MainCanvas& canvas = *GameApp::canvas;
    EXPECT_TRUE(canvas.startDust(1, 50, 60));
    EXPECT_FALSE(canvas.startDust(1, 10, 10));
    EXPECT_TRUE(canvas.startDust(-1, 50, 60));
    for (int i = 0; i < 4; ++i) canvas.updateDust();
    EXPECT_EQ(canvas.dustFrame, (std::vector<int32_t>{4, 4}));
    EXPECT_EQ(canvas.dustX, (std::vector<int32_t>{46, 54}));
    EXPECT_EQ(canvas.dustY, (std::vector<int32_t>{56, 56}));
    EXPECT_FALSE(canvas.startDust(1, 10, 10));
    canvas.updateDust();
    EXPECT_TRUE(canvas.startDust(1, 10, 10));
}

TEST(MainCanvasSetUp, WaitingClientTypeWithoutTheFakeRecordUsesTheWaitSpinner) {
    testsupport::TempAppFolders folders;
    testsupport::storeCurrentVersions();
    RecordStore::saveInt("clienttype", 7);
    HeadlessHost host(800, 480);
    std::vector<std::string> loads;
    MainCanvas::onLoadImage = [&](const std::string& path) { loads.push_back(path); };
    host.warmUp();
    EXPECT_NE(std::find(loads.begin(), loads.end(), "/mainImage/wait.png"), loads.end());
}

namespace {
// A 20 x 20 green disc on a transparent ground, the accept button of the saved frame.
uint32_t disc(int x, int y) {
    const int dx = x - 10, dy = y - 10;
    return dx * dx + dy * dy <= 81 ? 0xFF2E9E3Eu : 0u;
}
// Nine 16 x 16 spinner frames at zoom level 2, each an orange ring.
uint32_t ring(int x, int y) {
    const int dx = x - 16, dy = y % 32 - 16, d = dx * dx + dy * dy;
    return d <= 196 && d >= 64 ? 0xFFF08A24u : 0u;
}
}  // namespace

// A confirm prompt and an information notice over the splash screen. The frame is saved as
// canvas_confirm_wait.png in the build folder's frames/ for a person to look at.
TEST(MainCanvasFrame, ConfirmPromptAndNoticeArePaintedAboveTheScreen) {
    testsupport::TempAppFolders folders;
    HeadlessHost host(800, 480);
    host.warmUp();
    const auto png = testsupport::pngOf(20, 20, disc);
    GameScreen::roundButtonPicture = Picture::createImage(std::vector<int8_t>(png.begin(), png.end()));
    auto prompt = std::make_shared<ConfirmDialog>();
    prompt->show("Kai mời bạn vào nhóm, đồng ý không?", std::make_shared<Command>("", 1), nullptr);
    prompt->update();
    GameScreen::getInstance()->confirmDialog = prompt;
    const auto strip = testsupport::pngOf(32, 288, ring);
    MainCanvas::spinnerImage = Picture::createImage(std::vector<int8_t>(strip.begin(), strip.end()));
    TextTable::pleaseWaitText = "Vui lòng đợi";
    WaitInfo::showWait();
    host.tick();
    host.repaint();
    ASSERT_TRUE(std::filesystem::exists(testsupport::DrawingCanvas::save("canvas_confirm_wait.png")));

    const int32_t zoom = 2;
    // Inside the notice's frame, clear of its texts: the frame's fill; left of the text the spinner's ring.
    EXPECT_EQ(platform::Host::framePixel((MainCanvas::w / 2 - 70) * zoom, 30 * zoom), 0xF0E6C3u);
    const int32_t spinnerX = MainCanvas::w / 2 - BitmapFont::tahoma_8b->getWidth(WaitInfo::text) / 2 - 10;
    EXPECT_EQ(platform::Host::framePixel(spinnerX * zoom + 11, 38 * zoom), 0xF08A24u);
    EXPECT_EQ(platform::Host::framePixel(spinnerX * zoom, 38 * zoom), 0xF0E6C3u);  // the ring's hole
    // The centre of the accept button.
    const auto& accept = *prompt->acceptCommand;
    EXPECT_EQ(platform::Host::framePixel((accept.x + accept.w / 2) * zoom, (accept.y + accept.h / 2) * zoom),
              0x2E9E3Eu);
    TextTable::pleaseWaitText.clear();
}

TEST(MainCanvasFrame, WaitOverlayBlacksOutTheScreenWhileTheCharacterWaits) {
    testsupport::TempAppFolders folders;
    HeadlessHost host(800, 480);
    host.warmUp();
    // With a logo the splash screen paints white under it for its first 30 ticks.
    SplashScreen::logo = Picture::createBlank(4, 4);
    Char::isLoadingMap = true;
    host.tick();
    host.repaint();
    EXPECT_EQ(platform::Host::framePixel(8, 8), 0x000000u);
    Char::isLoadingMap = false;
    host.tick();
    host.repaint();
    EXPECT_EQ(platform::Host::framePixel(8, 8), 0xFFFFFFu);
}

TEST(MainCanvasSetUp, AnotherTextSetOrClientVersionClearsStoredDataAfterAZoomChange) {
    struct Case {
        int32_t languageVersion, clientVersion;  // -1: no record
        bool cleared;
    };
    // lastZoomlevel 9 never matches the zoom in force, so a clear request does clear.
    const std::vector<Case> cases = {{2, 1, false}, {-1, 1, false}, {3, 1, true}, {2, -1, true}, {2, 7, true}};
    for (const auto& c : cases) {
        testsupport::TempAppFolders folders;
        if (c.languageVersion >= 0) RecordStore::saveInt("languageVersion", c.languageVersion);
        if (c.clientVersion >= 0) RecordStore::saveInt(GameApp::version, c.clientVersion);
        RecordStore::saveInt("lastZoomlevel", 9);
        RecordStore::saveString("acc", "someone");
        HeadlessHost host(800, 480);
        host.warmUp();
        EXPECT_EQ(RecordStore::loadString("acc").has_value(), !c.cleared)
            << c.languageVersion << " / " << c.clientVersion;
        // A clear for the client version also drops the text-set mark just stored; the next start
        // stores it again without clearing.
        EXPECT_EQ(RecordStore::loadInt(GameApp::version), 1);
    }
}
