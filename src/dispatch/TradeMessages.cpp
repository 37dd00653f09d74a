/*
 * Drives the trade with another player, the combining of items and the achievement list, mostly by
 * writing into MainCanvas::panel and letting it rebuild its view. In a trade, openTrade shows the
 * panel and answers the server, later messages change the offers, and endTrade closes the panel.
 * When a second panel exists, the partner's items and money are kept there instead of in the main
 * one. The partner's items are built with the readers of ShopMessages, so a change to those
 * changes this message as well.
 */
#include "dispatch/TradeMessages.h"

#include <stdexcept>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/QuestEntry.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "dispatch/ShopMessages.h"
#include "foundation/BitmapFont.h"
#include "foundation/ByteReader.h"
#include "foundation/ReadError.h"
#include "net/NetMessage.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

void TradeMessages::onCommandMinus86(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    switch (reader.readByte()) {
        case 0:
            GameScreen::showTradeRequest(reader.readInt());
            break;
        case 1:
            openTrade(reader);
            break;
        case 2:
            withdrawMyOffer(reader);
            break;
        case 6:
            readPartnerOffer(reader);
            break;
        case 7:
            endTrade();
            break;
        default:
            break;
    }
}

void TradeMessages::openTrade(ByteReader& reader) {
    const int32_t charId = reader.readInt();
    const auto partner = GameScreen::findCharInMap(charId);
    // Tested before the panel is touched: without the partner no trade is shown and no answer is
    // sent.
    if (!partner) throw std::out_of_range("trade partner not on the map");
    MainCanvas::panel->showTrade(partner);
    MainCanvas::panel->show();
    RequestSender::getInstance().sendTarget79(charId);
}

void TradeMessages::withdrawMyOffer(ByteReader& reader) {
    const int32_t bagIndex = reader.readByte();
    const auto& panel = MainCanvas::panel;
    auto& offer = panel->myTradeItems;
    for (const auto& item : offer) {
        if (item && item->index == bagIndex) {
            // The return must follow the removal, because the loop and its item reference point
            // into the list that has just changed.
            offer.remove(item);
            panel->onMyOfferChanged();
            return;
        }
    }
}

void TradeMessages::readPartnerOffer(ByteReader& reader) {
    const auto& panel = MainCanvas::panel;
    const auto& second = MainCanvas::panel2;
    // The arrival of the offer itself marks the partner as locked. Both panels are emptied first,
    // so a repeated message replaces the offer instead of adding to it.
    panel->isPartnerLocked = true;
    panel->partnerTradeItems.clear();
    if (second) {
        second->isPartnerLocked = true;
        second->partnerTradeItems.clear();
    }
    const int32_t money = reader.readInt();
    const int32_t count = reader.readByte();
    for (int32_t i = 0; i < count; ++i) {
        // Each row is a template id, a quantity and the options, without the prices and extras of
        // a shop row. An unregistered template throws and leaves the offer partly filled.
        auto item = ShopMessages::newItemOf(reader.readShort());
        item->quantity = reader.readInt();
        ShopMessages::readComparedOptions(reader, *item);
        (second ? second : panel)->partnerTradeItems.add(item);
    }
    // With a second panel the main one keeps its own money value, and its item list is not
    // rebuilt.
    if (second) {
        second->initTradeItems(false);
        second->partnerTradeMoney = money;
        return;
    }
    panel->partnerTradeMoney = money;
    // The offer is stored whichever tab is open, but the list is rebuilt only when tab 2 is the
    // current one.
    if (panel->currentTab == 2) panel->initTradeItems(false);
}

void TradeMessages::endTrade() {
    // The wait notice is hidden even when the panel is already closed.
    WaitInfo::hide();
    if (MainCanvas::panel->isShow) MainCanvas::panel->closeOrBack();
}

