/*
 * Decodes the character message family: messageSubCommand takes the sub-command byte, and
 * readSubCommand hands the reader to the matching method, which writes the fields in wire order
 * straight into characters, GameScreen's shared state and the panel. Nothing is rolled back: when
 * a message is short or names an unknown skill or class, the exception ends the work and earlier
 * fields stay changed. My own character comes from getOwnCharacter, others from the map's list. A
 * skill of mine can sit in several places at once (skill list, skill bar, key and on-screen slots,
 * current skill), so replacing one means visiting them all.
 */
#include "dispatch/CharSubCommands.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/CharClass.h"
#include "actors/ChatPopup.h"
#include "actors/Dart.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillRegistry.h"
#include "actors/SkillTemplate.h"
#include "actors/TimedEffect.h"
#include "actors/TransportShip.h"
#include "app/Command.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "dispatch/BagMessages.h"
#include "foundation/ByteReader.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "foundation/Wrapping.h"
#include "net/NetMessage.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"
#include "world/RadarScreen.h"
#include "world/TileMap.h"

namespace {

using GS = GameScreen;

std::shared_ptr<CharClass> classAt(int8_t index) {
    // A negative byte turns into a huge size_t, so at() refuses it just like an index past the
    // end.
    return GS::charClasses.at(static_cast<size_t>(index));
}

// Throws instead of returning null, so callers may use the skill and its template without a test.
SkillPtr skillOf(int16_t id) {
    auto skill = SkillRegistry::get(id);
    if (!skill || !skill->template_) throw std::out_of_range("skill not in the table");
    return skill;
}

// The first filled slot whose skill has that template id, or null.
template <typename Slots>
void replaceByTemplate(Slots& slots, const SkillPtr& skill) {
    // The slot is taken by reference, so the assignment changes the container itself. Empty slots
    // are skipped, and without a match nothing changes.
    for (auto& slot : slots) {
        if (slot && slot->template_ && slot->template_->id == skill->template_->id) {
            slot = skill;
            return;
        }
    }
}

}  // namespace

void CharSubCommands::messageSubCommand(const MessagePtr& message) {
    try {
        auto& reader = *message->reader;
        readSubCommand(reader.readByte(), reader);
    } catch (const std::exception&) {
        // What was applied stays; the rest of the message is dropped.
    }
}

void CharSubCommands::readSubCommand(int8_t sub, ByteReader& reader) {
    // A sub-command without a case is ignored, its remaining bytes unread.
    switch (sub) {
        case 0: return readMyFullState(reader);
        case 1: return readClassChange(reader);
        case 2: return readMySkills(reader);
        case 4: return readMoneyAndVitals(reader);
        case 5: return readMyHp(reader);
        case 6: return readMyMp(reader);
        case 7: return readOtherFullState(reader);
        // These eight share one growing layout, so the number goes along to tell the method where
        // to stop.
        case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15: return readCharById(sub, reader);
        case 19: return Char::getOwnCharacter()->boxSort();
        case 21: return readGoldMoved(reader);
        case 23: return readSkillLearnt(reader);
        case 35: return readPkType(reader);
        case 61: return readSkillLayout(reader);
        case 62: return readUpgradedSkill(reader);
        case 63: return readPlayerMenu(reader);
        default: return;
    }
}

int64_t CharSubCommands::readGold(ByteReader& reader) {
    // Gold takes eight bytes from server version 213 on and four before. The version must be known
    // by now: a wrong choice would shift all later fields by four bytes.
    return AutoAssistant::serverVersion >= 213 ? reader.readLong() : reader.readInt();
}

// The texts are stored copies of the amounts, so this has to follow a change of gold, gems or
// rubies.
void CharSubCommands::refreshMoneyTexts(Char& me) {
    me.goldText = SysUtil::formatShortNumber(me.gold);
    me.gemsText = SysUtil::formatShortNumber(me.gems);
    me.rubiesText = SysUtil::formatShortNumber(me.rubies);
}

// ---- Sub-command 0

