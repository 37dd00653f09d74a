// Frames painted headless at 1024 x 600 (zoom 2), each reported as the median milliseconds per frame
// and its ratio to one plain copy of the frame buffer measured in the same run:
//   CrowdedFrame  1,200 tile draws, 300 sprites with alpha and 200 texts in three languages;
//   GoalFrame     one tile layer, 50 sprites (half mirrored), 40 outlined labels, the UI's fills
//                 and frames, then the present;
//   IdleDialog    the client itself painting an OK dialog over the splash screen, with the share of
//                 its frames found unchanged (neither drawn nor presented again);
//   IdleDialogDrawn  the same with every frame drawn, as if each had changed;
//   CrowdedMap    the client ticking and painting the play screen on a crowded generated map, with a
//                 fake clock of 25 ms per tick: 40 players with bodies, 60 monsters, 50 effects and 20
//                 darts inside the camera around my character. Median update, paint and copy, the ratio
//                 (update + paint) / copy, draw calls per frame by kind and what they showed, the
//                 share of frames sent without the clear, the draws left out under later opaque fills
//                 and the loads per second of the steady state (which should be 0). Fails when the
//                 play screen is not current or a frame drew fewer players than were placed.
//   CrowdGrowth   the same with 10, 50, 100 and 200 players on screen; the cost per added player, in
//                 milliseconds and in copies, follows the table.
//   PanelOpen     the crowded map alone and with the main panel open over it, in alternating blocks of
//                 frames: the ratio of their median update and paint.
// Each case also prints a checksum of its last frame's colours (the crowded map's varies from run to run
// with the ticks its start-up takes; the others' stay the same while the drawing does).
// Run: SDL_VIDEODRIVER=dummy build/release/draw_frame [--benchmark_filter=Crowd]
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "actors/BeanTreeNpc.h"
#include "actors/BigMob.h"
#include "actors/Char.h"
#include "actors/Dart.h"
#include "actors/DartTemplate.h"
#include "actors/Effect.h"
#include "actors/EffectBase.h"
#include "actors/EffectManager.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/Npc.h"
#include "actors/PartTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "actors/TwoFormBoss.h"
#include "app/Dialog.h"
#include "app/GameApp.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "assistant/AutoAssistant.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/GuiScale.h"
#include "foundation/LayoutConst.h"
#include "foundation/Picture.h"
#include "foundation/RandomGen.h"
#include "foundation/TextTable.h"
#include "login/SplashScreen.h"
#include "net/GameSession.h"
#include "panel/TabPanel.h"
#include "platform/Clock.h"
#include "platform/GuiEvent.h"
#include "platform/Host.h"
#include "platform/IoCounters.h"
#include "platform/SdlSurface.h"
#include "platform/Texture.h"
#include "platform/Thread.h"
#include "play/GameScreen.h"
#include "world/BackgroundItem.h"
#include "world/BackgroundLayers.h"
#include "world/TileMap.h"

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

// Names the last frame's colours, so that runs before and after a change to the drawing can be
// told apart when their pixels differ.
void printFrameChecksum(const char* name) {
    const SDL_Surface* frame = platform::Host::frameSurface();
    uint64_t hash = 0xCBF29CE484222325ull;
    for (int y = 0; y < frame->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) +
                                                            static_cast<size_t>(y) * frame->pitch);
        for (int x = 0; x < frame->w; ++x) hash = (hash ^ (row[x] & 0xFFFFFFu)) * 0x100000001B3ull;
    }
    std::fprintf(stderr, "%s last frame checksum %016llx\n", name, static_cast<unsigned long long>(hash));
}

// Times paint against one copy of the frame buffer, alternating so both see the same load;
// prepare runs untimed before every paint.
void measure(
    benchmark::State& state, const char* name, const std::function<void()>& paint,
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
    printFrameChecksum(name);
}

bool openScene(benchmark::State& state) { return openBenchHost(state, kWidth, kHeight); }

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
    measure(state, "crowded frame", [&] { paintCrowded(g, scene); });
    platform::Host::close();
}

void BM_GoalFrame(benchmark::State& state) {
    if (!openScene(state)) return;
    const Scene scene = makeScene();
    DrawContext g;
    measure(state, "goal frame", [&] { paintGoal(g, scene); });
    platform::Host::close();
}

// Fresh data and resource folders for the client, named in its environment.
bool makeClientFolders(benchmark::State& state, char* dataDir, char* resDir) {
    if (!mkdtemp(dataDir) || !mkdtemp(resDir)) {
        state.SkipWithError("no temporary folder");
        return false;
    }
    setenv("RPG_DATA_DIR", dataDir, 1);
    setenv("RPG_RES_DIR", resDir, 1);
    return true;
}

