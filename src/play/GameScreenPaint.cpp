/*
 * Paints one frame of the play screen from back to front, with GameScreen::paint as the way in.
 * The background comes first in screen coordinates; then the camera's translation is set and stays
 * in force through the world's back, the actors, the world's front and its top, until
 * paintOverlays resets it. A step that shifts the translation further must therefore undo it.
 * While a flash transition runs, some frames are plain white and skip all of this. Painting also
 * moves state on: the transition and the camera shake are counted in painted frames.
 */
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "actors/ChatBubble.h"
#include "actors/EffectBase.h"
#include "actors/EffectManager.h"
#include "actors/Log.h"
#include "actors/TransportShip.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "assistant/AutoAssistant.h"
#include "foundation/DrawContext.h"
#include "foundation/FrameRect.h"
#include "foundation/SysUtil.h"
#include "panel/TabPanel.h"
#include "play/BattlefieldBar.h"
#include "play/GameScreen.h"
#include "play/GameScreenPaintSteps.h"
#include "world/BackgroundItem.h"
#include "world/BackgroundLayers.h"
#include "world/EffectList.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"

using GS = GameScreen;
using namespace paintsteps;

namespace {
constexpr int32_t kWhite = 0xFFFFFF;
// The transition's frame at which the white holds and the transition ends.
constexpr int32_t kFlashEnd = 51;
constexpr int32_t kCentred = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
constexpr int32_t kMirrored = 2;

// While this is true, paintActors leaves out the other characters, their shadows and their skill
// animations; my character stays, and so do bosses in the bosses-only mode.
bool isShopOpen() {
    const auto& panel = MainCanvas::panel;
    return panel && panel->isShow && panel->isShop();
}

// Special characters lose the "$" or "#" of their name to the name painter, which keeps it as a flag.
bool isSpecialBoss(const Char& c) {
    // The mark is looked for in the name and in the flags, so the answer is the same before and
    // after the name painter has taken it off. Type 5 is needed in either case.
    if (c.typePk != 5) return false;
    const bool marked = !c.name.empty() && (c.name[0] == '$' || c.name[0] == '#');
    return marked || c.isDollarName || c.isHashName;
}

// Each character paints on its own: one that fails is skipped and the frame goes on.
template <typename Paint>
void eachChar(const ObjectList<Char>& list, const char* logText, Paint paint) {
    for (const auto& c : list) {
        if (!c) continue;
        try {
            paint(*c);
        } catch (const std::exception& e) {
            Log::print(logText + std::string(e.what()));
        }
    }
}

template <typename List>
void paintEach(const List& list, DrawContext& g) {
    // The loop runs over a copy, so an element whose paint changes the list does not disturb it;
    // one added meanwhile waits for the next frame. Unlike eachChar, nothing is caught here, so a
    // throw leaves the whole pass.
    const std::vector<typename List::Element> snapshot(list.begin(), list.end());
    for (const auto& e : snapshot)
        if (e) e->paint(g);
}

bool isFlashWhite(int32_t count) {
    // Frames 1 to 29 are white on one tick in four, 30 to 50 on one in three, and from 51 on
    // without exception.
    if (count < 30) return (MainCanvas::gameTick & 3) == 0;
    if (count < kFlashEnd) return MainCanvas::gameTick % 3 == 0;
    return true;
}

// The last frame of the transition: my character and the HUD over the white.
void paintFlashClosing(GS& screen, DrawContext& g) {
    // The flag stops further frames from counting, and the count goes back to 0 here because
    // startFlashTransition does not reset it.
    GS::flashOn = false;
    screen.flashCount = 0;
    if (GS::flashToDragon)
        screen.summonDragonAt(screen.dragonX, screen.dragonY);
    else
        screen.endDarkOverlay();
    step("topHud", g);
    GS::paintTopHud(g);
    // The same camera and ground offset as in paintActors, so my character does not jump when
    // normal frames return.
    g.translate(-GS::cmx, -GS::cmy);
    g.translate(0, MainCanvas::groundOffset);
    step("myChar", g);
    Char::getOwnCharacter()->paint(g);
    step("flyTexts", g);
    SysUtil::paintMapEffects(g);
    GS::resetTranslate(g);
    step("bottomHud", g);
    GS::paintBottomHud(g);
}

// True when the transition took the whole frame.
bool paintFlashFrame(GS& screen, DrawContext& g) {
    // An open NPC talk suspends the transition: the count stands still and the normal frame is
    // painted.
    if (!GS::flashOn || NpcTextBubble::talk) return false;
    screen.flashCount += 1;
    if (!isFlashWhite(screen.flashCount)) return false;
    step("whiteFrame", g);
    g.setColor(kWhite);
    g.fillRect(0, 0, MainCanvas::w, MainCanvas::h);
    if (screen.flashCount >= kFlashEnd) paintFlashClosing(screen, g);
    return true;
}

void paintBackgroundAndCamera(DrawContext& g) {
    step("background", g);
    // Painted before the camera's translation, so it stays in screen coordinates. The dark overlay
    // that follows dims only the background, since the world is painted after it.
    MainCanvas::paintBackground(g);
    if ((GS::darkOverlay || GS::noticeDark) && TileMap::bgId != 3) {
        step("darkOverlay", g);
        GS::paintDarkOverlay(g);
    }
    if (GS::shakeCount >= 1) {
        // A count of 6 uses offsets 2, 1, 0, 3, 2, 1 in six frames, then the camera is still. Both
        // tables need at least four entries.
        const auto s = static_cast<size_t>(GS::shakeCount % 4);
        g.translate(GS::shakeDx[s] - GS::cmx, GS::shakeDy[s] - GS::cmy);
        GS::shakeCount -= 1;
    } else {
        g.translate(-GS::cmx, -GS::cmy);
    }
    // Shakes the world 3 pixels to either side; it needs no undoing because paintOverlays sets the
    // translation back to 0.
    if (GS::whiteFlash) g.translate(MainCanvas::gameTick % 3 != 0 ? -3 : 3, 0);
}

void paintHeadsOnly(DrawContext& g) {
    step("headsOnly", g);
    eachChar(GS::chars, "", [&](Char& c) {
        if (c.headOnly) c.paintHeadAt(g, c.cx, c.cy, 0);
    });
    const auto me = Char::getOwnCharacter();
    if (me->headOnly) me->paintHeadAt(g, me->cx, me->cy, 0);
}

// The talk command stands in screen coordinates; the camera's translation is undone by adding it back.
void paintTalkCommand(DrawContext& g) {
    const auto& command = Char::getOwnCharacter()->menuButton;
    if (!command || !MainCanvas::isTouch) return;
    step("talkCommand", g);
    const auto& picture = ScreenBase::pressedButton == 20 ? GS::chatPressedPicture : GS::chatPicture;
    // With cmx 400 a command at x 100 is drawn at 500, which the camera brings back to 100.
    g.drawImage(picture, command->x + GS::cmx, command->y + GS::cmy, kCentred);
}

void paintNpcLayers(DrawContext& g) {
    step("shipsUnder", g);
    for (const auto& ship : TransportShip::ships)
        if (ship) ship->paintUnder(g);
    step("npcShadows", g);
    // The shadows all go before the first body, so none falls on a neighbouring NPC.
    for (const auto& npc : GS::npcs)
        if (npc && npc->hp > 0) npc->paintShadow(g);
    step("npcs", g);
    paintEach(GS::npcs, g);
}

// Steps up to the NPCs: what lies behind the actors.
void paintWorldBack(DrawContext& g) {
    step("backgroundBack", g);
    BackgroundLayers::paintAllBack(g);
    step("effectsLayer1", g);
    EffectManager::paintLayer1(g);
    step("tiles", g);
    TileMap::paintTiles(g);
    TileMap::paintWaterSurface(g);
    if (TileMap::mapId == 128) paintHeadsOnly(g);
    step("backgroundItems2", g);
    GS::paintBackgroundLayer(g, 2);
    paintTalkCommand(g);
    step("backgroundMiddle", g);
    BackgroundLayers::paintAllMiddle(g);
    EffectList::otherLevel.paintList(g);
    step("groundEffects", g);
    paintEach(EffectBase::groundEffects, g);
    paintNpcLayers(g);
}

void paintCharacters(DrawContext& g, bool shop) {
    // Hiding players wins over showing bosses only. My character is painted by paintActors itself,
    // so neither switch touches it.
    if (AutoAssistant::isHidePlayers) return;
    if (AutoAssistant::isShowBossesOnly) {
        step("bosses", g);
        eachChar(GS::chars, "", [&](Char& c) {
            if (isSpecialBoss(c)) c.paint(g);
        });
    } else if (!shop) {
        step("chars", g);
        eachChar(GS::chars, "", [&](Char& c) { c.paint(g); });
    }
}

void paintSkillAnimation(DrawContext& g, Char& c) {
    if (!c.skillPaint) return;
    const auto* frames = c.getCurrentSkillAnimation();
    // A skillFrame past the last entry has no picture, so the character keeps only its ordinary
    // paint.
    if (!frames || c.skillFrame >= static_cast<int32_t>(frames->size())) return;
    c.useSkillAnimation(g);
    // The animated body is drawn over the character's own paint, so its mount's front goes on top again.
    c.paintMountFront(g);
}

void paintSkillAnimations(DrawContext& g, bool shop) {
    step("mySkillAnimation", g);
    paintSkillAnimation(g, *Char::getOwnCharacter());
    if (shop) return;
    step("skillAnimations", g);
    eachChar(GS::chars, "Loi ham paint char gamescr: ", [&](Char& c) { paintSkillAnimation(g, c); });
}

void paintShadows(DrawContext& g, bool shop) {
    if (!shop) {
        step("charShadows", g);
        eachChar(GS::chars, "Loi ham paint char gamesc: ", [&](Char& c) {
            if (c.hasShadow) c.paintShadow(g);
        });
    }
    step("myShadow", g);
    Char::getOwnCharacter()->paintShadow(g);
}

// Steps drawn lower by the ground offset: shadows, monsters, characters and items.
void paintActors(DrawContext& g) {
    // Must be matched by the opposite translation at the end, as the steps after the actors count
    // on the plain camera position.
    g.translate(0, MainCanvas::groundOffset);
    const bool shop = isShopOpen();
    paintShadows(g, shop);
    step("effectsLayer2", g);
    EffectManager::paintLayer2(g);
    if (!AutoAssistant::isHideMobs) {
        step("mobs", g);
        paintEach(GS::mobs, g);
    }
    step("ships", g);
    paintEach(TransportShip::ships, g);
    paintCharacters(g, shop);
    step("myChar", g);
    Char::getOwnCharacter()->paint(g);
    paintSkillAnimations(g, shop);
    if (!AutoAssistant::isHideItems) {
        step("items", g);
        paintEach(GS::items, g);
    }
    g.translate(0, -MainCanvas::groundOffset);
}

void paintMarkers(DrawContext& g) {
    step("markers", g);
    for (size_t i = 0; i < GS::markerAge.size(); ++i) {
        if (GS::markerAge[i] == -1) continue;
        // A negative frame becomes a huge number, so the one comparison below turns away both
        // ends.
        const auto frame = static_cast<size_t>(GS::markerFrame[i]);
        if (frame >= GS::markerPictures.size()) continue;
        const auto& picture = GS::markerPictures[frame];
        if (GS::markerStepX[i] == 1) {
            g.drawImage(picture, GS::markerX[i], GS::markerY[i], kCentred);
        } else {
            g.drawRegion(picture, 0, 0, DrawContext::getImageWidth(picture), DrawContext::getImageHeight(picture),
                         kMirrored, GS::markerX[i], GS::markerY[i], kCentred);
        }
    }
}

// The canvas paints the NPC text bubbles itself.
void paintUpperEffects(DrawContext& g) {
    step("upperEffects", g);
    const std::vector<EffectBasePtr> attached(EffectBase::worldEffects.begin(), EffectBase::worldEffects.end());
    for (const auto& effect : attached)
        if (effect && !NpcTextBubble::isTextBubble(effect)) effect->paint(g);
    if (!MainCanvas::isLowGraphic) paintEach(EffectBase::detailEffects, g);
    paintEach(EffectBase::worldEffectsLate, g);
}

void paintChatBubbles(DrawContext& g) {
    // Bubbles get a pass of their own after the bodies, so no character covers one; mine comes
    // last and lies on top.
    step("chatBubbles", g);
    for (const auto& npc : GS::npcs) {
        if (npc && npc->chatBubble)
            npc->chatBubble->paint(g, npc->cx, npc->cy - npc->height - MainCanvas::groundOffset, npc->dir);
    }
    eachChar(GS::chars, "", [&](Char& c) {
        if (c.chatBubble) c.chatBubble->paint(g, c.cx, c.cy - c.height, c.dir);
    });
    const auto me = Char::getOwnCharacter();
    if (me->chatBubble) me->chatBubble->paint(g, me->cx, me->cy - me->height, me->dir);
}

void paintFrontItems(DrawContext& g) {
    if (AutoAssistant::isHideTerrain) return;
    step("backgroundItemsFront", g);
    // Layers 2 and 3 are painted earlier through paintBackgroundLayer, at their own depth, so this
    // pass takes the ones above.
    for (const auto& item : TileMap::backgroundItems)
        if (item && item->imageId != -1 && item->layer > 3) item->paint(g);
}

// Steps after the actors: markers, upper effects, names and bubbles.
void paintWorldFront(DrawContext& g) {
    paintMarkers(g);
    paintUpperEffects(g);
    step("pictureEffects1", g);
    EffectList::levelOne.paintList(g);
    GS::paintBackgroundLayer(g, 3);
    step("npcNames", g);
    for (const auto& npc : GS::npcs)
        if (npc) npc->paintName(g);
    EffectManager::paintLayer3(g);
    paintChatBubbles(g);
}

// The front of the world: front layers and items, info bubbles, strips, fly texts and the task arrow.
void paintWorldTop(DrawContext& g) {
    step("backgroundFront", g);
    BackgroundLayers::paintAllFront(g);
    paintFrontItems(g);
    step("infoBubbles", g);
    InfoBubble::paintAll(g);
    paintMap120(g);
    step("foregroundStrip", g);
    BackgroundLayers::paintFogStrip(g);
    paintLightStrip(g);
    step("flyTexts", g);
    SysUtil::paintMapEffects(g);
    paintTaskArrow(g);
}
}  // namespace

