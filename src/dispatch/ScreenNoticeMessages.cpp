/*
 * Applies server messages that change what the player sees around the map: item details, shop
 * tabs, flags, input forms, notices, skill slots, npc bubbles and timers, the travel and prize
 * screens, and cards. The handlers read in wire order and write to shared panels, screens and
 * characters, and the class keeps no state of its own in this code. Messages with several forms
 * begin with a kind byte that chooses which fields follow. The prize and card handlers swallow
 * exceptions, so whatever was applied before a cut stays, while the others let them out to the
 * caller.
 */
#include "dispatch/ScreenNoticeMessages.h"

#include <stdexcept>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/ItemOption.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/TemplateRegistry.h"
#include "app/ChatInput.h"
#include "app/InputFormScreen.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "app/TouchPadScreen.h"
#include "app/WaitInfo.h"
#include "foundation/ByteReader.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "net/NetMessage.h"
#include "panel/TabPanel.h"
#include "play/CharFlagRecord.h"
#include "play/GameScreen.h"
#include "world/RadarScreen.h"
#include "world/TravelShipScreen.h"

namespace {

// My character for my id, else the character of the map with that id.
CharPtr findChar(int32_t charId) {
    const auto me = Char::getOwnCharacter();
    return charId == me->id ? me : GameScreen::findCharInMap(charId);
}

// A negative n, such as a count byte of -1, gives an empty vector.
std::vector<int16_t> readShorts(ByteReader& reader, int32_t n) {
    std::vector<int16_t> values;
    for (int32_t i = 0; i < n; ++i) values.push_back(reader.readShort());
    return values;
}

// Wire kinds 0, 1 and 2 are the number, plain and masked fields.
std::optional<int32_t> formFieldType(int8_t kind) {
    switch (kind) {
        case 0:
            return TextField::TYPE_NUMERIC;
        case 1:
            return TextField::TYPE_ANY;
        case 2:
            return TextField::TYPE_PASSWORD;
        default:
            return std::nullopt;
    }
}

// Throws where the registry returns null, so callers can store the result without a test. The rest
// of the message is then not read.
ItemTemplatePtr registeredTemplate(int16_t templateId) {
    auto itemTemplate = TemplateRegistry::get(templateId);
    if (!itemTemplate) throw std::out_of_range("item template not registered");
    return itemTemplate;
}

// A card counts as owned from level 1 up, the same rule readCards applies while it loads the list.
int32_t ownedCards() {
    int32_t owned = 0;
    for (const auto& card : RadarScreen::allCards) {
        if (card && card->level > 0) ++owned;
    }
    return owned;
}

// Reads one whole card before building it, because the setters take the values in a different
// order from the wire. The isCharacter byte chooses what follows: four shorts for a preview
// figure, or one monster template id. The other one keeps its null or -1.
RadarCardPtr readCard(ByteReader& reader, int32_t position) {
    const int16_t id = reader.readShort();
    const int16_t iconId = reader.readShort();
    const int8_t rarity = reader.readByte();
    const int8_t progress = reader.readByte();
    const int8_t progressMax = reader.readByte();
    const int8_t isCharacter = reader.readByte();
    std::shared_ptr<Char> figure;
    int32_t monsterTemplateId = -1;
    if (isCharacter != 0) {
        // Declared one after another, the four shorts are read in this order. As arguments of one
        // call they would have no fixed order.
        const int16_t head = reader.readShort(), body = reader.readShort();
        const int16_t leg = reader.readShort(), bag = reader.readShort();
        figure = RadarCard::makePreviewChar(head, body, leg, bag);
    } else {
        monsterTemplateId = reader.readShort();
    }
    const std::string name = reader.readUTF();
    const std::string description = reader.readUTF();
    const int8_t level = reader.readByte();
    const int8_t inUse = reader.readByte();
    const int32_t n = reader.readByte();
    std::vector<ItemOptionPtr> options;
    for (int32_t i = 0; i < n; ++i) {
        // The id is read in its own statement because C++ does not fix the order in which call
        // arguments are evaluated; the value could otherwise be read first.
        const int32_t optionId = reader.readUnsignedByte();
        auto option = std::make_shared<ItemOption>(optionId, reader.readUnsignedShort());
        option->activeLevel = reader.readByte();
        options.push_back(option);
    }
    auto card = std::make_shared<RadarCard>();
    card->setAll(id, position, iconId, rarity, isCharacter, monsterTemplateId, name, description, figure,
                 std::move(options));
    card->setCardLevel(level);
    card->setUseState(inUse);
    card->setProgress(progress, progressMax);
    return card;
}

}  // namespace

