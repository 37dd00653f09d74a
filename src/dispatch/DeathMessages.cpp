/*
 * Applies server messages on death, revival, hits, currency and duels straight to the character
 * objects. Handlers read their fields in the order they were sent, so moving a read shifts the
 * meaning of those after it. Fields that may be absent are read inside a try, and whatever was
 * applied before them stays when the message ends early. Totals such as gold have a formatted text
 * beside them that must be renewed after the number changes.
 */
#include "dispatch/DeathMessages.h"

#include <exception>
#include <stdexcept>

#include "actors/Char.h"
#include "actors/ChatPopup.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "dispatch/ActorLookup.h"
#include "foundation/ByteReader.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "foundation/Wrapping.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"

namespace {

using GS = GameScreen;

// Stands in duelPartnerId for having no duel partner; onCommand64 writes it when a duel ends.
constexpr int32_t kNoDuel = -9999;
// Servers from this version send the gold of the purse as a long.
constexpr int32_t kLongGoldVersion = 213;

// goldText is a stored copy, not computed on display, so this has to follow a write to gold or the
// old amount stays visible.
void renewGoldText(Char& me) {
    me.goldText = SysUtil::formatShortNumber(me.gold);
}

}  // namespace

void DeathMessages::showGoldText(const std::string& text) {
    const CharPtr me = Char::getOwnCharacter();
    // With cy 300 and height 40 the text starts at y 250, 10 above the line used for hit and power
    // texts.
    GS::startFlyText(text, me->cx, me->cy - 10 - me->height, 0, -2, 1);
}

// charFocus is left alone because both callers assign it themselves right afterwards.
void DeathMessages::clearFocusButChar() {
    const CharPtr me = Char::getOwnCharacter();
    me->npcFocus = nullptr;
    me->mobFocus = nullptr;
    me->itemFocus = nullptr;
}

// ---- Death and revival

void DeathMessages::onCommandMinus17(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const CharPtr me = Char::getOwnCharacter();
    me->awaitingRevive = true;
    me->pkPoints = reader.readByte();
    const int16_t x = reader.readShort();
    const int16_t y = reader.readShort();
    me->stopAndStand(x, y);
    // Death, pk points and position are already applied, so a message that ends here loses only
    // the power update. The level is derived from power and is therefore refreshed only when the
    // new value was read.
    try {
        me->power = reader.readLong();
        me->updatePowerLevel();
    } catch (const std::exception&) {
        // An older server sends no power here.
    }
    me->storedValueA = 0;
}

void DeathMessages::onCommandMinus16(const MessagePtr& /*message*/) {
    const CharPtr me = Char::getOwnCharacter();
    // The pair 0, 0 means that no position is waiting. Any other pair is applied before the
    // revival and then cleared, so that it cannot move the character again at the next one.
    if (me->pendingMoveX != 0 || me->pendingMoveY != 0) {
        me->cx = me->pendingMoveX;
        me->cy = me->pendingMoveY;
        me->pendingMoveX = me->pendingMoveY = 0;
    }
    me->revive();
    me->isMoveLocked = false;
    me->awaitingRevive = false;
}

void DeathMessages::onCommand84(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    // The id may also be my own. Hp and mp are refilled from the maxima already known here, as the
    // message carries only a position.
    const CharPtr c = ActorLookup::charOrMe(reader.readInt());
    if (!c) return;
    const int16_t x = reader.readShort();
    const int16_t y = reader.readShort();
    c->hp = c->maxHp;
    c->mp = c->maxMp;
    c->cx = x;
    c->cy = y;
    c->revive();
}

// ---- Hits

void DeathMessages::onCommand56(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const CharPtr c = ActorLookup::charOrMe(reader.readInt());
    if (!c) return;
    // Hp comes from the server as a final value; the damage read next is not subtracted and only
    // drives the shake and the text.
    c->hp = reader.readInt();
    const int32_t damage = reader.readInt();
    if (damage != 0) c->playHitShake();
    // Declared outside the try so that a critical flag already read survives when the effect byte
    // after it is absent.
    bool isCrit = false;
    try {
        isCrit = reader.readBool();
        const int8_t effectId = reader.readByte();
        if (effectId != -1) EffectManager::addEffect(std::make_shared<Effect>(effectId, c->cx, c->cy, 3, 1, -1));
    } catch (const std::exception&) {
        // An older server ends after the damage.
    }
    // This kind gets no hit text, but its hp, shake and effect have been handled by now.
    if (c->typePk == 4) return;
    const bool mine = c == Char::getOwnCharacter();
    const int32_t y = c->cy - c->height;
    // The last argument picks the look: a miss is 7 on me and 4 on others, a critical hit is 3 on
    // anyone, a normal hit is 0 on me and 5 on others. A critical 25 thus shows "-25" with 3.
    if (damage == 0)
        GS::startFlyText(TextTable::missText, c->cx, y, 0, -3, mine ? 7 : 4);
    else
        GS::startFlyText("-" + std::to_string(damage), c->cx, y, 0, -3, isCrit ? 3 : (mine ? 0 : 5));
}

