// What a flooding or verbose server costs the client, each against a baseline of the same run:
//   WrapText/1024, /32768  a text of that many bytes in three languages wrapped at 200 pixels, each pass
//                          beside the 1 KB text: median milliseconds, microseconds per KB, and the growth
//                          over the 1 KB text, in time and per KB (32 and 1 when wrapping is linear);
//   EffectFlood            the effect manager's share of a frame (update and paint of every layer) with 50
//                          effects whose sheets have pictures, before and after 200,000 position effects
//                          whose data never comes, ten seconds of ticks later: median milliseconds of both,
//                          pictures drawn per frame, effects held and data requests sent.
//   DropFlood              the map items' share of a frame (update and paint of each) on a map with 50
//                          items and after 100,000 drops of new and repeated ids: median milliseconds of
//                          both, their ratio and the items held.
//   AchievementLabels      the text labels held after 200 achievement lists of 127 entries of about 410
//                          characters, each list new and drawn once: MB of label pixels and the ratio to
//                          64 MB.
// Run: SDL_VIDEODRIVER=dummy build/release/flood_limits
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchHost.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/MapItem.h"
#include "app/MainCanvas.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/GuiScale.h"
#include "foundation/Picture.h"
#include "foundation/SpriteSheet.h"
#include "net/ISession.h"
#include "net/NetMessage.h"
#include "net/RequestSender.h"
#include "platform/DrawSurface.h"
#include "platform/Host.h"
#include "platform/SdlSurface.h"
#include "platform/Texture.h"
#include "play/GameScreen.h"

namespace {
constexpr int kWidth = 1024, kHeight = 600;

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool openHost(benchmark::State& state) { return openBenchHost(state, kWidth, kHeight); }

std::string textOf(size_t bytes) {
    static const std::vector<std::string> words = {"Nhiệm", "vụ", "hôm", "nay", "the", "guard", "wants",
                                                    "twelve", "wolf", "pelts", "Собери", "кристаллы"};
    std::string text;
    for (size_t i = 0;; ++i) {
        const std::string word = words[i % words.size()] + (i % 17 == 16 ? "\n" : " ");
        if (text.size() + word.size() > bytes) return text;
        text += word;
    }
}

void BM_WrapText(benchmark::State& state) {
    if (!openHost(state)) return;
    const std::string text = textOf(static_cast<size_t>(state.range(0))), small = textOf(1024);
    std::vector<double> wrapMs, smallMs;
    size_t lines = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        const auto wrapped = BitmapFont::tahoma_7->splitFontList(text, 200);
        wrapMs.push_back(millisSince(t0));
        lines = wrapped.size();
        t0 = Clock::now();
        const auto wrappedSmall = BitmapFont::tahoma_7->splitFontList(small, 200);
        smallMs.push_back(millisSince(t0));
        benchmark::DoNotOptimize(wrappedSmall.size());
    }
    const double wrap = medianOf(wrapMs), wrapSmall = medianOf(smallMs);
    const double perKb = wrap * 1000.0 * 1024.0 / static_cast<double>(text.size());
    const double smallPerKb = wrapSmall * 1000.0 * 1024.0 / static_cast<double>(small.size());
    state.counters["median_ms"] = wrap;
    state.counters["us_per_kb"] = perKb;
    state.counters["growth_over_1kb"] = wrapSmall > 0 ? wrap / wrapSmall : 0;
    state.counters["per_kb_growth_over_1kb"] = smallPerKb > 0 ? perKb / smallPerKb : 0;
    state.counters["lines"] = static_cast<double>(lines);
    platform::Host::close();
}

// Counts the effect data requests (-66) the client sends.
class CountingSession : public ISession {
  public:
    void sendMessage(std::shared_ptr<NetMessage> message) override {
        if (message->command == -66) ++dataRequests;
    }
    int dataRequests = 0;
};

// Counts the pictures drawn on their way to the host's surface.
class PictureCounter : public platform::DrawSurface {
  public:
    platform::DrawSurface& out = platform::DrawSurface::current();
    int64_t pictures = 0;

