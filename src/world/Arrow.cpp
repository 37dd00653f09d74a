/*
 * Moves a projectile in small steps and picks its picture by direction. Each update reads the
 * owner's focus anew, a mob before a character, so the arrow follows a moving target. Losing the
 * focus, arriving and running out of life all lead to end, which detaches the arrow before the
 * owner attacks.
 */
#include "world/Arrow.h"

#include <cstdlib>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"

namespace {
constexpr int32_t kFarSum = 60;
constexpr int32_t kSnapDistance = 4;
constexpr int32_t kCentred = DrawContext::ANCHOR_CENTER_X + DrawContext::ANCHOR_CENTER_Y;
}  // namespace

Arrow::Arrow(const std::shared_ptr<Char>& charBelong, ArrowPaintPtr arrp)
    : owner(charBelong), template_(std::move(arrp)) {}

int32_t Arrow::sectorOf(int32_t angle) {
    for (size_t i = 0; i + 1 < sectorBounds.size(); ++i) {
        // A shared bound belongs to the lower sector: 15 gives sector 0. The seventeenth range,
        // 345 to 370, wraps round to sector 0 as well.
        if (sectorBounds[i] <= angle && angle <= sectorBounds[i + 1])
            return i < 16 ? static_cast<int32_t>(i) : 0;
    }
    return 0;
}

void Arrow::approach(int32_t& position, int32_t target, int32_t& frac, int32_t shift) {
    const int32_t d = target - position;
    if (d == 0) return;
    if (std::abs(d) <= kSnapDistance) {
        position = target;
        return;
    }
    // The remainder carries over so slow motion is not lost to rounding. With shift 4 and d 10, a
    // is 40: the position gains 2 and frac keeps 8. Next, d 8 gives 8 + 32 = 40 and another 2.
    const int32_t a = frac + 4 * d;
    position += a >> shift;
    frac = a & 15;
}

void Arrow::update() {
    const auto from = owner.lock();
    if (!from) return;
    int32_t halfW = 0, halfH = 0;
    if (const auto& mob = from->mobFocus) {
        targetX = mob->x;
        targetY = mob->y - mob->h / 4;
        halfW = mob->w / 4;
        halfH = mob->h / 4;
    } else if (const auto& c = from->charFocus) {
        targetX = c->cx;
        targetY = c->cy - c->height / 4;
        halfW = c->width / 4;
        halfH = c->height / 4;
    } else {
        end(from);
        return;
    }
    const int32_t shift = (targetX - x) + (targetY - y) >= kFarSum ? 4 : 3;
    approach(x, targetX, fracX, shift);
    approach(y, targetY, fracY, shift);
    // Counting stops at 0, so a new arrow with life 10 ends by its tenth update at the latest.
    if (life > 0) --life;
    const bool arrived =
        targetX - halfW <= x && x <= targetX + halfW && targetY - halfH <= y && y <= targetY + halfH;
    if (life == 0 || arrived) end(from);
}

void Arrow::end(const std::shared_ptr<Char>& from) {
    // Keeps this arrow alive to the end of its update when the owner held the last reference.
    const auto held = from->arrow;
    from->arrow.reset();
    x = y = targetX = targetY = fracX = fracY = 0;
    from->sendAttack();
}

void Arrow::paint(DrawContext& g) const {
    if (!template_) return;
    // The y difference is reversed because screen y grows downward while the sectors count angles
    // upward.
    const int32_t s = sectorOf(GameMath::angle(targetX - x, y - targetY));
    const int32_t imageId = template_->imageIds[static_cast<size_t>(sectorPicture[static_cast<size_t>(s)])];
    SmallImageStore::drawSmallImage(g, imageId, x, y, sectorTransform[static_cast<size_t>(s)], kCentred);
}
