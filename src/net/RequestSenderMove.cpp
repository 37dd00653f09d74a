// Requests of the movement, map exit, zone and travel family.
#include <mutex>

#include "dispatch/MessageDispatcher.h"
#include "foundation/SysUtil.h"
#include "foundation/Wrapping.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
// The main thread and the assistant's threads both send moves: one at a time reads and updates the
// last sent position, so two calls never send the same move or charge the same flight twice.
std::mutex moveMutex;
}  // namespace

void RequestSender::chargeFlight(Char& me) {
    if (!me.tutorialDone) return;
    if (!me.hasMount) {
        const int32_t k = me.transformKind == 1 ? 2 : 1;
        me.mp = Wrapping::sub(me.mp, Wrapping::mul(k, me.maxMp / 100));
        if (me.mp < 0) me.mp = 0;
    }
    GameScreen::mpBarHold = true;
    GameScreen::mpBarHoldTicks = 0;
}

void RequestSender::sendCharMove() {
    std::lock_guard<std::mutex> lock(moveMutex);
    const CharPtr me = Char::getOwnCharacter();
    const int32_t cx = me->cx;
    const int32_t cy = me->cy;
    const int32_t lastY = me->lastSentY;
    if (Char::exitRequested) return;
    if (cx == me->lastSentX && cy == lastY) return;
    if (MessageDispatcher::isQueueOnHold) return;
    if (me->isTeleportHidden) return;
    if (cy < 1) return;
    if (me->noMoveSend) return;
    const bool sent = post(Route::main, [&] {
        auto m = message(-7);
        me->lastSentX = cx;
        me->lastSentY = cy;
        me->lastSentDir = me->dir;
        me->lastSentState = me->state;
        if (TileMap::tileFlagsAtCell(cx / TileMap::tileSize, cy / TileMap::tileSize) != 0) {
            m->writer->writeByte(0);
        } else {
            m->writer->writeByte(1);
            chargeFlight(*me);
        }
        m->writer->writeShort(cx);
        if (cy != lastY) m->writer->writeShort(cy);
        return m;
    });
    if (sent) GameScreen::timingState += 1;
}

void RequestSender::requestMapExit() {
    // No error handler: a failure reaches the caller.
    deliver(message(-23), Route::main);
}

void RequestSender::requestMapExitAlt() {
    postEmpty(-33);
}

void RequestSender::requestChangeZone(int32_t zoneId, int32_t /*reserved*/) {
    const int64_t now = SysUtil::nowMillis();
    int64_t last = lastZoneChangeTime.load();
    // One atomic claim, so two threads asking at once send one zone change.
    do {
        if (Wrapping::sub(now, last) < kZoneChangeIntervalMs) return;
    } while (!lastZoneChangeTime.compare_exchange_weak(last, now));
    postByte(21, zoneId);
}

void RequestSender::requestZoneList() {
    postEmpty(29);
}

void RequestSender::request39() {
    postEmpty(-39);
}

void RequestSender::request58() {
    postEmpty(58);
}

void RequestSender::requestTransportNow() {
    postEmpty(-105);
}

void RequestSender::requestMagicTree(int32_t index) {
    postByte(-91, index);
}
