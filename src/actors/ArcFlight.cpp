/*
 * Runs a one-burst animation inside its paint call, with all state static and so shared. A paint
 * advances t by at most one step, so slow painting slows the show. Passing 32 swaps the burst, and
 * the same call restarts the count.
 */
#include "actors/ArcFlight.h"

#include <memory>

#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/SysUtil.h"

void ArcFlight::paint(DrawContext& g) {
    if (flying) {
        const int64_t now = SysUtil::nowMillis();
        if (now - lastStep >= stepInterval) {
            t += 1;
            lastStep = now;
        }
    }
    if (flying && t > 32) {
        flying = false;
        bursts.clear();
        const int32_t x = GameMath::randomRange(50, MainCanvas::w - 50);
        const int32_t y = GameMath::randomRange(MainCanvas::h - 100, MainCanvas::h);
        bursts.add(std::make_shared<ParticleBurst>(x, y, 5, 72));
    }
    g.setColor(0xFF0000);
    for (const auto& burst : bursts) {
        if (burst) burst->paint(g);
    }
    if (!flying) {
        flying = true;
        t = 0;
    }
}
