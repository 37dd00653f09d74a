/*
 * Runs an item on the ground from its appearance to its removal. Status carries the phase: 0 and
 * below is the opening pop, 1 is settling or lying, 2 is the flight to a picker. Each update
 * either pops or steps toward the end point, and an item that has arrived in phase 2 takes itself
 * off the map. Ring items also carry a circle of precomputed points, which update walks along and
 * paintAura draws at. The map's list owns the items, and removal also clears my character's focus
 * on them.
 */
#include "actors/MapItem.h"

#include <cstdlib>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/TemplateRegistry.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"
#include "world/TileMap.h"

namespace {
constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
constexpr int32_t kBottomCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_BOTTOM;
constexpr int32_t kRingEffect = 114;

// Moves v toward end by step without passing it; a zero step lands at once.
int32_t approach(int32_t v, int32_t end, int32_t step) {
    if (step == 0) return end;
    if (v == end) return v;
    const int32_t next = v + step;
    // With v 10, end 12 and step 5 the next value 15 is cut to 12.
    return (step > 0 ? next > end : next < end) ? end : next;
}
}  // namespace

MapItem::MapItem(int16_t itemMapID, int16_t itemTemplateID, int32_t x, int32_t y, int32_t xEnd, int32_t yEnd)
    : itemMapID(itemMapID),
      template_(TemplateRegistry::get(itemTemplateID)),
      x(x),
      y(y),
      xEnd(xEnd),
      yEnd(yEnd),
      vx((xEnd - x) >> 2),
      vy(5),
      status(0) {}

// An owned item starts settled at its place, without pop or fall, and only a ring item uses the
// radius.
MapItem::MapItem(OwnedBy owner, int16_t itemMapID, int16_t itemTemplateID, int32_t x, int32_t y,
                 int32_t radius)
    : itemMapID(itemMapID),
      template_(TemplateRegistry::get(itemTemplateID)),
      playerId(owner.playerId),
      x(x),
      y(y),
      xEnd(x),
      yEnd(y),
      status(1) {
    if (!isRingItem()) return;
    this->radius = static_cast<int16_t>(radius);
    buildRing();
}

void MapItem::loadPictures() {
    // Pictures need the renderer, so the load waits for the first use instead of static start-up.
    if (isLoaded) return;
    // Set before loading, so a picture that fails to load is not tried again on each paint.
    isLoaded = true;
    if (!flarePicture) flarePicture = MainCanvas::loadImage("/mainImage/myTexture2dflare.png");
    if (!itemAura1) itemAura1 = MainCanvas::loadImage("/mainImage/myTexture2ditemaura1.png");
    if (!itemAura2) itemAura2 = MainCanvas::loadImage("/mainImage/myTexture2ditemaura2.png");
    if (!itemAura3) itemAura3 = MainCanvas::loadImage("/mainImage/myTexture2ditemaura3.png");
}

const PicturePtr& MapItem::getFlarePicture() {
    loadPictures();
    return flarePicture;
}

void MapItem::buildRing() {
    ringAngle = 0;
    ringPointCount = kRingPoints;
    ringCentreX = x;
    ringCentreY = y;
    // Without the points hasRing is not set, so paintAura stays off for this item even if the
    // graphics setting changes later.
    if (MainCanvas::isLowGraphic) return;
    ringAngleStep = 3;
    hasRing = true;
    for (int32_t i = 0; i < kRingPoints; ++i) {
        const int32_t dy = std::abs(radius * GameMath::sin(ringAngle) / 1024);
        const int32_t dx = std::abs(radius * GameMath::cos(ringAngle) / 1024);
        ringDx[i] = dx;
        ringDy[i] = dy;
        // The offsets are absolute values, so the quadrant gives the signs. Angle 0 lies right of
        // the centre, 90 above it, since y grows downward, and 180 to the left.
        const bool right = ringAngle < 90 || ringAngle >= 270;
        const bool up = ringAngle < 180;
        ringX[i] = right ? ringCentreX + dx : ringCentreX - dx;
        ringY[i] = up ? ringCentreY - dy : ringCentreY + dy;
        ringAngle += ringAngleStep;
    }
}

void MapItem::flyTo(int32_t toX, int32_t toY) {
    xEnd = toX;
    yEnd = toY;
    status = 2;
    // A quarter of the way per tick: 40 px take four steps of 10. A distance of 1 to 3 px gives
    // step 0, which approach treats as landing at once.
    vx = (toX - x) >> 2;
    vy = (toY - y) >> 2;
}