void CharSubCommands::readMyFullState(ByteReader& reader) {
    // The shared lists are emptied before the first field is read, so they stay empty even when
    // the message breaks off later.
    RadarScreen::allCards.clear();
    TransportShip::ships.clear();
    GS::chars.clear();
    GS::items.clear();
    Char::itemTimes.clear();
    TileMap::loadWaterImages();
    const auto me = Char::getOwnCharacter();
    GS::myCharRef = me;
    me->id = reader.readInt();
    me->fullInfoByte = reader.readByte();
    me->planet = reader.readByte();
    me->head = reader.readShort();
    me->name = reader.readUTF();
    me->pkPoints = reader.readByte();
    me->typePk = reader.readByte();
    me->power = reader.readLong();
    me->updatePowerLevel();
    me->hpRegen = reader.readShort();
    me->mpRegen = reader.readShort();
    me->charClass = classAt(reader.readByte());
    const int8_t skillCount = reader.readByte();
    // addMySkill appends, so without clearing both lists a repeated full state would hold each
    // skill twice.
    me->skills.clear();
    me->skillBar.clear();
    const auto screen = GS::getInstance();
    screen->shownHp = me->hp;
    screen->shownMp = me->mp;
    // A negative count adds nothing. An id missing from the table throws, and the gold, items and
    // tail behind it are then not read.
    for (int32_t i = 0; i < skillCount; ++i) addMySkill(skillOf(reader.readShort()));
    GS::sortSkills();
    me->gold = readGold(reader);
    // Rubies come before gems here; readMoneyAndVitals has gems first and rubies last.
    me->rubies = reader.readInt();
    me->gems = reader.readInt();
    refreshMoneyTexts(*me);
    readMyItems(*me, reader);
    readMyTail(*me, reader);
}

void CharSubCommands::readMyItems(Char& me, ByteReader& reader) {
    const int8_t bodyCount = reader.readByte();
    // A negative count is taken as 0, since the cast would make -1 an enormous size. The slots
    // exist as nulls before the first read, so a break leaves the rest empty.
    me.bodyItems.assign(static_cast<size_t>(std::max<int8_t>(bodyCount, 0)), nullptr);
    // The default looks go in first and worn items then override them: without an item of type 0
    // the default body stays, without one of type 1 the default leg.
    me.resetDefaultBody();
    for (size_t i = 0; i < me.bodyItems.size(); ++i) {
        const auto item = BagMessages::readItem(reader);
        me.bodyItems[i] = item;
        if (!item || !item->template_) continue;
        if (item->template_->type == 0) me.body = item->template_->part;
        if (item->template_->type == 1) me.leg = item->template_->part;
    }
    const int8_t bagCount = reader.readByte();
    me.bagItems.assign(static_cast<size_t>(std::max<int8_t>(bagCount, 0)), nullptr);
    // Counted anew from 0 and by quantity, not by slot: two stacks of type 6 with 10 and 5 give
    // 15.
    GS::beanCount = 0;
    const auto panel = MainCanvas::panel;
    for (size_t i = 0; i < me.bagItems.size(); ++i) {
        const auto item = BagMessages::readItem(reader);
        me.bagItems[i] = item;
        if (!item) continue;
        // The item remembers its slot. Empty slots count too, so an item in the third slot has
        // index 2 even if the first two are empty.
        item->index = static_cast<int32_t>(i);
        // The worn items are already in place at this point, as they come before the bag in the
        // message.
        if (panel) item->compare = panel->compareWithEquipped(*item);
        if (item->template_ && item->template_->type == 6) GS::beanCount += item->quantity;
    }
    const int8_t boxCount = reader.readByte();
    me.boxItems.assign(static_cast<size_t>(std::max<int8_t>(boxCount, 0)), nullptr);
    // Counts filled slots, not the size of the box: 20 slots with 3 items give 3.
    if (panel) panel->chestItemCount = 0;
    for (size_t i = 0; i < me.boxItems.size(); ++i) {
        const auto item = BagMessages::readItem(reader);
        me.boxItems[i] = item;
        if (!item) continue;
        if (panel) item->compare = panel->compareWithEquipped(*item);
        if (panel) ++panel->chestItemCount;
    }
}

