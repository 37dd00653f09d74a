// Frames painted headless at 1024 x 600 (zoom 2), each reported as the median milliseconds per frame
// and its ratio to one plain copy of the frame buffer measured in the same run:
//   CrowdedFrame  1,200 tile draws, 300 sprites with alpha and 200 texts in three languages;
//   GoalFrame     one tile layer, 50 sprites (half mirrored), 40 outlined labels, the UI's fills
//                 and frames, then the present;
//   IdleDialog    the client itself painting an OK dialog over the splash screen.
// Run: SDL_VIDEODRIVER=dummy build/release/draw_frame
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GuiScale.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/SplashScreen.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/GameApp.h"
#include "foundation/LayoutConst.h"
#include "foundation/Picture.h"
#include "login/TextTable.h"
#include "net/GameSession.h"
#include "platform/Host.h"
#include "platform/SdlSurface.h"

namespace {
constexpr int kWidth = 1024, kHeight = 600;

PicturePtr makePicture(int w, int h, bool translucent) {
    auto picture = Picture::createImage(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t a = translucent ? static_cast<uint32_t>((x + y) * 255 / (w + h)) : 255u;
            picture->texture->setPixel(x, y,
                                       (a << 24) | static_cast<uint32_t>(x * 5 << 16 | y * 7 << 8 | 0x40));
        }
    }
    picture->texture->apply();
    return picture;
}

// A character-like sprite: an opaque body, a soft edge three pixels wide, clear around it.
PicturePtr makeSprite(int w, int h, uint32_t tint) {
    auto picture = Picture::createImage(w, h);
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / (cx - 2);
            const float dy = (static_cast<float>(y) + 0.5f - cy) / (cy - 2);
            const float edge = (1 - std::sqrt(dx * dx + dy * dy)) * cx / 3;
            const uint32_t a = static_cast<uint32_t>(std::clamp(edge, 0.0f, 1.0f) * 255);
            picture->texture->setPixel(x, y, (a << 24) | (tint ^ static_cast<uint32_t>(x * 3 << 8 | y * 2)));
        }
    }
    picture->texture->apply();
    return picture;
}

const std::vector<std::string>& texts() {
    static const std::vector<std::string> all = {
        "Tắt hào quang đặc biệt", "Nhiệm vụ hằng ngày", "Đã nhận 1.500 vàng",
        "Daily quest completed",  "Open the shop",      "Party invitation",
        "Tugas harian selesai",   "Buka toko",          "Undangan tim",
    };
    return all;
}

struct Scene {
    std::vector<PicturePtr> tiles, sprites, bodies;
};

void paintCrowded(DrawContext& g, const Scene& scene) {
    platform::SdlSurface::instance().beginFrame();
    // 1,200 tiles of 24 x 24 logical pixels: a few layers over the 512 x 300 canvas.
    for (int i = 0; i < 1200; ++i) {
        const int x = (i % 22) * 24 - 6, y = ((i / 22) % 13) * 24 - 4;
        g.drawImage(scene.tiles[static_cast<size_t>(i) % scene.tiles.size()], x, y, LayoutConst::TOP_LEFT);
    }
    // 300 sprites with alpha, some mirrored or turned, a third inside a clip.
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0) g.setClip(20, 20, 470, 260);
        const auto& sprite = scene.sprites[static_cast<size_t>(i) % scene.sprites.size()];
        g.drawRegion(sprite, 0, 0, 32, 32, i % 8, (i * 37) % 500, (i * 53) % 290, LayoutConst::CENTER);
        g.reset();
    }
    // 200 texts in three languages and several fonts, a fifth of them outlined.
    const FontPtr fonts[] = {BitmapFont::tahoma_7b_white, BitmapFont::tahoma_7_yellow,
                             BitmapFont::tahoma_7b_brown, BitmapFont::number_orange};
    for (int i = 0; i < 200; ++i) {
        const std::string& text = texts()[static_cast<size_t>(i) % texts().size()];
        const int x = (i * 61) % 480 + 16, y = (i * 29) % 280 + 4;
        if (i % 5 == 0) {
            BitmapFont::staccato_yellow->drawStringPlain(g, std::to_string(i * 17), x, y,
                                                         BitmapFont::ALIGN_CENTER);
        } else {
            fonts[i % 4]->drawString(g, text, x, y, i % 3);
        }
    }
}

