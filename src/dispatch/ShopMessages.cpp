/*
 * Turns two server messages into shop state: a goods list that fills my character's shopTabs and
 * the main panel's captions and then opens the panels, and a confirmation that is handed to the
 * panel with its text. Each row goes through readShopItem, which makes the item from its template,
 * then reads the fields of the shop kind, then the options. Rows carry no length of their own, so
 * the reads must keep the wire order exactly; one field too many or too few shifts all that
 * follows. The template and option readers also serve the partner's offer in a trade.
 */
#include "dispatch/ShopMessages.h"

#include <stdexcept>

#include "actors/Char.h"
#include "actors/TemplateRegistry.h"
#include "app/MainCanvas.h"
#include "foundation/ByteReader.h"
#include "foundation/GameMath.h"
#include "foundation/TextTable.h"
#include "net/NetMessage.h"
#include "panel/TabPanel.h"

namespace {

constexpr int32_t consignKind = 2;

// A title of up to one line feed fills both lines; more leave both empty.
std::vector<std::string> readTabTitle(ByteReader& reader) {
    const auto parts = GameMath::split(reader.readUTF(), "\n", 0);
    if (parts.size() == 2) return parts;
    if (parts.size() == 1) return {parts[0], ""};
    return {"", ""};
}

}  // namespace

// The captions are gathered in a local list and the panels opened last, so an exception midway
// leaves the old captions in place, while shopTabs already holds the new tabs read so far.
void ShopMessages::onCommandMinus44(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t kind = reader.readByte();
    const int32_t tabCount = reader.readUnsignedByte();
    // Wide means that two panels fit side by side with room to spare; only then is a second panel
    // made.
    const bool isWide = MainCanvas::w > 2 * TabPanel::panelWidth;
    const auto& panel = MainCanvas::panel;
    auto me = Char::getOwnCharacter();
    me->shopTabs.assign(static_cast<size_t>(tabCount), {});
    // One caption pair for each tab, and on a narrow canvas one more at the end for the inventory.
    // With 3 tabs the list has 3 entries when wide and 4 when narrow.
    TabPanel::TabCaptions titles(static_cast<size_t>(isWide ? tabCount : tabCount + 1),
                                 std::vector<std::string>{"", ""});
    if (!isWide) titles.back() = *TextTable::inventoryCaption;
    if (kind == consignKind) {
        panel->pageCount.assign(static_cast<size_t>(tabCount), 0);
        panel->currentPage.assign(static_cast<size_t>(tabCount), 0);
    }
    for (int32_t j = 0; j < tabCount; ++j) {
        titles[static_cast<size_t>(j)] = readTabTitle(reader);
        if (kind == consignKind) panel->pageCount[static_cast<size_t>(j)] = reader.readUnsignedByte();
        const int32_t itemCount = reader.readUnsignedByte();
        auto& tab = me->shopTabs[static_cast<size_t>(j)];
        tab.assign(static_cast<size_t>(itemCount), nullptr);
        TabPanel::shopGreeting = kind == 1 ? TextTable::whatToLearnText : TextTable::whatToBuyText;
        // An empty slot stays in the tab as null, so code that walks a tab must expect null
        // entries.
        for (int32_t e = 0; e < itemCount; ++e) tab[static_cast<size_t>(e)] = readShopItem(reader, kind);
    }
    if (kind == consignKind) {
        // Consignment needs a fixed number of captions. On a narrow canvas 4 tabs and the
        // inventory make exactly 5; fewer throw before any caption is replaced or any panel
        // opened.
        const size_t shown = isWide ? 4 : 5;
        if (titles.size() < shown) throw std::out_of_range("too few consignment tabs");
        titles.resize(shown);
    }
    panel->kindTabNames[1] = std::move(titles);
    openShopPanels(kind, isWide);
}

ItemPtr ShopMessages::readShopItem(ByteReader& reader, int32_t kind) {
    const int16_t templateId = reader.readShort();
    // The row ends with the -1, so the reader already stands at the next slot.
    if (templateId == -1) return nullptr;
    auto item = newItemOf(templateId);
    readShopExtras(reader, *item, kind);
    readComparedOptions(reader, *item);
    item->isNewMark = reader.readByte() != 0;
    if (reader.readByte() == 1) {
        // The four numbers are on the wire only after a 1. They go into locals first, because C++
        // leaves the evaluation order of arguments open.
        const int32_t head = reader.readShort();
        const int32_t body = reader.readShort();
        const int32_t leg = reader.readShort();
        const int32_t bag = reader.readShort();
        item->setExtras(head, body, leg, bag);
    }
    return item;
}

ItemPtr ShopMessages::newItemOf(int16_t templateId) {
    auto itemTemplate = TemplateRegistry::get(templateId);
    if (!itemTemplate) throw std::out_of_range("item template not registered");
    auto item = std::make_shared<Item>();
    item->template_ = std::move(itemTemplate);
    return item;
}

void ShopMessages::readComparedOptions(ByteReader& reader, Item& item) {
    const int32_t optionCount = reader.readUnsignedByte();
    for (int32_t i = 0; i < optionCount; ++i) {
        const int32_t optionId = reader.readUnsignedByte();
        const int32_t param = reader.readUnsignedShort();
        item.options.push_back(std::make_shared<ItemOption>(optionId, param));
        // Each pass overwrites the result of the one before, so the value that stays was made with
        // the complete list. Without options no comparison is made.
        item.compare = MainCanvas::panel->compareWithEquipped(item);
    }
}

// The kind decides how much of the row comes before the options: kind 0 takes two ints, kind 4 one
// text, and an unlisted kind takes nothing.
void ShopMessages::readShopExtras(ByteReader& reader, Item& item, int32_t kind) {
    switch (kind) {
        case 0:
            item.goldPrice = reader.readInt();
            item.gemPrice = reader.readInt();
            break;
        case 1:
            item.potentialPrice = reader.readLong();
            break;
        case 2:
            item.shopId = reader.readShort();
            item.goldPrice = reader.readInt();
            item.gemPrice = reader.readInt();
            item.upgradeLevel = reader.readByte();
            item.quantity = reader.readInt();
            item.consignStatus = reader.readByte();
            break;
        case 3:
            item.specialPriceIcon = reader.readShort();
            item.specialPrice = reader.readInt();
            item.isSpecialBuy = true;
            break;
        case 4:
            item.extraInfo = reader.readUTF();
            break;
        case 8:
            item.goldPrice = reader.readInt();
            item.gemPrice = reader.readInt();
            item.quantity = reader.readInt();
            break;
        default:
            break;
    }
}

void ShopMessages::openShopPanels(int32_t kind, bool isWide) {
    if (isWide) {
        // A fresh panel replaces any earlier second one; a narrow canvas leaves panel2 as it is.
        MainCanvas::panel2 = std::make_shared<TabPanel>();
        const auto& second = MainCanvas::panel2;
        if (kind == consignKind) {
            second->showConsign();
        } else {
            second->kindTabNames[7] = {{""}};
            second->showEquipmentRight();
        }
        second->show();
    }
    MainCanvas::panel->showShop(kind);
    MainCanvas::panel->show();
}

void ShopMessages::onCommandMinus43(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t kind = reader.readByte();
    const int32_t second = reader.readByte();
    const int32_t third = reader.readByte();
    const std::string text = reader.readUTF();
    // The text comes last on the wire but second in the call.
    MainCanvas::panel->confirmItemAction(kind, text, second, third);
}
