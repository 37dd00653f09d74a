// The canvas's sky: loading, laying out and painting the parallax background of a map.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/ArcFlight.h"
#include "actors/Char.h"
#include "actors/EffectManager.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/LayoutConst.h"
#include "foundation/Wrapping.h"
#include "play/GameScreen.h"
#include "world/BackgroundLayers.h"
#include "world/TileMap.h"

namespace {
using MC = MainCanvas;
constexpr int32_t kAnchorBottomCentre = 33;

// Kind 0 adds nothing and any other kind is appended after a dash, so layer 0 of background 5 is
// "/bg/b50.png" for kind 0 and "/bg/b50-2.png" for kind 2.
std::string kindSuffix() {
    return TileMap::bgType == 0 ? "" : "-" + std::to_string(TileMap::bgType);
}

// The sky colour of pixel (x, y) of a picture, in its own pixels.
int32_t pixelColor(const PicturePtr& picture, int32_t x, int32_t y) {
    std::vector<int32_t> rgb(1);
    picture->getRGB(rgb, 0, 1, x, y, 1, 1);
    // The mask drops the alpha byte. An opaque white pixel would otherwise read as -1, which
    // paintBgLayer takes as "no band".
    return rgb[0] & 0xFFFFFF;
}

// Suns and moons share one numbered set of files, so setMoon loads through here too. Numbers 0 and
// 2 have a single picture for every kind and take no suffix.
PicturePtr loadSun(int32_t number) {
    if (number == 0 || number == 2) return MC::loadImageOrRecord("/bg/sun" + std::to_string(number) + ".png");
    return MC::loadImageOrRecord("/bg/sun" + std::to_string(number) + kindSuffix() + ".png");
}

bool isPlayScreenCurrent() {
    // The first test matters before any screen exists: two null pointers compare equal and would
    // pass for the play screen.
    return MC::currentScreen && MC::currentScreen == GameScreen::instance;
}

// L, H, top and bottom take the 1-based layer number that the painting code uses. The checked
// access throws for a layer that is not there; loadBackground, paintBgLayer and paintBackground
// catch that.
int32_t L(int32_t n) {
    return MC::bgLayerY.at(static_cast<size_t>(n - 1));
}
int32_t H(int32_t n) {
    return MC::bgLayerHeight.at(static_cast<size_t>(n - 1));
}
int32_t top(int32_t n) {
    return MC::bgLayerTopColor.at(static_cast<size_t>(n - 1));
}
int32_t bottom(int32_t n) {
    return MC::bgLayerBottomColor.at(static_cast<size_t>(n - 1));
}

// Fills the whole canvas whatever the translation.
void fillCanvas(DrawContext& g, int32_t color) {
    g.setColor(color);
    g.fillRect(-g.getTranslateX(), -g.getTranslateY(), MC::w, MC::h);
}

// The camera's y, capped at one canvas height, so that vertical parallax stops growing on tall
// maps. With a canvas 400 high and the camera at 900 the result is 400, and a layer with shift 2
// rises by at most 100.
int32_t cameraM() {
    return std::min(GameScreen::cmy, MC::h);
}

struct LayerSetting {
    int32_t count;
    bool slowSpeeds;  // 1, 3, 5, 7
};

// The layer count decides how long the per-layer lists become, and so which layers a sequence may
// ask for. Ids outside 0..16 get four layers, the number paintSequenceDefault needs.
LayerSetting layerSetting(int32_t bgId) {
    static constexpr std::array<int32_t, 17> counts{4, 4, 5, 3, 4, 4, 5, 4, 4, 4, 2, 3, 3, 2, 4, 2, 4};
    if (bgId < 0 || bgId > 16) return {4, true};
    return {counts[static_cast<size_t>(bgId)], bgId == 0 || bgId == 14 || bgId == 16};
}

void applyIdSettings(int32_t bgId) {
    const LayerSetting setting = layerSetting(bgId);
    MC::bgLayerCount = setting.count;
    if (setting.slowSpeeds) {
        // Only the first four speeds change; the fifth keeps the value loadBackground has just
        // set. A larger number is a larger right shift and so a slower layer: at camera x 640 the
        // four layers move by 320, 80, 20 and 5.
        MC::bgLayerSpeed[0] = 1, MC::bgLayerSpeed[1] = 3, MC::bgLayerSpeed[2] = 5, MC::bgLayerSpeed[3] = 7;
    }
    // Takes a 1-based layer. The start must not be 0, because paintBgLayer advances only a drift
    // that is already non-zero.
    auto drift = [](size_t layer, int32_t start, int32_t step) {
        MC::bgLayerDrift[layer - 1] = start;
        MC::bgLayerDriftStep[layer - 1] = step;
    };
    switch (bgId) {
        // Cases set only what differs from the defaults that loadBackground restores just before,
        // so a background without a case keeps ground offset 12 and still layers.
        case 0:
            if (TileMap::bgType == 2) MC::groundOffset = 8;
            // Loaded for this background on whatever map, but paintLayerExtras draws it only on
            // map 1.
            MC::treeColumnPicture = MC::loadImageOrRecord("/bg/caycot.png");
            break;
        case 1:
            MC::groundOffset = 7;
            break;
        case 2:
            drift(3, 1, 2);
            break;
        case 4:
            drift(2, 1, 1);
            BackgroundLayers::addLayer(3);
            break;
        case 6:
            drift(1, 1, 2);
            break;
        case 8:
            MC::groundOffset = 8;
            break;
        case 9:
            BackgroundLayers::addLayer(9);
            break;
        case 11:
            MC::groundOffset = 7;
            MC::bgLayerSpeed[2] = 0;
            break;
        case 12:
            drift(1, 1, 2);
            drift(2, 1, 1);
            break;
        default:
            break;
    }
}

// Ids 0..16 read a fixed table. Another id takes the top middle pixel of its picture with index 3,
// for example "/bg/b203.png" for id 20 and kind 0, and falls back to entry 16 when that picture is
// missing or empty.
int32_t skyColorOf(int32_t bgId) {
    const auto& table = LayoutConst::backgroundColors;
    if (bgId >= 0 && bgId <= 16) return table[static_cast<size_t>(bgId)];
    const auto picture = MC::loadImageOrRecord("/bg/b" + std::to_string(bgId) + "3" + kindSuffix() + ".png");
    if (!picture || picture->width <= 0 || picture->height <= 0) return table[16];
    return pixelColor(picture, picture->width / 2, 0);
}

PicturePtr loadLayerPicture(int32_t bgId, int32_t i) {
    static const std::array<std::string, 4> fixed{"/bg/b100.png", "/bg/b100.png", "/bg/b82-1.png",
                                                  "/bg/b93.png"};
    // The index is not checked here: for kind 100 the caller must keep i below 4.
    if (TileMap::bgType == 100) return MC::loadImageOrRecord(fixed[static_cast<size_t>(i)]);
    return MC::loadImageOrRecord("/bg/b" + std::to_string(bgId) + std::to_string(i) + kindSuffix() + ".png");
}

void loadLayerPictures(int32_t bgId) {
    // All five lists get the same length, so one index is valid in each of them. The colour lists
    // lose the table colours that loadBackground put there and start at 0.
    const auto n = static_cast<size_t>(MC::bgLayerCount);
    MC::bgLayerPictures.assign(n, nullptr);
    MC::bgLayerWidth.assign(n, 0);
    MC::bgLayerHeight.assign(n, 0);
    MC::bgLayerTopColor.assign(n, 0);
    MC::bgLayerBottomColor.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        // Kind 100 has fixed pictures for four layers only; a fifth takes the fallback at once.
        const bool fallbackAtOnce = TileMap::bgType == 100 && i >= 4;
        auto picture = fallbackAtOnce ? nullptr : loadLayerPicture(bgId, static_cast<int32_t>(i));
        // The size test keeps the sampled row, height - 1, from becoming -1. The two edge colours
        // are what the bands above and below the layer are filled with, so that the picture seems
        // to run on.
        if (picture && picture->width > 0 && picture->height > 0) {
            MC::bgLayerTopColor[i] = pixelColor(picture, picture->width / 2, 0);
            MC::bgLayerBottomColor[i] = pixelColor(picture, picture->width / 2, picture->height - 1);
        } else if (!picture && n > 1) {
            // A missing layer borrows the background's own picture 0, without the kind suffix. Its
            // colours are not sampled and stay 0, so bands in its colours are black.
            picture = MC::loadImageOrRecord("/bg/b" + std::to_string(bgId) + "0.png");
        }
        MC::bgLayerPictures[i] = picture;
        MC::bgLayerWidth[i] = DrawContext::getImageWidth(picture);
        MC::bgLayerHeight[i] = DrawContext::getImageHeight(picture);
    }
}

