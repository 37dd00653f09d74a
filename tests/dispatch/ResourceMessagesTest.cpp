/*
 * Checks the messages that bring the client its downloaded files, game data, icons and picture
 * sets, and what they leave in the record store and the shared statics. Small builders write the
 * messages, deliver() hands them over at once, and a CapturingSession collects the requests the
 * client sends in return. Many steps depend on the one before, since a version, an icon table or a
 * download count set by one message decides how the next is treated. Messages that break off early
 * are covered too, mainly to show that no half-read data is stored.
 */
#include <gtest/gtest.h>

#include "actors/ClanImage.h"
#include "app/Main.h"
#include "app/MessageDialog.h"
#include "app/SmallImage.h"
#include "dispatch/GameDataBodies.h"
#include "dispatch/GameDataState.h"
#include "dispatch/ResourceMessages.h"
#include "foundation/Picture.h"
#include "foundation/RecordStore.h"
#include "login/SplashScreen.h"
#include "platform/Texture.h"
#include "support/CapturingSession.h"
#include "support/DispatchClient.h"

using namespace dispatchtest;
using testsupport::CapturingSession;

namespace {
using SS = ServerSelectScreen;

// Encodes a real PNG so that the client can decode it, and the chosen size lets a test recognise
// the picture later. The bytes are copied into signed ones, the type used by the builder and the
// record store.
std::vector<int8_t> png(int w, int h) {
    platform::Texture t(w, h);
    const auto bytes = t.encodePng();
    return {bytes->begin(), bytes->end()};
}

// The first byte of -74 selects the step: 0 gives the pack version, 1 the number of files, 2
// carries one file and 3 ends the download with the version to store.
MessageBuilder download(int8_t action) {
    MessageBuilder m(-74);
    m.writeByte(action);
    return m;
}

// The length written here matches the data. The test of a cut file writes its own message in order
// to claim more than it carries.
MessageBuilder file(const std::string& path, const std::vector<int8_t>& bytes) {
    auto m = download(2);
    m.writeUTF(path).writeInt(static_cast<int32_t>(bytes.size())).writeBytes(bytes);
    return m;
}

MessageBuilder icon(int32_t id, const std::vector<int8_t>& bytes) {
    MessageBuilder m(-67);
    m.writeInt(id).writeInt(static_cast<int32_t>(bytes.size())).writeBytes(bytes);
    return m;
}

class ResourceMessagesTest : public ::testing::Test {
  protected:
    // The version record and the zoom level outlive the fixture and would leak into later tests.
    // The zoom member was read when the fixture was built, before a test body could change the
    // level.
    void TearDown() override {
        RecordStore::deleteRecord("ResVersion");
        DrawContext::zoomLevel = zoom;
    }
    // Gives the record name of a downloaded file, which depends on the zoom level: at zoom 2,
    // Big0.png is kept as x2Big0.png.
    std::string record(const std::string& name) {
        return "x" + std::to_string(DrawContext::zoomLevel) + name;
    }
    // Members are built in this order and destroyed in reverse, so the state is in place before
    // the client starts and the capture ends before the client goes.
    GameDataState state;
    testsupport::DispatchClient client;
    CapturingSession sent;
    int32_t zoom = DrawContext::zoomLevel;
};
}  // namespace

TEST_F(ResourceMessagesTest, PackVersionShowsTheMenuOnlyWhenTheStoredOneMatches) {
    struct Case {
        std::optional<std::string> stored;
        bool ready;
    };
    // A missing record, text that is no number and a neighbouring version all count as different
    // from 7.
    for (const Case& c : {Case{std::nullopt, false}, Case{"abc", false}, Case{"", false}, Case{"-1", false},
                          Case{"6", false}, Case{"7", true}}) {
        if (c.stored)
            RecordStore::saveString("ResVersion", *c.stored);
        else
            RecordStore::deleteRecord("ResVersion");
        // Starting from the opposite value makes the check fail if the message leaves the flag
        // untouched.
        SS::resourcesReady = !c.ready;
        MainCanvas::currentScreen = nullptr;
        download(0).writeInt(7).deliver();
        EXPECT_EQ(SS::resourcesReady, c.ready) << c.stored.value_or("none");
        // Both faces are on the start screen: the menu, or the download offer.
        EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::serverSelectScreen) << c.stored.value_or("none");
    }
    EXPECT_FALSE(SplashScreen::logo);
}

