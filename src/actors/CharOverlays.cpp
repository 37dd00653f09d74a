/*
 * Draws what surrounds a character in world coordinates, where y grows downward and heights are
 * therefore subtracted from cy. Char::paint calls the bind line, effects, afterimage, name and hit
 * marks in its own layer order, while paintBody calls paintFlag after refreshing height, which the
 * flag and the bind line both read. Two painters also change the character: the name painter
 * strips a marker from the name, and the afterimage goes through paintBody, which rewrites height.
 */
#include <algorithm>
#include <stdexcept>

#include "actors/AttackTarget.h"
#include "actors/BossMonster.h"
#include "actors/Char.h"
#include "actors/ClanInfo.h"
#include "actors/Effect.h"
#include "actors/EffectTemplate.h"
#include "actors/GiantMob.h"
#include "actors/Mob.h"
#include "actors/PartTemplate.h"
#include "actors/TwoFormBoss.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/SysUtil.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

// What is drawn around the body: the name and HP gauge, the flag, the shadow, the bind line, the
// afterimage, the effects that follow the character and the marks of its hits.

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
constexpr int32_t kBottomCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_BOTTOM;

int32_t fontHeight(const FontPtr& font) {
    return font ? font->getHeight() : 0;
}

// How far a hit mark stands above a boss kind's point.
int32_t hitMarkLift(const std::shared_ptr<Mob>& mob) {
    // The first matching class wins, so a class deriving from another one tested here has to be
    // tested ahead of it. A null pointer fails the three casts and gets no lift.
    if (std::dynamic_pointer_cast<TwoFormBoss>(mob)) return 60;
    if (std::dynamic_pointer_cast<BossMonster>(mob)) return 50;
    if (std::dynamic_pointer_cast<GiantMob>(mob)) return 40;
    return 0;
}

// A cell outside the map counts as empty.
bool cellMarked(int32_t column, int32_t row) {
    if (column < 0 || row < 0 || column >= TileMap::width || row >= TileMap::height) return false;
    return TileMap::tileFlagsAtCell(column, row) != 0;
}

}  // namespace

// Picks one of ten stacked 9x6 pictures, with the fullest at row 0. For hp 55 of 100, percent is
// 55, i is 4 and row is 5, so the source starts at y 30. Anything under 20 percent lands on row 9,
// and hp above maxHp is capped at row 0.
void Char::paintHpBar(DrawContext& g, int32_t x, int32_t y) const {
    if (!Mob::hpBarPicture) Mob::hpBarPicture = MainCanvas::loadImage("/mainImage/myTexture2dmobHP.png");
    // In 64 bits: hp x 100 overflows 32 bits above about 21 million.
    const int64_t percent = maxHp == 0 ? 0 : int64_t{hp} * 100 / maxHp;
    const int64_t i = percent < 10 ? 0 : percent / 10 - 1;
    const int32_t row = 9 - static_cast<int32_t>(std::min<int64_t>(i, 9));
    g.drawRegion(Mob::hpBarPicture, 0, row * 6, 9, 6, 0, x, y, kCentre);
}