// The client on its own set-up, with its data and resources in fresh temporary folders. `drawEach` draws
// every frame even when it shows what the last one did.
void runIdleDialog(benchmark::State& state, bool drawEach) {
    char dataDir[] = "/tmp/draw_frame_data_XXXXXX", resDir[] = "/tmp/draw_frame_res_XXXXXX";
    if (!makeClientFolders(state, dataDir, resDir)) return;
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
    platform::SdlSurface& surface = platform::SdlSurface::instance();
    platform::GuiEvent repaint;
    repaint.input = input;
    const auto drawn = [&] {
        // The host's repaint, with the frame sent whether or not it changed.
        surface.beginRecordedFrame();
        platform::Host::stepEvent(repaint);
        surface.finishRecordedFrame(true);
    };
    const int unchangedBefore = platform::Host::unchangedFrames(),
              presentedBefore = platform::Host::presentedFrames();
    // The client paints only after a tick has run.
    measure(
        state, drawEach ? "idle dialog drawn" : "idle dialog",
        [&] { drawEach ? drawn() : platform::Host::stepRepaint(input); }, [] { platform::Host::stepTick(); });
    const int presented = platform::Host::presentedFrames() - presentedBefore;
    if (!drawEach && presented > 0) {
        // Frames found unchanged were neither drawn nor presented again.
        const double share =
            static_cast<double>(platform::Host::unchangedFrames() - unchangedBefore) / presented;
        state.counters["unchanged_frames_share"] = share;
    }
    GameSession::getInstance().close();
    platform::Host::setListener(nullptr);
    platform::Host::close();
    std::filesystem::remove_all(dataDir);
    std::filesystem::remove_all(resDir);
}

void BM_IdleDialog(benchmark::State& state) {
    runIdleDialog(state, false);
}

void BM_IdleDialogDrawn(benchmark::State& state) {
    runIdleDialog(state, true);
}

// ---- The crowded map

// Counts the draw calls of a frame on their way to the host's surface, by kind: tiles (the tile sheets,
// 48 pixels wide), sprites (every other picture), labels and fills (rectangles and lines); and among
// the sprites the crowd's own pictures, so that the case can tell what it painted.
class CountingSurface : public platform::DrawSurface {
  public:
    struct Counts {
        int64_t tiles = 0, sprites = 0, labels = 0, fills = 0;
        int64_t bodyParts = 0, monsters = 0, effects = 0, dartHeads = 0;
        int64_t total() const { return tiles + sprites + labels + fills; }
    };
    Counts counts;
    std::set<const platform::Texture*> bodyTextures, dartHeadTextures;
    platform::DrawSurface& out = platform::SdlSurface::instance();

    void drawTexture(platform::Texture& t, const platform::FRect& d) override { countPicture(t), out.drawTexture(t, d); }
    void drawTextureRegion(platform::Texture& t, const platform::FRect& d, const platform::FRect& uv) override {
        countPicture(t), out.drawTextureRegion(t, d, uv);
    }
    void fillRect(const platform::FRect& r, const platform::Color& c) override { ++counts.fills, out.fillRect(r, c); }
    void drawLine(float x1, float y1, float x2, float y2, const platform::Color& c) override {
        ++counts.fills, out.drawLine(x1, y1, x2, y2, c);
    }
    void drawText(const std::string& t, const platform::FRect& r, const platform::TextStyle& s) override {
        ++counts.labels, out.drawText(t, r, s);
    }
    void drawTextLayers(const std::string& t, const std::vector<platform::TextLayer>& l) override {
        ++counts.labels, out.drawTextLayers(t, l);
    }
    void beginClip(const platform::FRect& r) override { out.beginClip(r); }
    void endClip() override { out.endClip(); }
    platform::Transform transform() const override { return out.transform(); }
    void setTransform(const platform::Transform& t) override { out.setTransform(t); }

  private:
    // Monster sheets are 20 x 24 and effect sheets 20 x 20 (device pixels), as written below.
    void countPicture(const platform::Texture& t) {
        if (t.width() == 48 && t.height() >= 48) {
            ++counts.tiles;
            return;
        }
        ++counts.sprites;
        if (bodyTextures.count(&t)) ++counts.bodyParts;
        if (dartHeadTextures.count(&t)) ++counts.dartHeads;
        if (t.width() == 20 && t.height() == 24) ++counts.monsters;
        if (t.width() == 20 && t.height() == 20) ++counts.effects;
    }
};

void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A solid picture with a darker one-pixel frame, stored as PNG under the zoom-2 folder.
void writePicture(const std::filesystem::path& res, const std::string& path, int w, int h, uint32_t rgb) {
    platform::Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            t.setPixel(x, y, 0xFF000000u | (edge ? (rgb >> 1) & 0x7F7F7F : rgb));
        }
    if (auto png = t.encodePng()) writeFile(res / ("x2" + path), *png);
}

constexpr int kMapW = 200, kMapH = 40, kGroundRow = 30, kMobTemplates = 12, kEffectIds = 8;
constexpr uint8_t kMobFrames = 12;
constexpr int kItemImageIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 140, 150, 79, 80};

