/*
 * Copies counters from messages into the own character and fills in the disciple's data and the
 * skill cooldowns. Command -107 either switches the disciple flag or reads a full description, in
 * which the items and skills are read by helpers that continue on the same reader. Command -79
 * updates the disciple held by the panel, and -94 turns remaining cooldowns into times of last
 * use.
 */
#include "dispatch/CounterMessages.h"

#include <stdexcept>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/Skill.h"
#include "actors/SkillRegistry.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "dispatch/BagMessages.h"
#include "foundation/ByteReader.h"
#include "foundation/SysUtil.h"
#include "panel/TabPanel.h"

void CounterMessages::onCommandMinus97(const MessagePtr& message) {
    Char::getOwnCharacter()->activePoints = message->reader->readInt();
}

void CounterMessages::onCommandMinus69(const MessagePtr& message) {
    Char::getOwnCharacter()->maxStamina = message->reader->readShort();
}

void CounterMessages::onCommandMinus68(const MessagePtr& message) {
    Char::getOwnCharacter()->stamina = message->reader->readShort();
}

void CounterMessages::onCommandMinus107(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t action = reader.readUnsignedByte();
    if (action == 0) Char::getOwnCharacter()->hasDisciple = false;
    if (action == 1) Char::getOwnCharacter()->hasDisciple = true;
    if (action == 2) readDiscipleInfo(reader);
}

void CounterMessages::readDiscipleInfo(ByteReader& r) {
    WaitInfo::hide();
    auto disciple = Char::getOwnDisciple();
    disciple->head = r.readShort();
    // Comes before the items, since those read next may assign the body and leg parts themselves.
    disciple->resetDefaultBody();
    readDiscipleItems(r, *disciple);
    disciple->hp = r.readInt();
    disciple->maxHp = r.readInt();
    disciple->mp = r.readInt();
    disciple->maxMp = r.readInt();
    disciple->damage = r.readInt();
    disciple->name = r.readUTF();
    disciple->discipleText = r.readUTF();
    disciple->power = r.readLong();
    disciple->potential = r.readLong();
    disciple->discipleMode = r.readByte();
    disciple->stamina = r.readShort();
    disciple->maxStamina = r.readShort();
    disciple->critical = r.readByte();
    disciple->defense = r.readShort();
    readDiscipleSkills(r, *disciple);
}

void CounterMessages::readDiscipleItems(ByteReader& r, Char& disciple) {
    const int32_t count = r.readUnsignedByte();
    // The list is sized first, so an empty slot stays null and the other items keep their slot
    // number.
    disciple.bodyItems.assign(static_cast<size_t>(count), nullptr);
    for (int32_t i = 0; i < count; ++i) {
        auto item = BagMessages::readItem(r);
        disciple.bodyItems[static_cast<size_t>(i)] = item;
        if (!item) continue;
        // Worn items of type 0 and 1 decide the look; if a type occurs twice, the later slot wins.
        if (item->template_->type == 0) disciple.body = item->template_->part;
        if (item->template_->type == 1) disciple.leg = item->template_->part;
    }
}

void CounterMessages::readDiscipleSkills(ByteReader& r, Char& disciple) {
    const int8_t count = r.readByte();
    if (count < 0) throw std::out_of_range("negative count of disciple skills");
    disciple.skillSlots.assign(static_cast<size_t>(count), nullptr);
    for (int32_t i = 0; i < count; ++i) {
        const int16_t skillId = r.readShort();
        // With the ids 7 and -1, slot 0 takes the registered skill 7 and slot 1 a new Skill that
        // has just a text.
        if (skillId != -1) {
            disciple.skillSlots[static_cast<size_t>(i)] = SkillRegistry::get(skillId);
            continue;
        }
        // A slot not open yet carries only its text.
        auto locked = std::make_shared<Skill>();
        locked->extraText = r.readUTF();
        disciple.skillSlots[static_cast<size_t>(i)] = locked;
    }
}

void CounterMessages::onCommandMinus79(const MessagePtr& message) {
    ByteReader& r = *message->reader;
    WaitInfo::hide();
    // The value is not used, but it has to be consumed to reach the power that follows.
    r.readInt();
    const auto disciple = MainCanvas::panel ? MainCanvas::panel->disciple : nullptr;
    if (!disciple) return;
    disciple->power = r.readLong();
    disciple->discipleText = r.readUTF();
}

void CounterMessages::onCommandMinus94(const MessagePtr& message) {
    ByteReader& r = *message->reader;
    const auto me = Char::getOwnCharacter();
    while (r.available() > 0) {
        const int16_t skillId = r.readShort();
        const int32_t remaining = r.readInt();
        const int64_t now = SysUtil::nowMillis();
        for (const auto& skill : me->skills) {
            // When the remaining time is equal to or above the full cooldown, lastUsedAt is left
            // as it is.
            if (!skill || skill->skillId != skillId || skill->cooldownMs <= remaining) continue;
            // Moves the last use into the past by the part already elapsed. With a cooldown of
            // 10000 and 4000 remaining, the skill counts as used 6000 ms ago. The 64-bit
            // subtraction cannot overflow.
            skill->lastUsedAt = now - (int64_t{skill->cooldownMs} - remaining);
        }
    }
}
