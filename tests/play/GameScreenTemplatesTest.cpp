/*
 * Feeds hand-built records to the readers of the skill, part, dart, effect and arrow tables, then
 * checks the HUD picture loading. In the table test a case builds its bytes, stores them under a
 * RecordStore key, runs the reader and inspects the static table in GameScreen, with a reset of
 * the shared game data before each case. The skill reader also depends on SkillRegistry, which
 * must be filled first because it gives the table its size. The last test needs resources and
 * version records in place before loadHudPictures runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "actors/ArrowPaint.h"
#include "actors/DartTemplate.h"
#include "actors/EffectTemplate.h"
#include "actors/PartTemplate.h"
#include "actors/SkillPaint.h"
#include "actors/TouchPad.h"
#include "foundation/RecordStore.h"
#include "play/GameDataState.h"
#include "support/DrawingCanvas.h"
#include "support/MessageBuilder.h"

using testsupport::MessageBuilder;

namespace {

class GameScreenTemplatesTest : public ::testing::Test {
  protected:
    gamedatatest::GameDataState state;
};

// A skill paint entry: id, duration, value2, one standing frame of pose `pose`, no frames in the air.
void writeSkillPaint(MessageBuilder& b, int32_t id, int32_t duration, int32_t pose) {
    // The byte after value2 is the number of standing frames, here 1, and the pose is the first
    // value of that frame.
    b.writeShort(id).writeShort(duration).writeByte(9).writeByte(1).writeByte(pose);
    // Fills values 1 to 12 of the frame with 10 to 120, so values[12] must read back as 120 and a
    // shifted read shows up.
    for (int32_t v = 1; v < 13; ++v) b.writeShort(v * 10);
    b.writeByte(0);
}

std::vector<int8_t> skillRecord() {
    MessageBuilder b(0);
    // The count must match what follows: ids 0 and 1, the 38 ids from 2 to 39, id 40 and the
    // closing entry make 42.
    b.writeShort(42);
    writeSkillPaint(b, 0, 0, 3);
    writeSkillPaint(b, 1, -5, 4);
    for (int32_t id = 2; id <= 39; ++id) writeSkillPaint(b, id, 120, 5);
    writeSkillPaint(b, 40, 120, 200);  // a pose byte of 128 or more reads negative
    // The id 1111 lies far outside the table. The reader files this entry under 41, the count of
    // 42 less one.
    writeSkillPaint(b, 1111, 200, 6);
    return b.payload();
}

// Gives the registry the ids 0 to count - 1. The skill paint table takes its size from it: 50
// skills give 50 slots, even though the record holds 42 entries.
void registerSkills(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        auto skill = std::make_shared<Skill>();
        skill->skillId = static_cast<int16_t>(i);
        SkillRegistry::add(skill);
    }
}

// Holds the steps of a case as functions, so building, reading and checking run in the loop after
// the reset and not while the list is being made.
struct RecordCase {
    std::string name;
    std::string key;
    std::function<std::vector<int8_t>()> bytes;
    std::function<void()> read;
    std::function<void()> check;
};

}  // namespace

TEST_F(GameScreenTemplatesTest, TemplateRecordsFillTheirTables) {
    const std::vector<RecordCase> cases{
        {"skill paints sit at their id, the last id at the end of the record", "VL_skill", skillRecord,
         [] {
             registerSkills(50);
             GameScreen::readSkillPaints();
         },
         [] {
             // A failed ASSERT returns from this lambda only, so the remaining cases still run.
             ASSERT_EQ(GameScreen::skillPaints.size(), 50u);
             const auto& last = GameScreen::skillPaints[41];
             ASSERT_TRUE(last);
             EXPECT_EQ(last->id, 41);
             EXPECT_EQ(last->duration, 200);
             EXPECT_EQ(last->frames.at(0).values[0], 6);
             ASSERT_TRUE(GameScreen::skillPaints[40]);
             EXPECT_EQ(GameScreen::skillPaints[40]->id, 40);
             EXPECT_EQ(GameScreen::skillPaints[40]->duration, 120);
             // The byte 200 read as a signed value is 200 - 256 = -56.
             EXPECT_EQ(GameScreen::skillPaints[40]->frames.at(0).values[0], -56);
             for (size_t i = 42; i < 50; ++i) EXPECT_FALSE(GameScreen::skillPaints[i]) << i;
             // Stored durations of 0 and below give the default.
             EXPECT_EQ(GameScreen::skillPaints[0]->duration, 80);
             EXPECT_EQ(GameScreen::skillPaints[1]->duration, 80);
             const FrameRect& frame = GameScreen::skillPaints[0]->frames.at(0);
             EXPECT_EQ(frame.values[0], 3);
             EXPECT_EQ(frame.values[12], 120);
             EXPECT_EQ(GameScreen::skillPaints[0]->value2, 9);
             EXPECT_TRUE(GameScreen::skillPaints[0]->framesAlt.empty());
         }},
        {"a part type outside 0..3 stops the reading", "VL_part",
         [] {
             MessageBuilder b(0);
             // Announces three parts. The first has type 0, which brings three images, each a
             // two-byte id and two signed offset bytes, so image 2 has id 102.
             b.writeShort(3).writeByte(0);
             for (int32_t i = 0; i < 3; ++i) b.writeShort(100 + i).writeByte(-1).writeByte(2);
             // Type 4 ends the reading once the part has been stored, which leaves slot 1 with a
             // type and no images. The 3 that follows is a valid type but is not reached, so slot
             // 2 stays null.
             b.writeByte(4).writeByte(3);
             return b.payload();
         },
         [] { GameScreen::readPartTemplates(); },
         [] {
             ASSERT_EQ(GameScreen::partTemplates.size(), 3u);
             const auto& head = GameScreen::partTemplates[0];
             ASSERT_TRUE(head && head->images);
             EXPECT_EQ(head->images->at(2).imageId, 102);
             EXPECT_EQ(head->images->at(2).dx, -1);
             EXPECT_EQ(head->images->at(2).dy, 2);
             const auto& odd = GameScreen::partTemplates[1];
             ASSERT_TRUE(odd);
             EXPECT_EQ(odd->type, 4);
             EXPECT_FALSE(odd->images);
             EXPECT_FALSE(GameScreen::partTemplates[2]);
         }},
        {"a dart's speed is stored times 256", "VL_dart",
         [] {
             MessageBuilder b(0);
             // One dart with id 7, 2 steps per tick, a speed of 3 and a spark chance of 15. The
             // speed in the table is 3 * 256 = 768.
             b.writeShort(1).writeShort(7).writeShort(2).writeShort(3).writeShort(15);
             b.writeShort(2).writeShort(11).writeShort(12);  // tail
             // Lists start with their length, so a lone 0 is an empty list and 1, 13 is a list
             // with the single value 13.
             b.writeShort(0).writeShort(1).writeShort(13).writeShort(0);
             // The head is a list of lists: 2 lists, of which the first holds 21 and the second 22
             // and 23.
             b.writeShort(2).writeShort(1).writeShort(21).writeShort(2).writeShort(22).writeShort(
                 23);  // head
             b.writeShort(0);
             return b.payload();
         },
         [] { GameScreen::readDartTemplates(); },
         [] {
             ASSERT_EQ(GameScreen::dartTemplates.size(), 1u);
             const auto& dart = GameScreen::dartTemplates[0];
             ASSERT_TRUE(dart);
             EXPECT_EQ(dart->id, 7);
             EXPECT_EQ(dart->stepsPerTick, 2);
             EXPECT_EQ(dart->speed, 768);
             EXPECT_EQ(dart->sparkChance, 15);
             EXPECT_EQ(dart->tail, (std::vector<int16_t>{11, 12}));
             EXPECT_TRUE(dart->tailUnder.empty());
             EXPECT_EQ(dart->sparks, (std::vector<int16_t>{13}));
             EXPECT_EQ(dart->head, (std::vector<std::vector<int16_t>>{{21}, {22, 23}}));
             EXPECT_TRUE(dart->headUnder.empty());
         }},
        {"effect entry i is template number i + 1", "VL_effect",
         [] {
             MessageBuilder b(0);
             // The first effect has no frames, so its entry ends after the zero and the next id
             // follows at once.
             b.writeShort(2).writeShort(30).writeByte(0);
             b.writeShort(31)
                 .writeByte(2)
                 .writeShort(500)
                 .writeByte(-3)
                 .writeByte(4)
                 .writeShort(501)
                 .writeByte(0)
                 .writeByte(0);
             return b.payload();
         },
         [] { GameScreen::readEffectTemplates(); },
         [] {
             ASSERT_EQ(GameScreen::effectTemplates.size(), 2u);
             // The place comes from the order in the record and not from the stored id: the second
             // entry has id 31 and sits at index 1.
             const auto& second = GameScreen::effectTemplates[2 - 1];
             ASSERT_TRUE(second);
             EXPECT_EQ(second->id, 31);
             ASSERT_EQ(second->frames.size(), 2u);
             EXPECT_EQ(second->frames[0].imageId, 500);
             EXPECT_EQ(second->frames[0].dx, -3);
             EXPECT_EQ(second->frames[0].dy, 4);
             EXPECT_TRUE(GameScreen::effectTemplates[0]->frames.empty());
         }},
        {"a record cut short keeps what was read", "VL_arrow",
         [] {
             MessageBuilder b(0);
             b.writeShort(3).writeShort(1).writeShort(10).writeShort(11).writeShort(12);
             // The second of three announced arrows breaks off after its id and first image. It
             // stays in the table with zeros for the other two images, and the third slot stays
             // null.
             b.writeShort(2).writeShort(20);
             return b.payload();
         },
         [] { GameScreen::readArrowTemplates(); },
         [] {
             ASSERT_EQ(GameScreen::arrowPaints.size(), 3u);
             ASSERT_TRUE(GameScreen::arrowPaints[0]);
             EXPECT_EQ(GameScreen::arrowPaints[0]->imageIds, (std::array<int32_t, 3>{10, 11, 12}));
             const auto& cut = GameScreen::arrowPaints[1];
             ASSERT_TRUE(cut);
             EXPECT_EQ(cut->id, 2);
             EXPECT_EQ(cut->imageIds, (std::array<int32_t, 3>{20, 0, 0}));
             EXPECT_FALSE(GameScreen::arrowPaints[2]);
         }},
    };
    for (const auto& c : cases) {
        // Adds the case name to failures reported from inside the lambdas, whose lines alone do
        // not show it.
        SCOPED_TRACE(c.name);
        gamedatatest::GameDataState::reset();
        RecordStore::saveBytes(c.key, c.bytes());
        c.read();
        c.check();
    }
}

TEST_F(GameScreenTemplatesTest, MissingOrBrokenRecordsKeepTheOldTable) {
    auto old = std::make_shared<ArrowPaint>();
    // One known entry lets the test tell the old table from a new one. No arrow record is stored
    // yet, so the first read has to leave the table as it is.
    GameScreen::arrowPaints = {old};
    GameScreen::readArrowTemplates();
    EXPECT_EQ(GameScreen::arrowPaints, (std::vector<ArrowPaintPtr>{old}));
    // A negative count fails before the table is replaced.
    RecordStore::saveBytes("VL_arrow", MessageBuilder(0).writeShort(-1).payload());
    GameScreen::readArrowTemplates();
    EXPECT_EQ(GameScreen::arrowPaints, (std::vector<ArrowPaintPtr>{old}));
    // A skill id past the table stops there.
    registerSkills(2);
    MessageBuilder b(0);
    // Two entries are announced for a table of two slots. Id 1 fits and is kept; id 5 ends the
    // reading. Unlike the arrow case above, the new table is already in place by then, with slot 0
    // null because no entry named it.
    b.writeShort(2);
    writeSkillPaint(b, 1, 50, 1);
    writeSkillPaint(b, 5, 50, 1);
    RecordStore::saveBytes("VL_skill", b.payload());
    GameScreen::readSkillPaints();
    ASSERT_EQ(GameScreen::skillPaints.size(), 2u);
    EXPECT_FALSE(GameScreen::skillPaints[0]);
    ASSERT_TRUE(GameScreen::skillPaints[1]);
    EXPECT_EQ(GameScreen::skillPaints[1]->duration, 50);
}

namespace {

uint32_t opaque(int, int) {
    return 0xFF204060u;
}

// Names without the size folder; the test adds "x1/" when it writes them. A desktop picture that
// is to be checked below needs its name here as well, or it stays null.
const std::vector<std::string> kDesktopHudPictures{"mainImage/i_pve_bar_0",
                                                   "mainImage/i_pve_bar_1",
                                                   "mainImage/i_vs",
                                                   "mainImage/i_charlife",
                                                   "mainImage/i_hp",
                                                   "mainImage/i_khung",
                                                   "mainImage/myTexture2dbtnl",
                                                   "mainImage/myTexture2dbtnlf",
                                                   "mainImage/myTexture2dbtnl2",
                                                   "mainImage/myTexture2dbtnlf2",
                                                   "mainImage/myTexture2dpanel",
                                                   "mainImage/panel2",
                                                   "mainImage/myTexture2dHP",
                                                   "mainImage/SP",
                                                   "mainImage/myTexture2dhpLost",
                                                   "mainImage/myTexture2dmpLost",
                                                   "mainImage/myTexture2dMP",
                                                   "mainImage/myTexture2dskill",
                                                   "mainImage/myTexture2dskill2",
                                                   "mainImage/myTexture2dmenu",
                                                   "mainImage/myTexture2dfocus",
                                                   "pc/chat",
                                                   "pc/chat2",
                                                   "mainImage/myTexture2dnut",
                                                   "mainImage/myTexture2dnutF",
                                                   "mainImage/myTexture2darrow3",
                                                   "bg/trans",
                                                   "mainImage/myTexture2dstat",
                                                   "mainImage/myTexture2dlineColor20",
                                                   "mainImage/myTexture2dlineColor21",
                                                   "mainImage/myTexture2dlineColor22",
                                                   "mainImage/myTexture2dlineColor00",
                                                   "mainImage/myTexture2dlineColor01",
                                                   "mainImage/myTexture2dlineColor02"};

}  // namespace

TEST_F(GameScreenTemplatesTest, HudPicturesLoadWhatExistsAndReadTheStoredVersions) {
    testsupport::DrawingCanvas canvas(120, 80, 1);
    const auto png = testsupport::pngOf(4, 4, opaque);
    // Two pictures are held back, so loading has to go on past a missing resource and leave its
    // field null.
    for (const auto& name : kDesktopHudPictures)
        if (name != "mainImage/i_vs" && name != "mainImage/myTexture2dstat")
            canvas.writeResource("x1/" + name, png);
    // A version is the first byte of its record, read as signed: -2 stays -2, and of 8, 1 the 8
    // counts. No record is stored for the skill version, so the 0 set below must survive.
    RecordStore::saveBytes("VLdataVersion", {5});
    RecordStore::saveBytes("VLmapVersion", {-2});
    RecordStore::saveBytes("VLitemVersion", {8, 1});
    GameScreen::skillVersion = 0;
    // Leftover fly texts: loading has to set all five states to -1 and empty the text in slot 2.
    GameScreen::flyTextState = {1, -1, 3, 0, 2};
    GameScreen::flyTextText[2] = "-120";
    // Keeping this reference means the old pad stays alive, so the new one cannot be given the
    // same address and the later comparison is meaningful.
    auto oldPad = std::make_shared<TouchPad>();
    GameScreen::touchPad = oldPad;

    GameScreen::loadHudPictures();

    EXPECT_FALSE(GameScreen::vsPicture);
    EXPECT_FALSE(GameScreen::statPicture);
    for (const auto& picture : {GameScreen::charLifePicture,
                                GameScreen::hpStripPicture,
                                GameScreen::compactFramePicture,
                                GameScreen::softKeyPicture,
                                GameScreen::softKeyFocusPicture,
                                GameScreen::smallButtonImage,
                                GameScreen::smallButtonPressedImage,
                                GameScreen::statusPanelPicture,
                                GameScreen::titlePanelPicture,
                                GameScreen::hpBarPicture,
                                GameScreen::spBarPicture,
                                GameScreen::hpLostPicture,
                                GameScreen::mpLostPicture,
                                GameScreen::mpBarPicture,
                                GameScreen::skillSlotPicture,
                                GameScreen::skillSlotSelectedPicture,
                                GameScreen::menuButtonImage,
                                GameScreen::focusPicture,
                                GameScreen::pcChatPicture,
                                GameScreen::pcChatPressedPicture,
                                GameScreen::roundButtonPicture,
                                GameScreen::roundButtonFocusPicture,
                                GameScreen::targetArrowPicture,
                                GameScreen::transPicture,
                                GameScreen::lineColour2Pictures[0],
                                GameScreen::lineColour2Pictures[2],
                                GameScreen::lineColour0Pictures[1]})
        EXPECT_TRUE(picture);
    EXPECT_TRUE(GameScreen::pveBarStrip);
    EXPECT_TRUE(GameScreen::pveBarWideStrip);
    // The desktop has no touch controls to draw.
    EXPECT_FALSE(GameScreen::fireButtonPicture);
    EXPECT_FALSE(GameScreen::analogBasePicture);

    EXPECT_EQ(GameScreen::flyTextState, (std::array<int32_t, 5>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(GameScreen::flyTextText[2], "");
    EXPECT_EQ(GameScreen::dataVersion, 5);
    EXPECT_EQ(GameScreen::mapVersion, -2);
    EXPECT_EQ(GameScreen::skillVersion, 0);
    EXPECT_EQ(GameScreen::itemVersion, 8);
    // No analog record has been saved yet, so the pad mode is off; the value 1 saved below turns
    // it on at the next load.
    EXPECT_FALSE(GameScreen::padMode);
    ASSERT_TRUE(GameScreen::touchPad);
    EXPECT_NE(GameScreen::touchPad, oldPad);

    RecordStore::saveInt("analog", 1);
    GameScreen::loadHudPictures();
    EXPECT_TRUE(GameScreen::padMode);
}