void setSun(int32_t number, int32_t x, int32_t y) {
    MC::sunPicture = loadSun(number);
    MC::sunX = x;
    MC::sunY = y;
}

void setMoon(int32_t number, int32_t x, int32_t y) {
    MC::moonPicture = loadSun(number);
    MC::moonX = x;
    MC::moonY = y;
}

// Reads L(3), so layoutBackground must have run. For a width of 320 the general x positions are
// 120, 200, 60, 80 and 40.
void setClouds(int32_t bgId) {
    const int32_t W = GameScreen::screenWidth;
    MC::cloudX = {W / 2 - 40, W / 2 + 40, W / 2 - 100, W / 2 - 80, W / 2 - 120};
    MC::cloudY = {130, 100, 150, 140, 80};
    MC::cloudPictures.clear();
    if (bgId == 12) MC::cloudY = {200, 170, 220, 150, 250};
    // Background 16 alone gets cloud pictures and seven positions; for the others the picture list
    // stays empty after the clear.
    if (bgId != 16) return;
    MC::cloudX = {90, 170, 250, 320, 400, 450, 500};
    const int32_t l3 = L(3);
    MC::cloudY = {l3 + 5, l3 - 20, l3 - 50, l3 - 30, l3 - 50, l3, l3 - 40};
    for (int32_t number : {160, 161, 160, 160, 161, 161, 160})
        MC::cloudPictures.push_back(MC::loadImageOrRecord("/bg/sun" + std::to_string(number) + ".png"));
}

