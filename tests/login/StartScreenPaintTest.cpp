/*
 * Paints the start screen on a drawing canvas at zoom 2 and checks single pixels of the connection
 * dot and the download bar. Pictures in solid colours stand in for the game's own, so the colour
 * of a pixel tells which picture, or which piece of it, was drawn there. The tests set the static
 * fields of ServerSelectScreen by hand and then paint; no connection is opened, so nothing else
 * changes those fields meanwhile.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/AppTestSupport.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/RecordStore.h"
#include "login/ServerSelectScreen.h"
#include "play/GameScreen.h"
#include "support/DrawingCanvas.h"

using testsupport::DrawingCanvas;

namespace {
constexpr int32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// Logical pixel (x, y) of the zoom-2 frame.
uint32_t at(int x, int y) {
    // A logical pixel covers a block of 2 by 2 frame pixels, and this reads the lower right one:
    // logical (3, 3) is frame pixel (7, 7).
    return DrawingCanvas::pixel(2 * x + 1, 2 * y + 1);
}

class StartScreenPaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bareCanvas = apptest::makeBareCanvas();
        canvas = std::make_unique<DrawingCanvas>(800, 480, 2);
        BitmapFont::init();
        // Rows 0, 7 and 14 of the status picture in three colours; pictures hold zoom-level pixels and the
        // array starts with the bottom row.
        std::vector<int32_t> pixels;
        // Blue comes first and so ends up at the bottom, with red on top. Each block is 14 by 14
        // frame pixels, which is 7 by 7 logical ones at zoom 2.
        for (const int32_t colour : {kBlue, kGreen, kRed}) pixels.insert(pixels.end(), 14 * 14, colour);
        GameScreen::statusPicture = Picture::createRGBImage(pixels, 14, 42, false);
        RecordStore::saveString("ResVersion", "1");
        // The lists are filled directly, because parsing a text would also choose the server and
        // connect to it.
        ServerSelectScreen::serverNames = {"A long server name"};
        ServerSelectScreen::serverHosts = {"127.0.0.1"};
        ServerSelectScreen::serverPorts = {1};
        ServerSelectScreen::serverLanguages = {1};
        screen = std::make_shared<ServerSelectScreen>();
        MainCanvas::serverSelectScreen = screen;
        // The menu face without a connection, so no session thread writes the state under the test.
        ServerSelectScreen::checkResVersion();
    }
    // The dot's top left: beside the server entry's caption.
    std::pair<int32_t, int32_t> dotPlace(int32_t below) const {
        // Entry 2 is the server entry only in the four-entry menu, shown when no account is
        // stored; an account adds an entry in front of it.
        const Command& entry = *screen->startMenu.at(2);
        const int32_t width = BitmapFont::tahoma_7b_brown->getWidth(entry.caption);
        // The caption is centred and the dot starts 10 to the left of it: on a canvas 400 wide, a
        // caption of 100 starts at 150 and the dot at 140.
        return {(MainCanvas::w - width) / 2 - 10, entry.y + below};
    }
    // Paints on a cleared black canvas, so a dot that is not drawn reads as black and not as what
    // an earlier paint left. The point read is 3 in from each edge, the middle of a piece 7 wide.
    // The caller passes the offset: 10 for the blinking dot, 9 for the steady one.
    uint32_t paintedDot(int32_t below) {
        DrawContext g;
        g.setColor(0);
        g.fillRect(0, 0, MainCanvas::w, MainCanvas::h);
        screen->paint(g);
        const auto [x, y] = dotPlace(below);
        return at(x + 3, y + 3);
    }
    std::shared_ptr<MainCanvas> bareCanvas;
    std::unique_ptr<DrawingCanvas> canvas;
    std::shared_ptr<ServerSelectScreen> screen;
};
}  // namespace

TEST_F(StartScreenPaintTest, ConnectionDotShowsTheSessionState) {
    // Before the first connect ends the dot blinks as connecting.
    MainCanvas::gameTick = 15;
    EXPECT_EQ(ServerSelectScreen::connectionState, -1);
    EXPECT_EQ(paintedDot(10), static_cast<uint32_t>(kBlue));
    ServerSelectScreen::connectionState = 0;
    EXPECT_EQ(paintedDot(9), static_cast<uint32_t>(kRed));
    ServerSelectScreen::connectionState = 2;
    EXPECT_EQ(paintedDot(9), static_cast<uint32_t>(kBlue));
    // Connecting: the third piece, blinking.
    ServerSelectScreen::connectionState = -1;
    MainCanvas::gameTick = 15;
    EXPECT_EQ(paintedDot(10), static_cast<uint32_t>(kBlue));
    // The blink follows gameTick: the dot is drawn at tick 15 and left out at tick 5.
    MainCanvas::gameTick = 5;
    EXPECT_NE(paintedDot(10), static_cast<uint32_t>(kBlue));  // blinked off: the background shows
    ServerSelectScreen::connectionState = 0;
    DrawingCanvas::save("start_screen_dot.png");
}

TEST_F(StartScreenPaintTest, DownloadBarFillsItsPercentOverItsFrame) {
    const auto solid = [](int32_t colour) {
        return Picture::createRGBImage(std::vector<int32_t>(132 * 20, colour), 132, 20, false);
    };
    // Red is the frame under the bar and green the filled part over it, so the place where the
    // colour changes shows the percentage.
    GameScreen::hpLostPicture = solid(kRed);
    GameScreen::hpBarPicture = solid(kGreen);
    // The menu face would hide the bar; with both flags off and downloading on, the screen paints
    // the download instead.
    ServerSelectScreen::resourcesReady = ServerSelectScreen::resourcesChecked = false;
    ServerSelectScreen::downloading = true;
    ServerSelectScreen::downloadPercent = 40;
    DrawContext g;
    screen->paint(g);
    DrawingCanvas::save("start_screen_download.png");
    // The bar is 100 wide and centred, so one percent is one pixel: at 40 percent x + 39 is still
    // green and x + 41 already red.
    const int32_t x = MainCanvas::w / 2 - 50, y = MainCanvas::h / 2 + 45;
    EXPECT_EQ(at(x + 10, y + 3), static_cast<uint32_t>(kGreen));
    EXPECT_EQ(at(x + 39, y + 3), static_cast<uint32_t>(kGreen));
    EXPECT_EQ(at(x + 41, y + 3), static_cast<uint32_t>(kRed));
    EXPECT_EQ(at(x + 99, y + 3), static_cast<uint32_t>(kRed));
    // The pictures are static and would otherwise stay for later tests.
    GameScreen::hpLostPicture.reset();
    GameScreen::hpBarPicture.reset();
}