void Char::paintNameAndGauge(DrawContext& g) {
    if (isMe || isInvisible || (TileMap::mapId == 113 && cy >= 360)) return;
    // The marker is cut from the stored name itself, so later paints no longer find it; the flag
    // is what keeps the colour choice below working.
    if (!name.empty() && name[0] == '$') {
        name.erase(0, 1);
        isDollarName = true;
    } else if (!name.empty() && name[0] == '#') {
        name.erase(0, 1);
        isHashName = true;
    }
    const CharPtr me = getOwnCharacter();
    const bool sameClan = me->clan && clanId == me->clan->clanId;
    const bool focused = me->charFocus.get() == this;
    const auto& headRow = poseTable.at(static_cast<size_t>(frame))[0];
    const PartTemplate* headPart = partOf(animatedHeadPart());
    const int32_t hd = headRow[2];
    int32_t fd = 0;
    if (headPart && headPart->images && headRow[0] < static_cast<int32_t>(headPart->images->size()))
        fd = (*headPart->images)[static_cast<size_t>(headRow[0])].dy;
    // c is the distance from cy up to the text. With hd 30 and fd 4 it starts at 31; under focus
    // the gauge goes 33 above cy and c becomes 36, which leaves room for it. The font height is
    // added afterwards in both cases.
    int32_t c = hd - fd + 5;
    if (focused) {
        paintHpBar(g, cx, cy + fd - hd - 7);
        c = hd - fd + 10;
    }
    c += fontHeight(BitmapFont::tahoma_7_white);
    FontPtr font = BitmapFont::tahoma_7_white;
    // The order ranks the colours: a marked name beats typePk, and typePk beats clan membership.
    if (isDollarName || isHashName) font = BitmapFont::tahoma_7_blue1;
    else if (typePk == 3 || typePk == 5) font = BitmapFont::tahoma_7_red;
    else if (typePk == 4) font = BitmapFont::tahoma_7_yellow;
    else if (sameClan) font = BitmapFont::tahoma_7_green;
    if (!font) return;
    const auto& shadow = BitmapFont::tahoma_7_grey;
    // Outside the player's clan a name needs showName or a typePk of 3, 4 or 5, and it ends here,
    // so the small side gauge further down is for clan members.
    if (!sameClan) {
        if (!showName && typePk != 3 && typePk != 4 && typePk != 5) return;
        if (SysUtil::clientType == 1)
            font->drawStringShadow(g, name, cx, cy - c, BitmapFont::ALIGN_CENTER, shadow);
        else
            font->drawString(g, name, cx, cy - c, BitmapFont::ALIGN_CENTER);
        return;
    }
    if (focused) {
        // Here charFocus is the focus of the character being drawn, not the player's. A clan
        // member the player has not focused gets the side gauge while that is empty.
        font->drawStringShadow(g, name, cx, cy - c, BitmapFont::ALIGN_CENTER, shadow);
    } else if (!charFocus) {
        font->drawStringShadow(g, name, cx - 10, cy - c + 3, BitmapFont::ALIGN_LEFT, shadow);
        paintHpBar(g, cx - 16, cy - c + 10);
    }
}

void Char::paintFlag(DrawContext& g) const {
    if (flagId == 0 || flagId == -1) return;
    const int32_t tick = MainCanvas::gameTick;
    // Ticks 0 to 10 of every 20 hold the flag still. After that it shifts by one pixel: tick 11
    // gives 1, 12 and 13 give 0, 14 and 15 give 1.
    const int32_t bob = tick % 20 <= 10 ? 0 : (tick % 4) / 2;
    SmallImageStore::drawSmallImage(g, flagIconId, dir == 1 ? cx - 10 : cx, cy + bob - height - 30,
                                    dir == 1 ? 2 : 0, 0);
}

void Char::paintShadow(DrawContext& g) const {
    if (isHeldInPlace || head == 377 || leg == 471 || isTeleportHidden || isPulledUp || !TileMap::shadowPicture)
        return;
    const int32_t ts = TileMap::tileSize, gx = groundX, gy = groundY;
    const int32_t map = TileMap::mapId;
    const bool unclipped = (map >= 114 && map <= 120) || map == 127 || map == 128;
    // The clip limits the shadow to cells that have ground. With a tile size of 24, gx 100 and gy
    // 240, top is 192 and the cell's left edge is 96, so a one-cell clip spans x 96 to 120. When
    // both neighbours are marked and neither blocks, no clip is set and the picture is drawn
    // whole.
    if (!unclipped) {
        const int32_t top = ts * ((gy - 30) / ts);
        const bool leftMarked = cellMarked((gx - ts / 2) / ts, (gy + 1) / ts);
        const bool rightMarked = cellMarked((gx + ts / 2) / ts, (gy + 1) / ts);
        if (TileMap::tileTypeAt(gx + ts / 2, gy + 1, TileMap::FLAG_BLOCK_RIGHT)) {
            g.setClip(ts * (gx / ts), top, ts, 100);
        } else if (leftMarked) {
            if (!rightMarked || TileMap::tileTypeAt(gx - ts / 2, gy + 1, TileMap::FLAG_BLOCK_LEFT))
                g.setClip(ts * (rightMarked ? gx / 24 : gx / ts), top, ts, 100);
        } else {
            g.setClip(ts * (gx / ts), top, 100, 100);
        }
    }
    g.drawImage(TileMap::shadowPicture, gx, gy, kCentre);
    const int32_t margin = MainCanvas::groundOffset;
    // Puts back the camera view, widened by groundOffset above and below. Without this the narrow
    // shadow clip would also cut whatever is painted next.
    g.setClip(GameScreen::cmx, GameScreen::cmy - margin, GameScreen::screenWidth,
              GameScreen::screenHeight + 2 * margin);
}