// Places the sun and moon relative to the layers' resting tops, so it depends on layoutBackground.
// The value right is about two thirds of the width: 214 for 320, since 320 / 3 gives 106.
void setSunAndMoon(int32_t bgId) {
    const int32_t W = GameScreen::screenWidth;
    const int32_t right = W - W / 3;
    switch (bgId) {
        case 0:
        case 12:
        case 16:
            break;
        case 1:
            setSun(1, right, L(3) - 30), MC::moonPicture.reset();
            break;
        case 2:
            setSun(0, W / 2 + 50, L(5) - 40);
            break;
        case 3:
            setSun(3, right, L(3) - 30), MC::moonPicture.reset();
            break;
        case 4:
            setSun(2, W / 2 + 30, L(4));
            break;
        case 5:
            setSun(8, W / 2 - 50, L(4) + 20), setMoon(7, W / 2 + 20, L(4) - 30);
            break;
        case 6:
            // setSun has to come first, because the moon's x is taken from the sunX it stores:
            // with right at 214 the moon lands at 114. Cases 7, 9 and 10 rely on the same order.
            setSun(5, right, L(5)), setMoon(6, MC::sunX - 100, L(5) + 20);
            break;
        case 7:
            setSun(3, right, L(4) - 80), setMoon(4, MC::sunX - 100, L(4) - 30);
            break;
        case 8:
            // Background 8 has two looks: maps up to 89 show a sun and a moon near the middle,
            // later maps a single sun on the right.
            if (TileMap::mapId <= 89) {
                setSun(9, W / 2 - 30, L(4) + 60), setMoon(10, W / 2 + 20, L(4) + 10);
            } else {
                setSun(8, right, L(3) - 30), MC::moonPicture.reset();
            }
            break;
        case 9:
            setSun(11, right, L(5) + 20), setMoon(12, MC::sunX - 80, L(5) + 40);
            break;
        case 10:
            setSun(13, right, L(2) - 30), setMoon(14, MC::sunX - 80, L(2));
            break;
        case 11:
            setSun(15, W / 2 - 30, L(3) - 30);
            // The moon slot holds a piece of scenery here. paintLayerExtras places it along with
            // layer 1 at its own coordinates, so moonX and moonY are not set.
            MC::moonPicture = MC::loadImageOrRecord("/bg/b113" + kindSuffix() + ".png");
            break;
        case 13:
            setSun(13, right, L(3) - 30), MC::moonPicture.reset();
            break;
        case 15:
            setSun(15, right, L(3) - 30), MC::moonPicture.reset();
            break;
        default:
            // The background's id doubles as the number of its sun picture, so id 14 loads
            // "/bg/sun14.png" for kind 0.
            setSun(bgId, right, L(3) - 30), MC::moonPicture.reset();
            break;
    }
}
}  // namespace

bool MainCanvas::isHighZoom() {
    return DrawContext::zoomLevel > 1;
}

// loadBackground calls this before its early return, so a map that keeps the same background still
// gets a new roll.
void MainCanvas::rollWeather(int32_t bgId) {
    for (int32_t id : weatherBgIds) {
        if (bgId != id) continue;
        if (GameMath::randomRange(0, 2) == 0) BackgroundLayers::addLayer(0);
        return;
    }
}

void MainCanvas::loadBackground(int32_t bgId) {
    bgLoadOk = true;
    BackgroundLayers::fogStripY = TileMap::pixelHeight() - (currentBgId == 12 ? 100 : 160);
    BackgroundLayers::resetWaterline();
    rollWeather(bgId);
    // An id of -1 keeps the present background. The kind is compared as well as the id, since the
    // same id has other pictures for another kind.
    if (bgId == -1 || (bgId == TileMap::loadedBgId && TileMap::bgType == TileMap::loadedBgType)) return;
    try {
        groundOffset = 12;
        TileMap::loadedBgId = bgId;
        TileMap::loadedBgType = TileMap::bgType;
        // These defaults must be restored before applyIdSettings, which overrides only some
        // entries; otherwise the speeds and drifts of the previous background would carry over.
        bgLayerSpeed = {1, 2, 3, 7, 8};
        bgLayerDrift = {};
        bgLayerDriftStep = {};
        currentBgId = bgId;
        lightningOn = false;
        bgLayerPictures.clear();
        sunPicture.reset();
        treeColumnPicture.reset();
        applyIdSettings(bgId);
        skyColor = skyColorOf(bgId);
        // Table colours stand in for the sampled ones when the low-graphics branch returns below;
        // a full load replaces both lists.
        bgLayerTopColor.assign(LayoutConst::backgroundColors.begin(), LayoutConst::backgroundColors.end());
        bgLayerBottomColor = bgLayerTopColor;
        // Low graphics needs only this strip, which paintSimpleBackground draws while bgReady is
        // false.
        if (isLowGraphic) {
            lowGraphicStrip = loadImageOrRecord("/bg/b63.png");
            return;
        }
        // The order is fixed: the layout subtracts picture heights, and the clouds, sun and moon
        // are placed by the layer tops that the layout computes.
        loadLayerPictures(bgId);
        layoutBackground(bgId);
        setClouds(bgId);
        setSunAndMoon(bgId);
        bgReady = true;
    } catch (const std::exception&) {
        bgLoadOk = false;
    }
}

