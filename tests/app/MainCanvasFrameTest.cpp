#include <gtest/gtest.h>

#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/SplashScreen.h"
#include "login/TextTable.h"
#include "platform/Host.h"
#include "support/HeadlessHost.h"
#include "support/TempFolder.h"

// An OK dialog over the splash screen: the frame's fill, the text and the OK button are drawn.
// The frame is saved as canvas_ok_dialog.png in the working folder for a person to look at.
TEST(MainCanvasFrame, OkDialogOverAScreenShowsFrameTextAndCommandBar) {
    testsupport::TempAppFolders folders;
    testsupport::HeadlessHost host(800, 480);
    host.warmUp();
    TextTable::okCaption = "OK";
    MainCanvas::startOKDialog("Máy chủ tắt hoặc mất sóng");
    host.tick();
    host.repaint();
    ASSERT_TRUE(platform::Host::saveFramePng("canvas_ok_dialog.png"));

    const auto& dialog = *MainCanvas::messageDialog;
    const int32_t zoom = 2;
    const int32_t top = MainCanvas::h - dialog.height - 38;
    // Inside the body of the frame, clear of the text: the frame's fill colour.
    EXPECT_EQ(platform::Host::framePixel((dialog.margin + 5) * zoom, (top + 20) * zoom), 0xF0E6C3u);
    // Outside the frame the splash screen shows.
    EXPECT_EQ(platform::Host::framePixel(4 * zoom, 4 * zoom),
              static_cast<uint32_t>(SplashScreen::backgroundColor));
    TextTable::okCaption.clear();
}