TEST_F(ResourceMessagesTest, ThePackDownloadsFileByFileAndEndsOnTheMenu) {
    // The percentage is worked out from this running static, so a leftover count would shift all
    // three values.
    SS::filesReceived = 0;
    download(1).writeShort(3).deliver();
    EXPECT_EQ(SS::filesExpected, 3);
    EXPECT_EQ(SS::statusText, "Downloading ");
    ASSERT_EQ(sent.withCommand(-74).size(), 1u);
    // The client answers the file count with a request of its own, whose single byte is the step 2
    // that carries files.
    EXPECT_EQ(sent.withCommand(-74)[0].payload, (std::vector<int8_t>{2}));

    const auto big = png(3, 2);
    std::vector<int32_t> percents;
    for (const auto& [path, bytes] : std::vector<std::pair<std::string, std::vector<int8_t>>>{
             {"img/Big0.png", big}, {"data/table", {1, 2}}, {"plain", {3}}}) {
        file(path, bytes).deliver();
        percents.push_back(SS::downloadPercent);
    }
    // Of three files, one gives 100 / 3 = 33 and two give 200 / 3 = 66, both rounded down.
    EXPECT_EQ(percents, (std::vector<int32_t>{33, 66, 100}));
    EXPECT_TRUE(MessageDispatcher::isLoadingResources);
    // What follows the last slash becomes the record name, so img/ and data/ are dropped, and a
    // path without a slash is used whole.
    EXPECT_EQ(RecordStore::loadBytes(record("Big0.png")), big);
    EXPECT_EQ(RecordStore::loadBytes(record("table")), (std::vector<int8_t>{1, 2}));
    EXPECT_EQ(RecordStore::loadBytes(record("plain")), (std::vector<int8_t>{3}));

    MainCanvas::currentScreen = nullptr;
    download(3).writeInt(12).deliver();
    EXPECT_FALSE(MessageDispatcher::isLoadingResources);
    EXPECT_EQ(RecordStore::loadString("ResVersion"), "12");
    // This is only the second request of the whole exchange: the single files are not answered one
    // by one.
    ASSERT_EQ(sent.withCommand(-74).size(), 2u);
    EXPECT_EQ(sent.withCommand(-74)[1].payload, (std::vector<int8_t>{3}));
    EXPECT_TRUE(SS::resourcesReady && SS::resourcesChecked);
    EXPECT_EQ(MainCanvas::currentScreen, MainCanvas::serverSelectScreen);
    // The downloaded big picture is the one the icon store shows.
    ASSERT_TRUE(SmallImageStore::bigImages);
    ASSERT_TRUE((*SmallImageStore::bigImages)[0]);
    EXPECT_EQ((*SmallImageStore::bigImages)[0]->width, 3);

    // A later start with the stored version goes straight to the menu.
    MainCanvas::currentScreen = nullptr;
    // Cleared so that the check below can succeed only through the message that follows.
    SS::resourcesReady = false;
    download(0).writeInt(12).deliver();
    EXPECT_TRUE(SS::resourcesReady);
}

TEST_F(ResourceMessagesTest, FileCornerCases) {
    // With no files expected the percentage must stay at 0 instead of being divided by zero.
    SS::filesExpected = 0;
    file("a/..", {7}).deliver();
    file("b/", {8}).deliver();
    EXPECT_EQ(SS::downloadPercent, 0);
    EXPECT_EQ(RecordStore::loadBytes(record("..")), (std::vector<int8_t>{7}));
    EXPECT_EQ(RecordStore::loadBytes(record("")), (std::vector<int8_t>{8}));

    auto cut = download(2);
    // Announces 10 bytes but brings 2. The player gets a message dialog, and the two bytes are not
    // stored as a file.
    cut.writeUTF("img/x.png").writeInt(10).writeBytes({1, 2});
    cut.deliver();
    ASSERT_TRUE(MainCanvas::messageDialog);
    EXPECT_EQ(MainCanvas::currentDialog, MainCanvas::messageDialog);
    EXPECT_FALSE(RecordStore::loadBytes(record("x.png")));
    MainCanvas::endDialog();

    // Once the player cancelled, download messages are not read.
    SS::downloadCancelled = true;
    const auto ignored = file("c", {1}).deliver();
    // Zero means that even the step byte was left in the message.
    EXPECT_EQ(testsupport::bytesRead(ignored, file("c", {1}).payload()), 0);
}

