/*
 * Applies server messages about items lying on the map: removal, my own pick-up, another
 * character's pick-up and a drop from my bag. All but the drop look the item up by its map id in
 * the shared GS::items list. Picked-up items are sent flying to the character, and my own pick-up
 * also updates my purse and is announced.
 */
#include "dispatch/GroundItemMessages.h"

#include <stdexcept>

#include "actors/Char.h"
#include "actors/ChatPopup.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/MapItem.h"
#include "foundation/ByteReader.h"
#include "foundation/CodePoints.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "foundation/Wrapping.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"

namespace {

using GS = GameScreen;

constexpr int8_t kGold = 9, kGems = 10, kRubies = 34;
// The follower that sparkles when something is picked up.
constexpr int16_t kSparklingFollower = 4683;

bool isCurrency(int8_t type) {
    return type == kGold || type == kGems || type == kRubies;
}

// Gives the colour index for the fly text: 1 for gold, 2 for gems, 0 for rubies and any other
// type.
int32_t currencyColour(int8_t type) {
    if (type == kGold) return 1;
    return type == kGems ? 2 : 0;
}

const ItemTemplate& templateOf(const MapItem& item) {
    if (!item.template_) throw std::out_of_range("item template not registered");
    return *item.template_;
}

}  // namespace

int32_t GroundItemMessages::findItem(int32_t itemMapID) {
    int32_t index = 0;
    for (const auto& item : GS::items) {
        if (item && item->itemMapID == itemMapID) return index;
        // Null entries are counted too, so the result is a true position in GS::items.
        ++index;
    }
    return -1;
}

void GroundItemMessages::onCommandMinus21(const MessagePtr& message) {
    const int32_t index = findItem(message->reader->readShort());
    if (index >= 0) GS::items.removeAt(index);
}

// ---- -20: I pick an item up

void GroundItemMessages::onCommandMinus20(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const CharPtr me = Char::getOwnCharacter();
    // The focus is dropped before the lookup, so it is cleared even when the item is unknown.
    me->itemFocus = nullptr;
    const auto item = GS::items.at(findItem(reader.readShort()));
    if (!item) return;
    // The item's own update removes it on arrival.
    item->flyTo(me->cx, me->cy - 10);
    const std::string info = reader.readUTF();
    int32_t value = reader.readShort();
    const int8_t type = templateOf(*item).type;
    const bool currency = isCurrency(type);
    if (currency) {
        // A currency has a second short that replaces the first: shorts 1 and 500 for type 9 add
        // 500 gold.
        value = reader.readShort();
        addCurrency(*me, type, value);
    }
    if (!info.empty()) {
        // A server text replaces the usual announcement, along with its sound and the sparkles. A
        // text of a single code point is not shown, so it makes the pick-up silent. The currency
        // has been added by then.
        if (CodePoints::count(info) > 1) GS::infoBar->addInfo(info, 0);
        return;
    }
    announcePickUp(*item, currency, value);
    if (value < 1 || !me->follower || me->follower->imageId != kSparklingFollower) return;
    AttachedEffect::addToCharacter(55, me->follower->x, me->follower->y, 1);
    AttachedEffect::addToCharacter(55, me->cx, me->cy, 1);
}

void GroundItemMessages::addCurrency(Char& me, int8_t type, int32_t amount) {
    if (type == kGold) {
        // Gold is summed in 64 bits. Each branch must renew its text too, because the text is
        // stored apart from the amount.
        me.gold = Wrapping::add(me.gold, int64_t{amount});
        me.goldText = SysUtil::formatShortNumber(me.gold);
    } else if (type == kGems) {
        me.gems = Wrapping::add(me.gems, amount);
        me.gemsText = SysUtil::formatShortNumber(me.gems);
    } else if (type == kRubies) {
        me.rubies = Wrapping::add(me.rubies, amount);
        me.rubiesText = SysUtil::formatShortNumber(me.rubies);
    }
}

void GroundItemMessages::announcePickUp(const MapItem& item, bool currency, int32_t value) {
    const CharPtr me = Char::getOwnCharacter();
    const ItemTemplate& t = templateOf(item);
    if (currency) {
        // Negative numbers bring their own sign, so only the others get a plus: 500 gives "+500",
        // -5 gives "-5".
        const std::string text = value >= 0 ? "+" + std::to_string(value) : std::to_string(value);
        GS::startFlyText(text, me->cx, me->cy - me->height, 0, -2, currencyColour(t.type));
    } else {
        // An amount below 1 is left out, so the line names the item alone.
        const std::string count = value >= 1 ? std::to_string(value) + " " : "";
        GS::infoBar->addInfo(TextTable::receivedText + " " + count + t.name, 0);
    }
    SoundEffects::getInstance().playPickupSound();
}

// ---- -19: another character picks an item up

void GroundItemMessages::onCommandMinus19(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int16_t itemMapID = reader.readShort();
    const CharPtr c = GS::findCharInMap(reader.readInt());
    const auto item = GS::items.at(findItem(itemMapID));
    if (!item || !c) return;
    item->flyTo(c->cx, c->cy - 10);
    // The character turns towards the item; with equal x it keeps its direction.
    if (item->x < c->cx) c->dir = -1;
    if (item->x > c->cx) c->dir = 1;
}

// ---- -18: I drop an item from my bag

void GroundItemMessages::onCommandMinus18(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const CharPtr me = Char::getOwnCharacter();
    const int8_t bagIndex = reader.readByte();
    // Tested before the cast, which would turn -1 into a huge index.
    if (bagIndex < 0) throw std::out_of_range("bag index below 0");
    ItemPtr& slot = me->bagItems.at(static_cast<size_t>(bagIndex));
    if (!slot || !slot->template_) throw std::out_of_range("empty bag slot");
    const int16_t templateID = slot->template_->templateID;
    const int16_t itemMapID = reader.readShort();
    const int16_t xEnd = reader.readShort();
    const int16_t yEnd = reader.readShort();
    MapItem::addToMap(std::make_shared<MapItem>(itemMapID, templateID, me->cx, me->cy, xEnd, yEnd));
    // The slot is a reference into the bag, so this empties the bag itself. It comes last so that
    // an exception in the reads or in adding the map item leaves the bag unchanged.
    slot = nullptr;
}
