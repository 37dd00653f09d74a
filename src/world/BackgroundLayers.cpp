/*
 * Runs the moving weather and scenery of a map. The kind given to the constructor selects how a
 * layer is set up, how update moves it and which paint passes it takes part in; updateAll and the
 * paintAll functions walk the shared list and leave that choice to each layer. Particles live in
 * parallel vectors, one index per particle, and are recycled rather than created again. Pictures,
 * dot speeds and fog state are static, so setting up one layer can change what another one paints.
 */
#include "world/BackgroundLayers.h"

#include <memory>

#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/SysUtil.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
int32_t rr(int32_t a, int32_t b) {
    return GameMath::randomRange(a, b);
}
int32_t absRr(int32_t a, int32_t b) {
    return GameMath::abs(GameMath::randomRange(a, b));
}
void loadIfMissing(PicturePtr& slot, const char* path) {
    if (!slot) slot = MainCanvas::loadImageOrRecord(path);
}
constexpr int32_t kAnchorCentre = 3;
}  // namespace

BackgroundLayers::BackgroundLayers(int32_t typeS) {
    // The strip flag and the fog pictures are shared, so constructing a layer of any kind turns
    // the strip on and, unless fog is off, loads its picture.
    fogStripOn = true;
    setUpFog();
    kind = typeS;
    switch (kind) {
        case 0:
        case 12:
            initRain();
            break;
        case 1:
        case 2:
        case 5:
        case 6:
        case 7:
        case 11:
            initLeaves();
            break;
        case 3:
            MainCanvas::lightningOn = true;
            break;
        case 4:
            initStars();
            break;
        case 8:
            shipInterval = rr(100, 300);
            loadIfMissing(shipPicture, "/bg/ship.png");
            loadIfMissing(flamePicture, "/bg/fire1.png");
            resetShip();
            break;
        case 9:
            initDots();
            break;
        case 10:
            initWater();
            break;
        case 13:
            initFogClouds();
            break;
        case 14:
            initFogStrip();
            break;
        default:
            break;
    }
}

bool BackgroundLayers::isLeafOrSnow() const {
    return kind == 1 || kind == 2 || kind == 5 || kind == 6 || kind == 7 || kind == 11;
}

// The particle vectors all get the same length here, so an index valid for x is valid for the
// others.
void BackgroundLayers::resize(int32_t n) {
    const auto size = static_cast<size_t>(n);
    x.assign(size, 0);
    y.assign(size, 0);
    dx.assign(size, 0);
    dy.assign(size, 0);
    depth.assign(size, 0);
    frame.assign(size, 0);
    timer.assign(size, 0);
    phase.assign(size, 0);
    landed.assign(size, false);
}

void BackgroundLayers::initRain() {
    loadIfMissing(rainSplashPicture, "/bg/mua.png");
    loadIfMissing(rainFrontPicture, "/bg/mua1.png");
    loadIfMissing(rainBackPicture, "/bg/mua2.png");
    count = rr(MainCanvas::w / 3, MainCanvas::w / 2);
    resize(count);
    for (size_t i = 0; i < x.size(); ++i) {
        y[i] = GameScreen::cmy + rr(-10, MainCanvas::h + 100);
        // Drops drift 12 left for each 12 they fall, so they also start well to the right of the
        // view to cover its right side on the way down.
        x[i] = GameScreen::cmx + rr(-10, MainCanvas::w + 300);
        dx[i] = -12;
        dy[i] = 12;
        depth[i] = rr(1, 3);
        frame[i] = 1;
    }
}

void BackgroundLayers::initLeaves() {
    static constexpr const char* paths[] = {"/bg/lacay.png", "/bg/lacay2.png", "/bg/lacay3.png",
                                            "/bg/lacay4.png", "/bg/lacay5.png"};
    const bool snow = kind == 11;
    // Kinds 1 and 2 take paths 0 and 1; kinds 5, 6 and 7 take 2, 3 and 4. Kind 11 gives 8, past
    // the array, but snow never reads paths.
    const int32_t pick = kind == 1 ? 0 : kind == 2 ? 1 : kind - 3;
    leafPicture = MainCanvas::loadImageOrRecord(snow ? "/bg/tuyet.png" : paths[pick]);
    count = snow ? 100 : rr(15, 25);
    resize(count);
    for (size_t i = 0; i < x.size(); ++i) {
        x[i] = rr(-10, TileMap::pixelWidth() + 10);
        y[i] = rr(0, TileMap::pixelHeight());
        if (snow) {
            frame[i] = rr(0, 2);
            dx[i] = absRr(1, 3);
            dy[i] = absRr(1, 3);
        } else {
            dx[i] = rr(-3, 3);
            dy[i] = rr(1, 4);
        }
    }
}