// Each option takes a byte for its id and an unsigned short for its value. Zero or a negative n
// returns an empty list, so callers can pass a count of -1.
std::vector<ItemOptionPtr> ScreenNoticeMessages::readOptions(ByteReader& reader, int32_t n) {
    std::vector<ItemOptionPtr> options;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t optionId = reader.readUnsignedByte();
        options.push_back(std::make_shared<ItemOption>(optionId, reader.readUnsignedShort()));
    }
    return options;
}

void ScreenNoticeMessages::onCommand100(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t where = reader.readByte();
    const int8_t slot = reader.readByte();
    const int16_t templateId = reader.readShort();
    // Template -1 ends the message early and leaves the slot as it is.
    if (templateId == -1) return;
    const int32_t quantity = reader.readInt();
    const std::string info = reader.readUTF();
    const std::string content = reader.readUTF();
    const int32_t n = reader.readByte();
    auto options = readOptions(reader, n);
    const auto me = Char::getOwnCharacter();
    if (where != 0 && where != 1) return;
    // Place 0 is the worn items and place 1 the bag. The reference points at the slot itself, and
    // an empty slot is left empty.
    const ItemPtr& item = (where == 0 ? me->bodyItems : me->bagItems).at(static_cast<size_t>(slot));
    if (!item) return;
    // An unknown template leaves the item as it was.
    item->template_ = registeredTemplate(templateId);
    item->quantity = quantity;
    item->info = info;
    item->content = content;
    // A count of 0 keeps the options the item already had. A count of -1 gets past this test with
    // an empty list, so it clears them.
    if (n != 0) item->options = std::move(options);
}

void ScreenNoticeMessages::onCommandMinus100(const MessagePtr& message) {
    // Comes before the reading, so the wait notice goes away even when the tab fails to read.
    WaitInfo::hide();
    readShopTab(*message->reader);
}

void ScreenNoticeMessages::readShopTab(ByteReader& reader) {
    const int8_t tab = reader.readByte();
    const int8_t maxPage = reader.readByte();
    const int8_t page = reader.readByte();
    const auto& panel = MainCanvas::panel;
    if (!panel) return;
    const size_t t = static_cast<size_t>(tab);
    panel->pageCount.at(t) = maxPage;
    panel->currentPage.at(t) = page;
    const auto me = Char::getOwnCharacter();
    auto& rows = me->shopTabs.at(t);
    // All rows start as null, up to 255 because the count is unsigned. A row with template -1
    // keeps its null, and so do the rows after one whose template is not registered, because that
    // throws.
    rows.assign(static_cast<size_t>(reader.readUnsignedByte()), nullptr);
    for (auto& row : rows) {
        const int16_t templateId = reader.readShort();
        if (templateId == -1) continue;
        auto item = std::make_shared<Item>();
        item->template_ = registeredTemplate(templateId);
        item->shopId = reader.readShort();
        item->goldPrice = reader.readInt();
        item->gemPrice = reader.readInt();
        item->upgradeLevel = reader.readByte();
        item->quantity = reader.readInt();
        item->consignStatus = reader.readByte();
        const int32_t n = reader.readByte();
        // A count of -1 means no options. front is valid because readOptions with 1 returns
        // exactly one entry. The comparison is redone after each option, so the last result takes
        // all of them into account, and an item without options is not compared.
        for (int32_t i = 0; n != -1 && i < n; ++i) {
            item->options.push_back(readOptions(reader, 1).front());
            item->compare = panel->compareWithEquipped(*item);
        }
        // The four extra shorts are in the message only when this byte is 1, so it decides where
        // the next row starts.
        if (reader.readByte() == 1) {
            const auto extras = readShorts(reader, 4);
            item->setExtras(extras[0], extras[1], extras[2], extras[3]);
        }
        // The row is filled last, so an item that was only partly read never shows in the tab.
        row = item;
        panel->shopGreeting = TextTable::whatToBuyText;
    }
    // The second panel is refreshed only when the canvas is wider than two panels: with a panel
    // width of 100, w must be at least 201.
    if (MainCanvas::panel2 && TabPanel::panelWidth * 2 < MainCanvas::w) MainCanvas::panel2->setListSize();
    panel->setListSize();
    // The rows were replaced, so the former scroll position no longer fits them.
    panel->scrollY = 0;
}

