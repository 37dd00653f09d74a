#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/Main.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "platform/Thread.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"
#include "support/TempFolder.h"
#include "world/TileMap.h"

namespace playtest {

// A fresh client state on temporary folders, with a canvas size and an empty map of the given cells
// loaded from its packaged file.
class PlayScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Thread::setCurrentName(Main::mainThreadName);
        testsupport::HeadlessHost::resetClientState();
    }
    void TearDown() override { testsupport::HeadlessHost::resetClientState(); }

    void loadMap(int32_t width, int32_t height, int32_t canvasWidth, int32_t canvasHeight) {
        MainCanvas::w = canvasWidth;
        MainCanvas::h = canvasHeight;
        std::vector<uint8_t> bytes{static_cast<uint8_t>(width), static_cast<uint8_t>(height)};
        bytes.resize(2 + static_cast<size_t>(width * height), 0);
        const auto file = folders.res() / "mymap" / "1";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        TileMap::mapId = 1;
        TileMap::loadMap(1);
    }
    // The play screen over a 40 x 20 map on a 480 x 320 canvas, its fonts, HUD pictures and camera as the
    // canvas's start-up leaves them, made the current screen.
    std::shared_ptr<GameScreen> showPlayScreen() {
        loadMap(40, 20, 480, 320);
        MainCanvas::isTouch = true, MainCanvas::isMediumScreen = true;
        BitmapFont::init();
        GameScreen::loadHudPictures();
        GameScreen::loadCamera(true, -1, -1);
        auto screen = GameScreen::getInstance();
        MainCanvas::currentScreen = screen;
        return screen;
    }
    // One canvas tick of the play screen: the tick counter moves as the canvas moves it.
    static void tick(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) {
            MainCanvas::gameTick =
                MainCanvas::gameTick >= 10000 ? 0 : MainCanvas::gameTick + 1;  // as the canvas counts
            GameScreen::getInstance()->update();
        }
    }

    testsupport::TempAppFolders folders;
};

}  // namespace playtest