void BackgroundLayers::initStars() {
    count = rr(5, 10);
    loadIfMissing(starPicture, "/bg/sao.png");
    resize(count);
    for (size_t j = 0; j < x.size(); ++j) {
        x[j] = rr(0, MainCanvas::w);
        y[j] = rr(0, 50);
        // Indexes 0 to 5 start at phases 0, 3, 0, 1, 0, 3, so the stars do not twinkle together.
        phase[j] = j % 2 == 0 ? 0 : j % 3 == 0 ? 1 : 3;
        timer[j] = rr(0, 10);
    }
}

void BackgroundLayers::initDots() {
    loadIfMissing(dotPicture1, "/bg/cham-tron1.png");
    loadIfMissing(dotPicture2, "/bg/cham-tron2.png");
    dotCount = 20;
    resize(dotCount);
    dotSpeeds.assign(x.size(), 0);
    for (size_t j = 0; j < x.size(); ++j) {
        x[j] = absRr(0, MainCanvas::w);
        y[j] = absRr(10, 80);
        dotSpeeds[j] = dx[j] = absRr(1, 3);
    }
}

void BackgroundLayers::initWater() {
    if (!waterPicture1) waterPicture1 = MainCanvas::loadImage("/mainImage/myTexture2dwater1.png");
    if (!waterPicture2) waterPicture2 = MainCanvas::loadImage("/mainImage/myTexture2dwater2.png");
    dotCount = 30;
    resize(dotCount);
    dotSpeeds.assign(x.size(), 0);
    for (size_t j = 0; j < x.size(); ++j) {
        x[j] = GameScreen::cmx + absRr(0, MainCanvas::w);
        const bool upper = j < 15;
        y[j] = upper ? absRr(0, 20) : absRr(20, 60);
        dotSpeeds[j] = upper ? 7 : 10;
        // Integer division makes this 7 / 2 - 2 = 1 for the first 15 sparkles and 10 / 2 - 2 = 3
        // for the rest, so the lower ones run faster.
        dx[j] = dotSpeeds[j] / 2 - 2;
    }
}

void BackgroundLayers::initFogClouds() {
    if (absRr(0, 2) != 0) return;
    fogCloudsInBack = absRr(0, 2) == 0;
    fogCloudCount = absRr(2, 5);
    // The constructor ran setUpFog with the old count, so it runs again to load the cloud picture
    // for the new one.
    setUpFog();
}

void BackgroundLayers::initFogStrip() {
    if (absRr(0, 2) != 0) return;
    fogStripOn = true;
    setUpFog();
}

bool BackgroundLayers::isFogOff() {
    return SysUtil::clientType == 1 || MainCanvas::isLowGraphic;
}

// Brings the shared fog pictures in line with the cloud count and the strip flag: a picture not
// needed is released, a needed one is loaded once and kept. With fog off both are released, but
// the count and the flag keep their values.
void BackgroundLayers::setUpFog() {
    if (isFogOff()) {
        fogCloudPicture.reset();
        fogStripPicture.reset();
        return;
    }
    if (fogCloudCount < 1) {
        fogCloudPicture.reset();
    } else {
        if (!fogCloudPicture) fogCloudPicture = MainCanvas::loadImage("/bg/fog1.png");
        fogCloudWidth = fogCloudPicture ? fogCloudPicture->getWidth() : 0;
    }
    if (fogStripOn) {
        if (!fogStripPicture) fogStripPicture = MainCanvas::loadImage("/bg/fog0.png");
        fogStripWidth = 287;
    } else {
        fogStripPicture.reset();
    }
}

// Parks the ship outside the side it will start from and leaves it inactive until updateShip
// releases it. The height is drawn from the camera's view at this moment, not at departure.
void BackgroundLayers::resetShip() {
    shipDir = rr(1, 3);
    shipActive = false;
    shipSpeed = rr(3, 5);
    shipX = shipDir == 1 ? -50 : TileMap::pixelWidth() + 50;
    shipY = rr(GameScreen::cmy, GameScreen::cmy + MainCanvas::h - 100);
    shipTransform = shipDir == 1 ? 0 : 2;
}

void BackgroundLayers::addLayer(int32_t kind) {
    if (MainCanvas::isLowGraphic) return;
    layers.add(std::make_shared<BackgroundLayers>(kind));
}

void BackgroundLayers::addWaterLayer(int32_t color, int32_t y) {
    auto layer = std::make_shared<BackgroundLayers>(10);
    layer->waterY = y;
    layer->waterColor = color;
    layers.add(std::move(layer));
}