// Stacks the layers from the nearest upwards, each usually placed by its bottom edge against the
// top of the one before. A positive number is an overlap and a negative one a gap, which the
// colour bands fill.
void MainCanvas::layoutBackground(int32_t bgId) {
    const int32_t T = GameScreen::twoThirdsHeight;
    auto& y = bgLayerY;
    switch (bgId) {
        case 0:
            // The comma operator runs these left to right, so each top can use the one before.
            // With T = 200 and every height 100 the tops are 170, 90, 20 and -30.
            y[0] = T + 70 - H(1), y[1] = y[0] + 20 - H(2), y[2] = y[1] + 30 - H(3), y[3] = y[2] + 50 - H(4);
            break;
        case 1:
            y[0] = T + 120 - H(1), y[1] = y[0] + 40 - H(2), y[2] = y[1] - 90, y[3] = y[2] - 25;
            break;
        case 2:
            y[0] = T + 150 - H(1), y[1] = y[0] - 60 - H(2), y[2] = y[1] - 40 - H(3), y[3] = y[2] - 10 - H(4);
            y[4] = y[3] - H(5);
            break;
        case 3:
            y[0] = T + 10 - H(1), y[1] = y[0] + 80, y[2] = y[1] - 10 - H(3);
            break;
        case 4:
            y[0] = T + 130 - H(1), y[1] = y[0] - H(2), y[2] = y[1] - 20 - H(3), y[3] = y[1] - 80 - H(3);
            break;
        case 5:
            y[0] = T + 40 - H(1), y[1] = y[0] + 10 - H(2), y[2] = y[1] + 15 - H(3), y[3] = y[2] + 50 - H(4);
            break;
        case 6:
            y[0] = T + 100 - H(1), y[1] = y[0] - 30 - H(2), y[2] = y[1] + 10 - H(3), y[3] = y[2] + 15 - H(4);
            y[4] = y[3] + 15 - H(5);
            break;
        case 7:
            y[0] = T + 20 - H(1), y[1] = y[0] + 15 - H(2), y[2] = y[1] + 20 - H(3), y[3] = y[1] - 10 - H(3);
            break;
        case 8:
            // The nearest layer is placed by its top, not its bottom, and sits 100 higher on map
            // 103: 147 instead of 247 for T = 200.
            y[0] = T + 47 - (TileMap::mapId == 103 ? 100 : 0);
            y[1] = y[0] - 10 - H(2), y[2] = y[1] + 40 - H(3), y[3] = y[2] + 10 - H(4);
            break;
        case 9:
            y[0] = T + 100 - H(1), y[1] = y[0] + 22 - H(2), y[2] = y[1] + 50 - H(3), y[3] = y[2] - H(4);
            break;
        case 10:
            y[0] = T - 45 - H(1), y[1] = y[0] - 10 - H(2);
            break;
        case 11:
            y[0] = T + 60 - H(1), y[1] = y[0] + 5 - H(2), y[2] = y[1] - 15 - H(3);
            break;
        case 12:
            // The tops are fixed steps of 40 whatever the picture heights: 240, 200 and 160 for T
            // = 200.
            y[0] = T + 40, y[1] = y[0] - 40, y[2] = y[1] - 40;
            break;
        case 13:
            y[0] = T - 80, y[1] = y[0];
            break;
        case 15:
            y[0] = T - 20, y[1] = y[0] - 80;
            break;
        default:
            y[0] = T + 75 - H(1), y[1] = y[0] + 50 - H(2), y[2] = y[1] + 50 - H(3), y[3] = y[2] + 90 - H(4);
            break;
    }
}

void MainCanvas::fillSkyBand(DrawContext& g, int32_t color, int32_t x, int32_t y, int32_t w, int32_t h,
                             int32_t shiftY) {
    g.setColor(color);
    if (shiftY == 0) {
        g.fillRect(x, y, w, h);
        return;
    }
    // The top edge rises with the layer while the bottom edge stays put, so no gap opens as the
    // layer moves up. For y = 100, h = 50 and m = 10 the rectangle starts at 90 and is 60 high,
    // still ending at 150.
    const int32_t m = cameraM() >> shiftY;
    g.fillRect(x, y - m, w, h + m);
}