void writeCrowdedResources(const std::filesystem::path& res) {
    // The map: air above a ground row, walls every 25 cells, parallax, pressed and water cells.
    std::vector<uint8_t> map{kMapW, kMapH};
    for (int row = 0; row < kMapH; ++row)
        for (int col = 0; col < kMapW; ++col) map.push_back(row >= kGroundRow ? 1 + (col + row) % 6 : 0);
    writeFile(res / "mymap" / "52", map);
    writePicture(res, "/t/1.png", 48, 48 * 8, 0x7A5A30);
    writePicture(res, "/tWater/wtf.png", 48, 48 * 4, 0x3060C0);
    writePicture(res, "/tWater/wts.png", 48, 48, 0x4070D0);
    for (int i = 0; i < 5; ++i) writePicture(res, "/bg/b6" + std::to_string(i) + ".png", 256, 80 + 20 * i, 0x408040 + i * 0x101010);
    // Monster sheets: one 10 x 12 piece in each of the twelve frames a monster's moves and death show.
    std::vector<uint8_t> data{0x01, 0x00, 0x00, 0x00, 0x0A, 0x0C, 0x00, kMobFrames};
    for (int f = 0; f < kMobFrames; ++f) data.insert(data.end(), {0x01, 0xFF, 0xFB, 0xFF, 0xF4, 0x00});
    data.insert(data.end(), {0x00, 0x00});
    for (int id = 1; id <= kMobTemplates; ++id) {
        writeFile(res / "Mob" / std::to_string(id) / "data", data);
        writePicture(res, "/Mob/" + std::to_string(id) + "/img.png", 20, 24, 0xC03030 + id * 0x0A0A00);
    }
    // The HUD.
    for (const char* name : {"myTexture2dpanel", "myTexture2dHP", "myTexture2dhpLost", "myTexture2dMP",
                             "myTexture2dmpLost", "myTexture2dskill", "myTexture2dskill2", "myTexture2dPea0",
                             "myTexture2dPea1", "myTexture2dchat", "myTexture2dchat2", "myTexture2dflare",
                             "myTexture2dmobHP", "panel2", "SP"})
        writePicture(res, std::string("/mainImage/") + name + ".png", 60, 24, 0xD0B040);
    writePicture(res, "/pc/chat.png", 34, 34, 0x40B0D0);
    // Eight effect data ids that every effect shares: one 10 x 10 piece in each of four frames.
    for (int id = 1; id <= kEffectIds; ++id) {
        std::vector<uint8_t> data{0x01, 0x00, 0x00, 0x00, 0x0A, 0x0A, 0x00, 0x04};
        for (int f = 0; f < 4; ++f) data.insert(data.end(), {0x01, 0xFF, 0xFB, 0xFF, 0xFB, 0x00});
        data.insert(data.end(), {0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03});
        writeFile(res / "x2" / "effectdata" / std::to_string(id) / "data", data);
        writePicture(res, "/effectdata/" + std::to_string(id) + "/img.png", 20, 20, 0x30C0C0 + id * 0x080800);
    }
    // The two-form boss's sheets, read as effect data.
    for (const int id : {100, 101}) {
        std::vector<uint8_t> data{0x01, 0x00, 0x00, 0x00, 0x1E, 0x28, 0x00, 0x01, 0x01, 0xFF, 0xF1, 0xFF, 0xD8, 0x00,
                                  0x00, 0x00};
        writeFile(res / "x2" / "effectdata" / std::to_string(id) / "data", data);
        writePicture(res, "/effectdata/" + std::to_string(id) + "/img.png", 60, 80, 0xA02060);
    }
    // Background item pictures; 79 and 80 are parallax ones, 140 and 150 get mirror copies on the dark map.
    for (const int id : kItemImageIds)
        writePicture(res, "/mapBackGround/" + std::to_string(id) + ".png", 40, 60, 0x608050 + id * 0x030303);
    writePicture(res, "/e/e_4.png", 111, 68, 0x2020E0);  // the banner
    // The guide hand's pictures: when missing it asks for them again on every tick.
    writePicture(res, "/mainImage/myTexture2dbantay.png", 21, 21, 0xE0E0E0);  // not counted as an effect
    writePicture(res, "/mainImage/myTexture2darrow3.png", 13, 16, 0xE0E0E0);
    writePicture(res, "/mainImage/myTexture2dmat-trai-dat.png", 16, 16, 0x806020);  // asked for by every frame
}

std::shared_ptr<TwoFormBoss> crowdBoss;
// My character stands here; the 512-pixel camera around it shows x 2144 to 2656.
constexpr int32_t kMeX = 2400, kCrowdLeft = 2170, kCrowdWidth = 460;
constexpr int kMobs = 60, kEffects = 50, kDarts = 20;
constexpr int16_t kDartTail = 1, kDartHead = 2, kPartImages[3] = {10, 11, 12};

// x of the i-th of n actors spread over the camera.
int32_t inCamera(int i, int n) {
    return kCrowdLeft + i * kCrowdWidth / std::max(n, 1);
}

// A dart from one character to the one half the crowd away, so that it is in flight for a while.
void launchDart(int64_t n) {
    const auto count = static_cast<int64_t>(std::max<int32_t>(GameScreen::chars.size(), 1));
    const auto from = GameScreen::chars.at(static_cast<int32_t>(n % count));
    const auto to = GameScreen::chars.at(static_cast<int32_t>((n + count / 2) % count));
    if (from && to && from != to) Dart::add(from->cx, from->cy - 30, false, 0, -1, to, 0);
}

// After each tick the darts that landed are replaced, so that every frame shows all of them in flight.
void topUpDarts(int64_t tick) {
    int32_t flying = 0;
    for (const auto& e : EffectBase::worldEffects) flying += dynamic_cast<const Dart*>(e.get()) != nullptr;
    for (int32_t n = flying; n < kDarts; ++n) launchDart(tick + n);
}

