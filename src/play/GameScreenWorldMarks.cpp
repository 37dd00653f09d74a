/*
 * Paints marks over the world: the progress bar and tree fall of map 120, a strip of light
 * pictures, and a blinking arrow toward the NPC of the current task. The bar and the strip use
 * world coordinates, while the arrow resets the translation first and is placed by screen size.
 * Painting also drives state here: the tree fall advances its counter and adds its effects once
 * per paint, not per world update. Each painter checks its own conditions and returns early, so a
 * caller need not test them.
 */
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/Log.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "play/GameScreen.h"
#include "play/GameScreenPaintSteps.h"
#include "world/BackgroundLayers.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"

using GS = GameScreen;

namespace {
constexpr int32_t kCentred = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
constexpr int32_t kBarY = 220;

void paintProgressBar(DrawContext& g) {
    paintsteps::step("mapProgress", g);
    const int32_t width = DrawContext::getImageWidth(GS::hpLostPicture);
    const int32_t x = TileMap::pixelWidth() / 2 - width / 2;
    g.drawImage(GS::hpLostPicture, x, kBarY, 0);
    // The full bar is drawn over the empty one and cut by the clip: at progress 25 a picture 80
    // wide shows 20 pixels. The clamp keeps the clip within the picture.
    g.setClip(x, kBarY, std::clamp(GS::mapProgress, 0, 100) * width / 100, 10);
    g.drawImage(GS::hpBarPicture, x, kBarY, 0);
    // Back to the whole canvas: a clip in world coordinates would cut the rest of the world away.
    g.setClip(-g.getTranslateX(), -g.getTranslateY(), MainCanvas::w, MainCanvas::h);
}

void addFallEffect(int32_t id, int32_t x, int32_t y) {
    EffectManager::addEffect(std::make_shared<Effect>(id, x, y, 2, 1, -1));
}

// Runs for 110 paints: effects fall around the middle of the map, the white flash starts at 100,
// and at 110 the counter and flag are reset so a later fall starts from zero.
void runTreeFall() {
    GS::treeFallCount += 1;
    const int32_t middle = TileMap::pixelWidth() / 2;
    if (MainCanvas::gameTick % 3 == 0) addFallEffect(19, GameMath::randomRange(middle - 50, middle + 50), 340);
    if (MainCanvas::gameTick % 15 == 0)
        addFallEffect(18, GameMath::randomRange(middle - 5, middle + 5), GameMath::randomRange(300, 320));
    if (GS::treeFallCount == 100) GS::getInstance()->startWhiteFlash(middle, 300);
    if (GS::treeFallCount == 110) {
        GS::treeFallCount = 0;
        GS::treeFall = false;
    }
}

bool isBackgroundRainRunning() {
    for (const auto& layer : BackgroundLayers::layers)
        if (layer && layer->kind == 0) return true;
    return false;
}

// The last test also guarantees that lightPicture is set, which paintLightStrip relies on when it
// reads the picture's size.
bool isLightStripShown() {
    if (DrawContext::zoomLevel <= 1 || Main::isIpod || Main::isIphone4 || GS::darkOverlay) return false;
    return !isBackgroundRainRunning() && TileMap::tileSetId != 28 && TileMap::lightPicture;
}

// Among the NPCs of my task step's template, the one nearest to my character in x.
std::shared_ptr<Npc> nearestTaskNpc() {
    const int32_t templateId = GS::getTaskNpcId();
    const int32_t myX = Char::getOwnCharacter()->cx;
    std::shared_ptr<Npc> nearest;
    for (const auto& npc : GS::npcs) {
        if (!npc || !npc->npcTemplate || npc->npcTemplate->npcTemplateId != templateId) continue;
        // Distance is measured in x only, and on a tie the earlier NPC in the list stays.
        if (!nearest || std::abs(npc->cx - myX) < std::abs(nearest->cx - myX)) nearest = npc;
    }
    return nearest;
}

bool isInView(const Npc& npc) {
    // Tests the NPC's single point, not its picture, and a point exactly on the view's edge counts
    // as outside.
    return GS::cmx < npc.cx && npc.cx < GS::cmx + GS::screenWidth && GS::cmy < npc.cy &&
           npc.cy < GS::cmy + GS::screenHeight;
}

// Up or down when the target lies more above or below than aside, else left or right.
void drawArrow(DrawContext& g, int32_t dx, int32_t dy) {
    const int32_t sw = GS::screenWidth, sh = GS::screenHeight;
    int32_t x = sw / 2, y = dy < 0 ? 10 : sh - 10, transform = dy < 0 ? 6 : 5;
    // Equal distances go sideways: dx -200 with dy 50 puts the arrow 10 pixels from the left edge
    // with transform 3.
    if (std::abs(dx) >= std::abs(dy)) {
        x = dx < 0 ? 10 : sw - 10, y = sh / 2 + 10, transform = dx < 0 ? 3 : 0;
    }
    g.drawRegion(GS::targetArrowPicture, 0, 0, 13, 16, transform, x, y, kCentred);
}
}  // namespace

void paintsteps::paintMap120(DrawContext& g) {
    if (TileMap::mapId != 120) return;
    if (GS::mapProgress != 100) paintProgressBar(g);
    if (GS::treeFall) runTreeFall();
}

// The strip moves at half the camera's speed.
void paintsteps::paintLightStrip(DrawContext& g) {
    if (!isLightStripShown()) return;
    step("lightStrip", g);
    const auto& light = TileMap::lightPicture;
    const int32_t lw = light->getWidth(), lh = light->getHeight();
    // Copies are spaced 50 pixels apart: a map 1000 wide with a picture 200 wide gets 1000 / 250 =
    // 4. A narrow map still gets one.
    const int32_t n = std::max(1, TileMap::pixelWidth() / (lw + 50));
    for (int32_t i = 0; i < n; ++i) {
        const int32_t x = i * (lw + 50) - GS::cmx / 2 + 100;
        // Skips copies outside the camera. The picture's top is at y -20, so its bottom is at lh -
        // 20.
        if (x + lw >= GS::cmx && GS::cmx + MainCanvas::w >= x && lh - 20 >= GS::cmy && GS::cmy + MainCanvas::h >= -20)
            g.drawImage(light, x, -20, 0);
    }
}

void paintsteps::paintTaskArrow(DrawContext& g) {
    if (NpcTextBubble::talk) return;
    try {
        const auto npc = nearestTaskNpc();
        // The arrow blinks, hidden for the first five ticks of every ten, and is not needed once
        // the NPC is in view.
        if (!npc || npc->state == 15 || isInView(*npc) || MainCanvas::gameTick % 10 < 5) return;
        GS::resetTranslate(g);
        step("taskArrow", g);
        const auto me = Char::getOwnCharacter();
        drawArrow(g, npc->cx - me->cx, npc->cy - me->cy);
    } catch (const std::exception& e) {
        Log::print("Loi ham arrow to npc: " + std::string(e.what()));
    }
}
