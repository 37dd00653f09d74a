// A crowded frame painted headless at 1024 x 600 (zoom 2): 1,200 tile draws, 300 sprites with alpha
// and 200 texts in three languages; reported as the median milliseconds per frame and its ratio to a
// plain copy of the frame buffer measured in the same run. Run: build/release/draw_frame
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "app/GuiScale.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/LayoutConst.h"
#include "foundation/Picture.h"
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

const std::vector<std::string>& texts() {
    static const std::vector<std::string> all = {
        "Tắt hào quang đặc biệt", "Nhiệm vụ hằng ngày", "Đã nhận 1.500 vàng",
        "Daily quest completed",  "Open the shop",      "Party invitation",
        "Tugas harian selesai",   "Buka toko",          "Undangan tim",
    };
    return all;
}

struct Scene {
    std::vector<PicturePtr> tiles, sprites;
};

void paintFrame(DrawContext& g, const Scene& scene) {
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

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_CrowdedFrame(benchmark::State& state) {
    if (!platform::Host::openHeadless(kWidth, kHeight)) {
        state.SkipWithError("no headless host");
        return;
    }
    DrawContext::zoomLevel = 2;
    MainCanvas::w = kWidth / 2;
    MainCanvas::h = kHeight / 2;
    GuiScale::screenWidth = kWidth;
    BitmapFont::init();
    Scene scene;
    for (int i = 0; i < 6; ++i) scene.tiles.push_back(makePicture(48, 48, false));
    for (int i = 0; i < 4; ++i) scene.sprites.push_back(makePicture(64, 64, true));
    DrawContext g;

    SDL_Surface* frame = platform::Host::frameSurface();
    const size_t frameBytes = static_cast<size_t>(frame->pitch) * static_cast<size_t>(frame->h);
    std::vector<uint8_t> copy(frameBytes);
    std::vector<double> paintMs, copyMs;
    using Clock = std::chrono::steady_clock;
    paintFrame(g, scene);  // labels and colour textures made once
    for (auto _ : state) {
        auto t0 = Clock::now();
        paintFrame(g, scene);
        auto t1 = Clock::now();
        std::memcpy(copy.data(), frame->pixels, frameBytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        paintMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        copyMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const double paint = medianOf(paintMs), plain = medianOf(copyMs);
    state.counters["median_ms"] = paint;
    state.counters["copy_median_ms"] = plain;
    state.counters["ratio_to_copy"] = plain > 0 ? paint / plain : 0;
    platform::Host::close();
}
BENCHMARK(BM_CrowdedFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

BENCHMARK_MAIN();
