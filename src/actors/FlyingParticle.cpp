/*
 * Moves and draws a single firework spark, with painting as its only clock: each paint draws the
 * current points and then lets the spark step if its interval has passed. Positions are computed
 * afresh from the start point and the step count, so rounding does not build up.
 */
#include "actors/FlyingParticle.h"

#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/SysUtil.h"

FlyingParticle::FlyingParticle(int32_t x0, int32_t y0, int32_t v, int32_t angle, int32_t cl)
    : x0(x0),
      y0(y0),
      v(v),
      angle(angle),
      cl(cl),
      w(MainCanvas::w),
      h(MainCanvas::h),
      trailX{x0, x0},
      trailY{y0, y0},
      lastStep(SysUtil::nowMillis()) {}

void FlyingParticle::paint(DrawContext& gc) {
    gc.setColor(cl);
    gc.fillRect(w - x, h - y, 1, 2);
    for (size_t i = 0; i < trailX.size(); ++i) gc.fillRect(w - trailX[i], h - trailY[i], 1, 2);
    advance();
}

void FlyingParticle::advance() {
    const int64_t now = SysUtil::nowMillis();
    if (now - lastStep < stepInterval) return;
    t += 1;
    lastStep = now;
    trailX[1] = trailX[0], trailY[1] = trailY[0];
    trailX[0] = x, trailY[0] = y;
    const int64_t run = int64_t{v} * t;
    x = x0 + static_cast<int32_t>((run * GameMath::cos(angle)) >> 10);
    // Sine and cosine are scaled by 1024. With v 10, angle 90, g 1 and t 2 the rise is 20 - 2 =
    // 18.
    const double rise = static_cast<double>(run) * GameMath::sin(angle) / 1024.0 - 0.5 * g * t * t;
    y = y0 + static_cast<int32_t>(rise);
}