void ScreenNoticeMessages::onCommandMinus103(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    switch (reader.readByte()) {
        case 0:
            readFlagItems(reader);
            break;
        case 1:
            readCharFlag(reader);
            break;
        case 2:
            readFlagPicture(reader);
            break;
        default:
            break;
    }
}

void ScreenNoticeMessages::readFlagItems(ByteReader& reader) {
    const auto& panel = MainCanvas::panel;
    if (!panel) return;
    panel->flagItems.clear();
    const int32_t count = reader.readByte();
    for (int32_t i = 0; i < count; ++i) {
        auto item = std::make_shared<Item>();
        // For template -1 neither an option count nor options follow. The item is still added
        // without a template, so the rows keep the order and number of the message.
        const int16_t templateId = reader.readShort();
        if (templateId != -1) {
            // The flag list keeps a row whose template is not registered.
            item->template_ = TemplateRegistry::get(templateId);
            const int32_t n = reader.readByte();
            if (n != -1) item->options = readOptions(reader, n);
        }
        panel->flagItems.add(item);
    }
    panel->showFlags();
    panel->show();
}

void ScreenNoticeMessages::readCharFlag(ByteReader& reader) {
    const int32_t charId = reader.readInt();
    const int8_t flag = reader.readByte();
    const auto target = findChar(charId);
    // For an unknown character neither the flag nor the screen is changed.
    if (!target) return;
    target->flagId = flag;
    GameScreen::getInstance()->setCharFlag(charId, flag);
}

void ScreenNoticeMessages::readFlagPicture(ByteReader& reader) {
    const int8_t flag = reader.readByte();
    const int16_t pictureId = reader.readShort();
    // The record is added to the table first; then characters that already carry this flag get the
    // picture, which covers a flag that was set before its picture came. The player's own
    // character is handled apart from the list.
    GameScreen::flagTable.push_back(std::make_shared<CharFlagRecord>(CharFlagRecord{flag, pictureId}));
    for (const auto& c : GameScreen::chars) {
        if (c && c->flagId == flag) c->flagIconId = pictureId;
    }
    const auto me = Char::getOwnCharacter();
    if (me->flagId == flag) me->flagIconId = pictureId;
}