// Everything a run places, so that the next run starts from an empty map.
void clearCrowd() {
    GameScreen::clearMapLists();
    EffectBase::clearLists();
    EffectManager::effects.clear();
    TileMap::backgroundItems.clear();
    TileMap::backgroundItemTemplates.clear();
    BackgroundLayers::layers.clear();
    GameScreen::partTemplates.clear();
    GameScreen::dartTemplates.clear();
    GameScreen::beanTree.reset();
    SmallImageStore::images.clear();
    crowdBoss.reset();
}

// Head, body and legs: one picture each, every pose slot showing it.
void giveBodies(CountingSurface& counting) {
    GameScreen::partTemplates.assign(4, nullptr);
    const int sizes[3][2] = {{26, 26}, {30, 22}, {28, 18}};
    for (int type = 0; type < 3; ++type) {
        auto part = std::make_shared<PartTemplate>(type);
        for (auto& image : *part->images) image.imageId = kPartImages[type];
        GameScreen::partTemplates[static_cast<size_t>(type) + 1] = part;
        auto picture = makeSprite(sizes[type][0], sizes[type][1], 0x806040u + static_cast<uint32_t>(type) * 0x203010u);
        SmallImageStore::setImage(kPartImages[type], picture);
        counting.bodyTextures.insert(picture->texture.get());
    }
}

void dressAsPlayer(Char& c) {
    c.head = 1;
    c.body = 2;
    c.leg = 3;
    c.bag = -1;  // no back item to ask the server for
}

// 300 background items over layers 1 to 4 (tinted as the map loads them, some mirrored), 30 map items,
// 50 position effects and 30 effects on characters in the camera, 20 darts with 8-point trails and a
// banner.
void placeDecorAndEffects(int32_t groundY, CountingSurface& counting) {
    BackgroundItem::beginMapItems();
    for (size_t t = 0; t < std::size(kItemImageIds); ++t) {
        auto item = std::make_shared<BackgroundItem>();
        item->templateId = static_cast<int32_t>(t);
        item->imageId = static_cast<int16_t>(kItemImageIds[t]);
        item->layer = static_cast<int8_t>(1 + t % 4);
        TileMap::backgroundItemTemplates.add(item);
    }
    for (int i = 0; i < 300; ++i)
        BackgroundItem::placeItem(i % static_cast<int>(std::size(kItemImageIds)), (i * 7) % kMapW,
                                  kGroundRow - 2 - i % 3, i % 2);
    for (int i = 0; i < 30; ++i)
        GameScreen::items.add(std::make_shared<MapItem>(static_cast<int16_t>(i), static_cast<int16_t>(i % 5),
                                                           150 + i * 150, groundY, 150 + i * 150, groundY));
    // Position effects loop for ever with a one-tick rest; the characters' own ones show in every state.
    for (int i = 0; i < kEffects; ++i)
        EffectManager::addEffect(std::make_shared<Effect>(1 + i % kEffectIds, inCamera(i, kEffects),
                                                          groundY - 30 - (i % 5) * 12, 2, -1, 1));
    const int32_t chars = GameScreen::chars.size();
    for (int i = 0; i < 30 && chars > 0; ++i) {
        const auto c = GameScreen::chars.at(i % chars);
        c->addEffect(std::make_shared<Effect>(1 + i % kEffectIds, c, i % 2, -1, 0, 1));  // behind or in front
    }
    std::vector<int32_t> white(64, static_cast<int32_t>(0xFFE0E0E0u)), red(81, static_cast<int32_t>(0xFFE04040u));
    SmallImageStore::setImage(kDartTail, Picture::createRGBImage(white, 8, 8, false));
    auto head = Picture::createRGBImage(red, 9, 9, false);
    SmallImageStore::setImage(kDartHead, head);
    counting.dartHeadTextures.insert(head->texture.get());
    // One dart kind: an 8-point trail of the tail picture behind a head.
    GameScreen::dartTemplates = {std::make_shared<DartTemplate>()};
    DartTemplate& kind = *GameScreen::dartTemplates.front();
    kind.tail.assign(8, kDartTail);
    kind.head.assign(1, std::vector<int16_t>(3, kDartHead));
    kind.speed = 2048;
    kind.stepsPerTick = 1;
    for (int i = 0; i < kDarts; ++i) launchDart(i);
    GameScreen::addMapEffect(0, -1, kMeX, groundY - 80, 0, 0);
}

void placeMap() {
    TileMap::mapId = 52;  // a dark map whose sky still shows
    TileMap::tileSetId = 1;
    TileMap::bgId = 6;
    TileMap::loadMap(52);
    for (int row = kGroundRow; row < kMapH; ++row)
        for (int col = 0; col < kMapW; ++col) {
            int32_t flags = row == kGroundRow ? TileMap::FLAG_GROUND : 0;
            if (col % 25 == 0) flags |= TileMap::FLAG_BLOCK_LEFT | TileMap::FLAG_BLOCK_RIGHT;
            if (row == kGroundRow + 1 && col % 7 == 0) flags |= TileMap::FLAG_PARALLAX;
            if (row == kGroundRow && col % 11 == 0) flags |= TileMap::FLAG_PRESSED;
            if (row > kGroundRow + 5 && col > 150) flags = TileMap::FLAG_WATER;
            if (row == kGroundRow + 5 && col > 150) flags = TileMap::FLAG_WATER_SURFACE;
            TileMap::typeFlags[static_cast<size_t>(col + row * kMapW)] = flags;
        }
    TileMap::loadTileImages();
    TileMap::loadWaterImages();
    AutoAssistant::isHideBackground = false;  // the sky and its five layers show
    MainCanvas::loadBackground(6);
    for (int32_t kind : {0, 11, 4, 9, 13, 10}) BackgroundLayers::addLayer(kind);
}

