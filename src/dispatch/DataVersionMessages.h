#pragma once
#include <cstdint>
#include <vector>

#include "dispatch/MessagePtr.h"
#include "net/RequestSender.h"

class ByteReader;

// The game data handshake after a login (the four group versions, the downloads of the map, skill and
// item groups and their records), the tile grid of a map being entered and a few server notices, all
// under one command selected by its sub-command byte.
class DataVersionMessages {
  public:
    static void messageNotMap(const MessagePtr& message);

    // One group body, from its version byte; used on a received message and on a stored record alike.
    static void readMapTemplates(ByteReader& reader);
    static void readSkillTemplates(ByteReader& reader);
    // One part of the item group; with save its body is stored under the part's record. Errors inside
    // are swallowed: what was filled until then stays.
    static void readItemTemplates(ByteReader& reader, bool save);
    static void readItemUpdate(ByteReader& reader) { readItemTemplates(reader, true); }
    // The animated-head table; the default table when not even its count can be read.
    static std::vector<std::vector<int32_t>> readIntArray2D(ByteReader& reader);
    // The data group: its version, and with save its six blocks stored as records.
    static void readDataUpdate(ByteReader& reader, bool save);
    // Every group is current: the play screen rereads its stored blocks and the server is told.
    static void onAllGroupsCurrent();

  private:
    // A group kept in a record of its own: the map or the skill group.
    struct Group {
        const int8_t& serverVersion;
        int8_t& version;
        void (RequestSender::*ask)();
        const char* key;
        void (*read)(ByteReader&);
        bool& mark;
    };
    // Asks for a group that differs, or reads the stored one; a record that cannot be read asks again.
    static void checkStoredGroup(const Group& group);
    // A downloaded group: applied, stored with its version and its mark cleared.
    static void storeGroup(ByteReader& reader, const Group& group);
    static void readVersions(ByteReader& reader);
    static void forgetStoredAccount();
    static void checkDataGroup();
    static void checkMapGroup();
    static void checkSkillGroup();
    static void checkItemGroup();
    static void readMapGroup(ByteReader& reader);
    static void readSkillGroup(ByteReader& reader);
    static void readTileGrid(ByteReader& reader);
    static void askForNewName(ByteReader& reader);
    static void readPkPoints(ByteReader& reader);
    static void resetForNotice(ByteReader& reader);
    static void openTwoFieldScreen(ByteReader& reader);
    static void clearTaskItems(ByteReader& reader);
    static void keepServerValue(ByteReader& reader);
    static void readPowerLevelThresholds(ByteReader& reader);
    static void readItemPart(ByteReader& reader, int8_t part, bool save);
    static void readItemTemplateRange(ByteReader& reader, int32_t from, int32_t to);
    static void storeRest(ByteReader& reader, const char* key);
};