void CharSubCommands::readMyTail(Char& me, ByteReader& reader) {
    const int16_t headCount = reader.readShort();
    me.state = 4;
    const size_t heads = static_cast<size_t>(std::max<int16_t>(headCount, 0));
    // Two lists with one index: the value at place i belongs to the icon id at place i.
    Char::headIconIds.assign(heads, 0);
    Char::headIconValues.assign(heads, 0);
    for (size_t i = 0; i < heads; ++i) {
        Char::headIconIds[i] = reader.readShort();
        Char::headIconValues[i] = reader.readShort();
    }
    std::array<int, 3> guide{};
    // Read even when there is no info bar, so that the fields behind them keep their place.
    for (auto& value : guide) value = reader.readShort();
    if (const auto bar = GS::infoBar) {
        // All entries are zeroed and only the one of my planet is filled. A planet outside the
        // list throws, and the rest of the tail is dropped.
        for (auto& entry : bar->faceIcons) entry = {};
        bar->faceIcons.at(static_cast<size_t>(me.planet)) = guide;
    }
    me.isFused = reader.readByte() == 1;
    // The server's clock in seconds: kept as its offset from ours, so that the painted clock runs on.
    GS::serverTimeOffset = static_cast<int64_t>(reader.readInt()) * 1000 - SysUtil::nowMillis();
    GS::nameMarkFlag = reader.readByte();
    // Needs the planet read at the start of the full state, so it cannot be sent earlier.
    RequestSender::getInstance().requestLevelCaptions(me.planet);
    RequestSender::getInstance().sendDeviceText();
    try {
        me.auraId = reader.readShort();
        me.setEffectId = reader.readByte();
        me.hatId = reader.readShort();
    } catch (const std::exception&) {
        // An older server ends the state before the aura, set effect and hat.
    }
}

// ---- Sub-commands 1, 2, 4, 5, 6

void CharSubCommands::readClassChange(ByteReader& reader) {
    const auto me = Char::getOwnCharacter();
    me->charClass = classAt(reader.readByte());
    me->potential = reader.readLong();
    me->skills.clear();
    me->skillBar.clear();
    // With no current skill, the first one that addMySkill gets afterwards becomes current.
    me->currentSkill = nullptr;
}

void CharSubCommands::readMySkills(ByteReader& reader) {
    const auto me = Char::getOwnCharacter();
    // State 14 is what readCharInfo gives a character with 0 HP. In it and in state 5 the refill
    // to the maximum is left out.
    if (me->state != 14 && me->state != 5) {
        me->hp = me->maxHp;
        me->mp = me->maxMp;
    }
    me->skills.clear();
    me->skillBar.clear();
    const int8_t count = reader.readByte();
    for (int32_t i = 0; i < count; ++i) addMySkill(skillOf(reader.readShort()));
    GS::sortSkills();
    if (GS::isSkillListMode) {
        // The selection pointed into the old list, so it is dropped together with the left and
        // center commands.
        GS::skillListIndex = -1;
        if (const auto screen = GS::instance) screen->left = screen->center = nullptr;
    }
}

void CharSubCommands::readMoneyAndVitals(ByteReader& reader) {
    const auto me = Char::getOwnCharacter();
    me->gold = readGold(reader);
    me->gems = reader.readInt();
    me->hp = reader.readInt();
    me->mp = reader.readInt();
    me->rubies = reader.readInt();
    refreshMoneyTexts(*me);
}

void CharSubCommands::readMyHp(ByteReader& reader) {
    const auto me = Char::getOwnCharacter();
    const int32_t old = me->hp;
    me->hp = reader.readInt();
    // Taken in 64 bits, because the difference of two 32-bit values may not fit in 32. From 100 to
    // 70 it is -30, shown as "-30" by negating it again.
    const int64_t change = static_cast<int64_t>(me->hp) - old;
    const std::string unit = " " + TextTable::hpText;
    // Counted from the feet up: with cy 300 and height 32 the text starts at 248. The MP text uses
    // 23 instead of 20 and so starts three higher.
    const int32_t y = me->cy - me->height - 20;
    // With typePk 4 a gain changes the value silently, without text, sound or dart; a loss is
    // still shown.
    if (change > 0 && me->typePk != 4) {
        GS::startFlyText("+" + std::to_string(change) + unit, me->cx, y, 0, -1, GS::FLY_STYLE_HP);
        SoundEffects::getInstance().playRecoverSound();
        // A follower with image 5003 answers an HP gain with a dart, started 10 to the side it
        // faces. For MP the image is 5001.
        if (me->follower && me->follower->imageId == 5003) {
            const int32_t dx = me->follower->direction == 1 ? 10 : -10;
            Dart::add(me->follower->x + dx, me->follower->y + 10, true, -1, -1, me, 29);
        }
    } else if (change < 0) {
        GS::startFlyText("-" + std::to_string(-change) + unit, me->cx, y, 0, -1, GS::FLY_STYLE_HP);
    }
    // Set outside the branches, so the screen's value follows even when no text was shown.
    GS::getInstance()->shownHp = me->hp;
}