void placeMobs(int32_t groundY) {
    for (int id = 1; id <= kMobTemplates; ++id) {
        if (Mob::templates.size() <= static_cast<size_t>(id)) Mob::templates.resize(static_cast<size_t>(id) + 1);
        auto t = std::make_shared<MobTemplate>();
        t->templateId = static_cast<int8_t>(id);
        t->type = static_cast<int8_t>(id % 5);
        t->speed = 2;
        t->rangeMove = 60;
        t->hp = 1000;
        t->name = "Mob " + std::to_string(id);
        Mob::templates[static_cast<size_t>(id)] = t;
    }
    // Templates 4 and 9 fly; monsters 20 and 40 are big ones and 30 is the two-form boss.
    for (int i = 0; i < kMobs; ++i) {
        const auto x = static_cast<int16_t>(inCamera(i, kMobs));
        const auto y = static_cast<int16_t>(groundY);
        const int templateId = 1 + i % kMobTemplates;
        if (i == 20 || i == 40) {
            GameScreen::mobs.add(std::make_shared<BigMob>(i, x, y, templateId, 5000, 5000, 2));
        } else if (i == 30) {
            crowdBoss = std::make_shared<TwoFormBoss>(i, x, y, templateId, 9000, 9000, 2);
            GameScreen::mobs.add(crowdBoss);
        } else {
            GameScreen::mobs.add(std::make_shared<Mob>(i, false, false, false, false, false, templateId, 0, 1000, 10,
                                                       1000, x, y, 2, 0));
        }
    }
}

void placeNpcs(int32_t groundY) {
    for (int i = 0; i < 15; ++i) {
        auto t = std::make_shared<NpcTemplate>();
        t->npcTemplateId = i;
        t->name = "Npc " + std::to_string(i);
        Npc::templates[i] = t;
        if (i == 4) {
            GameScreen::beanTree = std::make_shared<BeanTreeNpc>(i, 15, 300 + i * 300, groundY, 4, 0);
            GameScreen::beanTree->beans = 3;
            GameScreen::beanTree->maxBeans = 5;
            GameScreen::npcs.add(GameScreen::beanTree);
        } else {
            GameScreen::npcs.add(std::make_shared<Npc>(i, 15, 300 + i * 300, groundY, i, 0));
        }
    }
}

void placeMe(int32_t groundY) {
    const auto me = Char::getOwnCharacter();
    me->name = "Me";
    me->cx = kMeX;
    me->cy = groundY;
    me->hp = me->maxHp = 9000;
    me->mp = me->maxMp = 4000;
    me->state = 1;
    dressAsPlayer(*me);
    for (size_t i = 0; i < GameScreen::keySkills.size(); ++i) {
        auto skill = std::make_shared<Skill>();
        skill->template_ = std::make_shared<SkillTemplate>();
        skill->template_->iconId = static_cast<int32_t>(i);
        skill->cooldownMs = 3000 + static_cast<int32_t>(i) * 500;
        GameScreen::keySkills[i] = GameScreen::onScreenSkills[i] = skill;
    }
    me->currentSkill = GameScreen::keySkills[0];
}

// The crowd inside the camera: `characters` players with bodies, 60 monsters with sheets, 50 effects
// and 20 darts with pictures, over the map, its background items, NPCs and the HUD.
void placeCrowd(int characters, CountingSurface& counting) {
    clearCrowd();
    placeMap();
    // Without the packed pictures every small image is its own picture, as set below.
    SmallImageStore::bigImages.reset();
    SmallImageStore::images.assign(64, nullptr);
    giveBodies(counting);
    const int32_t groundY = kGroundRow * TileMap::tileSize;
    placeMobs(groundY);
    for (int i = 0; i < characters; ++i) {
        auto c = std::make_shared<Char>();
        c->id = 1000 + i;
        c->name = "Player" + std::to_string(i);
        c->cx = inCamera(i, characters);
        c->cy = groundY;
        c->hp = c->maxHp = 5000;
        c->state = i % 4 == 0 ? 2 : 1;
        c->isCharging = i % 8 == 3;
        dressAsPlayer(*c);
        GameScreen::chars.add(c);
    }
    placeNpcs(groundY);
    placeDecorAndEffects(groundY, counting);
    placeMe(groundY);
    // Every other small image (skill and item icons) is there too: a missing one is asked of the server,
    // and that request would connect.
    const auto icon = makeSprite(16, 16, 0x50A0E0);
    for (int32_t id = 0; id < static_cast<int32_t>(SmallImageStore::images.size()); ++id)
        if (!SmallImageStore::imageAt(id)) SmallImageStore::setImage(id, icon);
    GameScreen::skillCount = 10;
    GameScreen::serverNotices = {"Máy chủ sẽ bảo trì lúc 23 giờ", "Sự kiện mới đã bắt đầu"};
    GameScreen::loadCamera(false, -1, -1);
    MainCanvas::currentDialog.reset();
    GameScreen::getInstance()->switchToMe();
}

