/*
 * Checks how a server list text turns into the static lists of ServerSelectScreen and the stored
 * record "VLlink2", and how that record is read back. The usual path is parseServerList, a
 * snapshot with state(), clearList, loadServerList and a second snapshot that must equal the
 * first. Parsing a valid list also chooses a server and puts its language in force, so
 * TextTable::language afterwards can differ from the language written in the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assistant/AutoAssistant.h"
#include "foundation/DataWriter.h"
#include "foundation/RecordStore.h"
#include "foundation/SysUtil.h"
#include "login/StartScreenTestSupport.h"

namespace {
using logintest::StartScreenFixture;

class ServerListTest : public StartScreenFixture {
  protected:
    // A list text of `count` servers on this machine, the first half Vietnamese, the rest English.
    std::string listOf(int count, int listLanguage = 1, int defaultIndex = 0) const {
        std::string text;
        for (int i = 0; i < count; ++i) {
            // Integer division decides the split: 127 servers give 63 of language 0 (indices 0 to
            // 62) and 64 of language 1.
            const int language = i < count / 2 ? 0 : 1;
            text += "S" + std::to_string(i) + ":127.0.0.1:" + std::to_string(server.port()) + ":" +
                    std::to_string(language) + ",";
        }
        return text + std::to_string(listLanguage) + "," + std::to_string(defaultIndex);
    }

    // Everything a parse may change, compared as a whole by the defaulted operator==. The record
    // is part of it, so a refused text that still touched the storage would show up.
    struct State {
        std::vector<std::string> names, hosts;
        std::vector<int16_t> ports;
        std::vector<int8_t> languages;
        int8_t language, defaultServer;
        std::optional<std::vector<int8_t>> record;
        bool operator==(const State&) const = default;
    };
    static State state() {
        return {ServerSelectScreen::serverNames,
                ServerSelectScreen::serverHosts,
                ServerSelectScreen::serverPorts,
                ServerSelectScreen::serverLanguages,
                TextTable::language,
                ServerSelectScreen::defaultServer,
                RecordStore::loadBytes("VLlink2")};
    }
};
}  // namespace

TEST_F(ServerListTest, ListTextRoundTripsThroughTheStoredRecord) {
    // 127 is the largest count accepted: the record keeps the count in one signed byte. The
    // malformed texts tested further down include a list of 128.
    ServerSelectScreen::parseServerList(listOf(127, 0, -1));
    ASSERT_EQ(ServerSelectScreen::serverNames.size(), 127u);
    EXPECT_EQ(ServerSelectScreen::languageCounts, (std::array<int32_t, 3>{63, 64, 0}));
    EXPECT_EQ(ServerSelectScreen::retryFlags, (std::vector<bool>{false, false}));
    const auto record = RecordStore::loadBytes("VLlink2");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->at(1), 127);  // the count

    const State parsed = state();
    ServerSelectScreen::clearList();
    // Neither the parsed default, -1, nor a likely start value, so the comparison proves that
    // loading sets it again.
    ServerSelectScreen::defaultServer = 5;
    ServerSelectScreen::loadServerList();
    EXPECT_EQ(state(), parsed);
    EXPECT_EQ(ServerSelectScreen::serverNames.back(), "S126");
    EXPECT_EQ(ServerSelectScreen::portAt(126), server.port());
    EXPECT_EQ(ServerSelectScreen::languageCounts, (std::array<int32_t, 3>{63, 64, 0}));
}

TEST_F(ServerListTest, ListLanguageOutsideThePacksIsOnlyStored) {
    TextTable::setLanguage(0);
    // The stored list records the code in force while it is written.
    ServerSelectScreen::parseServerList("A:127.0.0.1:" + std::to_string(server.port()) + ":0,3,0");
    const auto record = RecordStore::loadBytes("VLlink2");
    ASSERT_TRUE(record);
    // The first byte of the record is the list's own language, kept as 3 although that is no
    // language pack.
    EXPECT_EQ(record->front(), 3);
    EXPECT_EQ(ServerSelectScreen::serverNames, std::vector<std::string>{"A"});
    // Then the chosen server's language is set, a pack of its own.
    EXPECT_EQ(TextTable::language, 0);
    EXPECT_EQ(TextTable::connectFailText, "Máy chủ tắt hoặc mất sóng");
}

TEST_F(ServerListTest, MalformedListTextsChangeNothing) {
    ServerSelectScreen::parseServerList(listOf(3));
    // The list's default is 0, so a refused text that still ran the server choice would be noticed
    // by this 2 changing.
    ServerSelectScreen::selectedServer = 2;
    const State before = state();
    const std::string host = "A:127.0.0.1:";
    // In order: port 0, port one above the range, language 3 for a server, one server too many, no
    // server entries at all, a lone number, a port that is no number, a default index that is no
    // number, and an entry without port and language.
    for (const std::string& text :
         {host + "0:1,1,0", host + "65536:1,1,0", host + "14445:3,1,0", listOf(128), std::string("1,0"),
          std::string("0"), host + "x:1,1,0", host + "14445:1,1,z", std::string("A:127.0.0.1,1,0")}) {
        ServerSelectScreen::parseServerList(text);
        EXPECT_EQ(state(), before) << text;
        EXPECT_EQ(ServerSelectScreen::selectedServer, 2) << text;
    }
    // The highest port is a port.
    ServerSelectScreen::parseServerList(host + "65535:2,2,0");
    // Ports are held as int16_t, where 65535 becomes -1; portAt has to give back the unsigned
    // value.
    EXPECT_EQ(ServerSelectScreen::portAt(0), 65535);
    EXPECT_EQ(TextTable::language, 2);
}

TEST_F(ServerListTest, UnreadableStoredListFallsBackToTheBuiltInOne) {
    ServerSelectScreen::parseServerList(listOf(2));
    const auto good = *RecordStore::loadBytes("VLlink2");
    // One byte short: the default index at the end is missing.
    auto cut = good;
    cut.pop_back();
    // List language 1, a count of zero and default 0: complete in form, but with no server to
    // choose.
    auto noServers = std::vector<int8_t>{1, 0, 0};
    auto badLanguage = good;
    // The second server's language byte comes just before the default.
    badLanguage.at(badLanguage.size() - 2) = 5;
    // The list language is only stored, not checked, so even -7 there must not make the record
    // unreadable, unlike a bad language of a server.
    auto anyFirstByte = good;
    anyFirstByte.front() = -7;
    ServerSelectScreen::builtInList = "Built:127.0.0.1:" + std::to_string(server.port()) + ":0,0,0";
    // Each round saves its own record first and so does not depend on what the fallback of the
    // round before left stored.
    for (const auto& record : {cut, noServers, badLanguage}) {
        RecordStore::saveBytes("VLlink2", record);
        ServerSelectScreen::clearList();
        ServerSelectScreen::loadServerList();
        EXPECT_EQ(ServerSelectScreen::serverNames, std::vector<std::string>{"Built"});
        EXPECT_EQ(TextTable::language, 0);
    }
    RecordStore::saveBytes("VLlink2", anyFirstByte);
    ServerSelectScreen::clearList();
    ServerSelectScreen::loadServerList();
    EXPECT_EQ(ServerSelectScreen::serverNames, (std::vector<std::string>{"S0", "S1"}));
    EXPECT_EQ(TextTable::language, 0);  // the chosen server's
}

TEST_F(ServerListTest, BuiltInListComesFromTheAssistantRecordAndTheRegion) {
    // The text before the bar is the server list and the number after it the server version;
    // chooseBuiltInList(0) splits the two.
    RecordStore::saveString("ServerAdd", "Mine:10.0.0.1:14445:0,0,0|212");
    ServerSelectScreen::chooseBuiltInList(0);
    EXPECT_EQ(ServerSelectScreen::builtInList, "Mine:10.0.0.1:14445:0,0,0");
    EXPECT_EQ(AutoAssistant::serverVersion, 212);
    // "ServerAdd" is still stored here, yet region 1 takes its fixed list: only region 0 is shown
    // to use the record.
    ServerSelectScreen::chooseBuiltInList(1);
    EXPECT_EQ(ServerSelectScreen::builtInList, ServerSelectScreen::kEnglishServerList);
    // For region 2 the client type matters too: type 1 gets the list by address. The type is
    // static, so it is set to 4 again afterwards.
    SysUtil::clientType = 1;
    ServerSelectScreen::chooseBuiltInList(2);
    EXPECT_EQ(ServerSelectScreen::builtInList, ServerSelectScreen::kIndonesianServerListByAddress);
    SysUtil::clientType = 4;
    // Without the record, region 0 falls back to the assistant's own entry.
    RecordStore::deleteRecord("ServerAdd");
    ServerSelectScreen::chooseBuiltInList(0);
    EXPECT_EQ(ServerSelectScreen::builtInList, AutoAssistant::kExtraServerEntry);
}