void CharSubCommands::readMyMp(ByteReader& reader) {
    const auto me = Char::getOwnCharacter();
    // In these two states the message is ignored and MP keeps its value, while readMyHp has no
    // such test.
    if (me->state == 14 || me->state == 5) return;
    const int32_t old = me->mp;
    me->mp = reader.readInt();
    const int64_t change = static_cast<int64_t>(me->mp) - old;
    const std::string unit = " " + TextTable::kiText;
    const int32_t y = me->cy - me->height - 23;
    if (change > 0) {
        GS::startFlyText("+" + std::to_string(change) + unit, me->cx, y, 0, -2, GS::FLY_STYLE_MP);
        SoundEffects::getInstance().playRecoverSound();
        if (me->follower && me->follower->imageId == 5001) {
            const int32_t dx = me->follower->direction == 1 ? 10 : -10;
            Dart::add(me->follower->x + dx, me->follower->y + 10, true, -1, -1, me, 29);
        }
    } else if (change < 0) {
        GS::startFlyText("-" + std::to_string(-change) + unit, me->cx, y, 0, -2, GS::FLY_STYLE_MP);
    }
    GS::getInstance()->shownMp = me->mp;
}

// ---- Sub-commands 7 to 15

void CharSubCommands::readOtherFullState(ByteReader& reader) {
    const auto c = GS::findCharInMap(reader.readInt());
    // The remaining fields stay unread, as the message holds nothing for anyone else.
    if (!c) return;
    c->clanId = reader.readInt();
    if (c->clanId == -2) c->specialAura = true;
    readCharInfo(*c, reader);
    try {
        c->auraId = reader.readShort();
        c->setEffectId = reader.readByte();
        c->hatId = reader.readShort();
    } catch (const std::exception&) {
        // An older server ends before the aura, set effect and hat.
    }
}

// The layouts build on each other: 8 has only the speed, 9 HP and maximum, 10 to 13 add both
// regeneration values, and 10, 11 and 12 one more short. 14 and 15 leave the common path earlier.
// The order of the tests is therefore part of the format.
void CharSubCommands::readCharById(int8_t sub, ByteReader& reader) {
    // Only the map's characters: my own state comes by its own sub-commands.
    const CharPtr c = GS::findCharInMap(reader.readInt());
    if (!c) return;
    if (sub == 8) {
        c->speed = reader.readByte();
        return;
    }
    c->hp = reader.readInt();
    if (sub == 14) {
        // The byte is read in any case; only 1 shows the two effects.
        if (reader.readByte() == 1) {
            AttachedEffect::addToCharacter(11, c, 5);
            AttachedEffect::addToCharacter(104, c, 4);
        }
        // The maximum is optional here, so its absence must not be treated as a failure of the HP
        // already set.
        try {
            c->maxHp = reader.readInt();
        } catch (const std::exception&) {
            // Kept from before.
        }
        return;
    }
    c->maxHp = reader.readInt();
    if (sub == 15) {
        c->cx = reader.readShort();
        c->cy = reader.readShort();
        c->targetY = 3;
        c->state = 1;
        AttachedEffect::addToCharacter(109, c, 2);
        return;
    }
    if (sub == 9) return;
    c->hpRegen = reader.readShort();
    c->mpRegen = reader.readShort();
    // Read and thrown away; the value is not used.
    if (sub == 10) reader.readShort();
    if (sub == 11) {
        c->body = reader.readShort();
        // -1 means no part of its own, and the default takes its place. The leg below works alike.
        if (c->body == -1) c->setDefaultBodyPart();
    }
    if (sub == 12) {
        c->leg = reader.readShort();
        if (c->leg == -1) c->setDefaultLegPart();
    }
}