void BackgroundLayers::resetWaterline() {
    TileMap::waterLineY = 0;
}

bool BackgroundLayers::isRaining() {
    for (const auto& layer : layers) {
        if (layer && layer->isRain()) return true;
    }
    return false;
}

// Cells outside the map have no flags.
bool BackgroundLayers::isGround(int32_t px, int32_t py) {
    if (px < 0 || py < 0 || px >= TileMap::pixelWidth() || py >= TileMap::pixelHeight()) return false;
    return TileMap::tileTypeAt(px, py, TileMap::FLAG_GROUND);
}

// Tests a single point, with the edges included. Picture size is not considered, so a particle
// vanishes as soon as its own position leaves the view.
bool BackgroundLayers::isVisible(int32_t px, int32_t py) {
    return GameScreen::cmx <= px && px <= GameScreen::cmx + MainCanvas::w && GameScreen::cmy <= py &&
           py <= GameScreen::cmy + MainCanvas::h;
}

void BackgroundLayers::updateAll() {
    for (const auto& layer : layers) {
        if (layer) layer->update();
    }
}

void BackgroundLayers::update() {
    if (isRain()) {
        updateRain();
    } else if (isLeafOrSnow()) {
        updateLeaves();
    } else if (kind == 4) {
        updateStars();
    } else if (kind == 8) {
        updateShip();
    } else if (kind == 9) {
        updateDots();
    } else if (kind == 10) {
        updateWater();
    } else if (kind == 13) {
        updateFogClouds();
    } else if (kind == 14) {
        updateFogStrip();
    }
}

void BackgroundLayers::respawnDrop(size_t i) {
    x[i] = GameScreen::cmx + rr(-10, MainCanvas::w + 300);
    y[i] = GameScreen::cmy + rr(-100, 0);
}

void BackgroundLayers::updateRain() {
    for (size_t i = 0; i < x.size(); ++i) {
        if (i % 3 == 0) {
            if (y[i] > GameScreen::cmy + MainCanvas::h) {
                respawnDrop(i);
            } else if (kind == 0 && isGround(x[i], y[i] - MainCanvas::groundOffset)) {
                landed[i] = true;
            }
        }
        if (!landed[i]) {
            y[i] += dy[i];
            x[i] += dx[i];
            continue;
        }
        // A splash frame lasts 3 updates. A new drop has frame 1, so its first splash ends after
        // 3; later ones start at 0 and show frames 0 and 1 for 6 updates.
        if (++timer[i] < 3) continue;
        timer[i] = 0;
        if (++frame[i] <= 1) continue;
        frame[i] = 0;
        landed[i] = false;
        respawnDrop(i);
    }
}

void BackgroundLayers::respawnLeaf(size_t i) {
    x[i] = rr(-10, TileMap::pixelWidth() + 50);
    y[i] = rr(-50, 0);
}

void BackgroundLayers::updateLeaves() {
    const bool snow = kind == 11;
    // With tile set 15 the ground is tested 10 pixels lower, so a leaf comes to rest 10 pixels
    // higher.
    const int32_t groundLift = TileMap::tileSetId == 15 ? 10 : 0;
    for (size_t i = 0; i < x.size(); ++i) {
        if (i % 3 == 0) {
            if (y[i] > TileMap::pixelHeight()) {
                respawnLeaf(i);
            } else if (isGround(x[i], y[i] + groundLift)) {
                landed[i] = true;
            }
        }
        if (landed[i]) {
            // The same timer paces the falling animation, so it already stands at 0 to 4 on
            // landing and the leaf lies for 96 to 100 updates.
            if (++timer[i] == 100) {
                timer[i] = 0;
                respawnLeaf(i);
                landed[i] = false;
            }
            continue;
        }
        y[i] += dy[i];
        x[i] += dx[i];
        // Leaves turn every 3 updates, or every 5 for kind 2; flakes keep the frame drawn at the
        // start.
        if (++timer[i] > (kind == 2 ? 4 : 2)) {
            if (!snow) frame[i] += 1;
            timer[i] = 0;
        }
        if (frame[i] > (snow ? 2 : 3)) frame[i] = 0;
    }
}

void BackgroundLayers::updateStars() {
    for (size_t i = 0; i < x.size(); ++i) {
        // Each phase lasts 11 updates, so the six entries of twinkle take 66 updates to repeat.
        if (++timer[i] <= 10) continue;
        timer[i] = 0;
        if (++phase[i] > 5) phase[i] = 0;
        frame[i] = twinkle.at(static_cast<size_t>(phase[i]));
    }
}