TEST_F(ResourceMessagesTest, DataUpdateAnswersOnlyWhenEveryGroupIsCurrent) {
    GameScreen::serverDataVersion = 4;
    // The map group is not at the server's version yet. The first data message is therefore stored
    // and clears the pending mark, but it is not answered.
    GameScreen::serverMapVersion = 1;
    LoginScreen::gameDataCheckPending = true;
    MessageBuilder(-87).writeBytes(dataBody(4)).deliver();
    EXPECT_EQ(RecordStore::loadBytes("VLdataVersion"), (std::vector<int8_t>{4}));
    EXPECT_FALSE(LoginScreen::gameDataCheckPending);
    EXPECT_TRUE(sent.withCommand(-28).empty());

    // Now the map, skill and item versions equal the server's, so the same data message completes
    // the set and brings the one answer.
    GameScreen::mapVersion = 1;
    GameScreen::serverSkillVersion = GameScreen::skillVersion;
    GameScreen::serverItemVersion = GameScreen::itemVersion;
    MessageBuilder(-87).writeBytes(dataBody(4)).deliver();
    ASSERT_EQ(sent.withCommand(-28).size(), 1u);
    EXPECT_EQ(sent.withCommand(-28)[0].payload, (std::vector<int8_t>{13}));

    // A cut block stores nothing and the mark stays.
    LoginScreen::gameDataCheckPending = true;
    testsupport::deliver(-87, {5, 0, 0, 0, 9});
    EXPECT_TRUE(LoginScreen::gameDataCheckPending);
    // Still 4 although the cut message began with 5, so a version is not stored ahead of the data
    // it belongs to.
    EXPECT_EQ(RecordStore::loadBytes("VLdataVersion"), (std::vector<int8_t>{4}));
}

TEST_F(ResourceMessagesTest, IconVersionsResetTheIconsSoAStaleRecordIsAskedForAgain) {
    // A readable picture is on record for icon 1, but it does not fit the version byte 126 sent
    // next, so the client has to ask the server in spite of it.
    RecordStore::saveBytes(SmallImageStore::recordKey(1), png(2, 2));
    MessageBuilder(-77).writeShort(2).writeByte(0).writeByte(126).deliver();
    EXPECT_EQ(SmallImageStore::imageCount, 2);
    EXPECT_EQ(SmallImageStore::sizeCheck, (std::vector<int8_t>{0, 126}));
    EXPECT_EQ(SmallImageStore::images, (std::vector<std::shared_ptr<SmallImage>>(2)));
    SmallImageStore::requestImage(1);
    ASSERT_EQ(sent.withCommand(-67).size(), 1u);
    // Only the payloads are compared, so the builder's command number has no meaning here.
    EXPECT_EQ(sent.withCommand(-67)[0].payload, MessageBuilder(0).writeInt(1).payload());

    MessageBuilder(-93).writeShort(3).writeByte(1).writeByte(2).writeByte(3).deliver();
    EXPECT_EQ(BackgroundItem::imageVersions, (std::vector<int8_t>{1, 2, 3}));
}

TEST_F(ResourceMessagesTest, AnIconTakesItsPictureAndIsStoredAboveZoomOne) {
    // Makes room for icons 0 to 2, since a picture whose id has no holder is dropped.
    MessageBuilder(-77).writeShort(3).writeBytes({0, 0, 0}).deliver();
    const auto picture = png(4, 4);
    // This zoom hides the fixture's member and serves as both zoom level and icon id. TearDown
    // still restores the level from the member.
    for (int32_t zoom : {1, 2}) {
        DrawContext::zoomLevel = zoom;
        SmallImageStore::requestImage(zoom);
        icon(zoom, picture).deliver();
        const auto holder = SmallImageStore::imageAt(zoom);
        ASSERT_TRUE(holder && holder->image);
        EXPECT_EQ(holder->image->width, 4);
        // At zoom 1 no record is written, while at zoom 2 the picture is kept as 2Small2.
        EXPECT_EQ(RecordStore::loadBytes(std::to_string(zoom) + "Small" + std::to_string(zoom)).has_value(),
                  zoom == 2);
    }

    // A cut picture leaves a blank one, so the icon is not asked for again.
    SmallImageStore::requestImage(0);
    sent.clear();
    testsupport::deliver(-67, MessageBuilder(0).writeInt(0).writeInt(50).writeBytes({1, 2}).payload());
    const auto blank = SmallImageStore::imageAt(0);
    ASSERT_TRUE(blank && blank->image);
    EXPECT_EQ(std::make_pair(blank->image->width, blank->image->height), std::make_pair(1, 1));
    // Drawing an icon that has no picture would ask for it, so silence here shows that the 1 by 1
    // blank counts as a picture.
    SmallImageStore::drawSmallImage(*Main::g, 0, 0, 0, 0, 0);
    EXPECT_TRUE(sent.withCommand(-67).empty());

    // No holder for the id: nothing is made.
    icon(9, picture).deliver();
    // Slot 1 got its picture in the loop above. Clearing it removes the holder too, and the same
    // message then has nowhere to put the picture.
    SmallImageStore::clearSlot(1);
    icon(1, picture).deliver();
    EXPECT_FALSE(SmallImageStore::imageAt(1));
}