// Besides drawing the sun this steps the lightning, once per call and not once per frame.
void MainCanvas::paintSun(DrawContext& g) {
    if (sunPicture) g.drawImage(sunPicture, sunX, sunY, 0);
    if (!lightningOn) return;
    if (gameTick % 200 == 0) lightningFlashOn = true;
    if (!lightningFlashOn) return;
    // One flash lasts ten calls. The counter is even, and the canvas white, on calls 2, 4, 6 and
    // 8, and again on call 10, where it has just gone back to 0.
    if (++lightningFlashCount == 10) {
        lightningFlashCount = 0;
        lightningFlashOn = false;
    }
    if (lightningFlashCount % 2 == 0) fillCanvas(g, 0xFFFFFF);
}

void MainCanvas::paintMoon(DrawContext& g) {
    if (moonPicture) g.drawImage(moonPicture, moonX, moonY, 0);
}

namespace {
// Replaces the farthest layer by a flat dark fill. That layer is painted before the others, so the
// nearer ones still appear over the dark. Returns true when the layer is dealt with.
bool paintDarkLayer(DrawContext& g, int32_t n) {
    if (n != static_cast<int32_t>(MC::bgLayerPictures.size())) return false;
    if (!GameScreen::darkOverlay && !GameScreen::noticeDark) return false;
    fillCanvas(g, GameScreen::darkColour);
    // The sequences of these three backgrounds do not paint the sun and moon themselves.
    if (MC::currentBgId == 2 || MC::currentBgId == 4 || MC::currentBgId == 7) {
        MC::paintSun(g);
        MC::paintMoon(g);
    }
    if (GameScreen::noticeDark && !MC::isLowGraphic) ArcFlight::paint(g);
    return true;
}

// Copies side by side from x0 across the camera width; nothing for a picture without width.
void drawAcross(DrawContext& g, const PicturePtr& picture, int32_t x0, int32_t y, int32_t width) {
    // A width of 0 would keep x from advancing and the loop would never end.
    if (width <= 0) return;
    for (int32_t x = x0; x < GameScreen::screenWidth; x += width) g.drawImage(picture, x, y, 0);
}

void paintLayerExtras(DrawContext& g, int32_t n, int32_t m) {
    const int32_t cmx = GameScreen::cmx;
    if (n == 3 && TileMap::mapId == 1 && MC::treeColumnPicture) {
        const int32_t treeH = MC::treeColumnPicture->getHeight();
        // Rounded down: a map 1000 high with a picture 300 high gets three copies.
        const int32_t rows = treeH > 0 ? TileMap::pixelHeight() / treeH : 0;
        for (int32_t r = 0; r < rows; ++r)
            g.drawImage(MC::treeColumnPicture, 300 - (cmx >> MC::bgLayerSpeed[2]), r * treeH - (m >> 3), 0);
    }
    // The scenery picture uses layer 1's speed and the shift 2 that paintSequence11 gives that
    // layer, so the two move as one.
    if (n == 1 && MC::currentBgId == 11) {
        g.drawImage(MC::moonPicture, 400 - (cmx >> MC::bgLayerSpeed[0]), L(1) - (m >> 2) + 30,
                    kAnchorBottomCentre);
    }
    // paintSequence13 paints only layer 1; the second picture is added here, twice. The copies
    // touch, the second starting one picture width to the right of the first and drawn with
    // transform 2.
    if (n == 1 && MC::currentBgId == 13 && MC::bgLayerPictures.size() > 1) {
        const auto& second = MC::bgLayerPictures[1];
        const int32_t c = 30 - (m >> 3);
        const int32_t shift = cmx >> MC::bgLayerSpeed[0];
        g.drawImage(second, 200 - shift, c + L(1), 0);
        g.drawRegion(second, 0, 0, MC::bgLayerWidth.at(1), H(2), 2, MC::bgLayerWidth.at(1) - shift + 200,
                     c + L(1), 0);
    }
}
}  // namespace