void BackgroundLayers::updateShip() {
    if (++flameTimer == 3) {
        flameTimer = 0;
        flameFrame = flameFrame == 0 ? 1 : 0;
    }
    // An interval of 200 releases the ship at ticks 200, 400 and so on; a multiple reached during
    // a flight has no effect. The test for above 0 keeps the remainder from dividing by zero.
    if (shipInterval > 0 && MainCanvas::gameTick % shipInterval == 0) shipActive = true;
    if (!shipActive) return;
    if (shipDir == 1) {
        shipX += shipSpeed;
        if (shipX > TileMap::pixelWidth() + 50) resetShip();
    } else {
        shipX -= shipSpeed;
        if (shipX <= -51) resetShip();
    }
}

void BackgroundLayers::updateDots() {
    for (size_t j = 0; j < x.size(); ++j) {
        x[j] -= dx[j];
        // A dot with dx 2 is recycled once x falls below -2, and returns just past the right edge
        // with a new speed. dotSpeeds is shared and resized by newer dot and water layers, hence
        // its separate size check.
        if (x[j] >= -dx[j]) continue;
        const int32_t speed = absRr(1, 3);
        if (j < dotSpeeds.size()) dotSpeeds[j] = speed;
        dx[j] = speed;
        x[j] = dx[j] + MainCanvas::w;
    }
}

void BackgroundLayers::updateWater() {
    for (size_t j = 0; j < x.size(); ++j) {
        x[j] -= dx[j];
        if (x[j] < GameScreen::cmx - dx[j]) x[j] = dx[j] + MainCanvas::w + GameScreen::cmx;
    }
}

void BackgroundLayers::updateFogClouds() {
    if (isFogOff() || fogCloudCount <= 0) return;
    const bool onPlay = MainCanvas::currentScreen && MainCanvas::currentScreen == GameScreen::instance;
    const int32_t limit = onPlay ? TileMap::pixelWidth() : GameScreen::cmx + MainCanvas::w;
    for (int32_t i = 0; i < fogCloudCount && static_cast<size_t>(i) < MainCanvas::cloudX.size(); ++i) {
        int32_t& cx = MainCanvas::cloudX[static_cast<size_t>(i)];
        // Cloud 0 moves 1 pixel, cloud 1 moves 2 and so on. The positions belong to MainCanvas, so
        // a second cloud layer in the list would move them again in the same update.
        cx -= i + 1;
        if (cx < -fogCloudWidth) cx = limit + 100;
    }
}

void BackgroundLayers::updateFogStrip() {
    if (isFogOff() || !fogStripOn) return;
    // The strip start runs from 0 down to -287, one strip width, and then returns to 0;
    // paintFogStrip repeats the picture every 287 pixels, so the strips line up again.
    fogStripX -= 1;
    if (fogStripX < -fogStripWidth) fogStripX = 0;
}

void BackgroundLayers::paintEach(DrawContext& g, void (BackgroundLayers::*paint)(DrawContext&)) {
    for (const auto& layer : layers) {
        if (layer) (layer.get()->*paint)(g);
    }
}

void BackgroundLayers::paintAllBack(DrawContext& g) {
    paintEach(g, &BackgroundLayers::paintBack);
}

void BackgroundLayers::paintAllMiddle(DrawContext& g) {
    paintEach(g, &BackgroundLayers::paintMiddle);
}

void BackgroundLayers::paintAllFront(DrawContext& g) {
    paintEach(g, &BackgroundLayers::paintFront);
}

void BackgroundLayers::paintAllSky(DrawContext& g) {
    paintEach(g, &BackgroundLayers::paintSky);
}

void BackgroundLayers::paintAllWater(DrawContext& g) {
    paintEach(g, &BackgroundLayers::paintWater);
}

void BackgroundLayers::paintMiddle(DrawContext& g) {
    if (isLeafOrSnow()) {
        paintFarParticles(g, leafPicture);
    } else if (kind == 0) {
        g.setColor(0xA3EBCB);
        for (size_t i = 0; i < x.size(); ++i) {
            if (depth[i] != 2 && isVisible(x[i], y[i])) g.drawImage(rainBackPicture, x[i], y[i], 0);
        }
    }
}