bool CharSubCommands::readCharInfo(Char& c, ByteReader& reader) {
    // Catches more than a short message: a class index outside the table also ends here and gives
    // false, with the earlier fields already set.
    try {
        c.powerLevel = reader.readByte();
        c.isInvisible = reader.readBool();
        c.typePk = reader.readByte();
        c.charClass = classAt(reader.readByte());
        c.planet = reader.readByte();
        c.head = reader.readShort();
        c.name = reader.readUTF();
        // Both values are set together, so the shown HP starts level with the real one.
        c.hp = c.hpShown = reader.readInt();
        if (c.hp == 0) c.state = 14;
        c.maxHp = reader.readInt();
        if (c.cy >= TileMap::pixelHeight() - 100) c.isPulledUp = true;
        c.body = reader.readShort();
        c.leg = reader.readShort();
        c.bag = reader.readUnsignedByte();
        c.hasShadow = true;
        reader.readByte();  // reserved
        if (c.body == -1) c.setDefaultBodyPart();
        if (c.leg == -1) c.setDefaultLegPart();
        // The ground position is set to the same point as the current one.
        c.cx = c.groundX = reader.readShort();
        c.cy = c.groundY = reader.readShort();
        c.hpRegen = reader.readShort();
        c.mpRegen = reader.readShort();
        // Replaced, not added to: a repeated state must not double the effects.
        c.timedEffects.clear();
        const int8_t count = reader.readByte();
        for (int32_t i = 0; i < count; ++i) {
            const int8_t templateId = reader.readByte();
            const int32_t timeStart = reader.readInt();
            const int32_t timeLength = reader.readInt();
            const int16_t param = reader.readShort();
            auto effect = std::make_shared<TimedEffect>(templateId, timeStart, timeLength, param);
            // An effect of type 11 or 12 makes the character invisible even if the flag read above
            // said otherwise.
            if (effect->template_ && (effect->template_->type == 11 || effect->template_->type == 12))
                c.isInvisible = true;
            c.timedEffects.add(effect);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- Sub-commands 21, 23, 35

void CharSubCommands::readGoldMoved(ByteReader& reader) {
    const auto me = Char::getOwnCharacter();
    // The amount moves from pending to gold: with 500 pending, 1000 gold and an amount of 200, 300
    // and 1200 remain. A negative amount moves it back.
    const int32_t amount = reader.readInt();
    // The server's amounts are not bounded: wrap as the server's arithmetic does instead of overflowing.
    me->goldPending = Wrapping::sub(me->goldPending, amount);
    me->gold = Wrapping::add(me->gold, int64_t{amount});
    me->goldText = SysUtil::formatShortNumber(me->gold);
}

void CharSubCommands::readSkillLearnt(ByteReader& reader) {
    const int16_t id = reader.readShort();
    const auto skill = skillOf(id);
    addMySkill(skill);
    // These three ids are added like others but without a notice.
    if (id == 0 || id == 14 || id == 28) return;
    GS::infoBar->addInfo(TextTable::learntText + " " + skill->template_->name, 0);
}

void CharSubCommands::readPkType(ByteReader& reader) {
    const int32_t charId = reader.readInt();
    if (TileMap::mapId == 130) GS::startCountdown(180);
    const auto me = Char::getOwnCharacter();
    if (charId == me->id) {
        // The type byte is read inside each branch; an id that is not on the map leaves it unread
        // and returns before the loop below.
        me->typePk = reader.readByte();
        if (GS::isArenaFight() && me->typePk != 0) GS::startCountdown(180);
        me->npcFocus = nullptr;
        // Asked after the new type is set, so that a monster stays in focus only if it can be
        // attacked under that type.
        if (me->mobFocus && !GS::canAttackMob(me->mobFocus)) me->mobFocus = nullptr;
        me->itemFocus = nullptr;
    } else {
        const auto c = GS::findCharInMap(charId);
        if (!c) return;
        c->typePk = reader.readByte();
        if (c->isInTeamType()) me->charFocus = c;
    }
    // Runs after either change. The first character sharing my nonzero type is enough: with mine 2
    // and others 0, 2, 2, the second one clears the focuses and ends the loop.
    for (const auto& c : GS::chars) {
        if (!c || c->typePk == 0 || c->typePk != me->typePk) continue;
        if (me->mobFocus && !me->mobFocus->isUntargetable()) me->mobFocus = nullptr;
        me->npcFocus = nullptr;
        me->itemFocus = nullptr;
        break;
    }
}

// ---- Sub-commands 61 to 63

void CharSubCommands::readSkillLayout(ByteReader& reader) {
    const std::string name = reader.readUTF();
    const int32_t length = reader.readInt();
    // Checked before the buffer is made, since the length is a full 32-bit number from the
    // message: 1000 with 40 bytes left throws and allocates nothing.
    if (length < 0 || length > reader.available()) throw std::out_of_range("layout cut short");
    std::vector<int8_t> data(static_cast<size_t>(length));
    reader.readFully(data);
    // An empty layout is passed as null. Otherwise the pointer leads to a local buffer that is
    // gone when this method returns, so a setter must copy what it wants to keep.
    const std::vector<int8_t>* layout = length == 0 ? nullptr : &data;
    if (name == "KSkill") GS::setKeySkills(layout);
    if (name == "OSkill") GS::setOnScreenSkills(layout);
    if (name == "CSkill") GS::setCurrentSkill(layout);
}

void CharSubCommands::readUpgradedSkill(ByteReader& reader) {
    const auto skill = skillOf(reader.readShort());
    const auto me = Char::getOwnCharacter();
    // The new level is another Skill with the same template id, so that id finds the old one. It
    // is replaced at its own index, which keeps the order without sorting.
    for (int32_t i = 0; i < me->skills.size(); ++i) {
        const auto old = me->skills.at(i);
        if (old && old->template_ && old->template_->id == skill->template_->id) {
            me->skills.setAt(skill, i);
            break;
        }
    }
    for (int32_t i = 0; i < me->skillBar.size(); ++i) {
        const auto old = me->skillBar.at(i);
        if (old && old->template_ && old->template_->id == skill->template_->id) {
            me->skillBar.setAt(skill, i);
            break;
        }
    }
    replaceByTemplate(GS::onScreenSkills, skill);
    replaceByTemplate(GS::keySkills, skill);
    // The current skill is a reference of its own; left out, it would go on pointing at the old
    // level after the lists have changed.
    if (me->currentSkill && me->currentSkill->template_ &&
        me->currentSkill->template_->id == skill->template_->id)
        me->currentSkill = skill;
    GS::infoBar->addInfo(TextTable::justUpgradedText + skill->template_->name + TextTable::toText +
                             std::to_string(skill->level), 0);
}

void CharSubCommands::readPlayerMenu(ByteReader& reader) {
    const int8_t count = reader.readByte();
    const auto focus = Char::getOwnCharacter()->charFocus;
    // The entries belong to the focused character; without one there is nothing to offer.
    if (count < 1 || !focus) return;
    WaitInfo::showWait();
    const auto panel = MainCanvas::panel;
    for (int32_t i = 0; i < count; ++i) {
        // Texts and number are read for each entry even without a panel; only the adding depends
        // on it.
        const std::string caption = reader.readUTF();
        const std::string hint = reader.readUTF();
        focus->focusMark = reader.readShort();
        auto command = std::make_shared<Command>(caption, 11115, focus);
        command->subCaption = hint;
        if (panel) panel->playerMenuCommands.push_back(command);
    }
    WaitInfo::hide();
    // Called once, after the last entry is in the list.
    if (panel) panel->initPlayerMenuList();
}

// ---- My skills

void CharSubCommands::addMySkill(const std::shared_ptr<Skill>& skill) {
    const auto me = Char::getOwnCharacter();
    // The first skill becomes current, and later one of the same template takes its place. Here
    // the template objects themselves are compared, not their ids.
    if (!me->currentSkill || me->currentSkill->template_ == skill->template_) me->currentSkill = skill;
    me->skills.add(skill);
    const auto t = skill->template_;
    // The skill is in the full list by now; from here on it is only decided whether the bar gets
    // it too. Types outside 1 to 4 stay out.
    if (!t || t->type < 1 || t->type > 4) return;
    // A maximum level of 0 lets the skill in at any level. Otherwise it needs level 1: with
    // maximum 7 and level 0 it stays in the list only.
    if (t->maxLevel != 0 && (t->maxLevel < 1 || skill->level < 1)) return;
    // The server is told of the selection when this skill's template is the one my character has
    // marked.
    if (t->id == me->chargeSkillPaintId) RequestSender::getInstance().selectSkill(t->id);
    me->skillBar.add(skill);
}
