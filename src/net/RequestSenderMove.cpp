// Requests of the movement, map exit, zone and travel family.
#include "foundation/SysUtil.h"
#include "foundation/Wrapping.h"
#include "net/RequestSender.h"

void RequestSender::sendCharMove() {
    if (onCharMove) onCharMove();
}

bool RequestSender::sendCharMove(bool onGround, int32_t cx, int32_t cy, bool sendsY) {
    return post(Route::main, [&] {
        auto m = message(-7);
        m->writer->writeByte(onGround ? 0 : 1);
        m->writer->writeShort(cx);
        if (sendsY) m->writer->writeShort(cy);
        return m;
    });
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