void paintGoal(DrawContext& g, const Scene& scene) {
    platform::SdlSurface::instance().beginFrame();
    // One layer of 24 x 24 tiles over the whole canvas, scrolled by a few pixels.
    for (int ty = 0; ty < 14; ++ty)
        for (int tx = 0; tx < 23; ++tx)
            g.drawImage(scene.tiles[static_cast<size_t>(tx * 7 + ty * 3) % scene.tiles.size()], tx * 24 - 9,
                        ty * 24 - 5, LayoutConst::TOP_LEFT);
    // 50 characters, every other one facing left; names over them.
    for (int i = 0; i < 50; ++i) {
        const auto& body = scene.bodies[static_cast<size_t>(i) % scene.bodies.size()];
        const int x = (i * 83) % 480 + 16, y = (i * 47) % 240 + 40;
        g.drawRegion(body, 0, 0, 32, 40, i % 2 == 0 ? 0 : 2, x, y, DrawContext::ANCHOR_BOTTOM | 1);
    }
    for (int i = 0; i < 30; ++i) {
        const std::string& text = texts()[static_cast<size_t>(i) % texts().size()];
        BitmapFont::tahoma_7b_white->drawOutline(g, text, (i * 83) % 480 + 16, (i * 47) % 240, 2,
                                                 BitmapFont::tahoma_7);
    }
    // Flying damage numbers outline every pass themselves.
    for (int i = 0; i < 10; ++i)
        BitmapFont::staccato_yellow->drawStringWithOutline(g, std::to_string(100 + i * 37), 60 + i * 40, 60,
                                                           2, BitmapFont::staccato_black);
    // The UI: a translucent chat strip, bars, a bottom frame with its borders, two panels.
    g.fillRectColor(4, 200, 240, 60, 0x000000, 90);
    for (int i = 0; i < 3; ++i) {
        g.setColor(0x202020);
        g.fillRect(8, 8 + i * 8, 100, 6);
        g.setColor(i == 0 ? 0xD02020 : i == 1 ? 0x2040D0 : 0xD0C020);
        g.fillRect(8, 8 + i * 8, 70 - i * 15, 6);
    }
    g.setColor(0x3A2A10);
    g.fillRect(0, 270, 512, 30);
    g.setColor(0xC8A040);
    g.drawRect(0, 270, 511, 29);
    for (int i = 0; i < 8; ++i) {
        g.setColor(0x5A4020);
        g.fillRect(140 + i * 30, 274, 26, 22);
        g.setColor(0xE0C060);
        g.drawRect(140 + i * 30, 274, 26, 22);
    }
    g.fillShade(nullptr, 400, 40, 100, 120);
    g.setColor(0xC8A040);
    g.drawRect(400, 40, 100, 120);
    SDL_RenderPresent(platform::Host::renderer());
}

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Times paint against one copy of the frame buffer, alternating so both see the same load;
// prepare runs untimed before every paint.
void measure(
    benchmark::State& state, const std::function<void()>& paint,
    const std::function<void()>& prepare = [] {}) {
    SDL_Surface* frame = platform::Host::frameSurface();
    const size_t frameBytes = static_cast<size_t>(frame->pitch) * static_cast<size_t>(frame->h);
    std::vector<uint8_t> copy(frameBytes);
    std::vector<double> paintMs, copyMs;
    using Clock = std::chrono::steady_clock;
    prepare();
    paint();  // labels and colour textures made once
    for (auto _ : state) {
        prepare();
        auto t0 = Clock::now();
        paint();
        auto t1 = Clock::now();
        std::memcpy(copy.data(), frame->pixels, frameBytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        paintMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        copyMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const double painted = medianOf(paintMs), plain = medianOf(copyMs);
    state.counters["median_ms"] = painted;
    state.counters["copy_median_ms"] = plain;
    state.counters["ratio_to_copy"] = plain > 0 ? painted / plain : 0;
}

bool openScene(benchmark::State& state) {
    if (!platform::Host::openHeadless(kWidth, kHeight)) {
        state.SkipWithError("no headless host");
        return false;
    }
    DrawContext::zoomLevel = 2;
    MainCanvas::w = kWidth / 2;
    MainCanvas::h = kHeight / 2;
    GuiScale::screenWidth = kWidth;
    BitmapFont::init();
    return true;
}

Scene makeScene() {
    Scene scene;
    for (int i = 0; i < 6; ++i) scene.tiles.push_back(makePicture(48, 48, false));
    for (int i = 0; i < 4; ++i) scene.sprites.push_back(makePicture(64, 64, true));
    for (uint32_t i = 0; i < 4; ++i) scene.bodies.push_back(makeSprite(64, 80, 0x804020u + i * 0x102030u));
    return scene;
}

void BM_CrowdedFrame(benchmark::State& state) {
    if (!openScene(state)) return;
    const Scene scene = makeScene();
    DrawContext g;
    measure(state, [&] { paintCrowded(g, scene); });
    platform::Host::close();
}

void BM_GoalFrame(benchmark::State& state) {
    if (!openScene(state)) return;
    const Scene scene = makeScene();
    DrawContext g;
    measure(state, [&] { paintGoal(g, scene); });
    platform::Host::close();
}

// The client on its own set-up, with its data and resources in fresh temporary folders.
void BM_IdleDialog(benchmark::State& state) {
    char dataDir[] = "/tmp/draw_frame_data_XXXXXX", resDir[] = "/tmp/draw_frame_res_XXXXXX";
    if (!mkdtemp(dataDir) || !mkdtemp(resDir)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("RPG_DATA_DIR", dataDir, 1);
    setenv("RPG_RES_DIR", resDir, 1);
    GameApp::port = 1;  // nothing listens there: the connect fails at once
    if (!platform::Host::openHeadless(kWidth, kHeight)) {
        state.SkipWithError("no headless host");
        return;
    }
    Main client;
    platform::Host::setListener(&client);
    platform::Host::stepStart();
    for (int i = 0; i <= Main::warmUpTicks; ++i) platform::Host::stepTick();
    SplashScreen::frameCounter = SplashScreen::logoTicks + 1;
    TextTable::okCaption = "OK";
    MainCanvas::startOKDialog("Máy chủ tắt hoặc mất sóng");
    const platform::FrameInput input;
    // The client paints only after a tick has run.
    measure(
        state, [&] { platform::Host::stepRepaint(input); }, [] { platform::Host::stepTick(); });
    GameSession::getInstance().close();
    platform::Host::setListener(nullptr);
    platform::Host::close();
    std::filesystem::remove_all(dataDir);
    std::filesystem::remove_all(resDir);
}

BENCHMARK(BM_CrowdedFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GoalFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_IdleDialog)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

BENCHMARK_MAIN();