void BackgroundLayers::paintFront(DrawContext& g) {
    if (isLeafOrSnow()) {
        paintNearParticles(g, leafPicture);
    } else if (isRain()) {
        for (size_t i = 0; i < x.size(); ++i) {
            if (depth[i] != 2 || !isVisible(x[i], y[i])) continue;
            if (landed[i]) {
                // The splash picture holds rows of 10 pixels; lifting it by 10 puts its bottom
                // edge on the drop's y.
                g.drawRegion(rainSplashPicture, 0, frame[i] * 10, 13, 10, 0, x[i], y[i] - 10, 0);
            } else {
                g.drawImage(rainFrontPicture, x[i], y[i], 0);
            }
        }
    } else if (kind == 13 && !fogCloudsInBack) {
        paintFogClouds(g);
    }
}

void BackgroundLayers::paintFarParticles(DrawContext& g, const PicturePtr& picture) {
    paintParticles(g, picture, false);
}

void BackgroundLayers::paintNearParticles(DrawContext& g, const PicturePtr& picture) {
    paintParticles(g, picture, true);
}

void BackgroundLayers::paintParticles(DrawContext& g, const PicturePtr& picture, bool near) {
    if (!picture) return;
    // The row counts must agree with the highest frame allowed in updateLeaves, 2 for snow and 3
    // for leaves, or a region outside the picture would be asked for.
    const int32_t rows = kind == 11 ? 3 : 4;
    const int32_t w = picture->getWidth();
    const int32_t h = picture->getHeight() / rows;
    for (size_t i = 0; i < x.size(); ++i) {
        // Indexes 0, 3 and 6 count as near and go to the front pass; 1, 2, 4 and 5 go to the
        // middle one. In updateLeaves the near ones are also those that can land.
        if ((i % 3 == 0) != near || !isVisible(x[i], y[i])) continue;
        g.drawRegion(picture, 0, frame[i] * h, w, h, 0, x[i], y[i], 0);
    }
}

void BackgroundLayers::paintBack(DrawContext& g) {
    if (kind == 13 && fogCloudsInBack) {
        paintFogClouds(g);
    } else if (kind == 8) {
        if (shipPicture) {
            g.drawRegion(shipPicture, 0, 0, shipPicture->getWidth(), shipPicture->getHeight(), shipTransform,
                         shipX, shipY, kAnchorCentre);
        }
        // The flame trails the ship: 25 pixels left of its centre when it flies right, 25 to the
        // right when it flies left.
        const int32_t flameX = shipTransform == 0 ? shipX - 25 : shipX + 25;
        g.drawRegion(flamePicture, 0, flameFrame * 8, 20, 8, shipTransform, flameX, shipY + 5, kAnchorCentre);
    }
}

void BackgroundLayers::paintFogClouds(DrawContext& g) {
    if (isFogOff() || fogCloudCount == 0 || !fogCloudPicture) return;
    for (int32_t i = 0; i < fogCloudCount; ++i) {
        const auto k = static_cast<size_t>(i);
        if (k >= MainCanvas::cloudX.size() || k >= MainCanvas::cloudY.size()) break;
        g.drawImage(fogCloudPicture, MainCanvas::cloudX[k], MainCanvas::cloudY[k], kAnchorCentre);
    }
}

void BackgroundLayers::paintSky(DrawContext& g) {
    // Stars and dots use screen coordinates, so the camera translation is undone. This happens for
    // every kind and is not restored here, so world painting afterwards needs the translation set
    // again.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    if (kind == 4) {
        for (size_t i = 0; i < x.size(); ++i)
            g.drawRegion(starPicture, 0, frame[i] * 16, 16, 16, 0, x[i], y[i], 0);
    } else if (kind == 9) {
        g.setColor(0xFFFFFF);
        for (size_t j = 0; j < x.size(); ++j) {
            const bool slow = j < dotSpeeds.size() && dotSpeeds[j] == 1;
            g.drawImage(slow ? dotPicture1 : dotPicture2, x[j], y[j], kAnchorCentre);
        }
    }
}

void BackgroundLayers::paintWater(DrawContext& g) {
    if (kind != 10) return;
    g.setColor(waterColor);
    for (size_t j = 0; j < x.size(); ++j) {
        const bool firstHalf = static_cast<int32_t>(j) < dotCount / 2;
        g.drawImage(firstHalf ? waterPicture2 : waterPicture1, x[j], waterY + y[j], 0);
    }
}

void BackgroundLayers::paintFogStrip(DrawContext& g) {
    if (isFogOff() || !fogStripOn || !fogStripPicture) return;
    for (int32_t x = fogStripX; x < TileMap::pixelWidth(); x += 287) {
        // Strips wholly left of the view are skipped: with fogStripX -100 and cmx 1000 the starts
        // are -100, 187, 474 and 761, and 761 is the first to reach the limit of 713.
        if (x >= GameScreen::cmx - 287) g.drawImage(fogStripPicture, x, fogStripY, 0);
    }
}