void TradeMessages::onCommandMinus81(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t action = reader.readUnsignedByte();
    const auto& panel = MainCanvas::panel;
    switch (action) {
        case 0:
            showCombineInfo(reader);
            return;
        case 1:
            placeCombineItems(reader);
            return;
        case 2:
        case 3:
            // Action 2 starts the spin with state 0, action 3 with state 1.
            panel->spinState = action == 2 ? 0 : 1;
            panel->startSpin(0);
            return;
        case 4:
        case 5:
        case 7:
            panel->spinResultIcon = reader.readShort();
            panel->spinState = 0;
            // Actions 4, 5 and 7 become spin kinds 1, 2 and 4; kind 3 belongs to action 6, which
            // brings two icons.
            panel->startSpin(action == 7 ? 4 : action - 3);
            return;
        case 6: {
            const int16_t a = reader.readShort();
            const int16_t b = reader.readShort();
            panel->spinState = 0;
            panel->startSpin(3);
            panel->spinIconA = a, panel->spinResultIcon = b;
            return;
        }
        case 8:
            // This action brings no icon, so -1 replaces the one an earlier spin may have left.
            panel->spinResultIcon = -1;
            panel->spinState = 1;
            panel->startSpin(4);
            return;
        default:
            // Any action not listed above, 9 for example, is taken as the npc message.
            pointAtCombineNpc(reader);
            return;
    }
}

void TradeMessages::showCombineInfo(ByteReader& reader) {
    // Both texts are read before the panel is touched, so a message that breaks off here leaves
    // the view as it was.
    const std::string infoA = reader.readUTF();
    const std::string infoB = reader.readUTF();
    const auto& panel = MainCanvas::panel;
    panel->showCombine();
    const int32_t textWidth = TabPanel::panelWidth;
    panel->combineInfoLines = BitmapFont::tahoma_7b_blue->splitFontArray(infoA, textWidth);
    panel->combineHintLines = BitmapFont::tahoma_7->splitFontArray(infoB, textWidth);
    panel->show();
}

void TradeMessages::placeCombineItems(ByteReader& reader) {
    const auto& panel = MainCanvas::panel;
    panel->combineItems.clear();
    const auto me = Char::getOwnCharacter();
    const int32_t count = reader.readByte();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = reader.readByte();
        for (const auto& item : me->bagItems) {
            if (!item || item->index != index) continue;
            // The panel shares the item object with the bag, so the selection mark shows on the
            // bag's item too. An index that matches no bag item adds nothing.
            item->isSelected = true;
            panel->combineItems.add(item);
        }
    }
    if (panel->isShow) panel->initCombineItems();
}

void TradeMessages::pointAtCombineNpc(ByteReader& reader) {
    int32_t templateId = 21;
    try {
        templateId = reader.readShort();
    } catch (const ReadError&) {
        // Older servers send no template id: the combining npc is then template 21.
    }
    for (const auto& npc : GameScreen::npcs) {
        if (!npc || !npc->npcTemplate || npc->npcTemplate->npcTemplateId != templateId) continue;
        const auto& panel = MainCanvas::panel;
        // Subtracting the scroll offset turns the map position into one on the screen: cx 500 with
        // cmx 320 gives 180. Only the first matching npc counts, and without a match the old
        // centre stays.
        panel->spinCenterX = npc->cx - GameScreen::cmx;
        panel->spinCenterY = npc->cy - GameScreen::cmy;
        panel->spinNpcId = templateId;
        return;
    }
}

void TradeMessages::onCommandMinus76(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t action = reader.readByte();
    if (action == 0) {
        readAchievements(reader);
    } else if (action == 1) {
        const int32_t index = reader.readUnsignedByte();
        // The index refers to the list that action 0 filled; one past its end throws.
        const auto& quest = Char::getOwnCharacter()->achievements.at(static_cast<size_t>(index));
        if (quest) quest->isRewarded = true;
    }
}

void TradeMessages::readAchievements(ByteReader& reader) {
    const int32_t count = reader.readByte();
    // A count of zero or below keeps the earlier list and opens nothing.
    if (count < 1) return;
    const auto me = Char::getOwnCharacter();
    // The slots start as null, so a read that fails midway leaves null entries behind, which the
    // reward branch above tests for.
    me->achievements.assign(static_cast<size_t>(count), nullptr);
    for (int32_t n = 1; n <= count; ++n) {
        auto quest = std::make_shared<QuestEntry>();
        // The title counts from 1 and the slot from 0: the third entry is titled "3. " and its
        // name, and lies in slot 2.
        quest->title = std::to_string(n) + ". " + reader.readUTF();
        quest->description = reader.readUTF();
        quest->reward = reader.readShort();
        quest->isDone = reader.readBool();
        quest->isRewarded = reader.readBool();
        me->achievements[static_cast<size_t>(n - 1)] = quest;
    }
    MainCanvas::panel->showAchievements();
    MainCanvas::panel->show();
}
