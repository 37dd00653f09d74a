/*
 * Checks where a monster's sheet and frame sequences come from and when they are given up.
 * Building a monster loads the packaged data of its template or sends a request with command 11,
 * which the capturing session records, so packaged files must be written before makeMob. Sheets
 * belong to the shared templates, and Mob::loadedTemplateIds and Mob::inUseTemplateIds track them
 * across monsters. Further tests cover ids outside the table, targeting, the lookup of a BigMob
 * and the frame rows received from the server.
 */
#include <gtest/gtest.h>

#include "actors/BigMob.h"
#include "actors/MobFixture.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/DrawContext.h"
#include "support/RecordingSurface.h"

using mobtest::addTemplate;
using mobtest::makeMob;
using mobtest::MobTest;
using mobtest::tick;

namespace {

// One 10 x 12 piece drawn at (-5, -12) in frame 0.
const std::vector<uint8_t> kDataFile{0x01, 0x00, 0x00, 0x00, 0x0A, 0x0C, 0x00, 0x01,
                                     0x01, 0xFF, 0xFB, 0xFF, 0xF4, 0x00, 0x00, 0x00};

// Counts repeats instead of testing for presence, so a test can tell an id listed once from one
// listed twice. Null entries add 0.
int32_t countOf(const ObjectList<std::string>& list, const std::string& id) {
    int32_t n = 0;
    for (const auto& entry : list) n += entry && *entry == id;
    return n;
}

}  // namespace

class MobDataTest : public MobTest {};

TEST_F(MobDataTest, PackagedDataGivesTheFrameSizeAndIsSharedByTheTemplate) {
    // No size is given, so the template starts without a sheet and the first makeMob has to load
    // it.
    addTemplate(3, 1);
    mobtest::writePackaged("Mob/3/data", kDataFile);
    const MobPtr a = makeMob(0, 3, 100, 240);
    const MobPtr b = makeMob(1, 3, 150, 240);
    EXPECT_EQ(a->w, 10);
    EXPECT_EQ(a->h, 12);
    EXPECT_EQ(b->w, 10);
    EXPECT_EQ(b->h, 12);
    // The second monster found the sheet on the template and did not load it again.
    EXPECT_EQ(countOf(Mob::loadedTemplateIds, "3"), 1);
    EXPECT_EQ(Mob::templates[3]->spriteSheet->frames.size(), 1u);
    EXPECT_TRUE(sent.withCommand(11).empty());
}

TEST_F(MobDataTest, UnpackagedTemplateIsRequestedOnceAndIsNotPaintedUntilTheAnswer) {
    addTemplate(9, 1);
    const MobPtr a = makeMob(0, 9, 100, 240);
    const MobPtr b = makeMob(1, 9, 130, 240);
    const auto requests = sent.withCommand(11);
    ASSERT_EQ(requests.size(), 1u);
    // The request carries nothing but the template id, as one byte.
    EXPECT_EQ(requests[0].payload, std::vector<int8_t>{9});

    tick(a, 3);
    // Missing pictures hold back the painting only: three updates move the sequence on by three.
    EXPECT_EQ(a->frameIndex, 3);  // updated: its stand sequence steps
    testsupport::RecordingSurface surface;
    DrawContext g;
    a->paint(g);
    EXPECT_TRUE(surface.callsOf(testsupport::RecordingSurface::Kind::TextureRegion).empty());
}

TEST_F(MobDataTest, TenLoadedSheetsAreDroppedBeforeANewOneLoads) {
    // addTemplate hands out these sheets without listing them in loadedTemplateIds, so it is the
    // sheets held by the templates that reach the limit of ten.
    for (int32_t id = 1; id <= 10; ++id) addTemplate(id, 1, 2, 60, 100, 20, 20);
    addTemplate(11, 1);
    mobtest::writePackaged("Mob/11/data", kDataFile);
    makeMob(0, 11, 100, 240);
    for (int32_t id = 1; id <= 10; ++id) EXPECT_FALSE(Mob::templates[id]->spriteSheet) << id;
    EXPECT_TRUE(Mob::templates[11]->spriteSheet);
}

