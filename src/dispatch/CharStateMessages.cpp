/*
 * Applies messages about states and effects to characters and monsters: a handler takes the
 * message's reader, reads the fields in wire order and writes them into the actor, an effect or a
 * timer. Ids go mostly through resolveChar, which may give null, so fields are often read first
 * and the actor tested afterwards. The hold message branches by target into switchCharState or
 * switchMobState, and the first of these splits again into a start and an end half. Fields go into
 * locals before a call that takes several, because C++ leaves the order in which arguments are
 * evaluated open.
 */
#include "dispatch/CharStateMessages.h"

#include <stdexcept>
#include <vector>

#include "actors/Char.h"
#include "actors/ChatPopup.h"
#include "actors/Effect.h"
#include "actors/EffectCharacter.h"
#include "actors/EffectManager.h"
#include "actors/ItemTime.h"
#include "actors/Mob.h"
#include "foundation/ByteReader.h"
#include "foundation/ReadError.h"
#include "net/NetMessage.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"

namespace {
// Values of the letter byte in the hold message. kBind is also stored in the target as the mark of
// what holds it.
constexpr int32_t kBind = 32, kShield = 33, kWhistle = 39, kStun = 40, kHypnosis = 41, kSuspend = 42;
}  // namespace

// My id is tested first, so the result for it does not depend on the map's list.
std::shared_ptr<Char> CharStateMessages::resolveChar(int32_t charId) {
    const auto me = Char::getOwnCharacter();
    return charId == me->id ? me : GameScreen::findCharInMap(charId);
}

// The id decides before the type does: when the first character with that id is not an
// effect-drawn one, the cast gives null and the search ends there.
std::shared_ptr<EffectCharacter> CharStateMessages::findEffectChar(int32_t id) {
    for (const auto& c : GameScreen::chars) {
        if (c && c->id == id) return std::dynamic_pointer_cast<EffectCharacter>(c);
    }
    return nullptr;
}

void CharStateMessages::onCommandMinus128(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t kind = reader.readByte();
    const auto c = resolveChar(reader.readInt());
    if (kind == 0) {
        const int16_t effectId = reader.readShort();
        const int8_t layer = reader.readByte();
        const int8_t loop = reader.readByte();
        const int16_t loopCount = reader.readShort();
        const int8_t stand = reader.readByte();
        if (c) c->addEffect(std::make_shared<Effect>(effectId, c, layer, loop, loopCount, stand));
    } else if (kind == 1) {
        const int16_t effectId = reader.readShort();
        if (c) c->removeEffect(0, effectId);
    } else if (kind == 2) {
        // With -1 first the effect id does not select anything and 0 fills its place; kind 1
        // passes 0 first and a real id.
        if (c) c->removeEffect(-1, 0);
    }
}

void CharStateMessages::onCommandMinus124(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t action = reader.readByte();
    const int8_t targetKind = reader.readByte();
    // Target kind 0 is a character and 1 a monster; other kinds change nothing. In both, only
    // action 1 switches a state on.
    if (targetKind == 0) {
        if (action == 2) {
            if (const auto c = resolveChar(reader.readInt())) c->clearAllBinds();
        }
        switchCharState(reader, action == 1);
    } else if (targetKind == 1) {
        switchMobState(reader, action == 1);
    }
}

void CharStateMessages::switchCharState(ByteReader& reader, bool start) {
    // Letter and id come in both directions, so they are read before the split. Only the start of
    // a bind has more to read, which is why endCharState gets no reader.
    const int32_t letter = reader.readUnsignedByte();
    const auto a = resolveChar(reader.readInt());
    if (start)
        startCharState(reader, letter, a);
    else
        endCharState(letter, a);
}