// The dispatcher's operations on a fixed schedule: attacks, deaths, respawns and fly texts.
void driveCrowd(int64_t tick) {
    const auto me = Char::getOwnCharacter();
    const auto mob = GameScreen::mobs.at(static_cast<int32_t>(tick % kMobs));
    if (!mob) return;
    if (tick % 7 == 0) mob->setAttack(me);
    if (tick % 23 == 0) mob->startDie();
    if (tick % 23 == 11) {
        const auto back = GameScreen::mobs.at(static_cast<int32_t>((tick - 11) % kMobs));
        // As the server's respawn does it: at home, moving, with full HP.
        if (back) {
            back->status = Mob::STATUS_MOVE;
            back->isKilled = false;
            back->x = back->xFirst;
            back->y = back->yFirst;
            back->hp = back->maxHp;
        }
    }
    // The boss's jump and its slam with the shock wave, again every 200 ticks.
    if (crowdBoss && tick % 200 == 0) crowdBoss->startJump();
    if (crowdBoss && tick % 200 == 100) crowdBoss->setAttack({me}, {10}, 2);
    if (tick % 9 == 0) GameScreen::startFlyText("-" + std::to_string(tick % 997), mob->x, mob->y - 40, 0, -1, 0);
}

// Per-frame figures of the crowd: the draw calls by kind and the fewest bodies drawn in one frame.
void reportCounts(benchmark::State& state, const CountingSurface::Counts& c, int64_t frames, int64_t fewestBodies) {
    const auto perFrame = [frames](int64_t n) { return frames > 0 ? static_cast<double>(n) / frames : 0; };
    state.counters["draw_calls_per_frame"] = perFrame(c.total());
    state.counters["tiles_per_frame"] = perFrame(c.tiles);
    state.counters["sprites_per_frame"] = perFrame(c.sprites);
    state.counters["labels_per_frame"] = perFrame(c.labels);
    state.counters["fills_per_frame"] = perFrame(c.fills);
    state.counters["bodies_per_frame"] = perFrame(c.bodyParts) / 3;
    state.counters["monsters_per_frame"] = perFrame(c.monsters);
    state.counters["effects_per_frame"] = perFrame(c.effects);
    state.counters["darts_per_frame"] = perFrame(c.dartHeads);
    std::fprintf(stderr,
                 "crowd per frame: %.1f draw calls (%.1f tiles, %.1f sprites, %.1f labels, %.1f fills); "
                 "%.1f bodies (fewest %lld), %.1f monster, %.1f effect and %.1f dart pictures\n",
                 perFrame(c.total()), perFrame(c.tiles), perFrame(c.sprites), perFrame(c.labels), perFrame(c.fills),
                 perFrame(c.bodyParts) / 3, static_cast<long long>(fewestBodies), perFrame(c.monsters),
                 perFrame(c.effects), perFrame(c.dartHeads));
}

// The client tries its servers (nobody listens) until it gives up; the crowd is placed only when no
// connect has run or waited to be handled for a while, so that no failure can take the play screen's
// place during the measurement. Whether it settled.
bool settleConnects(const std::function<void()>& step) {
    constexpr int kQuietSteps = 200;
    int quiet = 0;
    for (int i = 0; i < 20 * kQuietSteps && quiet < kQuietSteps; ++i) {
        step();
        platform::Thread::sleepMillis(1);
        const bool busy = GameSession::connectionState == -1 || GameSession::getInstance().isConnected() ||
                          MessageDispatcher::isConnectFailPending;
        quiet = busy ? 0 : quiet + 1;
    }
    return quiet >= kQuietSteps;
}

// Opens the main panel over the play screen at once (no slide), or takes it away; false without a panel.
bool showMainPanel(bool open) {
    const auto& panel = MainCanvas::panel;
    if (!panel) return false;
    if (!open) {
        panel->isShow = false;
        return true;
    }
    panel->showMain();
    panel->show();
    panel->slideX = panel->slideTargetX;
    return true;
}