    void drawTexture(platform::Texture& t, const platform::FRect& d) override {
        ++pictures, out.drawTexture(t, d);
    }
    void drawTextureRegion(platform::Texture& t, const platform::FRect& d,
                           const platform::FRect& uv) override {
        ++pictures, out.drawTextureRegion(t, d, uv);
    }
    void fillRect(const platform::FRect& r, const platform::Color& c) override { out.fillRect(r, c); }
    void drawLine(float x1, float y1, float x2, float y2, const platform::Color& c) override {
        out.drawLine(x1, y1, x2, y2, c);
    }
    void drawText(const std::string& t, const platform::FRect& r, const platform::TextStyle& s) override {
        out.drawText(t, r, s);
    }
    void beginClip(const platform::FRect& r) override { out.beginClip(r); }
    void endClip() override { out.endClip(); }
    platform::Transform transform() const override { return out.transform(); }
    void setTransform(const platform::Transform& t) override { out.setTransform(t); }
};

constexpr int32_t kPaintedIds = 5, kFirstPaintedId = 200;

// The sheets of the painted effects: four frames of one 10 x 10 piece over a 20 x 20 picture, as
// their data would bring them. The flood pushes them out of the sheet cache, so they come back before
// each measurement.
void giveSheets() {
    const std::vector<int8_t> data = [] {
        std::vector<int8_t> d{0x01, 0x00, 0x00, 0x00, 0x0A, 0x0A, 0x00, 0x04};
        for (int f = 0; f < 4; ++f) d.insert(d.end(), {0x01, -1, -5, -1, -5, 0x00});
        d.insert(d.end(), {0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03});
        return d;
    }();
    for (int32_t id = kFirstPaintedId; id < kFirstPaintedId + kPaintedIds; ++id) {
        Effect::removeData(id);
        auto sheet = std::make_shared<SpriteSheet>();
        sheet->loadData(data);
        sheet->id = id;
        sheet->image = Picture::createImage(20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                sheet->image->texture->setPixel(x, y, 0xFF30C0C0u + static_cast<uint32_t>(id));
        sheet->image->texture->apply();
        Effect::addData(sheet);
    }
}

// Median milliseconds of the effects' update and paint, and the pictures a frame drew.
std::pair<double, double> effectFrame(DrawContext& g) {
    PictureCounter counter;
    platform::DrawSurface::setCurrent(&counter);
    std::vector<double> ms;
    constexpr int kFrames = 200;
    for (int i = 0; i < kFrames; ++i) {
        const auto t0 = Clock::now();
        EffectManager::updateAll();
        EffectManager::paintLayer1(g);
        EffectManager::paintLayer2(g);
        EffectManager::paintLayer3(g);
        EffectManager::paintLayer4(g);
        ms.push_back(millisSince(t0));
    }
    platform::DrawSurface::setCurrent(nullptr);
    return {medianOf(ms), static_cast<double>(counter.pictures) / kFrames};
}

void addEffect(int32_t id, int32_t i) {
    // As the position effect message makes them.
    EffectManager::addEffect(std::make_shared<Effect>(id, i % 500, 100, 1 + i % 4, -1, 1));
}

void addPaintedEffects() {
    giveSheets();
    for (int32_t i = 0; i < 50; ++i) addEffect(kFirstPaintedId + i % kPaintedIds, i);
}

void BM_EffectFlood(benchmark::State& state) {
    if (!openHost(state)) return;
    CountingSession session;
    ISession* const previous = RequestSender::getInstance().session;
    RequestSender::getInstance().session = &session;
    DrawContext g;
    for (auto _ : state) {
        EffectManager::effects.clear();
        Effect::dataCache.clear();
        Effect::dataAskedAt.clear();
        session.dataRequests = 0;
        addPaintedEffects();
        const auto [before, picturesBefore] = effectFrame(g);
        // A hundred data ids that never come, none of them a painted one.
        for (int32_t i = 0; i < 200'000; ++i) addEffect(kFirstPaintedId + kPaintedIds + i % 100, i);
        const int32_t held = EffectManager::effects.size();
        // Ten seconds of ticks: the effects waiting for data give up.
        for (int32_t t = 0; t < 400; ++t) EffectManager::updateAll();
        // The flood's effects still held; the painted ones start again for the same frame as before.
        const int32_t floodLeft = EffectManager::effects.size() - 50;
        EffectManager::effects.clear();
        addPaintedEffects();
        const auto [after, picturesAfter] = effectFrame(g);
        state.counters["before_ms"] = before;
        state.counters["after_ms"] = after;
        state.counters["pictures_per_frame_before"] = picturesBefore;
        state.counters["pictures_per_frame_after"] = picturesAfter;
        state.counters["held_after_flood"] = held;
        state.counters["held_10s_later"] = floodLeft;
        state.counters["data_requests"] = session.dataRequests;
        if (picturesBefore < 1 || picturesAfter < 1) state.SkipWithError("the effects drew no pictures");
    }
    RequestSender::getInstance().session = previous;
    EffectManager::effects.clear();
    Effect::dataCache.clear();
    platform::Host::close();
}

// ---- Drops and long texts

std::vector<int8_t> bigEndian(std::initializer_list<std::pair<int32_t, int>> fields) {
    std::vector<int8_t> bytes;
    for (const auto& [value, width] : fields)
        for (int b = width - 1; b >= 0; --b) bytes.push_back(static_cast<int8_t>(value >> (8 * b)));
    return bytes;
}

// An item appearing on the map (68), as the server sends it.
void dropItem(int32_t itemMapID, int32_t x) {
    auto payload = bigEndian({{itemMapID, 2}, {1, 2}, {x, 2}, {192, 2}, {0, 4}});
    MessageDispatcher::getInstance()->onMessage(std::make_shared<NetMessage>(int8_t{68}, std::move(payload)));
}

double itemFrameMillis(DrawContext& g) {
    std::vector<double> ms;
    for (int i = 0; i < 200; ++i) {
        const auto t0 = Clock::now();
        for (int32_t k = 0; k < GameScreen::items.size(); ++k)
            if (const auto item = GameScreen::items.at(k)) item->update();
        for (const auto& item : GameScreen::items)
            if (item) item->paint(g);
        ms.push_back(millisSince(t0));
    }
    return medianOf(ms);
}

void BM_DropFlood(benchmark::State& state) {
    if (!openHost(state)) return;
    DrawContext g;
    for (auto _ : state) {
        GameScreen::items.clear();
        for (int32_t i = 0; i < 50; ++i) dropItem(i, i * 8);
        const double before = itemFrameMillis(g);
        for (int32_t i = 0; i < 100'000; ++i) dropItem(i % 2 == 0 ? 7 : 1000 + (i / 2) % 30'000, i % 500);
        const int32_t held = GameScreen::items.size();
        const double after = itemFrameMillis(g);
        state.counters["before_ms"] = before;
        state.counters["after_ms"] = after;
        state.counters["ratio_after_to_before"] = before > 0 ? after / before : 0;
        state.counters["items_held"] = held;
    }
    GameScreen::items.clear();
    platform::Host::close();
}

void BM_AchievementLabels(benchmark::State& state) {
    if (!openHost(state)) return;
    DrawContext g;
    const auto& labels = platform::SdlSurface::instance().labels();
    for (auto _ : state) {
        for (int32_t list = 0; list < 200; ++list) {
            for (int32_t entry = 1; entry <= 127; ++entry) {
                // New texts each time, as a server that renames everything would send.
                std::string text = std::to_string(entry) + ". " + std::to_string(list) + " ";
                text += textOf(410 - text.size());
                BitmapFont::tahoma_7->drawString(g, text, 5, entry * 2, BitmapFont::ALIGN_LEFT);
            }
            g.reset();
        }
        const double mb = static_cast<double>(labels.bytes()) / (1024.0 * 1024.0);
        state.counters["label_mb"] = mb;
        state.counters["ratio_to_64mb"] = mb / 64.0;
        state.counters["labels_held"] = static_cast<double>(labels.size());
    }
    platform::Host::close();
}
}  // namespace

BENCHMARK(BM_WrapText)->Arg(1024)->Arg(32768)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EffectFlood)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DropFlood)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AchievementLabels)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