TEST_F(MobDataTest, TemplateSeventyLoadsNoSheetAndDropsNothing) {
    for (int32_t id = 1; id <= 10; ++id) addTemplate(id, 1, 2, 60, 100, 20, 20);
    addTemplate(70, 0);
    // Ten sheets are held, as in the test above, yet template 70 triggers neither the drop nor a
    // request.
    makeMob(0, 70, 100, 240);
    EXPECT_FALSE(Mob::templates[70]->spriteSheet);
    for (int32_t id = 1; id <= 10; ++id) EXPECT_TRUE(Mob::templates[id]->spriteSheet) << id;
    EXPECT_TRUE(sent.withCommand(11).empty());
}

TEST_F(MobDataTest, MapChangeDropsTheSheetsTheNewMapDoesNotUse) {
    addTemplate(3, 1);
    addTemplate(4, 1);
    mobtest::writePackaged("Mob/3/data", kDataFile);
    mobtest::writePackaged("Mob/4/data", kDataFile);
    makeMob(0, 3, 100, 240);
    makeMob(1, 4, 100, 240);

    // The next map uses template 4 only.
    GameScreen::clearMapLists();
    // Must come before the new monsters are built: building one marks its template as in use, and
    // dropUnusedSheets then spares only the marked ones.
    Mob::inUseTemplateIds.clear();
    makeMob(0, 4, 100, 240);
    Mob::dropUnusedSheets();
    EXPECT_FALSE(Mob::templates[3]->spriteSheet);
    EXPECT_TRUE(Mob::templates[4]->spriteSheet);
    EXPECT_EQ(countOf(Mob::loadedTemplateIds, "3"), 0);
    // At least one, since the id may be listed again when the second map builds its monster.
    EXPECT_GE(countOf(Mob::loadedTemplateIds, "4"), 1);
}

TEST_F(MobDataTest, DroppedSheetsComeBackOnTheNextTick) {
    // Nine and not ten: after the drop only sheet 11 is held, so the ninth reload starts with nine
    // sheets, below the limit, and does not drop the others again.
    for (int32_t id = 1; id <= 9; ++id) {
        addTemplate(id, 1);
        mobtest::writePackaged("Mob/" + std::to_string(id) + "/data", kDataFile);
    }
    std::vector<MobPtr> mobs;
    for (int32_t id = 1; id <= 9; ++id) mobs.push_back(makeMob(id - 1, id, 100, 240));
    // A sheet with no monster on it, there only to bring the number held to ten.
    addTemplate(10, 1, 2, 60, 100, 20, 20);
    addTemplate(11, 1);
    mobtest::writePackaged("Mob/11/data", kDataFile);
    mobs.push_back(makeMob(9, 11, 100, 240));  // ten sheets held: all drop
    // Confirms that the drop took place, without which the reload below would prove nothing.
    ASSERT_FALSE(Mob::templates[1]->spriteSheet);

    // One world tick for all the monsters; the tick helper would raise the counter once for each
    // of them.
    ++MainCanvas::gameTick;
    for (const MobPtr& mob : GameScreen::mobs) mob->update();
    for (const MobPtr& mob : mobs) {
        ASSERT_TRUE(mob->getTemplate()->spriteSheet) << mob->templateId;
        EXPECT_EQ(mob->w, 10);
    }
}

TEST_F(MobDataTest, TemplateIdOutsideTheTableIsHarmless) {
    addTemplate(3, 1);
    // A negative id must not be used as an index: getTemplate answers null, and update and paint
    // have to cope with that.
    const MobPtr mob = makeMob(0, -5, 100, 240);
    EXPECT_EQ(mob->getTemplate(), nullptr);
    tick(mob, 3);
    testsupport::RecordingSurface surface;
    DrawContext g;
    mob->paint(g);
    EXPECT_EQ(mob->x, 100);
    EXPECT_TRUE(sent.withCommand(11).empty());
}

TEST_F(MobDataTest, TargetingQuestions) {
    for (int32_t status : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        Mob mob;
        mob.status = status;
        EXPECT_EQ(mob.isUntargetable(), status == 0 || status == 1) << status;
    }
    for (int32_t status : {2, 3, 5}) {
        Mob mob;
        mob.status = status;
        // Starts from 7, so that a counter set back to 0 can be told from one left alone.
        mob.stateCounter = mob.stepCounter = mob.attackMode = 7;
        mob.onTargeted();
        const bool wasMoving = status == 5;
        // Only a monster in status 5 reacts: it goes to status 2 with a pause of 50 ticks. In 2
        // and 3 nothing changes.
        EXPECT_EQ(mob.status, wasMoving ? 2 : status);
        EXPECT_EQ(mob.pauseTicks, wasMoving ? 50 : 0);
        EXPECT_EQ(mob.stateCounter, wasMoving ? 0 : 7);
    }
}