// ---- Power, potential and gold

void DeathMessages::onCommandMinus3(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t kind = reader.readByte();
    const int32_t amount = reader.readInt();
    const CharPtr me = Char::getOwnCharacter();
    // Kind 0 changes power, kind 1 potential and kind 2 both, so an amount of 50 with kind 2 adds
    // 50 to each.
    if (kind == 0 || kind == 2) me->power = Wrapping::add(me->power, int64_t{amount});
    if (kind == 1 || kind == 2) me->potential = Wrapping::add(me->potential, int64_t{amount});
    me->updatePowerLevel();
    if (me->typePk == 3) return;
    GS::startFlyText(ActorLookup::signedAmount(amount), me->cx, me->cy - me->height, 0, -4, 2);
    // The extra effect needs a gain of at least 1 and a follower with this image; it then plays on
    // the follower and on my character.
    if (amount < 1 || !me->follower || me->follower->imageId != 5002) return;
    AttachedEffect::addToCharacter(55, me->follower->x, me->follower->y, 1);
    AttachedEffect::addToCharacter(55, me->cx, me->cy, 1);
}

void DeathMessages::onCommandMinus2(const MessagePtr& message) {
    const int32_t amount = message->reader->readInt();
    const CharPtr me = Char::getOwnCharacter();
    // Announced gold waits in goldPending and is not spendable gold yet. With gold 1000, an amount
    // of 50 gives pending 50 and gold 1000; onCommandMinus1 with 50 then gives gold 1050 and
    // pending 0.
    me->goldPending = Wrapping::add(me->goldPending, amount);
    showGoldText(ActorLookup::signedAmount(amount));
}

void DeathMessages::onCommandMinus1(const MessagePtr& message) {
    const int32_t amount = message->reader->readInt();
    const CharPtr me = Char::getOwnCharacter();
    me->gold = Wrapping::add(me->gold, int64_t{amount});
    renewGoldText(*me);
    me->goldPending = Wrapping::sub(me->goldPending, amount);
    showGoldText("+" + std::to_string(amount));
}

void DeathMessages::onCommand95(const MessagePtr& message) {
    const int32_t amount = message->reader->readInt();
    const CharPtr me = Char::getOwnCharacter();
    // Changes gold directly and leaves goldPending alone, unlike onCommandMinus1.
    me->gold = Wrapping::add(me->gold, int64_t{amount});
    renewGoldText(*me);
    showGoldText(ActorLookup::signedAmount(amount));
}

void DeathMessages::onCommand6(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const CharPtr me = Char::getOwnCharacter();
    // The width must match the server's version: reading an int where a long was sent would make
    // gems and rubies start four bytes too early.
    me->gold = AutoAssistant::serverVersion >= kLongGoldVersion ? reader.readLong() : reader.readInt();
    me->gems = reader.readInt();
    me->rubies = reader.readInt();
    renewGoldText(*me);
    me->gemsText = SysUtil::formatShortNumber(me->gems);
    me->rubiesText = SysUtil::formatShortNumber(me->rubies);
    MainCanvas::endDialog();
}

void DeathMessages::onCommand19(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const CharPtr me = Char::getOwnCharacter();
    me->storedValueA = reader.readUnsignedShort();
    me->storedValueB = reader.readUnsignedShort();
}

// ---- Position and screen

void DeathMessages::onCommand46(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int16_t x = reader.readShort();
    const int16_t y = reader.readShort();
    Char::movementLocked = false;
    Char::getOwnCharacter()->startFlyTo(x, y);
}

void DeathMessages::onCommand47(const MessagePtr& /*message*/) {
    GS::getInstance()->resetScreenState();
}

// ---- Duels

void DeathMessages::onCommand62(const MessagePtr& message) {
    const CharPtr attacker = GS::findCharInMap(message->reader->readInt());
    if (!attacker) return;
    const CharPtr me = Char::getOwnCharacter();
    // This sets the attacker's side of the duel; onCommand63 sets mine.
    attacker->duelPartnerId = me->id;
    clearFocusButChar();
    me->charFocus = attacker;
    Char::focusChanged = true;
    GS::infoBar->addInfo(attacker->name + TextTable::attacksYouText, 0);
}

void DeathMessages::onCommand63(const MessagePtr& message) {
    const int32_t opponentId = message->reader->readInt();
    const CharPtr me = Char::getOwnCharacter();
    me->duelPartnerId = opponentId;
    clearFocusButChar();
    // An opponent who is not on the map leaves the focus empty, while duelPartnerId keeps the id.
    me->charFocus = GS::findCharInMap(opponentId);
    Char::focusChanged = true;
}

void DeathMessages::onCommand64(const MessagePtr& message) {
    int32_t charId = 0;
    try {
        charId = message->reader->readInt();
    } catch (const std::exception&) {
        // Without an id my own duel ends.
        Char::getOwnCharacter()->duelPartnerId = kNoDuel;
        return;
    }
    const CharPtr c = GS::findCharInMap(charId);
    if (!c) throw std::out_of_range("character not on the map");
    c->duelPartnerId = kNoDuel;
}
