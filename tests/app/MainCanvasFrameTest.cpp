#include <gtest/gtest.h>

#include <filesystem>

#include "app/HostedScreen.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "foundation/TextTable.h"
#include "platform/Host.h"
#include "support/DrawingCanvas.h"
#include "support/HeadlessHost.h"
#include "support/TempFolder.h"

namespace {
constexpr int32_t kZoom = 2;
constexpr uint32_t kFill = 0xF0E6C3;

// Pixels of the logical box (x, y, w, h) whose colour passes the test.
template <class Test>
int countPixels(int32_t x, int32_t y, int32_t w, int32_t h, Test test) {
    int n = 0;
    for (int32_t py = y * kZoom; py < (y + h) * kZoom; ++py) {
        for (int32_t px = x * kZoom; px < (x + w) * kZoom; ++px)
            n += test(platform::Host::framePixel(px, py));
    }
    return n;
}

bool isInk(uint32_t c) {
    return c != 0 && c != kFill;
}
}  // namespace

// The "connect fail" OK dialog over a screen that paints nothing: frame, text and the OK button show;
// once OK closes it, the next painted frame is presented without it, while a skipped repaint presents
// nothing. The frame is saved as canvas_ok_dialog.png in the build folder's frames/ for a person to look at.
TEST(MainCanvasFrame, OkDialogShowsItsTextAndButtonAndGoesWithTheNextPaintedFrame) {
    testsupport::TempAppFolders folders;
    testsupport::HeadlessHost host(800, 480);
    testsupport::HostedScreen::install(host, nullptr);
    TextTable::okCaption = "OK";
    MainCanvas::startOKDialog(TextTable::connectFailText);
    host.tick();
    host.repaint();
    ASSERT_TRUE(std::filesystem::exists(testsupport::DrawingCanvas::save("canvas_ok_dialog.png")));

    auto& dialog = *MainCanvas::messageDialog;
    const int32_t top = MainCanvas::h - dialog.height - 38;
    const int32_t textY = top + (dialog.height - BitmapFont::tahoma_8b->getHeight()) / 2 - 2;
    // Inside the body of the frame, clear of the text: the frame's fill colour.
    EXPECT_EQ(platform::Host::framePixel((dialog.margin + 5) * kZoom, (top + 20) * kZoom), kFill);
    // The text's ink is centred on the line, inside the frame.
    const int32_t textW = BitmapFont::tahoma_7b_brown->getWidth(TextTable::connectFailText);
    EXPECT_GT(countPixels(MainCanvas::hw - textW / 2, textY, textW, 12, isInk), 20);
    EXPECT_EQ(countPixels(dialog.margin + 4, textY, 20, 12, isInk), 0);
    // The OK caption of the command bar's centre button, at its place below the frame.
    auto& ok = *dialog.center;
    EXPECT_GT(countPixels(ok.x + 28, ok.y + 6, 20, 12, isInk), 5);
    // Outside the frame and the bar the screen paints nothing.
    EXPECT_EQ(platform::Host::framePixel(4 * kZoom, 4 * kZoom), 0u);

    // Repaints without a tick since the last paint are skipped and present nothing.
    for (int i = 0; i < 3; ++i) host.repaint();
    const int presented = platform::Host::presentedFrames();
    host.repaint();
    EXPECT_EQ(platform::Host::presentedFrames(), presented);
    ok.perform();
    host.tick();
    host.repaint();
    EXPECT_EQ(platform::Host::presentedFrames(), presented + 1);
    EXPECT_EQ(countPixels(MainCanvas::hw - textW / 2, textY, textW, 12, isInk), 0);
    EXPECT_EQ(countPixels(ok.x + 28, ok.y + 6, 20, 12, isInk), 0);
    TextTable::okCaption.clear();
}

// A frame saved for a person lands in the build folder, never in the folder the suite runs from (the
// repository's root in the one-process run).
TEST(SavedFrames, LandInTheBuildFolderWhateverTheWorkingFolder) {
    testsupport::HeadlessHost host(80, 60);
    testsupport::TempFolder workingFolder;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(workingFolder.path());
    const std::filesystem::path saved = testsupport::DrawingCanvas::save("saved_frame_place.png");
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_empty(workingFolder.path()));
    EXPECT_EQ(saved.parent_path(), std::filesystem::path(RPG_TEST_FRAMES_DIR));
    EXPECT_TRUE(std::filesystem::exists(saved));
}

// The no-server dialog's frame ends at its right tab: above the body, right of that tab, the screen
// stays clear up to the edge (no piece of the frame sticks out at the top-right corner). The frame is
// saved as canvas_no_server_dialog.png in the build folder's frames/.
TEST(MainCanvasFrame, NoServerDialogFrameHasACleanTopRightCorner) {
    testsupport::TempAppFolders folders;
    testsupport::HeadlessHost host(800, 480);
    testsupport::HostedScreen::install(host, nullptr);
    TextTable::okCaption = "OK";
    MainCanvas::startOKDialogAction("Error! please restart game.", 8885, nullptr);
    host.tick();
    host.repaint();
    EXPECT_TRUE(std::filesystem::exists(testsupport::DrawingCanvas::save("canvas_no_server_dialog.png")));

    auto& dialog = *MainCanvas::messageDialog;
    const int32_t x = dialog.margin, w = MainCanvas::w - 2 * dialog.margin;
    const int32_t top = MainCanvas::h - dialog.height - 38;
    const int32_t a = (w - 36) / 2;
    const int32_t tabEnd = x + a + 50 + (a - 22);  // the right tab's outline
    // The tab's top edge is drawn; right of it, above the body's outline, nothing is.
    EXPECT_TRUE(isInk(platform::Host::framePixel(tabEnd * kZoom, top * kZoom)));
    EXPECT_EQ(countPixels(tabEnd + 1, top, MainCanvas::w - tabEnd - 1, 8, isInk), 0);
    TextTable::okCaption.clear();
}