void CharStateMessages::startCharState(ByteReader& reader, int32_t letter, const std::shared_ptr<Char>& a) {
    if (letter == kBind) {
        const int32_t bId = reader.readInt();
        if (!a) return;
        const auto me = Char::getOwnCharacter();
        // b is the one who binds a. My own character is taken as b only when a is somebody else;
        // when a is me, b is looked up on the map alone.
        const auto b = !a->isMe && bId == me->id ? me : GameScreen::findCharInMap(bId);
        a->isBound = kBind;
        // Without b the mark on a still stands, so a counts as bound even if its binder is not on
        // the map.
        if (b) b->bindChar(a);
        return;
    }
    if (!a) return;
    if (letter == kShield) a->hasShield = true;
    if (letter == kWhistle) a->hasWhistle = true;
    if (letter == kStun) a->isStunned = true;
    if (letter == kHypnosis) a->isHypnotised = true;
    // The suspend state acts on my own character only; for others the letter is read and has no
    // effect.
    if (letter == kSuspend && a->isMe) a->isUpdateSuspended = true;
}

void CharStateMessages::endCharState(int32_t letter, const std::shared_ptr<Char>& a) {
    if (!a) return;
    // A start sets a flag, while an end mostly goes through the actor's own clear method. The
    // letters differ, so at most one of these lines acts.
    if (letter == kBind) a->clearBindState();
    if (letter == kShield) a->clearShield();
    if (letter == kWhistle) a->clearWhistle();
    if (letter == kStun) a->clearStun();
    if (letter == kHypnosis) a->clearHypnosis();
    if (letter == kSuspend && a->isMe) a->isUpdateSuspended = false;
}

void CharStateMessages::switchMobState(ByteReader& reader, bool start) {
    const int32_t letter = reader.readUnsignedByte();
    const auto mob = GameScreen::mobs.at(reader.readByte());
    // An empty place in the list ends the operation by exception before any state is changed; the
    // caller has to catch it.
    if (!mob) throw std::out_of_range("monster index");
    // Both arms of a conditional expression must agree in type. The clear call returns nothing, so
    // the assignment is cast to void.
    if (letter == kHypnosis) start ? void(mob->isHypnotised = true) : mob->clearHypnosis();
    if (letter == kStun) start ? void(mob->isStunned = true) : mob->clearStun();
    if (letter != kBind) return;
    if (!start) return mob->clearTie();
    // Only the start of a bind carries the binder's id, so this read must stay behind the return
    // for an end.
    const auto c = resolveChar(reader.readInt());
    mob->tieSkillId = kBind;
    if (c) c->bindMob(mob);
}

void CharStateMessages::onCommandMinus123(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t charId = reader.readInt();
    const int8_t percent = reader.readByte();
    // Looked up on the map directly, without the test for my own id that resolveChar makes.
    if (const auto c = GameScreen::findCharInMap(charId)) c->mpPercent = percent;
}

void CharStateMessages::onCommandMinus119(const MessagePtr& message) {
    Char::getOwnCharacter()->topRank = message->reader->readInt();
}

void CharStateMessages::onCommandMinus115(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const std::string text = reader.readUTF();
    const int16_t a = reader.readShort();
    const int16_t b = reader.readShort();
    const int16_t seconds = reader.readShort();
    Char::getOwnCharacter()->setTimedTitle(text, a, b, seconds);
}

void CharStateMessages::onCommandMinus106(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int16_t idIcon = reader.readShort();
    const int16_t seconds = reader.readShort();
    // One icon keeps one timer: after 60 seconds for an icon, a second message with 30 sets the
    // running timer to 30 and adds none.
    if (auto timer = ItemTime::findMine(idIcon))
        timer->setSeconds(seconds);
    else
        Char::itemTimes.add(std::make_shared<ItemTime>(idIcon, seconds));
}

void CharStateMessages::onCommand31(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const auto c = resolveChar(reader.readInt());
    const int8_t mode = reader.readByte();
    // Only mode 1 has further fields. Every other mode closes the popup, and does nothing when the
    // character or its popup is missing.
    if (mode == 1) return makeFollower(reader, c);
    if (!c || !c->follower) return;
    c->follower->paintArrow();
    c->follower.reset();
}

