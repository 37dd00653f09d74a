/*
 * Handles the state of a team match, my character's hat id, the details of a worn item and the
 * clan message records. The match lives in GameScreen::battle: one sub-command creates it, others
 * update it, and the result drops it. A clan record passes through a chain in which
 * readClanMessages holds back errors, readClanMessage reads the common head and
 * readClanMessageBody reads what the type adds. The body also raises GameScreen::clanNews, which
 * the head reader may lower again before it files the entry.
 */
#include "dispatch/TeamClanMessages.h"

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/PanelMessage.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/ByteReader.h"
#include "foundation/ReadError.h"
#include "foundation/SoundEffects.h"
#include "foundation/TextTable.h"
#include "foundation/Wrapping.h"
#include "net/NetMessage.h"
#include "panel/TabPanel.h"
#include "play/BattlefieldInfo.h"
#include "play/GameScreen.h"

namespace {

constexpr int32_t chatType = 0, donationType = 1, leaderRequestType = 2;

}  // namespace

void TeamClanMessages::onCommand20(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    if (reader.readByte() == 0) readTeamMatch(reader, 0);
}

void TeamClanMessages::readTeamMatch(ByteReader& reader, int32_t type) {
    auto& battle = GameScreen::battle;
    switch (reader.readByte()) {
        case 0: {
            const int16_t mapId = reader.readShort();
            std::string team1 = reader.readUTF();
            std::string team2 = reader.readUTF();
            const int32_t maxPoints = reader.readInt();
            const int16_t seconds = reader.readShort();
            const int32_t mode = reader.readByte();
            // A new object takes the place of any match still held, so no score or time of the
            // earlier one remains.
            battle = std::make_shared<BattlefieldInfo>(type, mapId, std::move(team1), std::move(team2), maxPoints,
                                                       seconds);
            battle->mode = mode;
            battle->setValues(type, 0, 0);
            return;
        }
        case 1: {
            const int32_t score1 = reader.readInt();
            const int32_t score2 = reader.readInt();
            // Scores, values and times may arrive while no match is held; they are read and then
            // dropped.
            if (battle) battle->setScore(type, score1, score2);
            return;
        }
        case 2: {
            const int32_t result = reader.readByte();
            battle.reset();
            // Results 1 and 2 choose the effect of the same number; any other, 3 for example,
            // becomes 0.
            const int32_t kind = result == 1 || result == 2 ? result : 0;
            GameScreen::addMapEffect(kind, -1, MainCanvas::w / 2, MainCanvas::h / 2, 0, 0);
            return;
        }
        case 4: {
            const int32_t a = reader.readByte();
            const int32_t b = reader.readByte();
            if (battle) battle->setValues(type, a, b);
            return;
        }
        case 5: {
            const int16_t seconds = reader.readShort();
            if (battle) battle->setTime(type, seconds);
            return;
        }
        default:
            return;
    }
}

void TeamClanMessages::onCommand24(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    if (reader.readByte() != 0) return;
    Char::getOwnCharacter()->hatId = reader.readShort();
    SoundEffects::buildSettingTexts();
}

void TeamClanMessages::onCommand90(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t slot = reader.readUnsignedByte();
    const int32_t value = reader.readInt();
    const int8_t byteValue = reader.readByte();
    const auto& me = GameScreen::myCharRef;
    if (!me) return;
    // A slot past the end of the worn items throws, while an empty slot ends the handling with the
    // options unread.
    const auto& item = me->bodyItems.at(static_cast<size_t>(slot));
    if (!item) return;
    item->detailValue = value;
    item->detailByte = byteValue;
    // Emptied first, so that a repeated message replaces the options instead of adding them a
    // second time.
    item->options2.clear();
    // The option list runs to the end of the payload.
    while (reader.available() > 0) {
        const int32_t optionId = reader.readUnsignedByte();
        const int32_t param = reader.readUnsignedShort();
        item->options2.push_back(std::make_shared<ItemOption>(optionId, param));
    }
}

// The entry is filed only after it has been read in full, so a failed record adds nothing to the
// list. The reader stays where the failure left it.
void TeamClanMessages::readClanMessages(ByteReader& reader, int32_t index) {
    // A bad record ends only its own reading.
    try {
        readClanMessage(reader, index);
    } catch (const std::exception&) {
    }
}

void TeamClanMessages::readClanMessage(ByteReader& reader, int32_t index) {
    auto entry = std::make_shared<PanelMessage>();
    entry->type = reader.readByte();
    entry->id = reader.readInt();
    entry->senderId = reader.readInt();
    entry->title = reader.readUTF();
    entry->rank = reader.readByte();
    // Added through Wrapping, since a plain signed sum beyond the int range is undefined in C++. A
    // sent 500000000 becomes 1500000000.
    entry->receivedTime = Wrapping::add(reader.readInt(), 1000000000);
    GameScreen::clanNews = false;
    const bool toTop = readClanMessageBody(reader, *entry);
    // The notice stays up only when the game screen is current and the clan tab is out of view.
    // This test must follow the body, which may have just raised it.
    if (MainCanvas::currentScreen != GameScreen::instance || isClanTabInView()) GameScreen::clanNews = false;
    PanelMessage::addMessage(entry, index, toTop);
}

bool TeamClanMessages::readClanMessageBody(ByteReader& reader, PanelMessage& entry) {
    const auto me = Char::getOwnCharacter();
    if (entry.type == leaderRequestType) {
        // Only role 0 gets the two actions and the notice; for other roles the entry is filed
        // without them.
        if (me->clanRole == 0) {
            GameScreen::clanNews = true;
            entry.actions = {TextTable::cancelCaption, TextTable::receiveDonationText};
        }
        return false;
    }
    if (entry.type == donationType) {
        entry.count = reader.readByte();
        entry.maxCount = reader.readByte();
        const bool toTop = reader.readByte() == 1;
        if (toTop) GameScreen::clanNews = true;
        // Donating is offered only on someone else's request that still has room: 4 of 5 gets the
        // action, 5 of 5 does not.
        if (entry.senderId != me->id && entry.count < entry.maxCount) entry.actions = {TextTable::donateText};
        const auto& panel = MainCanvas::panel;
        if (panel && panel->infoPopup) panel->setReceivedCount(entry.count, entry.maxCount);
        return toTop;
    }
    // A type without a branch here is filed with its common head alone.
    if (entry.type == chatType) readClanChat(reader, entry);
    return false;
}

void TeamClanMessages::readClanChat(ByteReader& reader, PanelMessage& entry) {
    const std::string text = reader.readUTF();
    entry.isRed = reader.readByte();
    GameScreen::clanNews = true;
    const auto& font = BitmapFont::tahoma_7;
    // The test is narrower than the split width. With a panel 200 wide, a text wider than 140 is
    // split into lines of up to 190. Without a font the text stays one line.
    if (font && font->getWidth(text) > TabPanel::panelWidth - 60) {
        entry.lines = font->splitFontArray(text, TabPanel::panelWidth - 10);
    } else {
        entry.lines = {text};
    }
}

bool TeamClanMessages::isClanTabInView() {
    const auto& panel = MainCanvas::panel;
    return panel && panel->isClanTabShown();
}