TEST_F(MobDataTest, BigMobLookupByIndex) {
    addTemplate(3, 1, 2, 60, 100, 20, 20);
    makeMob(0, 3, 100, 240);
    GameScreen::mobs.add(std::make_shared<BigMob>(1, 200, 240, 3, 100, 100, 0));
    // Entry 0 exists but is a plain Mob; 2 is one past the end and -1 before the start. All three
    // give null.
    EXPECT_EQ(Mob::getBigMob(0), nullptr);
    EXPECT_NE(Mob::getBigMob(1), nullptr);
    EXPECT_EQ(Mob::getBigMob(2), nullptr);
    EXPECT_EQ(Mob::getBigMob(-1), nullptr);
    EXPECT_TRUE(Mob::isSpecialKind(GameScreen::mobs.at(1)));
    EXPECT_FALSE(Mob::isSpecialKind(GameScreen::mobs.at(0)));
    EXPECT_FALSE(Mob::isSpecialKind(nullptr));
}

class MobFrameTableTest : public MobTest {
  protected:
    // Sets frameKind before the monster is built. The template already has a sheet through its
    // size, so no packaged file is needed.
    MobPtr serverFramed() {
        addTemplate(12, 1, 2, 60, 100, 20, 20)->spriteSheet->frameKind = 2;
        return makeMob(0, 12, 100, 240);
    }
};

TEST_F(MobFrameTableTest, FrameKindTwoTakesTheStoredRows) {
    const MobPtr mob = serverFramed();
    const std::vector<int32_t> defaultStand = mob->standSeq;
    tick(mob);
    EXPECT_EQ(mob->standSeq, defaultStand);  // no table yet: tried again next tick
    EXPECT_TRUE(mob->needFrameTable);

    // Stored under the template id as text. The rows are stand, move, small move, first attack,
    // second attack and hurt, in that order; distinct numbers would show up a swapped row.
    MessageDispatcher::mobTemplateImages.put(
        "12", std::make_shared<MessageDispatcher::FrameLists>(
                  MessageDispatcher::FrameLists{{20, 21}, {22}, {23}, {24, 25}, {26}, {27, 28}, {29}}));
    tick(mob);
    EXPECT_FALSE(mob->needFrameTable);
    EXPECT_EQ(mob->standSeq, (std::vector<int32_t>{20, 21}));
    EXPECT_EQ(mob->moveSeq, std::vector<int32_t>{22});
    EXPECT_EQ(mob->moveSmallSeq, std::vector<int32_t>{23});
    EXPECT_EQ(mob->attackSeq1, (std::vector<int32_t>{24, 25}));
    EXPECT_EQ(mob->attackSeq2, std::vector<int32_t>{26});
    EXPECT_EQ(mob->hurtSeq, (std::vector<int32_t>{27, 28}));
}

TEST_F(MobFrameTableTest, ShortTablesAndEmptyRowsKeepTheirSequences) {
    const MobPtr mob = serverFramed();
    const std::vector<int32_t> defaultMove = mob->moveSeq;
    // Two rows only: the empty first one leaves the stand sequence as it was, the second replaces
    // the move sequence, and hurt has no row and keeps its default of a single 0.
    MessageDispatcher::mobTemplateImages.put(
        "12", std::make_shared<MessageDispatcher::FrameLists>(MessageDispatcher::FrameLists{{}, {40}}));
    tick(mob);
    EXPECT_EQ(mob->moveSeq, std::vector<int32_t>{40});
    EXPECT_EQ(mob->hurtSeq, std::vector<int32_t>{0});
    EXPECT_FALSE(mob->standSeq.empty());

    // Even with every sequence empty, stepping, hurting and dying never read past a row.
    mob->standSeq.clear();
    mob->hurtSeq.clear();
    mob->attackSeq1.clear();
    // Nothing is compared from here on; the test passes if no update indexes an empty sequence.
    // hurtTimer is set anew because the updates of the round before may have used it up.
    for (int32_t status : {2, 3, 7, 1}) {
        mob->status = status;
        mob->hurtTimer = 1;
        tick(mob, 3);
    }
    mob->isDazed = true;
    tick(mob, 3);
}
