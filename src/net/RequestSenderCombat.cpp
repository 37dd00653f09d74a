// Requests of the combat, skill, target, revival and stat family.
#include <stdexcept>

#include "net/RequestSender.h"

namespace {
const Mob& mobAt(const ObjectList<Mob>& mobs, int32_t i) {
    const MobPtr mob = mobs.at(i);
    if (!mob) throw std::invalid_argument("attack on a missing monster");
    return *mob;
}
}  // namespace

void RequestSender::sendAttack(const ObjectList<Mob>& mobs, const ObjectList<Char>& chars, int32_t kind) {
    post(Route::main, [&]() -> MessagePtr {
        if (kind == 0) return nullptr;
        const bool noMobs = mobs.size() == 0;
        const bool noChars = chars.size() == 0;
        if (noMobs && noChars) return nullptr;
        if (noChars) {
            auto m = message(54);
            for (int32_t i = 0; i < mobs.size(); ++i) {
                const Mob& mob = mobAt(mobs, i);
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
            for (const CharPtr& c : chars) {
                if (!c) throw std::invalid_argument("attack on a missing character");
                m->writer->writeInt(c->id);
            }
            return m;
        }
        if (kind != 1 && kind != 2) return nullptr;
        auto m = message(kind == 1 ? -4 : 67);
        checkFits(static_cast<size_t>(mobs.size()), kMaxByteCount, "monster count");
        m->writer->writeByte(mobs.size());
        for (int32_t i = 0; i < mobs.size(); ++i) m->writer->writeByte(mobAt(mobs, i).mobId);
        for (const CharPtr& c : chars) m->writer->writeInt(c ? c->id : -1);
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