void MainCanvas::paintBgLayer(DrawContext& g, int32_t n, int32_t s, int32_t colorAbove, int32_t colorBelow) {
    try {
        // Comes before the picture test, so the dark fill appears even when the farthest layer has
        // no picture.
        if (paintDarkLayer(g, n)) return;
        const auto i = static_cast<size_t>(n - 1);
        if (bgLayerPictures.empty() || i >= bgLayerPictures.size() || !bgLayerPictures[i]) return;
        int32_t& drift = bgLayerDrift.at(i);
        // The drift moves on with each painting of the layer. Wrapping addition keeps a long
        // session free of signed overflow.
        if (drift != 0) drift = Wrapping::add(drift, bgLayerDriftStep[i]);
        const int32_t m = cameraM();
        const int32_t a = m >> s;
        // With shift 0 the picture stays at its resting place; sequences 3 and 10 use that and
        // move the whole frame instead.
        const int32_t offset = s > 0 ? a : 0;
        const int32_t speed = bgLayerSpeed.at(i);
        const int32_t width = bgLayerWidth.at(i);
        const int32_t scroll = Wrapping::add(GameScreen::cmx, drift) >> speed;
        // Starts at or left of the edge for a scroll of 0 or more. Camera x 500 at speed 1 gives
        // scroll 250; with a width of 240 the copies start at -10, and on a screen 320 wide they
        // stand at -10 and 230.
        const int32_t x0 = speed == 0 || width <= 0 ? 0 : -(scroll % width);
        drawAcross(g, bgLayerPictures[i], x0, L(n) - offset, width);
        const int32_t W = GameScreen::screenWidth;
        const bool topmost = n == static_cast<int32_t>(bgLayerPictures.size());
        if (colorAbove != -1) {
            if (topmost) {
                // fillSkyBand keeps the bottom edge it is given, so the band starts at -a to end
                // at the layer's raised top. For L(n) = 60 and a = 10 it spans -20 to 50.
                fillSkyBand(g, colorAbove, 0, -a, W, L(n), s);
            } else {
                fillSkyBand(g, colorAbove, 0, L(n - 1) + H(n - 1), W, L(n) - L(n - 1) - H(n - 1), s);
            }
        }
        if (colorBelow != -1) {
            if (n == 1) {
                // The nearest layer has nothing in front of it, so its band reaches the bottom of
                // the screen.
                fillSkyBand(g, colorBelow, 0, L(1) + H(1), W, GameScreen::screenHeight - L(1) - H(1), s);
            } else {
                // The band runs 80 past the resting top of the next nearer layer, which is painted
                // later and covers the excess. With L(2) = 100, H(2) = 50, L(1) = 180 and a = 10
                // it spans 140 to 260.
                fillSkyBand(g, colorBelow, 0, L(n) + H(n), W, L(n - 1) - L(n) - H(n) + 80, s);
            }
        }
        if (isPlayScreenCurrent()) paintLayerExtras(g, n, m);
        // Effects get the full scroll, not the remainder used for the copies, so they do not jump
        // when the picture repeats. The layer index is 0-based here.
        EffectManager::paintBackgroundLayer(g, -scroll, L(n) + H(n) - a, n - 1);
    } catch (const std::exception&) {
        // The error ends this layer for the frame; its log hook does nothing.
    }
}

