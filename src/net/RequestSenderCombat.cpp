// Requests of the combat, skill, target, revival and stat family.
#include <stdexcept>

#include "net/RequestSender.h"

// The target lists choose the message: mobs alone give 54, characters alone give -60, and both
// together give -4 for kind 1 or 67 for kind 2. A null result means there is nothing to send.
void RequestSender::sendAttack(const std::vector<MobTarget>& mobs, const OptionalIds& charIds, int32_t kind) {
    // The builder captures the parameters by reference, so it is valid only while this call is
    // still running.
    post(Route::main, [&]() -> MessagePtr {
        if (kind == 0) return nullptr;
        const bool noMobs = mobs.empty();
        const bool noChars = charIds.empty();
        // Past this check at least one list is filled, so an empty charIds below implies that
        // there are mobs.
        if (noMobs && noChars) return nullptr;
        if (noChars) {
            auto m = message(54);
            // No count is written, so the entries simply run to the end of the message. Mob 3,
            // then a summoned mob 300, gives byte 3, byte 255 and the int 300.
            for (const MobTarget& mob : mobs) {
                // An id that does not fit in a byte is escaped with 255.
                if (mob.isSummoned) {
                    m->writer->writeByte(255);
                    m->writer->writeInt(mob.mobId);
                } else {
                    m->writer->writeByte(mob.mobId);
                }
            }
            return m;
        }
        if (noMobs) {
            auto m = message(-60);
            for (const auto& id : charIds) {
                // Throwing here leaves the builder before it returns a message, so a partly filled
                // list is not handed over.
                if (!id) throw std::invalid_argument("attack on a missing character");
                m->writer->writeInt(*id);
            }
            return m;
        }
        // Only the mixed form restricts kind to 1 or 2; with one list empty, any nonzero kind gets
        // through.
        if (kind != 1 && kind != 2) return nullptr;
        auto m = message(kind == 1 ? -4 : 67);
        // Both lists share one body, so the mob count tells where the mob bytes end and the
        // character ints begin. Two mobs and one character give the byte 2, two id bytes and one
        // int.
        checkFits(mobs.size(), kMaxByteCount, "monster count");
        m->writer->writeByte(static_cast<int32_t>(mobs.size()));
        for (const MobTarget& mob : mobs) m->writer->writeByte(mob.mobId);
        // A missing character is written as -1 and keeps its place, whereas the characters-only
        // form rejects it.
        for (const auto& id : charIds) m->writer->writeInt(id.value_or(-1));
        return m;
    });
}

void RequestSender::selectSkill(int32_t skillId) {
    postShort(34, skillId);
}

void RequestSender::sendByte45(int32_t code) {
    postByte(-45, code);
}

void RequestSender::sendTarget79(int32_t charId) {
    postInt(-79, charId);
}

void RequestSender::sendSubCommand63(int32_t charId) {
    post(Route::main, [&] {
        auto m = newSubCommandMessage(63);
        m->writer->writeInt(charId);
        return m;
    });
}

void RequestSender::sendSubCommand64(int32_t charId, int32_t value) {
    post(Route::main, [&] {
        auto m = newSubCommandMessage(64);
        m->writer->writeInt(charId);
        m->writer->writeShort(value);
        return m;
    });
}

void RequestSender::sendPlayerAction59(int32_t action, int32_t kind, int32_t charId) {
    post(Route::main, [&] {
        auto m = message(-59);
        m->writer->writeByte(action);
        m->writer->writeByte(kind);
        m->writer->writeInt(charId);
        return m;
    });
}

void RequestSender::requestDuel(int32_t charId) {
    postInt(-118, charId);
}

void RequestSender::requestReviveA() {
    postEmpty(-15);
}

void RequestSender::requestReviveB() {
    postEmpty(-16);
}

// One message carries the whole count: 10 points on stat 2 is the byte 2 followed by the short 10.
void RequestSender::addStatPoints(int32_t stat, int32_t count) {
    post(Route::main, [&] {
        auto m = newSubCommandMessage(16);
        m->writer->writeByte(stat);
        m->writer->writeShort(count);
        return m;
    });
}

void RequestSender::sendFusion(int32_t mode) {
    postByte(125, mode);
}

// The body has no count, so its length alone shows how many slots there are; an empty vector sends
// -113 with no body.
void RequestSender::sendByteArray113(const std::vector<int8_t>& slots) {
    post(Route::main, [&] {
        auto m = message(-113);
        for (int8_t slot : slots) m->writer->writeByte(slot);
        return m;
    });
}

void RequestSender::request114() {
    postEmpty(-114);
}

void RequestSender::sendElapsedSeconds(int32_t seconds) {
    postInt(-78, seconds);
}

void RequestSender::sendByte112(int32_t value) {
    postByte(112, value);
}

void RequestSender::sendByte108(int32_t value) {
    postByte(-108, value);
}

void RequestSender::requestPetInfo() {
    postEmpty(-107);
}

void RequestSender::sendInt18(int32_t value) {
    postInt(18, value);
}
