/*
 * Paints what lies over the world in screen coordinates, from the top HUD to the last picture
 * effects. paintOverlays is the way in; GameScreen::paint calls it last, with the camera's
 * translation still set, so it resets that first. Later layers lie on top of earlier ones, and the
 * translation is reset again between painters. hideHud turns off the HUD layers but not the
 * assistant's overlay, the battle bar or the last effects. The fusion flash and the white flash
 * advance their own counters while painting, so their length is measured in painted frames.
 */
#include <algorithm>
#include <exception>
#include <string>

#include "actors/ItemTime.h"
#include "actors/Log.h"
#include "actors/MapItem.h"
#include "app/ChatInput.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/UiSkin.h"
#include "assistant/AutoAssistant.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/SysUtil.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/BattlefieldBar.h"
#include "play/GameScreen.h"
#include "play/GameScreenPaintSteps.h"
#include "world/EffectList.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"

using GS = GameScreen;
using paintsteps::step;

namespace {
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kCentred = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
constexpr int32_t kBottomCentre = DrawContext::ANCHOR_BOTTOM | DrawContext::ANCHOR_CENTER_X;
const std::string kBannerText = "Dravik Siêu Cấp Vip Pro";
// The boss of the maps with a boss bar.
const std::string kBossName = "Boss";

bool isPanelShown() { return MainCanvas::panel && MainCanvas::panel->isShow; }

void fillWhite(DrawContext& g) {
    g.setColor(kWhite);
    g.fillRect(0, 0, MainCanvas::w, MainCanvas::h);
}

int32_t menuX(const GS& screen) { return screen.menuCommand ? screen.menuCommand->x : 0; }
int32_t menuY(const GS& screen) { return screen.menuCommand ? screen.menuCommand->y : 0; }

// Five ticks white, five red; a time scale below 1 counts as 1.
void paintBanner(DrawContext& g) {
    step("banner", g);
    // The cast turns 0.5 into 0, which would divide by zero below. At scale 2 the colour changes
    // every 10 ticks instead of 5: tick 10 gives 5 and so red.
    const int32_t scale = std::max(1, static_cast<int32_t>(Main::timeScale));
    const bool white = (MainCanvas::gameTick / scale) % 10 < 5;
    const auto& font = white ? BitmapFont::tahoma_7b_white : BitmapFont::tahoma_7b_red;
    if (font) font->drawOutline(g, kBannerText, MainCanvas::w / 2, 10, BitmapFont::ALIGN_CENTER, BitmapFont::tahoma_7);
}

void drawShadowed(DrawContext& g, const FontPtr& font, const std::string& text, int32_t x, int32_t y,
                  int32_t align, const FontPtr& shadow) {
    if (font) font->drawStringShadow(g, text, x, y, align, shadow);
}

void paintBossBar(DrawContext& g) {
    if ((TileMap::mapId != 127 && TileMap::mapId != 128) || GS::bossBarPercent == 0) return;
    step("bossBar", g);
    g.setColor(0x000000);
    g.fillRect(3, 88, 54, 8);
    g.setColor(0xFF0000);
    // The value serves as a width in pixels: 20 shows 20 of the bar's 50, and 50 or more shows it
    // full.
    g.setClip(5, 90, GS::bossBarPercent, 4);
    g.fillRect(5, 90, 50, 4);
    // Opens the clip again; the name at y 98 lies below the bar's clip and would not show.
    g.setClip(0, 0, 3000, 3000);
    drawShadowed(g, BitmapFont::tahoma_7b_white, kBossName, 30, 98, BitmapFont::ALIGN_CENTER,
                 BitmapFont::tahoma_7b_brown);
}

// The flash of a fusion: every third tick white, ended after 100 painted frames.
void paintFlagFlash(DrawContext& g, Char& c) {
    c.fusionHoldFrames += 1;
    if (MainCanvas::gameTick % 3 == 0) fillWhite(g);
    if (c.fusionHoldFrames > 99) c.clearHoldFlags();
}

void paintFlagFlashes(DrawContext& g) {
    const auto me = Char::getOwnCharacter();
    if (me->fusionHold) paintFlagFlash(g, *me);
    for (const auto& c : GS::chars) {
        if (!c || !c->fusionHold) continue;
        try {
            // A character off the screen is not painted, so its frame count stands still and its
            // flash goes on when it comes back into view.
            if (Char::isOnScreen(*c)) paintFlagFlash(g, *c);
        } catch (const std::exception& e) {
            Log::print(e.what());
        }
    }
}

bool areSoftKeysShown(const GS& screen) {
    if (isPanelShown() || MainCanvas::currentDialog || NpcTextBubble::talk || NpcTextBubble::notice) return false;
    // While another screen is current this one keeps its keys hidden, even if it is still painted
    // beneath.
    return MainCanvas::currentScreen.get() == &screen;
}

void paintSoftKeys(GS& screen, DrawContext& g) {
    if (areSoftKeysShown(screen)) {
        step("softKeys", g);
        // The qualified name picks the base class's paint; screen.paint(g) would enter
        // GameScreen::paint again and recurse without end.
        screen.ScreenBase::paint(g);
        if (ScreenBase::hoverButton == 1)
            g.drawImage(MapItem::getFlarePicture(), menuX(screen) + 7, menuY(screen) + 15, kCentred);
    }
    GS::resetTranslate(g);
}

void paintClanMember(DrawContext& g, Char& c, int32_t x, int32_t y, int32_t align, int32_t barX) {
    drawShadowed(g, BitmapFont::tahoma_7_green, c.name, x, y, align, BitmapFont::tahoma_7_grey);
    c.paintHpBar(g, barX, y + 7);
}

// Members of my clan beyond the camera's sides, each on the side where it stands.
void paintClanList(DrawContext& g) {
    const auto me = Char::getOwnCharacter();
    if (!me->clan) return;
    step("clanList", g);
    const bool iconTimers = Char::itemTimes.size() > 0;
    const int32_t timerRows = iconTimers ? static_cast<int32_t>(GS::smallTimers.size()) : 0;
    // With icon timers shown, the text timers fill rows from y 90 on the left, so the list starts
    // 12 pixels lower for each. At height 400 with 3 of them, o is 36, maxRow is 20, the first
    // name stands at y 124 and the left column stops after row 17.
    const int32_t o = 12 * timerRows, maxRow = (MainCanvas::h - 160) / 12;
    int32_t left = 0, right = 0;
    for (const auto& c : GS::chars) {
        if (!c || c->clanId == -1 || c->clanId != me->clan->clanId || !c->isOutOfCameraX()) continue;
        try {
            if (c->cx < me->cx) {
                if (left <= maxRow - timerRows)
                    paintClanMember(g, *c, 20, o + 12 * left + 88, BitmapFont::ALIGN_LEFT, 10);
                // Raised only after the paint, so a member whose paint throws leaves its row to
                // the next one.
                left += 1;
            } else {
                if (right <= maxRow)
                    paintClanMember(g, *c, MainCanvas::w - 25, o + 12 * right + 88, BitmapFont::ALIGN_RIGHT,
                                    MainCanvas::w - 15);
                right += 1;
            }
        } catch (const std::exception& e) {
            Log::print(e.what());
        }
    }
}

void paintClanNews(const GS& screen, DrawContext& g) {
    // The last test hides the flare on one tick in four, which makes it blink.
    if (!GS::clanNews || isPanelShown() || (MainCanvas::gameTick & 3) == 0) return;
    step("clanNews", g);
    g.drawImage(MapItem::getFlarePicture(), menuX(screen) + 15, menuY(screen) + 30, kBottomCentre);
}

// The blast's flash: white while its radius grows across the map, then 19 frames of fading.
void paintWhiteFlash(DrawContext& g) {
    if (!GS::whiteFlash) return;
    // whiteFlashRadius carries both phases: from 0 up it is the growing radius, below 0 it counts
    // the fading. The step gains 5 each frame, so the radius goes 5, 15, 30, 50.
    GS::whiteFlashStep += 5;
    if (GS::whiteFlashRadius >= 0) GS::whiteFlashRadius += GS::whiteFlashStep;
    if (GS::whiteFlashRadius < 0) {
        GS::whiteFlashRadius -= 1;
        // The count starts at -1 and reaches -20 after 19 frames. Nothing white is painted
        // meanwhile, but whiteFlash stays set, so isBusy holds and the camera keeps shaking.
        if (GS::whiteFlashRadius == -20) GS::whiteFlash = false, GS::whiteFlashRadius = 0, GS::whiteFlashStep = 0;
        return;
    }
    const int32_t radius = GS::whiteFlashRadius;
    // The growth ends once the radius covers the map's width and also reaches the screen's left
    // edge from the starting point.
    if ((GS::whiteFlashX - radius <= 0 && radius >= TileMap::pixelWidth()) || radius < 1) {
        GS::whiteFlashRadius = -1;
        return;
    }
    step("whiteFlash", g);
    g.setColor(kWhite);
    if (MainCanvas::isLowGraphic)
        g.fillRect(0, 0, MainCanvas::w, MainCanvas::h);
    else
        g.fillRoundRect(0, 0, MainCanvas::w, MainCanvas::h, 0, 0);
}

void paintItemTimers(const GS& screen, DrawContext& g) {
    step("itemTimers", g);
    const int32_t x = menuX(screen);
    int32_t i = 0;
    // Null timers take no place, as i moves only when one is painted.
    for (const auto& timer : Char::itemTimes)
        if (timer) timer->paintSmall(g, x + 32 + 24 * i++, 55);
    const bool noIcons = Char::itemTimes.size() == 0;
    i = 0;
    // Without icons the rows move 20 right and 45 up into the free space: for x 0 the first goes
    // from 5, 90 to 25, 45.
    for (const auto& timer : GS::smallTimers)
        if (timer) timer->paint(g, x + 5 + (noIcons ? 20 : 0), 90 + 12 * i++ - (noIcons ? 45 : 0));
}

void paintClockAndInfo(const GS& screen, DrawContext& g) {
    if (TextTable::language == 1) {
        step("clock", g);
        drawShadowed(g, BitmapFont::tahoma_7b_white, TextFormat::formatClock(SysUtil::nowMillis() + GS::serverTimeOffset),
                     10, MainCanvas::h - 65, BitmapFont::ALIGN_LEFT, BitmapFont::tahoma_7b_brown);
    }
    if (screen.infoText.empty()) return;
    step("infoText", g);
    for (size_t i = 0; i < screen.infoLines.size(); ++i)
        drawShadowed(g, BitmapFont::tahoma_7b_white, screen.infoLines[i], 5, 85 + 18 * static_cast<int32_t>(i),
                     BitmapFont::ALIGN_LEFT, BitmapFont::tahoma_7b_brown);
}

void paintHudLayers(GS& screen, DrawContext& g) {
    step("bottomHud", g);
    GS::paintBottomHud(g);
    GS::resetTranslate(g);
    if (MainCanvas::isTouch && MainCanvas::isMediumScreen) {
        step("chatButton", g);
        GS::paintChatButton(g);
        GS::resetTranslate(g);
    }
    step("noticeLine", g);
    GS::paintNoticeLine(g);
    paintSoftKeys(screen, g);
    paintClanList(g);
    if (ChatInput::instance) ChatInput::instance->paint(g);
}

// Only while the HUD shows.
void paintHudOverlays(GS& screen, DrawContext& g) {
    paintBanner(g);
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    paintBossBar(g);
    paintFlagFlashes(g);
    UiSkin::noop(g);
    GS::resetTranslate(g);
    paintHudLayers(screen, g);
    paintClanNews(screen, g);
    // Covers the HUD painted so far; the timers, the lucky number and the clock follow, so they
    // stay visible on the white.
    paintWhiteFlash(g);
    paintItemTimers(screen, g);
    step("luckyNumber", g);
    GS::paintLuckyNumber(g);
    paintClockAndInfo(screen, g);
}
}  // namespace

void paintsteps::paintOverlays(GameScreen& screen, DrawContext& g) {
    GS::resetTranslate(g);
    if (!GS::hideHud && GS::hudMode == 1 && !isPanelShown()) {
        step("topHud", g);
        GS::paintTopHud(g);
    }
    GS::resetTranslate(g);
    step("assistantOverlay", g);
    AutoAssistant::paintOverlay(g);
    if (!GS::hideHud) paintHudOverlays(screen, g);
    step("battleBar", g);
    BattlefieldBar::paintBattleBar(g, MainCanvas::w / 2, 0, std::min(MainCanvas::w / 2, 200));
    step("pictureEffects0", g);
    EffectList::levelZero.paintList(g);
}