void ScreenNoticeMessages::onCommandMinus125(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const std::string title = reader.readUTF();
    const int32_t n = reader.readByte();
    // The message is read to its end before the chat is closed or the form opened, so a cut
    // message leaves the screen as it was.
    std::vector<std::pair<std::string, int8_t>> entries;
    for (int32_t i = 0; i < n; ++i) {
        // The name gets its own statement so that it is read before the kind byte; as two
        // arguments of one call the order would not be fixed.
        std::string name = reader.readUTF();
        entries.emplace_back(std::move(name), reader.readByte());
    }
    if (ChatInput::instance) ChatInput::instance->close();
    const auto form = InputFormScreen::getInstance();
    if (!form->open(n, title)) return;
    // Bounded by both lists, since the number of fields the form made need not match the number of
    // entries.
    for (size_t i = 0; i < entries.size() && i < form->fields.size(); ++i) {
        const auto& field = form->fields[i];
        field->hint = entries[i].first;
        // For an unknown kind the field still gets its hint but keeps its type and length.
        if (const auto type = formFieldType(entries[i].second)) {
            field->setInputType(*type);
            field->maxLen = 500;
        }
    }
}

void ScreenNoticeMessages::onCommandMinus126(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t kind = reader.readByte();
    if (kind == 0) {
        GameScreen::getInstance()->setInfoText(reader.readUTF());
    } else if (kind == 1) {
        // Read only to move past it, so that the two texts start at the right byte.
        reader.readByte();
        const std::string a = reader.readUTF();
        const std::string b = reader.readUTF();
        GameScreen::getInstance()->startLetterEffect(a, b);
    }
}

void ScreenNoticeMessages::onCommandMinus113(const MessagePtr& message) {
    std::vector<int8_t> ids(10);
    // readFully leaves a short message unread; its zeros would name template 0 in every slot.
    if (message->reader->available() < static_cast<int64_t>(ids.size())) return;
    message->reader->readFully(ids);
    // The three setters share the same ten ids through a pointer to a local vector, which is gone
    // once this handler returns.
    GameScreen::setKeySkills(&ids);
    GameScreen::setOnScreenSkills(&ids);
    GameScreen::setCurrentSkill(&ids);
}

void ScreenNoticeMessages::onCommandMinus117(const MessagePtr& message) {
    const int8_t value = message->reader->readByte();
    // Reset for every value. 100 and 101 each also raise a flag, in GameScreen and Npc
    // respectively, while a value such as 42 only sets the progress.
    GameScreen::treeFallCount = 0;
    GameScreen::mapProgress = value;
    if (value == 100) GameScreen::treeFall = true;
    if (value == 101) Npc::treeFall = true;
}

void ScreenNoticeMessages::onCommandMinus116(const MessagePtr& message) {
    GameScreen::autoAttackOn = message->reader->readByte() == 1;
}

void ScreenNoticeMessages::onCommandMinus89(const MessagePtr& message) {
    MainCanvas::isAgeMarkShown = message->reader->readByte() == 1;
}

void ScreenNoticeMessages::onCommand93(const MessagePtr& message) {
    GameScreen::getInstance()->addServerNotice(message->reader->readUTF());
}

void ScreenNoticeMessages::onCommand124(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int16_t templateId = reader.readShort();
    const std::string text = reader.readUTF();
    if (const auto npc = GameScreen::findNpcByTemplateId(templateId)) npc->addChatBubble(text);
}

void ScreenNoticeMessages::onCommandMinus122(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int16_t templateId = reader.readShort();
    const int32_t n = reader.readByte();
    const auto npc = GameScreen::findNpcByTemplateId(templateId);
    // Returning with the rest unread is harmless to other messages, since each one brings its own
    // reader.
    if (!npc) return;
    const auto values = readShorts(reader, n);
    // Slot and duration are read before the npc is touched, so a message cut here leaves its
    // pictures and timer alone.
    const int8_t slot = reader.readByte();
    const int32_t duration = reader.readInt();
    npc->images.assign(values.begin(), values.end());
    npc->setTimer(slot, duration);
}

void ScreenNoticeMessages::onCommandMinus105(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int16_t duration = reader.readShort();
    const int8_t kind = reader.readByte();
    const auto ship = TravelShipScreen::getInstance();
    // The screen is a shared instance, so the values of an earlier trip are overwritten before it
    // is shown, and the time starts from the arrival of this message.
    ship->elapsedSeconds = 0;
    ship->durationSeconds = duration;
    ship->lastSecondMs = SysUtil::nowMillis();
    ship->kind = kind;
    ship->switchToMe();
}

