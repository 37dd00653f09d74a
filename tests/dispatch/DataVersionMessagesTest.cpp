/*
 * Follows the start-up exchange in which announced data versions are compared with the stored
 * ones: groups that differ or cannot be read are asked for, the others are loaded from storage,
 * and once no group is outstanding request 13 goes out. One test runs this over a loopback
 * connection; the fixture's tests deliver messages directly and look at the captured requests.
 * Later tests cover other sub-commands of -28, such as the tile grid, the rename popup and
 * notices. Login screen, version marks and tables are static, so tests put back what they change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

#include "actors/CharClass.h"
#include "actors/ItemOptionTemplate.h"
#include "actors/SkillRegistry.h"
#include "actors/TemplateRegistry.h"
#include "app/TextField.h"
#include "app/TextPopup.h"
#include "assistant/InfoBar.h"
#include "dispatch/DataVersionMessages.h"
#include "dispatch/GameDataBodies.h"
#include "dispatch/GameDataState.h"
#include "foundation/ByteReader.h"
#include "foundation/RecordStore.h"
#include "support/CapturingSession.h"
#include "support/DispatchClient.h"
#include "support/MapMessages.h"
#include "support/StoredVersions.h"

using namespace dispatchtest;
using testsupport::CapturingSession;

namespace {
using LS = LoginScreen;
using Key = std::pair<int8_t, int8_t>;  // command, first payload byte

// One mark per data group, held while its answer is outstanding. loginDataPending is not among
// them: it is set when request 13 goes out, at a time when these four are clear.
bool allMarksClear() {
    return !LS::gameDataCheckPending && !LS::mapDataCheckPending && !LS::skillDataCheckPending &&
           !LS::itemDataCheckPending;
}

// A record that does not exist comes back as an empty vector, the same as an empty one. To prove
// that a record is gone, ask loadBytes directly.
std::vector<int8_t> stored(const std::string& key) {
    return RecordStore::loadBytes(key).value_or(std::vector<int8_t>{});
}

// Stores bodies and version numbers that belong together: 5 for data, 6 for map, 7 for skill and 8
// for item. Tests then announce versions(5, 6, 7, 8) for a full match, or change one number to
// make a single group outdated. The item group is spread over four records, and all of them are
// needed.
void storeAllGroups() {
    RecordStore::saveBytes("VLmap", mapBody(6));
    RecordStore::saveBytes("VLskill", skillBody(7));
    for (int8_t part : {0, 1, 2, 100})
        RecordStore::saveBytes("VLitem" + std::to_string(part), itemBody(8, part));
    RecordStore::saveInt("VLdataVersion", 5);
    RecordStore::saveInt("VLmapVersion", 6);
    RecordStore::saveInt("VLskillVersion", 7);
    RecordStore::saveInt("VLitemVersion", 8);
}

class DataVersionMessagesTest : public ::testing::Test {
  protected:
    // Requests of command -28 by sub-command, and of the data group.
    std::map<int8_t, size_t> notMapRequests() {
        // Counts by the first payload byte, over everything captured since the last clear. Looking
        // up a sub-command with [] gives 0 if it was not sent, while comparing the whole map also
        // rules out any other request.
        std::map<int8_t, size_t> counts;
        for (const auto& s : sent.withCommand(-28))
            if (!s.payload.empty()) ++counts[s.payload[0]];
        return counts;
    }
    // A login screen on the canvas, as after a login.
    std::shared_ptr<LoginScreen> loginScreen(bool guest) {
        // The canvas keeps this screen after the test ends, so the caller resets it when done.
        auto login = std::make_shared<LoginScreen>();
        login->guestLogin = guest;
        MainCanvas::loginScreen = login;
        return login;
    }

    // Members are built in this order and destroyed in reverse, so the game state is there before
    // the client and the session and outlives both.
    GameDataState state;
    testsupport::DispatchClient client;
    CapturingSession sent;
};

}  // namespace

// Starts with records of an earlier login and an old VLdata record, then answers the client's
// requests as a server would. The guest login decides that acc and pass are emptied while the
// guest record stays.
TEST(DataVersionLoopbackTest, ChangedVersionsAskForEachGroupOnceAndStoreTheAnswers) {
    GameDataState state;
    testsupport::DispatchClient client;
    ASSERT_TRUE(client.connect());
    auto login = std::make_shared<LoginScreen>();
    login->guestLogin = true;
    MainCanvas::loginScreen = login;
    RecordStore::saveString("acc", "me");
    RecordStore::saveString("pass", "secret");
    RecordStore::saveString("userAo0", "guest");
    RecordStore::saveBytes("VLdata", {1});

    // Everything the client asked so far, once the awaited requests are in (bounded: a busy machine
    // may take longer than one short wait) and a short wait more has brought nothing unexpected.
    auto requests = [&](const std::vector<Key>& awaited) {
        // The deadline is fixed once per call, so repeated short waits cannot extend it.
        std::map<Key, int> counts;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(testsupport::LoopbackServer::kWaitMs);
        for (;;) {
            client.awaitFrame(119, 400);  // never sent: collects everything in skipped()
            // skipped() is counted from its start in every round. Without the clearing, frames of
            // earlier rounds would be counted again and the checks for exactly one request would
            // fail.
            counts.clear();
            // A frame without payload gets -1 as its second key part, which is how the -87 request
            // is looked up below.
            for (const auto& f : client.skipped())
                ++counts[{f.command, f.payload.empty() ? int8_t{-1} : static_cast<int8_t>(f.payload[0])}];
            const bool allIn =
                std::all_of(awaited.begin(), awaited.end(), [&](const Key& k) { return counts[k] > 0; });
            // After the deadline the counts are returned as they are, so a request that never came
            // shows up as a failed expectation and not as a hang.
            if (allIn || std::chrono::steady_clock::now() > deadline) return counts;
        }
    };
    client.send(versions(5, 6, 7, 8, {100, 200}));
    auto asked = requests({Key(-87, -1), Key(-28, 6), Key(-28, 7), Key(-28, 8)});
    EXPECT_EQ(asked[Key(-87, -1)], 1);
    EXPECT_EQ(asked[Key(-28, 6)], 1);
    EXPECT_EQ(asked[Key(-28, 7)], 1);
    EXPECT_EQ(asked[Key(-28, 8)], 1);
    // Request 13 has to wait for the four groups; here none has been answered yet.
    EXPECT_EQ(asked[Key(-28, 13)], 0);
    EXPECT_EQ(GameScreen::powerLevelThresholds, (std::vector<int64_t>{100, 200}));
    EXPECT_EQ(RecordStore::loadString("acc"), "");
    EXPECT_EQ(RecordStore::loadString("pass"), "");
    EXPECT_EQ(RecordStore::loadString("userAo0"), "guest");

    const auto data = dataBody(5);
    client.server().sendFrame(-87, std::vector<uint8_t>(data.begin(), data.end()), true);
    client.send(notMap(6, mapBody(6)));
    client.send(notMap(7, skillBody(7)));
    // Part 2 is sent last because its arrival is what clears the item mark. Sent earlier, it could
    // release request 13 before the remaining parts were in.
    for (int8_t part : {0, 1, 100, 2}) client.send(notMap(8, itemBody(8, part)));
    asked = requests({Key(-28, 13)});
    EXPECT_EQ(asked[Key(-28, 13)], 1);
    EXPECT_TRUE(LS::loginDataPending);
    EXPECT_TRUE(allMarksClear());

    EXPECT_EQ(stored("VLmap"), mapBody(6));
    EXPECT_EQ(stored("VLskill"), skillBody(7));
    for (int8_t part : {0, 1, 2, 100}) EXPECT_EQ(stored("VLitem" + std::to_string(part)), itemBody(8, part));
    // The version is stored as a single byte, so the whole record is compared.
    EXPECT_EQ(stored("VLdataVersion"), (std::vector<int8_t>{5}));
    EXPECT_EQ(stored("VLmapVersion"), (std::vector<int8_t>{6}));
    EXPECT_EQ(stored("VLskillVersion"), (std::vector<int8_t>{7}));
    EXPECT_EQ(stored("VLitemVersion"), (std::vector<int8_t>{8}));
    // The order matters: each key is paired with the block at the same index in dataBlocks().
    const std::vector<std::string> blockKeys{"VL_dart",  "VL_arrow", "VL_effect",
                                             "VL_image", "VL_part",  "VL_skill"};
    for (size_t i = 0; i < blockKeys.size(); ++i)
        EXPECT_EQ(stored(blockKeys[i]), dataBlocks()[i]) << blockKeys[i];
    EXPECT_FALSE(RecordStore::loadBytes("VLdata"));
    MainCanvas::loginScreen.reset();
}

// With matching versions and readable records no group is requested, so the first and only request
// is 13. The tables must then have been filled from storage, which the name and number checks
// confirm for map, skill and item data.
TEST_F(DataVersionMessagesTest, StoredGroupsOfTheAnnouncedVersionsFillTheTables) {
    testsupport::storeCurrentVersions();
    storeAllGroups();
    GameScreen::loadHudPictures();
    versions(5, 6, 7, 8).deliver();

    EXPECT_TRUE(sent.withCommand(-87).empty());
    EXPECT_EQ(notMapRequests(), (std::map<int8_t, size_t>{{13, 1}}));
    EXPECT_TRUE(allMarksClear());
    EXPECT_EQ(TileMap::mapNames, (std::vector<std::string>{"Town", "Cave"}));
    ASSERT_TRUE(Npc::templates.at(0));
    EXPECT_EQ(Npc::templates.at(0)->legId, 12);
    EXPECT_EQ(Npc::templates.at(0)->menu, (std::vector<std::vector<std::string>>{{"Talk", "Now"}}));
    ASSERT_EQ(Mob::templates.size(), 1u);
    EXPECT_EQ(Mob::templates[0]->name, "Slime");
    EXPECT_EQ(Mob::templates[0]->dartType, 1);
    ASSERT_EQ(GameScreen::charClasses.size(), 1u);
    const auto skill = SkillRegistry::get(3);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->template_, GameScreen::charClasses[0]->skillTemplates.at(0));
    EXPECT_EQ(skill->requiredPower, 1000);
    EXPECT_EQ(skill->cooldownMs, 800);
    ASSERT_EQ(GameScreen::optionTemplates.size(), 2u);
    EXPECT_EQ(GameScreen::optionTemplates[1]->name, "MP+#");
    ASSERT_TRUE(TemplateRegistry::get(2));
    EXPECT_EQ(TemplateRegistry::get(2)->name, "Hat");
    EXPECT_EQ(Char::animatedHeads, (std::vector<std::vector<int32_t>>{{600, 601}}));

    // Once the play screen was shown only the item records are read again.
    TileMap::mapNames.clear();
    GameScreen::charClasses.clear();
    TemplateRegistry::clear();
    GameScreen::wasShown = true;
    // Drops the request 13 of the first round, so that the count of 1 below belongs to the second.
    // The tables were emptied just before, so whatever is in them afterwards was read again.
    sent.clear();
    versions(5, 6, 7, 8).deliver();
    EXPECT_TRUE(TileMap::mapNames.empty());
    EXPECT_TRUE(GameScreen::charClasses.empty());
    EXPECT_TRUE(TemplateRegistry::get(2));
    EXPECT_EQ(notMapRequests(), (std::map<int8_t, size_t>{{13, 1}}));
}

// A matching version number is not enough: the map record breaks off after two bytes and the item
// group lacks one of its four parts. Both versions fall back to -1 and both groups are asked for,
// while the intact skill group is loaded and its mark cleared.
TEST_F(DataVersionMessagesTest, ABrokenStoredGroupIsAskedForAgainAndHoldsItsMark) {
    testsupport::storeCurrentVersions();
    storeAllGroups();
    RecordStore::saveBytes("VLmap", {6, 2});
    RecordStore::deleteRecord("VLitem100");
    GameScreen::loadHudPictures();
    versions(5, 6, 7, 8).deliver();

    EXPECT_EQ(GameScreen::mapVersion, -1);
    EXPECT_EQ(GameScreen::itemVersion, -1);
    EXPECT_EQ(notMapRequests(), (std::map<int8_t, size_t>{{6, 1}, {8, 1}}));
    EXPECT_TRUE(LS::mapDataCheckPending);
    EXPECT_TRUE(LS::itemDataCheckPending);
    EXPECT_FALSE(LS::skillDataCheckPending);

    // Request 13 is held back until the last mark is gone. The map answer clears just its own
    // mark, so the count is still 0; item part 2 clears the other one and the request follows.
    notMap(6, mapBody(6)).deliver();
    EXPECT_FALSE(LS::mapDataCheckPending);
    EXPECT_EQ(notMapRequests()[13], 0u);
    notMap(8, itemBody(8, 2)).deliver();
    EXPECT_TRUE(allMarksClear());
    EXPECT_EQ(notMapRequests()[13], 1u);
}

// Announces skill version 9 where 7 is stored. The other groups still match, so 7 is the sole
// sub-command sent, and 13 is absent because the skill answer is outstanding.
TEST_F(DataVersionMessagesTest, AVersionChangeClearsTheShownFlagAndOnlyThatGroupIsAskedFor) {
    testsupport::storeCurrentVersions();
    storeAllGroups();
    GameScreen::loadHudPictures();
    GameScreen::wasShown = true;
    versions(5, 6, 9, 8).deliver();
    EXPECT_FALSE(GameScreen::wasShown);
    EXPECT_EQ(notMapRequests(), (std::map<int8_t, size_t>{{7, 1}}));
}

// The selected server is part of the guest record's name, so server 2 gives userAo2. A guest login
// forgets the normal account, a normal login forgets the guest record.
TEST_F(DataVersionMessagesTest, TheLoginKindDecidesWhichStoredAccountIsForgotten) {
    ServerSelectScreen::selectedServer = 2;
    struct Case {
        bool hasLoginScreen, guest;
        std::string acc, guestRecord;
    };
    // Without a login screen the kind of the last login is unknown: nothing is forgotten.
    for (const Case& c :
         {Case{true, true, "", "g"}, Case{true, false, "me", ""}, Case{false, false, "me", "g"}}) {
        // Both records are written again for each case, as the case before may have emptied one of
        // them.
        RecordStore::saveString("acc", "me");
        RecordStore::saveString("userAo2", "g");
        if (c.hasLoginScreen) loginScreen(c.guest);
        versions(1, 1, 1, 1).deliver();
        EXPECT_EQ(RecordStore::loadString("acc"), c.acc) << c.guest;
        EXPECT_EQ(RecordStore::loadString("userAo2"), c.guestRecord) << c.guest;
        // Needed between the cases: the last one depends on there being no login screen.
        MainCanvas::loginScreen.reset();
    }
    // The selection is static, and other tests use the record name of server 0.
    ServerSelectScreen::selectedServer = 0;
}

// Without thresholds the message ends with their count, so overwriting the last payload byte turns
// a count of 0 into -1. The two values from the first message must survive that.
TEST_F(DataVersionMessagesTest, ThresholdsAreReplacedUnlessTheirCountIsNegative) {
    versions(1, 1, 1, 1, {5, 50}).deliver();
    EXPECT_EQ(GameScreen::powerLevelThresholds, (std::vector<int64_t>{5, 50}));
    auto negative = versions(1, 1, 1, 1);
    auto payload = negative.payload();
    payload.back() = -1;
    testsupport::deliver(-28, payload);
    EXPECT_EQ(GameScreen::powerLevelThresholds, (std::vector<int64_t>{5, 50}));
}

// Id 9 is put in beforehand as a leftover. It has to vanish with part 1, which begins a new table;
// part 2 must not clear the table again, so parts arriving in the other order would lose entries.
TEST_F(DataVersionMessagesTest, ItemPartOneReplacesTheTemplatesAndPartTwoAddsToThem) {
    TemplateRegistry::add(std::make_shared<ItemTemplate>(9, 0, 0, "Old", "", 0, 0, 0, 0, false));
    notMap(8, itemBody(8, 1)).deliver();
    EXPECT_FALSE(TemplateRegistry::get(9));
    EXPECT_EQ(TemplateRegistry::get(1)->name, "Pants");
    notMap(8, itemBody(8, 2)).deliver();
    EXPECT_EQ(TemplateRegistry::get(0)->name, "Shirt");
    EXPECT_EQ(TemplateRegistry::get(2)->name, "Hat");
}

TEST_F(DataVersionMessagesTest, AnimatedHeadTableReadsWhatItCan) {
    struct Case {
        std::vector<int8_t> body;
        std::vector<std::vector<int32_t>> table;
    };
    // The row count takes two bytes, a row's length one and each value two. If the row count
    // cannot be read in full or is negative, the built-in table {542, 543} is used; a count of 0
    // really gives an empty table. In {0, 2, 2, 0, 7, 0, 8} two rows are announced, the first
    // reads 7 and 8, and the second stays empty as the data ends. A row length of -1 also leaves
    // its row empty.
    const std::vector<Case> cases{
        {{}, {{542, 543}}},
        {{0}, {{542, 543}}},
        {{-1, -1}, {{542, 543}}},
        {{0, 0}, {}},
        {{0, 2, 2, 0, 7, 0, 8}, {{7, 8}, {}}},
        {{0, 1, -1}, {{}}},
    };
    for (const Case& c : cases) {
        ByteReader reader(c.body);
        EXPECT_EQ(DataVersionMessages::readIntArray2D(reader), c.table) << c.body.size();
    }
}

// The grid arrives after the map message that needed it, so that message is kept half read and
// finished once the tiles are there. It must be released in every outcome, otherwise a later grid
// would complete an outdated map.
TEST_F(DataVersionMessagesTest, TileGridCompletesTheKeptMapMessage) {
    auto dispatcher = MessageDispatcher::getInstance();
    // The kept message stands at an empty map body, then the dark flag.
    MessageBuilder kept(-24);
    testsupport::writeMapBody(kept, testsupport::MapBody{});
    kept.writeByte(1);
    dispatcher->pendingMapMessage = kept.build();
    // Width 2 and height 1, then one byte per tile. The tile byte -1 is read as unsigned and
    // becomes 255, and each tile gets a type flag of 0.
    notMap(10, {2, 1, -1, 3}).deliver();
    EXPECT_EQ(TileMap::tiles, (std::vector<int32_t>{255, 3}));
    EXPECT_EQ(TileMap::typeFlags, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(TileMap::width, 2);
    // The body was applied: the load has finished.
    EXPECT_FALSE(MainCanvas::isLoadingMap);
    EXPECT_FALSE(Char::isLoadingMap);
    // The byte after the map body is the dark flag.
    EXPECT_TRUE(TileMap::darkFlag);
    EXPECT_FALSE(dispatcher->pendingMapMessage);

    // A grid of 0 by 0 is valid: it empties the tiles, and the kept message is released even
    // though it has no content.
    dispatcher->pendingMapMessage = testsupport::receivedMessage(-24, {});
    notMap(10, {0, 0}).deliver();
    EXPECT_TRUE(TileMap::tiles.empty());
    EXPECT_FALSE(dispatcher->pendingMapMessage);

    // A cut grid still forgets the kept message.
    dispatcher->pendingMapMessage = testsupport::receivedMessage(-24, {});
    // Announces 3 by 3, so nine tiles, but brings one.
    notMap(10, {3, 3, 1}).deliver();
    EXPECT_FALSE(dispatcher->pendingMapMessage);
    // The flag is static, so it is put back for the tests that follow.
    MainCanvas::isLoadingMap = false;
}

// With no map message waiting, the grid is not applied at all: the old tiles stay and no map load
// begins.
TEST_F(DataVersionMessagesTest, TileGridWithoutAKeptMapChangesNothing) {
    TileMap::tiles = {4, 5};
    notMap(10, {1, 1, 9}).deliver();
    EXPECT_EQ(TileMap::tiles, (std::vector<int32_t>{4, 5}));
    EXPECT_FALSE(MainCanvas::isLoadingMap);
    EXPECT_FALSE(Char::isLoadingMap);
}

// The id 77 from the request has to travel through the popup and come back with the typed name, so
// the payload is compared as a whole: sub-command 18, the id, then the text. The builders made
// with command 0 serve only to assemble payload bytes.
TEST_F(DataVersionMessagesTest, RenameRequestOpensThePopupWhoseOkSendsTheName) {
    ASSERT_TRUE(MainCanvas::inputPopup);
    notMap(18, MessageBuilder(0).writeInt(77).payload()).deliver();
    EXPECT_EQ(MainCanvas::currentDialog, MainCanvas::inputPopup);
    MainCanvas::inputPopup->textField->setText("Hero");
    const auto ok = MainCanvas::inputPopup->center;
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->action, 88829);
    ok->perform();
    const auto renames = sent.withCommand(-28);
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_EQ(renames[0].payload, MessageBuilder(0).writeByte(18).writeInt(77).writeUTF("Hero").payload());
    // The open dialog is static state and would otherwise still be there for the next test.
    MainCanvas::endDialog();
}

TEST_F(DataVersionMessagesTest, NoticesOfTheScreen) {
    // The returned screen is not used; the call is made for what it sets up before the info bar is
    // read.
    GameScreen::getInstance();
    notMap(20, {5}).deliver();
    EXPECT_EQ(Char::getOwnCharacter()->pkPoints, 5);
    ASSERT_FALSE(GameScreen::infoBar->lines.empty());
    // The text is matched exactly, including the two spaces before the number.
    EXPECT_EQ(GameScreen::infoBar->lines.back(), "You PK point is  5");

    // Screen and line count are noted before sub-command 36, which must change neither of them. A
    // check of the last line alone would not notice a repeated one.
    const auto screen = MainCanvas::currentScreen;
    const auto lines = GameScreen::infoBar->lines.size();
    notMap(36, {9}).deliver();
    EXPECT_EQ(MainCanvas::currentScreen, screen);
    EXPECT_EQ(GameScreen::infoBar->lines.size(), lines);

    notMap(35, MessageBuilder(0).writeUTF("Server reset").payload()).deliver();
    EXPECT_EQ(GameScreen::infoBar->lines.back(), "Server reset");

    notMap(16).deliver();
    EXPECT_EQ(MainCanvas::currentScreen, TwoFieldScreen::instance);
}
