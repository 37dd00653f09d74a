/*
 * Follows named pictures through the cache, their stored records and the requests sent to the
 * server. The capturing session collects outgoing messages, and namesSent decodes the picture
 * names from them. Cache table, source lists and clock are static, so the fixture clears them
 * after each test. The source list tests save one list, replace it with another and check which
 * names requestMissing asks for.
 */
#include <gtest/gtest.h>

#include "app/MainCanvas.h"
#include "foundation/ByteReader.h"
#include "foundation/DrawContext.h"
#include "foundation/NamedImageCache.h"
#include "foundation/RecordStore.h"
#include "foundation/RecordStoreFixture.h"
#include "net/ImageSourceList.h"
#include "support/CapturingSession.h"

namespace {

class NamedPictureTest : public RecordStoreFixture {
  protected:
    void TearDown() override {
        NamedImageCache::table.clear();
        ImageSourceList::serverList.clear();
        ImageSourceList::storedList.clear();
        MainCanvas::timeNow = 0;
        // The base teardown must still be called, because it removes the log sink that refers to
        // this fixture.
        RecordStoreFixture::TearDown();
    }
    std::vector<std::string> namesSent(int8_t command) {
        std::vector<std::string> names;
        for (const auto& m : session.withCommand(command)) {
            ByteReader reader(m.payload);
            // Command -111 starts with a 16-bit count of names; the other command read here, 66,
            // carries a single name without a count.
            const int32_t count = command == -111 ? reader.readShort() : 1;
            for (int32_t i = 0; i < count; ++i) names.push_back(reader.readUTF());
        }
        return names;
    }
    static void setList(ObjectList<ImageSourceList>& list,
                        std::vector<std::pair<std::string, int8_t>> entries) {
        list.clear();
        for (auto& [id, version] : entries) list.add(std::make_shared<ImageSourceList>(id, version));
    }

    testsupport::CapturingSession session;
};

}  // namespace

TEST_F(NamedPictureTest, MissingPictureIsAskedAtOnceAndThenEvery200Calls) {
    auto& table = NamedImageCache::table;
    NamedImageCache::get("aura_5", table);
    EXPECT_EQ(namesSent(66), std::vector<std::string>{"aura_5"});
    // The first call sent a request, the next 199 stay silent, and the call after them sends the
    // second.
    for (int i = 0; i < 199; ++i) NamedImageCache::get("aura_5", table);
    EXPECT_EQ(namesSent(66).size(), 1u);
    NamedImageCache::get("aura_5", table);
    EXPECT_EQ(namesSent(66).size(), 2u);
}

TEST_F(NamedPictureTest, OneByteRecordGivesItsFrameCountAndAsks) {
    // The single byte is a frame count with no picture bytes after it, so the count is usable
    // while the picture still has to be requested.
    RecordStore::saveBytes(NamedImageCache::recordKey("hat_1"), {4});
    auto entry = NamedImageCache::get("hat_1", NamedImageCache::table);
    EXPECT_EQ(entry->frameCount, 4);
    EXPECT_EQ(entry->picture, nullptr);
    EXPECT_EQ(namesSent(66), std::vector<std::string>{"hat_1"});
}

TEST_F(NamedPictureTest, StoreWritesTheFrameCountBeforeTheBytes) {
    NamedImageCache::store("aura_5", 3, {7, 8});
    // The zoom level is part of the key, so pictures for different zooms have separate records.
    EXPECT_EQ(NamedImageCache::recordKey("aura_5"),
              std::to_string(DrawContext::zoomLevel) + "ImgByName_aura_5");
    EXPECT_EQ(*RecordStore::loadBytes(NamedImageCache::recordKey("aura_5")), (std::vector<int8_t>{3, 7, 8}));
}

TEST_F(NamedPictureTest, PurgeDropsIdleEntriesAndEntriesNeverRead) {
    auto& table = NamedImageCache::table;
    // The clock is set by hand, so the ages below are exact.
    MainCanvas::timeNow = 1'000'000'000;
    NamedImageCache::put("fresh_put", nullptr, 1);
    NamedImageCache::get("recent", table);
    MainCanvas::timeNow += 10 * 60 * 1000;  // exactly ten minutes later stays
    // The limit is in minutes, and an age of exactly 600,000 ms is still kept. "fresh_put" goes
    // although it is new, because no get has read it.
    NamedImageCache::purgeOld(table, 10, false);
    EXPECT_TRUE(table.containsKey(std::string("recent")));
    EXPECT_FALSE(table.containsKey(std::string("fresh_put")));
    MainCanvas::timeNow += 1000;
    NamedImageCache::purgeOld(table, 10, false);
    EXPECT_FALSE(table.containsKey(std::string("recent")));
    NamedImageCache::get("again", table);
    // With true, age no longer matters: "again" was read at this very time and is dropped too.
    NamedImageCache::purgeOld(table, 10, true);
    EXPECT_EQ(table.size(), 0);
}

TEST_F(NamedPictureTest, SourceListAsksForExactlyTheChangedNames) {
    // A name is wanted when it is on one side only or its versions differ in either direction. In
    // the first case B is only on the server and C only stored, so both are asked for. A
    // stored-only entry with version -1, such as D, is left out.
    struct Case {
        std::vector<std::pair<std::string, int8_t>> server, stored;
        std::vector<std::string> wanted;
    };
    const Case cases[] = {
        {{{"A", 1}, {"B", 2}}, {{"A", 1}, {"C", 3}}, {"B", "C"}},
        {{{"A", 1}}, {{"A", 2}}, {"A"}},
        {{{"A", 1}}, {{"A", 1}, {"D", -1}}, {}},
    };
    for (const Case& c : cases) {
        session.clear();
        // save writes the server list, so the stored side is set up through it first and then
        // replaced by the real server side.
        setList(ImageSourceList::serverList, c.stored);
        ImageSourceList::save();
        setList(ImageSourceList::serverList, c.server);
        ImageSourceList::requestMissing();
        EXPECT_EQ(namesSent(-111), c.wanted);
    }
}

TEST_F(NamedPictureTest, WithoutAStoredListAnEmptyRequestGoesAndTheListIsThenStored) {
    setList(ImageSourceList::serverList, {{"A", 1}, {"B", 2}});
    ImageSourceList::requestMissing();
    ASSERT_EQ(session.withCommand(-111).size(), 1u);
    // The two zero bytes are the 16-bit name count.
    EXPECT_EQ(session.withCommand(-111)[0].payload, (std::vector<int8_t>{0, 0}));
    ImageSourceList::save();
    session.clear();
    ImageSourceList::requestMissing();
    // namesSent gives an empty list both for no message and for a message with count 0, so either
    // would pass.
    EXPECT_TRUE(namesSent(-111).empty());
    EXPECT_EQ(ImageSourceList::storedList.size(), 2);
}

TEST_F(NamedPictureTest, CutStoredListKeepsTheEntriesRead) {
    // Three entries announced; "A":1 whole, then a cut name.
    RecordStore::saveBytes("ImageSource", {0, 3, 0, 1, 'A', 1, 0, 5, 'B'});
    setList(ImageSourceList::serverList, {{"A", 1}});
    ImageSourceList::requestMissing();
    // The second name announces five bytes but only one follows. Reading stops there, and the
    // complete "A" with version 1 still matches the server, so nothing is requested.
    EXPECT_EQ(ImageSourceList::storedList.size(), 1);
    EXPECT_TRUE(namesSent(-111).empty());
}