void MapItem::update() {
    // Checked before the move, so an item is not removed in the same tick in which its last step
    // brings it to the picker.
    if (status == 2 && hasArrived()) {
        removeFromMap();
        return;
    }
    if (status >= 1) {
        step();
    } else {
        pop();
    }
    if (isRingItem()) turnRing();
}

void MapItem::addToMap(std::shared_ptr<MapItem> item) {
    if (!item) return;
    // Walked by reference: a flood of drops walks the whole list each time.
    MapItemPtr old;
    for (const auto& each : GameScreen::items) {
        if (each && each->itemMapID == item->itemMapID) {
            old = each;
            break;
        }
    }
    // Removed only after the walk has ended, since taking an entry out would disturb the loop. The
    // held reference keeps the old item alive through its own removal.
    if (old) old->removeFromMap();
    GameScreen::items.add(std::move(item));
    if (GameScreen::items.size() > kMaxOnMap) dropOldestLying();
}

void MapItem::dropOldestLying() {
    for (int32_t i = 0; i < GameScreen::items.size(); ++i) {
        const auto item = GameScreen::items.at(i);
        if (!item) {
            GameScreen::items.removeAt(i);
            return;
        }
        // One flying to its picker leaves by itself when it arrives.
        if (item->status != 2) {
            item->removeFromMap();
            return;
        }
    }
}

void MapItem::removeFromMap() {
    // The item must be owned by a shared pointer here, and my character must exist.
    GameScreen::items.remove(shared_from_this());
    auto me = Char::getOwnCharacter();
    if (me->itemFocus.get() == this) me->itemFocus.reset();
}

void MapItem::step() {
    x = approach(x, xEnd, vx);
    y = approach(y, yEnd, vy);
}

void MapItem::pop() {
    // Status runs 0, -4, -8, -12, and the fourth tick reaches -16 and ends the pop. The item is
    // then lifted 12 px, so it visibly falls: with y and yEnd at 100 it goes 88, 93, 98, 100.
    status = static_cast<int8_t>(status - 4);
    if (status <= -13) {
        status = 1;
        y -= 12;
    }
}

void MapItem::turnRing() {
    ++ringIndex;
    if (++ringBlink >= 40) ringBlink = 0;
    const bool wrapped = ringIndex >= ringPointCount;
    if (wrapped) ringIndex = 0;
    // Adds the effect at points 0, 10, 20 and so on, the wrap counting as point 0.
    if (!wrapped && ringIndex % 10 != 0) return;
    if (!MainCanvas::isLowGraphic) AttachedEffect::addToCharacter(kRingEffect, x - 5, y - 30, 1);
}

void MapItem::paint(DrawContext& g) {
    loadPictures();
    if (isRingItem()) {
        paintRingItem(g);
    } else {
        paintPlain(g);
    }
}

void MapItem::paintRingItem(DrawContext& g) {
    g.drawImage(TileMap::shadowPicture, x + 3, y, kCentre);
    // The blink counter runs from 0 to 39, so the first aura shows for 10 ticks and the second for
    // 30.
    g.drawImage(ringBlink > 9 ? itemAura2 : itemAura1, x, y + 3 + popOffset(), kBottomCentre);
}

void MapItem::paintPlain(DrawContext& g) {
    // During the pop the falling status lifts the flare: it is 13 px below y at status 0 and 1 px
    // below at -12.
    if (MainCanvas::gameTick % 4 == 0) g.drawImage(flarePicture, x, y + status + 13, kBottomCentre);
    if (template_)
        SmallImageStore::drawSmallImage(g, template_->iconID, x, y + 3 + popOffset(), 0, kBottomCentre);
    const bool focused = Char::getOwnCharacter()->itemFocus.get() == this;
    if (focused && status != 2) g.drawRegion(Mob::hpBarPicture, 0, 24, 9, 6, 0, x, y - 17, kCentre);
}

void MapItem::paintAura(DrawContext& g) {
    if (!isRingItem() || !hasRing || MainCanvas::isLowGraphic) return;
    const int32_t px = ringX[ringIndex], py = ringY[ringIndex] + 3;
    // The aura picture circles for 21 ticks of the blink cycle, then the item's icon takes its
    // place for 19.
    if (ringBlink <= 20) {
        g.drawImage(itemAura3, px, py, kBottomCentre);
    } else if (template_) {
        SmallImageStore::drawSmallImage(g, template_->iconID, px, py, 0, kBottomCentre);
    }
}