void CharStateMessages::makeFollower(ByteReader& reader, const std::shared_ptr<Char>& c) {
    const int16_t imageId = reader.readShort();
    const int8_t count = reader.readByte();
    std::vector<int32_t> frames;
    int32_t w = 0, h = 0;
    if (count >= 1) {
        // A message cut inside the frame part still makes the popup.
        try {
            const int8_t n = reader.readByte();
            // A negative n gives no frames. If the message ends here, the frames read so far are
            // kept and w and h stay 0.
            for (int32_t i = 0; i < n; ++i) frames.push_back(reader.readByte());
            w = reader.readShort();
            h = reader.readShort();
        } catch (const ReadError&) {
        }
    }
    // Tested only after the fields are read, so the reader ends at the same place with or without
    // the character.
    if (!c) return;
    auto popup = std::make_shared<ChatPopup>(imageId);
    // With a count of 0 or less the popup has its image only.
    if (count >= 1) popup->setItems(count, frames, w, h);
    c->follower = popup;
}

void CharStateMessages::onCommand51(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t id = reader.readInt();
    const int8_t kind = reader.readByte();
    const int16_t x = reader.readShort();
    const int16_t y = reader.readShort();
    const int8_t n = reader.readByte();
    std::vector<CharPtr> victims;
    std::vector<int32_t> damages;
    for (int32_t i = 0; i < n; ++i) {
        // Both lists share one index, so an unknown id keeps its null. With two targets and the
        // second unknown, victims are {A, null} beside damages {100, 50}.
        victims.push_back(resolveChar(reader.readInt()));
        damages.push_back(reader.readInt());
    }
    // The lists are moved, not copied; they must not be used after this call.
    if (const auto effectChar = findEffectChar(id))
        effectChar->start(kind, x, y, std::move(victims), std::move(damages));
}

void CharStateMessages::onCommand52(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t kind = reader.readByte();
    if (kind == 1) {
        const auto c = resolveChar(reader.readInt());
        // The position is left unread here, which is harmless because no later field is needed.
        if (!c) return;
        const int16_t x = reader.readShort();
        const int16_t y = reader.readShort();
        c->isHeldInPlace = true;
        c->cx = x;
        c->cy = y;
    } else if (kind == 0) {
        if (const auto c = resolveChar(reader.readInt())) c->isHeldInPlace = false;
    } else if (kind == 2) {
        const int32_t effectCharId = reader.readInt();
        const int32_t charId = reader.readInt();
        // The grabbed character is passed on as an id, not resolved here.
        if (const auto effectChar = findEffectChar(effectCharId)) effectChar->grab(charId);
    } else if (kind == 3) {
        GameScreen::holdSetting = reader.readByte();
    }
}

void CharStateMessages::onCommand113(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t loop = reader.readByte();
    const int8_t layer = reader.readByte();
    // An unsigned byte here, so ids run from 0 to 255, while the effect of a character comes as a
    // short.
    const int32_t effectId = reader.readUnsignedByte();
    const int16_t x = reader.readShort();
    const int16_t y = reader.readShort();
    const int16_t loopCount = reader.readShort();
    EffectManager::addEffect(std::make_shared<Effect>(effectId, x, y, layer, loop, loopCount));
}

void CharStateMessages::onCommand123(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const auto c = resolveChar(reader.readInt());
    const int16_t x = reader.readShort();
    const int16_t y = reader.readShort();
    const int8_t kind = reader.readByte();
    if (!c) return;
    // Kind 0 shows effect 60 and any other kind 173, at the place the character is about to leave.
    AttachedEffect::addToCharacter(kind != 0 ? 173 : 60, c, 1);
    c->startTeleportOut(x, y, kind);
}

void CharStateMessages::onCommand125(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t mode = reader.readByte();
    if (const auto c = resolveChar(reader.readInt())) c->setFlagMode(mode);
}