// The client ticking and painting the crowd with `characters` players besides me: median update, paint
// and copy, the ratio (update + paint) / copy, the draw calls and the loads of the steady state. With
// `alternatePanel` the main panel opens and closes every block of frames, and the frames with it open
// are compared with those without.
void runCrowd(benchmark::State& state, int characters, bool alternatePanel = false) {
    char dataDir[] = "/tmp/draw_frame_data_XXXXXX", resDir[] = "/tmp/draw_frame_res_XXXXXX";
    if (!makeClientFolders(state, dataDir, resDir)) return;
    writeCrowdedResources(resDir);
    int64_t fakeNow = 1'700'000'000'000;
    platform::Clock::setSource([&fakeNow] { return fakeNow; });
    GameMath::generator = RandomGen(7);
    GameApp::port = 1;  // nothing listens there: the connect fails at once
    if (!platform::Host::openHeadless(kWidth, kHeight)) {
        state.SkipWithError("no headless host");
        return;
    }
    Main client;
    platform::Host::setListener(&client);
    platform::Host::stepStart();
    const platform::FrameInput input;
    int64_t tick = 0;
    const auto step = [&] {
        fakeNow += 25;
        driveCrowd(++tick);
        platform::Host::stepTick();
        topUpDarts(tick);
    };
    for (int i = 0; i <= Main::warmUpTicks; ++i) step();
    const bool settled = settleConnects(step);
    CountingSurface counting;
    if (settled) placeCrowd(characters, counting);
    platform::DrawSurface::setCurrent(&counting);
    for (int i = 0; i < 200; ++i) {
        step();
        platform::Host::stepRepaint(input);
    }
    const bool playing = MainCanvas::currentScreen && MainCanvas::currentScreen == GameScreen::instance;

    SDL_Surface* frame = platform::Host::frameSurface();
    const size_t frameBytes = static_cast<size_t>(frame->pitch) * static_cast<size_t>(frame->h);
    std::vector<uint8_t> copy(frameBytes);
    std::vector<double> updateMs, paintMs, copyMs;
    using Clock = std::chrono::steady_clock;
    platform::IoCounters::reset();
    counting.counts = {};
    // Counted over the timed frames only.
    platform::SdlSurface& surface = platform::SdlSurface::instance();
    int64_t skippedClears = 0, droppedDraws = 0, trimmedFills = 0;
    const int unchangedFrames = platform::Host::unchangedFrames();
    int64_t frames = 0, fewestBodies = INT64_MAX;
    // Names the source of any picture loaded in the steady state.
    std::map<std::string, int64_t> loadedPaths;
    MainCanvas::onLoadImage = [&loadedPaths](const std::string& path) { ++loadedPaths[path]; };
    constexpr int64_t kPanelBlock = 100;
    constexpr int kSettleFrames = 10;
    std::vector<double> withPanelMs, aloneMs, withPanelPaintMs, alonePaintMs;
    int64_t lostCrowdFrames = 0;
    bool panelOpen = false, hasPanel = true;
    for (auto _ : state) {
        if (!playing) break;
        if (alternatePanel && frames % kPanelBlock == 0) {
            panelOpen = (frames / kPanelBlock) % 2 == 1;
            hasPanel = showMainPanel(panelOpen) && hasPanel;
            // Untimed: the frames right after the change differ from the steady ones.
            for (int i = 0; i < kSettleFrames; ++i) {
                step();
                platform::Host::stepRepaint(input);
            }
        }
        const int64_t partsBefore = counting.counts.bodyParts;
        const auto t0 = Clock::now();
        step();
        const auto t1 = Clock::now();
        const int skippedBefore = surface.skippedClears();
        const int64_t droppedBefore = surface.droppedDraws(), trimmedBefore = surface.trimmedFills();
        platform::Host::stepRepaint(input);
        const auto t2 = Clock::now();
        skippedClears += surface.skippedClears() - skippedBefore;
        droppedDraws += surface.droppedDraws() - droppedBefore;
        trimmedFills += surface.trimmedFills() - trimmedBefore;
        std::memcpy(copy.data(), frame->pixels, frameBytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        const auto t3 = Clock::now();
        updateMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        paintMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        copyMs.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
        const int64_t bodies = (counting.counts.bodyParts - partsBefore) / 3;
        if (alternatePanel) {
            // The alternating case sees the camera jump back now and then (cause unknown) and the crowd
            // leave the screen for a few frames: those frames are counted apart, not compared.
            if (bodies < characters) {
                ++frames;
                ++lostCrowdFrames;
                continue;
            }
            (panelOpen ? withPanelMs : aloneMs).push_back(updateMs.back() + paintMs.back());
            (panelOpen ? withPanelPaintMs : alonePaintMs).push_back(paintMs.back());
        }
        fewestBodies = std::min(fewestBodies, bodies);
        ++frames;
    }
    const auto counts = platform::IoCounters::read();
    const double seconds = static_cast<double>(frames) * 25 / 1000;  // game time of the fake clock
    const double update = medianOf(updateMs), paint = medianOf(paintMs), plain = medianOf(copyMs);
    state.counters["characters"] = characters;
    state.counters["update_median_ms"] = update;
    state.counters["paint_median_ms"] = paint;
    state.counters["copy_median_ms"] = plain;
    state.counters["ratio_to_copy"] = plain > 0 ? (update + paint) / plain : 0;
    // The slowest frames hide behind the medians (on a loaded machine they are mostly waits for the CPU).
    std::vector<double> pairMs(updateMs.size());
    for (size_t i = 0; i < pairMs.size(); ++i) pairMs[i] = updateMs[i] + paintMs[i];
    std::sort(pairMs.begin(), pairMs.end());
    state.counters["pair_p95_ms"] = pairMs.empty() ? 0 : pairMs[pairMs.size() * 95 / 100];
    if (alternatePanel) {
        const double withPanel = medianOf(withPanelMs), alone = medianOf(aloneMs);
        state.counters["panel_open_median_ms"] = withPanel;
        state.counters["map_alone_median_ms"] = alone;
        state.counters["panel_open_ratio"] = alone > 0 ? withPanel / alone : 0;
        const double withPanelPaint = medianOf(withPanelPaintMs), alonePaint = medianOf(alonePaintMs);
        state.counters["panel_open_paint_ratio"] = alonePaint > 0 ? withPanelPaint / alonePaint : 0;
        state.counters["frames_without_the_crowd"] = static_cast<double>(lostCrowdFrames);
        std::fprintf(
            stderr,
            "panel open over the crowded map: %.3f ms against %.3f ms alone, %.3f x (paint alone %.3f x)\n",
            withPanel, alone, alone > 0 ? withPanel / alone : 0,
            alonePaint > 0 ? withPanelPaint / alonePaint : 0);
    }
    reportCounts(state, counting.counts, frames, frames > 0 ? fewestBodies : 0);
    printFrameChecksum(("crowd of " + std::to_string(characters)).c_str());
    if (frames > 0) {
        state.counters["clears_skipped_share"] = static_cast<double>(skippedClears) / frames;
        state.counters["unchanged_frames_share"] =
            static_cast<double>(platform::Host::unchangedFrames() - unchangedFrames) / frames;
        // Draws that opaque fills later in their frame covered whole, and fills they cut.
        state.counters["dropped_draws_per_frame"] = static_cast<double>(droppedDraws) / frames;
        state.counters["trimmed_fills_per_frame"] = static_cast<double>(trimmedFills) / frames;
    }
    state.counters["file_loads_per_s"] = seconds > 0 ? counts.fileOpens / seconds : 0;
    state.counters["record_reads_per_s"] = seconds > 0 ? counts.recordReads / seconds : 0;
    state.counters["decodes_per_s"] = seconds > 0 ? counts.pictureDecodes / seconds : 0;
    // My character has a body too: every frame must show at least the placed ones.
    if (!settled)
        state.SkipWithError("the client kept trying its servers");
    else if (!playing)
        state.SkipWithError("the play screen is not current");
    else if (frames > 0 && fewestBodies < characters)
        state.SkipWithError("a frame drew fewer characters than were placed");
    else if (alternatePanel && (!hasPanel || withPanelMs.empty() || aloneMs.empty()))
        state.SkipWithError("the main panel did not open");
    else if (alternatePanel && lostCrowdFrames * 20 > frames)
        state.SkipWithError("the crowd left the screen in more than one frame of twenty");
    if (alternatePanel) showMainPanel(false);

    MainCanvas::onLoadImage = nullptr;
    for (const auto& [path, count] : loadedPaths)
        std::fprintf(stderr, "steady-state load: %s x %lld\n", path.c_str(), static_cast<long long>(count));
    platform::DrawSurface::setCurrent(nullptr);
    clearCrowd();
    GameSession::getInstance().close();
    platform::Host::setListener(nullptr);
    platform::Host::close();
    platform::Clock::setSource(nullptr);
    AutoAssistant::isHideBackground = true;
    std::filesystem::remove_all(dataDir);
    std::filesystem::remove_all(resDir);
}

void BM_CrowdedMap(benchmark::State& state) {
    runCrowd(state, 40);
}

// The same frame with more and more players on screen.
void BM_CrowdGrowth(benchmark::State& state) {
    runCrowd(state, static_cast<int>(state.range(0)));
}

// The crowded map alone against the same map under the open main panel.
void BM_PanelOpen(benchmark::State& state) {
    runCrowd(state, 40, true);
}

BENCHMARK(BM_CrowdedFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GoalFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_IdleDialog)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_IdleDialogDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CrowdedMap)->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(BM_CrowdGrowth)->Unit(benchmark::kMillisecond)->Iterations(1000)->Arg(10)->Arg(50)->Arg(100)->Arg(200);
BENCHMARK(BM_PanelOpen)->Unit(benchmark::kMillisecond)->Iterations(2000);