namespace {
using P = void (*)(DrawContext&);
constexpr int32_t kNone = -1;

// The sequences below call this from the farthest layer to the nearest, so that nearer ones cover
// farther ones. Shifts mostly shrink on the way: with cameraM at 320, sequence 0 raises its layers
// by 5, 20, 40 and 80.
void layer(DrawContext& g, int32_t n, int32_t s, int32_t above, int32_t below) {
    MC::paintBgLayer(g, n, s, above, below);
}

void band(DrawContext& g, int32_t color, int32_t x, int32_t y, int32_t w, int32_t h, int32_t s) {
    MC::fillSkyBand(g, color, x, y, w, h, s);
}

void paintSequence0(DrawContext& g) {
    layer(g, 4, 6, top(4), bottom(4)), layer(g, 3, 4, kNone, bottom(3));
    layer(g, 2, 3, kNone, bottom(2)), layer(g, 1, 2, kNone, bottom(1));
}

void paintSequence1(DrawContext& g) {
    const int32_t cmy = GameScreen::cmy, W = GameScreen::screenWidth;
    layer(g, 4, 6, kNone, kNone), layer(g, 3, 3, kNone, kNone);
    // Both bands cover what layers 4 and 3 have painted there, and are in turn covered by layers 2
    // and 1.
    band(g, top(3), 0, -(cmy >> 5), W, L(3), 5);
    band(g, bottom(3), 0, L(3) + H(3) - (cmy >> 3), W, 70, 3);
    layer(g, 2, 2, kNone, kNone), layer(g, 1, 1, kNone, bottom(1));
}

void paintSequence2(DrawContext& g) {
    // Layer 4 is continued downwards in the top colour of layer 3, so the two blend where they
    // meet.
    layer(g, 5, 10, top(5), bottom(5)), layer(g, 4, 8, kNone, top(3)), layer(g, 3, 5, kNone, bottom(3));
    layer(g, 2, 2, kNone, bottom(2)), layer(g, 1, 1, kNone, bottom(1));
}

// Ids 3 and 10 paint in a frame lowered by the camera, with the band dark under the overlay.
void paintSequence3(DrawContext& g) {
    const int32_t cmy = GameScreen::cmy, b = cmy + GameScreen::twoThirdsHeight;
    const bool dark = GameScreen::darkOverlay || GameScreen::noticeDark;
    g.translate(0, 325 - b);
    // The start cancels the translation: on the canvas it is -(cmy >> 3) before fillSkyBand raises
    // it. For camera y 80 and a two-thirds height of 200 the frame is moved by 45 and the band
    // starts at -55, which is -10 on the canvas.
    band(g, dark ? GameScreen::darkColour : top(3), 0, b - (cmy >> 3) - 325, GameScreen::screenWidth,
         L(3) + (cmy >> 3) - b + 425, 2);
    // Layers 2 and 1 have shift 0, so they follow the camera at full rate through the frame's
    // translation.
    layer(g, 3, 2, kNone, bottom(3)), layer(g, 2, 0, kNone, kNone), layer(g, 1, 0, kNone, bottom(1));
    g.translate(0, -g.getTranslateY());
}

void paintSequence4(DrawContext& g) {
    layer(g, 4, 7, top(4), kNone), layer(g, 3, 3, kNone, MC::isHighZoom() ? bottom(3) : top(2));
    layer(g, 2, 2, top(2), bottom(2)), layer(g, 1, 1, kNone, bottom(1));
}

void paintSequence5(DrawContext& g) {
    layer(g, 4, 15, top(4), kNone);
    MC::paintSun(g);
    // The second sun is the same picture, 100 to the right and 10 lower. The translation is taken
    // back before the moon is painted.
    g.translate(100, 10);
    MC::paintSun(g);
    g.translate(-100, -10);
    MC::paintMoon(g);
    layer(g, 3, 10, kNone, kNone), layer(g, 2, 6, kNone, kNone), layer(g, 1, 4, kNone, kNone);
    // Layer 1 is painted twice more, 27 and then 47 lower than at first, to build up the
    // foreground. Only the last pass fills the space below.
    g.translate(0, 27);
    layer(g, 1, 2, kNone, kNone);
    g.translate(0, 20);
    layer(g, 1, 2, kNone, bottom(1));
    g.translate(-g.getTranslateX(), -g.getTranslateY());
}

void paintSequence6(DrawContext& g) {
    layer(g, 5, 10, top(5), bottom(5));
    MC::paintSun(g), MC::paintMoon(g);
    g.translate(60, 40);
    MC::paintMoon(g);
    g.translate(-60, -40);
    layer(g, 4, 7, kNone, bottom(4));
    // Painted between layers 4 and 3, so the three nearer layers cover it.
    BackgroundLayers::paintAllSky(g);
    layer(g, 3, 4, kNone, kNone), layer(g, 2, 3, kNone, bottom(2)), layer(g, 1, 2, kNone, bottom(1));
}

void paintSequence7(DrawContext& g) {
    layer(g, 4, 6, top(4), bottom(4)), layer(g, 3, 5, kNone, kNone);
    layer(g, 2, 4, kNone, kNone), layer(g, 1, 3, kNone, bottom(1));
}

bool isLayer1HiddenOn8() {
    const int32_t id = TileMap::mapId;
    const bool listed = (id >= 92 && id <= 96) || id == 51 || id == 52;
    // The login screen keeps layer 1 whatever map id is set.
    return listed && !(MC::currentScreen && MC::currentScreen == MC::loginScreen);
}

void paintSequence8(DrawContext& g) {
    layer(g, 4, 8, top(4), bottom(4));
    MC::paintSun(g), MC::paintMoon(g);
    layer(g, 3, 4, kNone, bottom(3)), layer(g, 2, 2, kNone, bottom(2));
    if (!isLayer1HiddenOn8()) layer(g, 1, 1, kNone, bottom(1));
}

void paintSequence9(DrawContext& g) {
    layer(g, 4, 8, top(4), bottom(4));
    MC::paintSun(g), MC::paintMoon(g);
    g.translate(-80, 20);
    MC::paintMoon(g);
    g.translate(80, -20);
    BackgroundLayers::paintAllSky(g);
    layer(g, 3, 5, kNone, kNone), layer(g, 2, 3, kNone, kNone), layer(g, 1, 2, kNone, bottom(1));
}

void paintSequence10(DrawContext& g) {
    const int32_t cmy = GameScreen::cmy, b = cmy + GameScreen::twoThirdsHeight;
    g.translate(0, 380 - b);
    // As in sequence 3 the translation cancels: the band starts at -(cmy >> 2) on the canvas,
    // before fillSkyBand raises it, and ends 100 below the resting top of layer 2.
    band(g, GameScreen::darkOverlay ? GameScreen::darkColour : top(2), 0, b - (cmy >> 2) - 380,
         GameScreen::screenWidth, L(2) + (cmy >> 2) - b + 480, 2);
    layer(g, 2, 2, kNone, bottom(2));
    MC::paintSun(g), MC::paintMoon(g);
    layer(g, 1, 0, kNone, kNone);
    g.translate(0, -g.getTranslateY());
}

void paintSequence11(DrawContext& g) {
    layer(g, 3, 6, top(3), bottom(3));
    MC::paintSun(g);
    layer(g, 2, 3, kNone, bottom(2)), layer(g, 1, 2, kNone, bottom(1));
}

void paintSequence12(DrawContext& g) {
    // The sky has to be filled first, since no layer here asks for a band above it.
    fillCanvas(g, 0x8BCAFF);
    layer(g, 3, 4, kNone, 0xDBFFFF), layer(g, 2, 3, kNone, 0xDBFFFF), layer(g, 1, 2, kNone, 0xDBFFFF);
}

void paintSequence13(DrawContext& g) {
    fillCanvas(g, 0xE8F8F8);
    layer(g, 1, 5, kNone, 0xE8F8F8);
}

void paintSequence15(DrawContext& g) {
    fillCanvas(g, 0x282848);
    layer(g, 2, 3, kNone, bottom(2)), layer(g, 1, 2, kNone, bottom(1));
}

void paintSequence16(DrawContext& g) {
    layer(g, 4, 6, top(4), bottom(4));
    // The three lists can differ in length, so the loop stops at the shortest. The clouds do not
    // scroll and lie behind layers 3 to 1.
    for (size_t i = 0; i < MC::cloudPictures.size() && i < MC::cloudX.size() && i < MC::cloudY.size(); ++i)
        g.drawImage(MC::cloudPictures[i], MC::cloudX[i], MC::cloudY[i], kAnchorBottomCentre);
    layer(g, 3, 4, kNone, bottom(3)), layer(g, 2, 3, kNone, bottom(2)), layer(g, 1, 2, kNone, bottom(1));
}

void paintSequenceDefault(DrawContext& g) {
    band(g, bottom(4), 0, L(4) + H(4), GameScreen::screenWidth, L(3) + H(3), 6);
    layer(g, 4, 6, top(4), bottom(4));
    MC::paintSun(g);
    layer(g, 3, 4, kNone, bottom(3)), layer(g, 2, 3, kNone, bottom(2)), layer(g, 1, 2, kNone, bottom(1));
}

P sequenceOf(int32_t bgId) {
    static constexpr std::array<P, 17> table{
        paintSequence0,  paintSequence1,  paintSequence2,  paintSequence3,  paintSequence4,
        paintSequence5,  paintSequence6,  paintSequence7,  paintSequence8,  paintSequence9,
        paintSequence10, paintSequence11, paintSequence12, paintSequence13, paintSequenceDefault,
        paintSequence15, paintSequence16};
    // Id 14 and all ids outside the table share the default sequence.
    return bgId >= 0 && bgId <= 16 ? table[static_cast<size_t>(bgId)] : paintSequenceDefault;
}

void paintSimpleBackground(DrawContext& g) {
    const int32_t cmx = GameScreen::cmx, cmy = GameScreen::cmy;
    fillCanvas(g, 0x235653);
    const auto& strip = MC::lowGraphicStrip;
    if (!strip) return;
    const int32_t width = strip->getWidth();
    // The strip moves down by an eighth of the camera's y: for a canvas 400 high and camera y 80
    // it lies at 160.
    const int32_t y = (cmy >> 3) + MC::h / 2 - 50;
    drawAcross(g, strip, width > 0 ? -((cmx >> 2) % width) : 0, y, width);
    g.setColor(0x4D9677);
    g.fillRect(0, y + strip->getHeight(), GameScreen::screenWidth, MC::h);
}

// On some play-screen maps the sky is one plain colour; true when it was painted.
bool paintPlainMapSky(DrawContext& g) {
    if (!isPlayScreenCurrent()) return false;
    const int32_t id = TileMap::mapId;
    if (id == 137 || id == 115 || id == 117 || id == 118 || id == 120 || TileMap::darkFlag) {
        fillCanvas(g, 0x000000);
        return true;
    }
    if (id != 138) return false;
    fillCanvas(g, 0x676767);
    return true;
}
}  // namespace

void MainCanvas::paintBackground(DrawContext& g) {
    // Done before the loading test, so a failed load gives a black canvas even while a map is
    // loading.
    if (!bgLoadOk) fillCanvas(g, 0x000000);
    if (Char::isLoadingMap) return;
    // The sequences assume an untranslated context, and some of them end by setting the
    // translation back to zero.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    if (AutoAssistant::isHideBackground) {
        fillCanvas(g, 0x9AC9FF);
        return;
    }
    if (!bgReady) {
        paintSimpleBackground(g);
        return;
    }
    if (paintPlainMapSky(g)) return;
    try {
        // paintBgLayer handles its own errors. Those that arrive here come from the sequence
        // itself, such as top(4) when there are fewer layers, because arguments are evaluated
        // before the call.
        sequenceOf(currentBgId)(g);
    } catch (const std::exception&) {
        // A sequence may have stopped halfway through a translated section, so the origin is
        // restored for whatever is drawn next.
        g.translate(-g.getTranslateX(), -g.getTranslateY());
        fillCanvas(g, 0x000000);
    }
}
