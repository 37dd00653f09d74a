/*
 * Decodes the item messages into my character's bodyItems, bagItems and boxItems. The first byte
 * of each message selects the operation, and other values are ignored. A full list replaces the
 * whole array and reads each slot through readItem, while a quantity update changes one existing
 * slot. Bag updates also maintain GameScreen::beanCount, and the chest operations drive the panel
 * when there is one.
 */
#include "dispatch/BagMessages.h"

#include <stdexcept>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/ItemOption.h"
#include "actors/TemplateRegistry.h"
#include "app/MainCanvas.h"
#include "foundation/ByteReader.h"
#include "foundation/Wrapping.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

namespace {
constexpr int8_t kBeanType = 6;

bool isBean(const ItemPtr& item) {
    return item && item->template_ && item->template_->type == kBeanType;
}

// The slot of an index byte; an index outside the array throws.
ItemPtr& slotAt(std::vector<ItemPtr>& items, int32_t index) {
    // The cast turns a negative index byte such as -1 into a huge number, which at() rejects like
    // an index past the end.
    return items.at(static_cast<size_t>(index));
}

// Puts on the part of a worn upper- or lower-body item.
void wearPart(Char& character, const Item& item) {
    if (item.template_->type == 0) character.body = item.template_->part;
    if (item.template_->type == 1) character.leg = item.template_->part;
}
}  // namespace

ItemPtr BagMessages::readItem(ByteReader& reader) {
    const int16_t templateId = reader.readShort();
    // An empty slot is just these two bytes; reading on would consume the next slot's record.
    if (templateId == -1) return nullptr;
    auto itemTemplate = TemplateRegistry::get(templateId);
    if (!itemTemplate) throw std::out_of_range("item template not registered");
    auto item = std::make_shared<Item>();
    item->template_ = std::move(itemTemplate);
    item->quantity = reader.readInt();
    item->info = reader.readUTF();
    item->content = reader.readUTF();
    // Counts and option ids are unsigned bytes, 0 to 255, and a parameter goes up to 65535; signed
    // reads would turn the upper half negative.
    const int32_t optionCount = reader.readUnsignedByte();
    for (int32_t i = 0; i < optionCount; ++i) {
        const int32_t optionId = reader.readUnsignedByte();
        const int32_t param = reader.readUnsignedShort();
        item->options.push_back(std::make_shared<ItemOption>(optionId, param));
    }
    return item;
}

void BagMessages::onCommandMinus37(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    if (reader.readUnsignedByte() == 0) readWornItems(reader);
}

void BagMessages::readWornItems(ByteReader& reader) {
    auto me = Char::getOwnCharacter();
    me->head = reader.readShort();
    // Has to run before the loop, so that the parts wearPart sets afterwards are not reset again.
    me->resetDefaultBody();
    const int32_t count = reader.readUnsignedByte();
    // Every slot starts out null, so if a record throws halfway, the slots after it are empty
    // instead of holding old items.
    me->bodyItems.assign(static_cast<size_t>(count), nullptr);
    for (int32_t i = 0; i < count; ++i) {
        auto item = readItem(reader);
        me->bodyItems[static_cast<size_t>(i)] = item;
        if (item) wearPart(*me, *item);
    }
}

void BagMessages::onCommandMinus36(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t action = reader.readUnsignedByte();
    if (action == 0) readBag(reader);
    if (action == 2) setBagQuantity(reader);
}

void BagMessages::readBag(ByteReader& reader) {
    auto me = Char::getOwnCharacter();
    const int32_t count = reader.readUnsignedByte();
    me->bagItems.assign(static_cast<size_t>(count), nullptr);
    // The count is rebuilt along with the bag: bean stacks of 10 and 5 give 15. Without this reset
    // each new bag list would add to the old total.
    GameScreen::beanCount = 0;
    for (int32_t i = 0; i < count; ++i) {
        auto item = readItem(reader);
        me->bagItems[static_cast<size_t>(i)] = item;
        if (!item) continue;
        // The item carries its own slot number, which must match its position in bagItems.
        item->index = i;
        item->compare = MainCanvas::panel ? MainCanvas::panel->compareWithEquipped(*item) : -1;
        if (isBean(item)) GameScreen::beanCount = Wrapping::add(GameScreen::beanCount, item->quantity);
    }
}

void BagMessages::setBagQuantity(ByteReader& reader) {
    const int8_t index = reader.readByte();
    const int32_t quantity = reader.readInt();
    // A reference to the array entry, so the reset at the end empties the bag slot itself and not
    // a local copy.
    ItemPtr& slot = slotAt(Char::getOwnCharacter()->bagItems, index);
    if (!slot) throw std::out_of_range("empty bag slot");
    const int32_t old = slot->quantity;
    slot->quantity = quantity;
    if (quantity < old && isBean(slot)) {
        // Takes off the difference, not the new quantity: a stack going from 10 to 7 lowers the
        // count by 3.
        GameScreen::beanCount = Wrapping::sub(GameScreen::beanCount, Wrapping::sub(old, quantity));
    }
    // Comes last because isBean above still needs the item.
    if (quantity == 0) slot.reset();
}

void BagMessages::onCommandMinus35(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t action = reader.readUnsignedByte();
    if (action == 0) readChest(reader);
    if (action == 1) openChest(reader);
    if (action == 2) setChestQuantity(reader);
}

void BagMessages::readChest(ByteReader& reader) {
    auto me = Char::getOwnCharacter();
    const auto& panel = MainCanvas::panel;
    const int32_t count = reader.readUnsignedByte();
    me->boxItems.assign(static_cast<size_t>(count), nullptr);
    // The counter belongs to the panel and restarts with the list; without a panel the items are
    // stored all the same.
    if (panel) panel->chestItemCount = 0;
    for (int32_t i = 0; i < count; ++i) {
        auto item = readItem(reader);
        me->boxItems[static_cast<size_t>(i)] = item;
        if (item && panel) ++panel->chestItemCount;
    }
}

void BagMessages::openChest(ByteReader& reader) {
    const int8_t flag = reader.readByte();
    const auto& panel = MainCanvas::panel;
    if (!panel) return;
    // The chest view and its usable flag are set up before the panel is shown.
    panel->showChest();
    panel->isChestUsable = flag == 1;
    panel->show();
}

void BagMessages::setChestQuantity(ByteReader& reader) {
    const int8_t index = reader.readByte();
    const int32_t quantity = reader.readInt();
    ItemPtr& slot = slotAt(Char::getOwnCharacter()->boxItems, index);
    // A quantity update cannot create an item, because it carries neither template nor options, so
    // an empty slot ends the handling.
    if (!slot) throw std::out_of_range("empty chest slot");
    slot->quantity = quantity;
    if (quantity == 0) slot.reset();
}