void GameScreen::paint(DrawContext& g) {
    // Zeroed before the early return, so a white frame leaves it at 0 too.
    targetEffectCount = 0;
    if (paintFlashFrame(*this, g)) return;
    paintBackgroundAndCamera(g);
    paintWorldBack(g);
    paintActors(g);
    paintWorldFront(g);
    paintWorldTop(g);
    paintOverlays(*this, g);
}

void GameScreen::resetTranslate(DrawContext& g) {
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    // The clip starts 200 above the screen and ends at its lower edge: height 320 gives -200 to
    // 320.
    g.setClip(0, -200, MainCanvas::w, MainCanvas::h + 200);
}

void GameScreen::paintBackgroundLayer(DrawContext& g, int32_t layer) {
    if (AutoAssistant::isHideTerrain) return;
    for (const auto& item : TileMap::backgroundItems)
        if (item && item->imageId != -1 && item->layer == layer) item->paint(g);
    // The repeated strip belongs to map 48 and comes along with layer 3; other calls end here.
    if (layer != 3 || TileMap::mapId != 48 || MainCanvas::bgLayerWidth.empty()) return;
    const int32_t lw = MainCanvas::bgLayerWidth.front();
    // A width of 0 would divide by zero in the loop below, and front() needs lists that are not
    // empty.
    if (lw == 0 || MainCanvas::bgLayerPictures.empty() || MainCanvas::bgLayerHeight.empty()) return;
    const int32_t y = TileMap::pixelHeight() - MainCanvas::bgLayerHeight.front() - 70;
    // The <= adds the picture that covers the remainder: a map 1000 wide with lw 300 gets four, at
    // 0, 300, 600 and 900.
    for (int32_t i = 0; i <= TileMap::pixelWidth() / lw; ++i)
        g.drawImage(MainCanvas::bgLayerPictures.front(), i * lw, y, 0);
}

void GameScreen::paintDarkOverlay(DrawContext& g) {
    if (MainCanvas::isLowGraphic) return;
    g.fillShade(transPicture, 0, 0, MainCanvas::w, MainCanvas::h);
}

void GameScreen::endDarkOverlay() {
    darkOverlay = false;
    // Effect 17 is removed on each call, 25 only while dragonAlt is set; clearing that flag keeps
    // a second call from removing it again.
    EffectManager::removeEffect(17);
    if (!dragonAlt) return;
    dragonAlt = false;
    EffectManager::removeEffect(25);
}

bool GameScreen::isBattlefieldShown() { return BattlefieldBar::isBattlefieldShown(); }