void ScreenNoticeMessages::onCommandMinus127(const MessagePtr& message) {
    try {
        readTouchPad(*message->reader);
    } catch (const std::exception&) {
        // A cut prize message changes no more.
    }
}

// Both kinds begin with a counted list of icons. Kind 1 ends there and delivers results, while
// kind 0 goes on with the price fields and opens the screen. Everything is read before the screen
// is called, so a cut message changes nothing.
void ScreenNoticeMessages::readTouchPad(ByteReader& reader) {
    const int8_t kind = reader.readByte();
    if (kind != 0 && kind != 1) return;
    const auto icons = readShorts(reader, reader.readByte());
    if (kind == 1) {
        TouchPadScreen::setResults(icons);
        return;
    }
    const int8_t priceKind = reader.readByte();
    const int32_t price = reader.readInt();
    const int16_t ticketId = reader.readShort();
    TouchPadScreen::open(icons, priceKind, price, ticketId);
}

void ScreenNoticeMessages::onCommand127(const MessagePtr& message) {
    try {
        ByteReader& reader = *message->reader;
        const int8_t kind = reader.readByte();
        if (kind == 0) {
            readCards(reader);
        } else {
            readCardUpdate(kind, reader);
        }
    } catch (const std::exception&) {
        // A cut card message changes no more.
    }
}

// Collects the cards in a local list, so a cut message throws before setCards and the screen keeps
// its former cards. Positions start at 1. Three cards at levels 0, 1 and 2 give an owned count of
// 2 out of 3.
void ScreenNoticeMessages::readCards(ByteReader& reader) {
    const int16_t count = reader.readShort();
    ObjectList<RadarCard> cards;
    int32_t owned = 0;
    for (int32_t i = 0; i < count; ++i) {
        auto card = readCard(reader, i + 1);
        if (card->level > 0) ++owned;
        cards.add(card);
    }
    const auto radar = RadarScreen::getInstance();
    radar->setCards(cards, owned, count);
    radar->switchToMe();
}

void ScreenNoticeMessages::readCardUpdate(int32_t kind, ByteReader& reader) {
    // Kind 4 names a character by an int, whereas kinds 1 to 3 begin with a card id as a short and
    // one byte, so it has to branch off before those reads.
    if (kind == 4) {
        const int32_t charId = reader.readInt();
        const int16_t auraId = reader.readShort();
        if (const auto target = findChar(charId)) target->auraId = auraId;
        return;
    }
    if (kind < 1 || kind > 3) return;
    const int16_t id = reader.readShort();
    const int8_t first = reader.readByte();
    if (kind == 1) {
        if (const auto card = RadarCard::findById(&RadarScreen::allCards, id)) card->setUseState(first);
        // Runs even when the card was not found, after the new use state has been set.
        RadarScreen::refreshUsed();
    } else if (kind == 2) {
        for (const auto& card : RadarScreen::allCards) {
            if (card && card->id == id) card->setCardLevel(first);
        }
        // Counted again after the change, because a card going from level 0 to 1 adds one to the
        // owned cards.
        RadarScreen::setCounts(ownedCards(), RadarScreen::allCards.size());
        // The used list is updated through its own lookup, so it is right whether or not the two
        // lists share the same card objects.
        if (const auto card = RadarCard::findById(&RadarScreen::usedCards, id)) card->setCardLevel(first);
    } else {
        const int8_t second = reader.readByte();
        // Loops over the addresses of the two lists, so neither is copied, and a card missing from
        // one can still be updated in the other.
        for (const auto& list : {&RadarScreen::allCards, &RadarScreen::usedCards}) {
            if (const auto card = RadarCard::findById(list, id)) card->setProgress(first, second);
        }
    }
}
