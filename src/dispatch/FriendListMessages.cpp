/*
 * Fills the friend, enemy and top lists of the shared panel from server messages. Each friend or
 * enemy row joins a character, built only to carry looks and a name, with a line of text and an
 * online flag. A full list replaces the old rows and opens the panel, while a later friend removal
 * or online change finds its row by that character's id.
 */
#include "dispatch/FriendListMessages.h"

#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "actors/InfoEntry.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "foundation/ByteReader.h"
#include "foundation/TextTable.h"
#include "net/NetMessage.h"
#include "panel/TabPanel.h"

namespace {

// A character made only to hold a listed player's looks and name.
std::shared_ptr<Char> readLooks(ByteReader& reader, bool isBagShort) {
    // The reads follow the message's field order. The bag is a short for enemies and one unsigned
    // byte for friends, so the wrong flag would shift the name and everything after it.
    auto c = std::make_shared<Char>();
    c->id = reader.readInt();
    c->head = reader.readShort();
    c->headIcon = reader.readShort();
    c->body = reader.readShort();
    c->leg = reader.readShort();
    c->bag = isBagShort ? reader.readShort() : reader.readUnsignedByte();
    c->name = reader.readUTF();
    return c;
}

}  // namespace

// The wait notice goes away even for an action that matches no branch.
void FriendListMessages::onCommandMinus80(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    WaitInfo::hide();
    const int32_t action = reader.readByte();
    if (action == 0) readFriends(reader);
    if (action == 2) removeFriend(reader);
    if (action == 3) setFriendOnline(reader);
}

void FriendListMessages::readFriends(ByteReader& reader) {
    auto& friends = MainCanvas::panel->friends;
    friends.clear();
    const int32_t count = reader.readUnsignedByte();
    for (int32_t i = 0; i < count; ++i) {
        // The looks must be taken off the reader first, as the online flag and the power text
        // follow them in each friend record.
        auto looks = readLooks(reader, false);
        const bool isOnline = reader.readBool();
        auto row = std::make_shared<CharacterNote>(TextTable::powerText + ": " + reader.readUTF());
        row->character = std::move(looks);
        row->isOnline = isOnline;
        friends.push_back(std::move(row));
    }
    MainCanvas::panel->showFriends();
    MainCanvas::panel->show();
}

void FriendListMessages::removeFriend(ByteReader& reader) {
    const int32_t id = reader.readInt();
    const auto& panel = MainCanvas::panel;
    auto& friends = panel->friends;
    for (auto it = friends.begin(); it != friends.end(); ++it) {
        if (*it && (*it)->character && (*it)->character->id == id) {
            // Erasing invalidates the iterator, so the loop has to stop here.
            friends.erase(it);
            break;
        }
    }
    // An open list is rebuilt even if no row had the id. A closed panel is left alone.
    if (panel->isShow) panel->initFriendList();
}

void FriendListMessages::setFriendOnline(ByteReader& reader) {
    const int32_t id = reader.readInt();
    for (const auto& row : MainCanvas::panel->friends) {
        if (row && row->character && row->character->id == id) {
            // The flag is read only once the row is found. An unknown id leaves the list as it
            // was.
            row->isOnline = reader.readBool();
            return;
        }
    }
}

void FriendListMessages::onCommandMinus99(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    WaitInfo::hide();
    // Only kind 0 carries a list to show; any other kind leaves the old enemies in place.
    if (reader.readByte() != 0) return;
    auto& enemies = MainCanvas::panel->enemies;
    enemies.clear();
    const int32_t count = reader.readUnsignedByte();
    for (int32_t i = 0; i < count; ++i) enemies.push_back(readEnemy(reader));
    MainCanvas::panel->showEnemies();
    MainCanvas::panel->show();
}

std::shared_ptr<CharacterNote> FriendListMessages::readEnemy(ByteReader& reader) {
    // Unlike a friend record, the text comes before the online flag here and gets no power label.
    auto looks = readLooks(reader, true);
    auto row = std::make_shared<CharacterNote>(reader.readUTF());
    row->isOnline = reader.readBool();
    row->character = std::move(looks);
    return row;
}

void FriendListMessages::onCommandMinus96(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const auto& panel = MainCanvas::panel;
    const int32_t listKind = reader.readByte();
    panel->topEntries.clear();
    panel->title = reader.readUTF();
    // The count is a signed byte, so a negative one gives an empty list that is still shown.
    const int32_t count = reader.readByte();
    for (int32_t i = 0; i < count; ++i) {
        auto entry = std::make_shared<InfoEntry>();
        entry->rank = reader.readInt();
        entry->playerId = reader.readInt();
        entry->head = reader.readShort();
        entry->avatar = reader.readShort();
        entry->bodyId = reader.readShort();
        entry->legId = reader.readShort();
        entry->name = reader.readUTF();
        entry->info = reader.readUTF();
        entry->info2 = reader.readUTF();
        panel->topEntries.push_back(std::move(entry));
    }
    panel->showTopList(listKind);
    panel->show();
}