// After the usual table: how the crowded frame grows with the players on screen, per added player, in
// milliseconds of update and paint and in frame-buffer copies (each run's own figures; aggregate rows
// of repetitions are left out). The copy itself grows with the scene, so the milliseconds are the
// plainer figure.
class GrowthReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            if (run.benchmark_name().rfind("BM_CrowdGrowth/", 0) != 0) continue;
            const auto n = run.counters.find("characters"), ratio = run.counters.find("ratio_to_copy");
            const auto update = run.counters.find("update_median_ms"),
                       paint = run.counters.find("paint_median_ms");
            if (n == run.counters.end() || ratio == run.counters.end() || update == run.counters.end() ||
                paint == run.counters.end())
                continue;
            growth_.push_back(
                {n->second.value, ratio->second.value, update->second.value + paint->second.value});
        }
    }
    // Per player count the min and median of its runs; the cost per added player from median to median.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::map<double, std::vector<Figures>> byCount;
        for (const auto& figures : growth_) byCount[figures.players].push_back(figures);
        double lastN = 0, lastRatio = 0, lastMs = 0;
        for (auto& [n, runs] : byCount) {
            std::vector<double> ratios, ms;
            for (const auto& run : runs) ratios.push_back(run.ratio), ms.push_back(run.frameMs);
            std::sort(ratios.begin(), ratios.end());
            const double ratio = ratios[ratios.size() / 2], frameMs = medianOf(ms);
            std::printf("%.0f players on screen: %.3f ms, %.2f x a copy (min %.2f of %zu runs)", n, frameMs,
                        ratio, ratios.front(), ratios.size());
            if (lastN > 0)
                std::printf(", %.4f ms and %.4f x a copy per added player", (frameMs - lastMs) / (n - lastN),
                            (ratio - lastRatio) / (n - lastN));
            std::printf("\n");
            lastN = n;
            lastRatio = ratio;
            lastMs = frameMs;
        }
    }

  private:
    struct Figures {
        double players, ratio, frameMs;
    };
    std::vector<Figures> growth_;
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
