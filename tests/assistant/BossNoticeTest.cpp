/*
 * Feeds boss announcements to BossNotice and checks the names and map id read out of them, the row
 * text with its age, and the font that row takes. The map id comes from looking the map name up in
 * TileMap::mapNames, and the font from comparing the notice with the current map and the
 * characters in GameScreen::chars, so the tests steer the results through those static values. The
 * last test sends the same line through a loopback server and waits for it to appear in
 * AutoAssistant::bossNoticeList.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Char.h"
#include "assistant/AutoAssistant.h"
#include "assistant/BossNotice.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"
#include "support/DispatchClient.h"
#include "support/FakeClock.h"
#include "support/RecordingSurface.h"
#include "support/Waiting.h"
#include "world/TileMap.h"

using testsupport::RecordingSurface;

namespace {

const std::string kBrolyAtAru = "BOSS Broly vừa xuất hiện tại Làng Aru khu vực 5";

class BossNoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BitmapFont::init();
        // Places 0 and 2 are the same map once case and outer spaces are ignored. The parse cases
        // expect id 2 for it, so the last match wins.
        TileMap::mapNames = {"Làng Aru", "Đảo Kame", " làng ARU ", "Rừng"};
        TileMap::mapName = "Đảo Kame";
    }
    void TearDown() override {
        // These values are static and would otherwise carry over into the next test.
        TileMap::mapNames.clear();
        TileMap::mapName.clear();
        GameScreen::chars.clear();
    }
};

}  // namespace

// Names come back trimmed but in the notice's own spelling: "đảo kame" stays lower case although
// it matches place 1. A map that is not in the list still makes a notice, with id -1.
TEST_F(BossNoticeTest, TheNamesAreReadOutOfAWellFormedNoticeAndOthersMakeNone) {
    const struct {
        std::string text;
        bool made;
        std::string boss, map;
        int32_t mapId;
    } cases[] = {
        {kBrolyAtAru, true, "Broly", "Làng Aru", 2},
        {"BOSS   Kuku   vừa xuất hiện tại   đảo kame  khu vực 1", true, "Kuku", "đảo kame", 1},
        {"BOSS Ma vừa xuất hiện tại Nơi Xa khu vực 2", true, "Ma", "Nơi Xa", -1},
        // Counted in characters: "Bốss " is five of them.
        {"Bốss Ma vừa xuất hiện tại Rừng khu vực 2", true, "Ma", "Rừng", 3},
        {"Boss", false, "", "", -1},
        {"ạạạạ", false, "", "", -1},
        {"BOSS Broly is here", false, "", "", -1},
    };
    for (const auto& c : cases) {
        const auto notice = BossNotice::parse(c.text);
        ASSERT_EQ(notice != nullptr, c.made) << c.text;
        if (!notice) continue;
        EXPECT_EQ(notice->bossName, c.boss) << c.text;
        EXPECT_EQ(notice->mapName, c.map) << c.text;
        EXPECT_EQ(notice->mapId, c.mapId) << c.text;
    }
}

TEST_F(BossNoticeTest, TheRowShowsTheAgeInSecondsBelowAMinuteThenInMinutes) {
    testsupport::FakeClock clock;
    // Ages are cut down, not rounded: 59,999 ms still reads 59s. Minutes are the largest unit, so
    // 75 of them stay 75p.
    const struct {
        int64_t ageMillis;
        const char* age;
    } cases[] = {{0, "0s"}, {59'999, "59s"}, {60'000, "1p"}, {61'000, "1p"}, {75 * 60'000, "75p"}};
    for (const auto& c : cases) {
        // The clock keeps its advances from case to case, so each case needs a new notice whose
        // age starts at zero.
        const auto notice = BossNotice::parse(kBrolyAtAru);
        ASSERT_TRUE(notice);
        clock.advance(c.ageMillis);
        EXPECT_EQ(notice->rowText(), std::string("Broly - Làng Aru [2] - ") + c.age + " trước <<<") << c.ageMillis;
    }
}

TEST_F(BossNoticeTest, TheRowIsYellowRedOnItsMapAndBoldRedWhenTheBossIsThere) {
    ASSERT_TRUE(BitmapFont::tahoma_7_yellow && BitmapFont::tahoma_7_red && BitmapFont::tahoma_7b_red);
    const auto notice = BossNotice::parse(kBrolyAtAru);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->rowFont(), BitmapFont::tahoma_7_yellow);
    // The map comparison ignores case and outer spaces, unlike the boss name below.
    TileMap::mapName = "  LÀNG aru";
    EXPECT_EQ(notice->rowFont(), BitmapFont::tahoma_7_red);
    auto other = std::make_shared<Char>();
    other->name = "broly";
    GameScreen::chars.add(other);
    EXPECT_EQ(notice->rowFont(), BitmapFont::tahoma_7_red) << "the name must match exactly";
    auto boss = std::make_shared<Char>();
    boss->name = "Broly";
    GameScreen::chars.add(boss);
    EXPECT_EQ(notice->rowFont(), BitmapFont::tahoma_7b_red);
    // Broly is still in the character list here, so only the change of map can turn the row yellow
    // again.
    TileMap::mapName = "Rừng";
    EXPECT_EQ(notice->rowFont(), BitmapFont::tahoma_7_yellow) << "off its map the boss's presence is not read";

    RecordingSurface surface;
    DrawContext g;
    notice->paint(g, 10, 20, BitmapFont::ALIGN_LEFT);
    EXPECT_FALSE(surface.calls.empty());
}

TEST_F(BossNoticeTest, ABossLineFromTheServerLandsParsedInTheList) {
    testsupport::DispatchClient client;
    ASSERT_TRUE(client.connect());
    // With a single spelling of the map in the list, the expected id is 0 rather than 2.
    TileMap::mapNames = {"Làng Aru", "Đảo Kame"};
    // This line shares the command but is no boss notice. Were it listed too, the entry read below
    // would not be Broly's.
    client.send(testsupport::MessageBuilder(93).writeUTF("News: no boss today"));
    client.send(testsupport::MessageBuilder(93).writeUTF(kBrolyAtAru));
    const bool landed = testsupport::waitUntil([] { return AutoAssistant::bossNoticeList.size() == 1; },
                                               [&] {
                                                   client.host().tick();
                                                   client.host().repaint();
                                               });
    ASSERT_TRUE(landed);
    const auto notice = AutoAssistant::bossNoticeList.at(0);
    EXPECT_EQ(notice->bossName, "Broly");
    EXPECT_EQ(notice->mapName, "Làng Aru");
    EXPECT_EQ(notice->mapId, 0);
}