void Char::paintBindLine(DrawContext& g) const {
    // Drawn on even ticks, so the line flickers. It joins mid-height to mid-height, using the
    // target's own height.
    if (!isBinding || MainCanvas::gameTick % 2 != 0) return;
    g.setColor(0xF6F900);
    if (bindTargetChar)
        g.drawLine(cx, cy - height / 2, bindTargetChar->cx, bindTargetChar->cy - bindTargetChar->height / 2);
    if (bindTargetMob) g.drawLine(cx, cy - height / 2, bindTargetMob->x, bindTargetMob->y - bindTargetMob->h / 2);
}

void Char::paintAfterimage(DrawContext& g) {
    if (ghostFrames <= 0) return;
    // Even ticks show pose 25. Odd ticks show pose 7 while at least 6 ghostFrames remain, and
    // nothing after that, so the ghost thins out near its end. The count is not lowered here.
    if (MainCanvas::gameTick % 2 == 0)
        paintBody(g, ghostX, ghostY, dir, 25, true);
    else if (ghostFrames >= 6)
        paintBody(g, ghostX, ghostY, dir, 7, true);
}

// paint calls this with layer 0 before the body and with layer 1 after it, so the layer decides
// whether an effect lies behind or in front.
void Char::paintEffects(DrawContext& g, int32_t layer) const {
    const bool standing = state == 1 || state == 6;
    for (const auto& effect : effects) {
        // Only an effect marked isStand shows in every state; the others while the character stands.
        if (effect && effect->layer == layer && (effect->isStand != 0 || standing)) effect->paint(g);
    }
}

void Char::paintHitMarks(DrawContext& g) const {
    for (const auto& target : attackTargets) {
        if (!target) continue;
        // The try is inside the loop so that one failing mark does not stop the remaining ones.
        try {
            if (target->mob) {
                SmallImageStore::drawSmallImage(g, target->imageIdOf(), target->mob->x,
                                                target->mob->y - hitMarkLift(target->mob), 0, kBottomCentre);
            } else if (target->character) {
                SmallImageStore::drawSmallImage(g, target->imageIdOf(), target->character->cx,
                                                target->character->cy, 0, kBottomCentre);
            }
        } catch (const std::out_of_range&) {
            // A mark whose effect frame is missing is left out.
        }
    }
    const auto paintFx = [&](const std::shared_ptr<EffectTemplate>& fx, int32_t index) {
        // advanceServerEffects drops the template and sets the index to -1 once an effect has run
        // out, and both are caught here.
        if (!fx || index < 0 || index >= static_cast<int32_t>(fx->frames.size())) return;
        const auto& point = fx->frames[static_cast<size_t>(index)];
        SmallImageStore::drawSmallImage(g, point.imageId, cx + point.dx, cy + point.dy, 0, kCentre);
    };
    paintFx(skillFxA, skillFxIndexA);
    paintFx(skillFxB, skillFxIndexB);
}