TEST_F(ResourceMessagesTest, ImageSetsOfBackItemsAndClans) {
    MessageBuilder(-63).writeByte(200).writeByte(0).deliver();
    EXPECT_TRUE(ClanImage::bagImageSets.empty());
    MessageBuilder(-63).writeByte(200).writeByte(2).writeShort(5).writeShort(6).deliver();
    // The key is 200 and not -56, so the id byte is read as unsigned. The earlier message with a
    // count of 0 made no set.
    ASSERT_TRUE(ClanImage::bagImageSets.count("200"));
    EXPECT_EQ(ClanImage::bagImageSets["200"]->idImage, (std::vector<int16_t>{5, 6}));

    auto emblem = std::make_shared<ClanImage>();
    emblem->id = 3;
    ClanImage::requested.push_back(emblem);
    // Nobody asked for emblem 4, so its image 9 is not noted either.
    MessageBuilder(-62).writeByte(4).writeByte(1).writeShort(9).deliver();
    EXPECT_TRUE(SmallImageStore::clanImageIds.empty());
    MessageBuilder(-62).writeByte(3).writeByte(3).writeShort(0).writeShort(1).writeShort(12).deliver();
    EXPECT_EQ(emblem->idImage, (std::vector<int16_t>{0, 1, 12}));
    // Image 0 stays in the emblem's own list but is left out of the shared one.
    EXPECT_EQ(SmallImageStore::clanImageIds, (std::vector<std::string>{"1", "12"}));

    // Set ids are unsigned bytes on both sides, as -46 lists them.
    auto high = std::make_shared<ClanImage>();
    high->id = 200;
    ClanImage::requested.push_back(high);
    // Read as a signed byte, 200 would become -56 and miss the requested emblem.
    MessageBuilder(-62).writeByte(200).writeByte(1).writeShort(7).deliver();
    EXPECT_EQ(high->idImage, (std::vector<int16_t>{7}));
}

TEST_F(ResourceMessagesTest, TileTypeTables) {
    MessageBuilder m(-82);
    // Two tables follow, and the first has no types but still keeps its place in both results.
    m.writeByte(2).writeByte(0);
    // The second table has two types: flag value 2 with the tile ids 1 and -56, and flag value 64
    // with no tiles. Tile ids keep their sign.
    m.writeByte(2).writeInt(2).writeByte(2).writeByte(1).writeByte(-56).writeInt(64).writeByte(0);
    m.deliver();
    using Flags = std::vector<std::vector<int32_t>>;
    EXPECT_EQ(TileMap::typeFlagValues, (Flags{{}, {2, 64}}));
    EXPECT_EQ(TileMap::typeTileIds, (std::vector<Flags>{{}, {{1, -56}, {}}}));
}

TEST_F(ResourceMessagesTest, EffectPictureForAnEffectNotLoadedEnds) {
    MessageBuilder m(-66);
    m.writeShort(4).writeInt(1).writeBytes({0}).writeByte(0).writeInt(1).writeBytes({0});
    const auto message = m.deliver();
    // Effect 4 is not loaded, yet all 2 + 4 + 1 + 1 + 4 + 1 = 13 bytes are read.
    EXPECT_EQ(testsupport::bytesRead(message, m.payload()), static_cast<int32_t>(m.payload().size()));
}
