/*
 * Checks how SpriteSheet reads binary frame tables and places the parts it draws. Table builds the
 * input byte by byte in the order the reader consumes it: piece records, then frames with their
 * parts, then the sequence. The same bytes go through the signed, unsigned and server layouts, and
 * then cut or inconsistent tables show what a sheet keeps when reading ends early. The last tests
 * cover placement, lift and frame indexes outside the sheet.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/MainCanvas.h"
#include "foundation/ByteReader.h"
#include "foundation/DrawContext.h"
#include "foundation/SpriteSheet.h"

namespace {

// Big-endian frame-table bytes.
struct Table {
    std::vector<int8_t> bytes;
    Table& b(int32_t v) {
        // Keeps the low eight bits, so 200 is stored as -56 and the reader decides whether it
        // means -56 or 200.
        bytes.push_back(static_cast<int8_t>(v));
        return *this;
    }
    // High byte first: -300 is stored as the bytes -2 and -44, and -2 * 256 + 212 gives -300
    // again.
    Table& s(int32_t v) { return b(v >> 8).b(v); }
};

// One piece 30 x 40 (id 0) at source (200, 7), one frame with one part, a two-entry sequence.
Table onePartTable(int32_t dx, int32_t dy) {
    Table t;
    // Bytes 1 to 6 are the piece count and its record; the frame count, part count, offsets and
    // piece id bring the total to 14, and the sequence to 20. CutTablesKeepWhatWasRead depends on
    // these positions.
    t.b(1).b(0).b(200).b(7).b(30).b(40);
    t.s(1).b(1).s(dx).s(dy).b(0);
    t.s(2).s(0).s(0);
    return t;
}

}  // namespace

TEST(SpriteSheetTest, LayoutsReadTheirPieceRecords) {
    SpriteSheet sheet;
    sheet.loadData(onePartTable(0, 0).bytes);
    ASSERT_EQ(sheet.pieces.size(), 1u);
    EXPECT_EQ(sheet.pieces[0].srcX, -56);  // the signed layout
    EXPECT_EQ(sheet.sequence.size(), 2u);

    ByteReader unsignedReader(onePartTable(0, 0).bytes);
    sheet.readDataUnsigned(unsignedReader);
    EXPECT_EQ(sheet.pieces[0].srcX, 200);
    EXPECT_EQ(sheet.pieces[0].srcY, 7);
    EXPECT_EQ(sheet.pieces[0].width, 30);
    EXPECT_EQ(sheet.pieces[0].height, 40);

    SpriteSheet shortRecords;
    shortRecords.loadServerData(onePartTable(0, 0).bytes, 1);
    EXPECT_EQ(shortRecords.pieces[0].srcX, 200);
    ASSERT_EQ(shortRecords.frames.size(), 1u);
    EXPECT_EQ(shortRecords.sequence.size(), 2u);

    Table wide;  // flag 2: 16-bit source coordinates
    // Only the two coordinates widen: the width 200 still takes one byte and is read unsigned.
    wide.b(1).b(3).s(-300).s(500).b(200).b(10);
    wide.s(1).b(1).s(0).s(0).b(0).s(1).s(0);
    SpriteSheet wideRecords;
    wideRecords.loadServerData(wide.bytes, 2);
    ASSERT_EQ(wideRecords.pieces.size(), 1u);
    EXPECT_EQ(wideRecords.pieces[0].id, 3);
    EXPECT_EQ(wideRecords.pieces[0].srcX, -300);
    EXPECT_EQ(wideRecords.pieces[0].srcY, 500);
    EXPECT_EQ(wideRecords.pieces[0].width, 200);
    EXPECT_EQ(wideRecords.sequence.size(), 1u);
}

TEST(SpriteSheetTest, FrameZeroSizeIsMeasuredFromTheAnchorPoint) {
    struct Case {
        int32_t dx, dy, width, height;
    };
    // The measured box includes the anchor at 0. A part from -10 to 20 gives width 30, while one
    // from 5 to 35 gives 35 rather than 30.
    for (const Case& c : {Case{-10, -20, 30, 40}, Case{5, 6, 35, 46}}) {
        SpriteSheet sheet;
        ByteReader reader(onePartTable(c.dx, c.dy).bytes);
        sheet.readDataUnsigned(reader);
        EXPECT_EQ(sheet.width, c.width) << c.dx;
        EXPECT_EQ(sheet.height, c.height) << c.dy;
    }
}

TEST(SpriteSheetTest, MissingPackagedFileRaisesToTheCaller) {
    SpriteSheet sheet;
    EXPECT_ANY_THROW(sheet.loadDataFile("/no/such/sheet/data"));
}

TEST(SpriteSheetTest, CutTablesKeepWhatWasRead) {
    const std::vector<int8_t> whole = onePartTable(5, 6).bytes;
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        SpriteSheet sheet;
        // A marker value that shows whether the read got as far as replacing the sequence.
        sheet.sequence = {9};
        sheet.loadData(std::vector<int8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        // cut is the number of bytes kept, so 6 of them hold the complete piece record.
        if (cut >= 6) {
            EXPECT_EQ(sheet.pieces.size(), 1u) << cut;
        }
        // The part count of frame 0 is byte 9; with fewer bytes there is no frame to begin.
        if (cut < 9) {
            EXPECT_TRUE(sheet.frames.empty()) << cut;
        }
        if (cut >= 14) {  // frame 0 is whole, so its size stands
            ASSERT_EQ(sheet.frames.size(), 1u);
            EXPECT_EQ(sheet.width, 35);
        }
        // Byte 16 completes the sequence count, and until that is known the old sequence must
        // stay.
        if (cut < 16) {
            EXPECT_EQ(sheet.sequence, std::vector<int16_t>{9}) << cut;  // kept from before
        }
    }
}

TEST(SpriteSheetTest, HostileCountsAndIdsEndOrSkipWithoutReadingPastTheData) {
    Table negativePieces;
    negativePieces.b(-1).b(0).b(0).b(0).b(1).b(1);
    SpriteSheet sheet;
    sheet.pieces.push_back(ImagePiece{7});
    sheet.loadData(negativePieces.bytes);
    ASSERT_EQ(sheet.pieces.size(), 1u);
    EXPECT_EQ(sheet.pieces[0].id, 7);  // the negative count ended the read before replacing anything

    Table negativeFrames;
    negativeFrames.b(0).s(-5);
    SpriteSheet noFrames;
    noFrames.loadData(negativeFrames.bytes);
    EXPECT_TRUE(noFrames.frames.empty());

    Table negativeParts;  // the first frame is whole, the second announces -3 parts
    negativeParts.b(0).s(2).b(0).b(-3).s(0);
    SpriteSheet oneFrame;
    oneFrame.loadData(negativeParts.bytes);
    EXPECT_EQ(oneFrame.frames.size(), 1u);

    Table hugeFrameCount;  // 32767 frames announced, two bytes left
    // Each zero byte left is a frame with no parts, so two frames are read before the data ends;
    // the announced count does not decide the size.
    hugeFrameCount.b(0).s(32767).b(0).b(0);
    SpriteSheet huge;
    huge.loadData(hugeFrameCount.bytes);
    EXPECT_EQ(huge.frames.size(), 2u);

    Table idsPastTable;  // frame 0 names piece 5 and -2 of a one-piece table, then piece 0
    idsPastTable.b(1).b(0).b(0).b(0).b(10).b(10);
    idsPastTable.s(1).b(3).s(100).s(100).b(5).s(-50).s(-50).b(-2).s(2).s(3).b(0);
    idsPastTable.s(0);
    SpriteSheet skipped;
    skipped.loadData(idsPastTable.bytes);
    ASSERT_EQ(skipped.frames.size(), 1u);
    EXPECT_EQ(skipped.frames[0].pieceIds.size(), 3u);
    // Only piece 0 counts towards the size: 2 + 10 = 12 wide and 3 + 10 = 13 high. The parts at
    // 100 and -50 name no piece and add nothing, though their ids stay in the frame.
    EXPECT_EQ(skipped.width, 12);
    EXPECT_EQ(skipped.height, 13);
    EXPECT_EQ(skipped.findPiece(5), nullptr);
    ASSERT_NE(skipped.findPiece(0), nullptr);
}

TEST(SpriteSheetTest, PartPlacementFollowsTheTransform) {
    using P = SpriteSheet::Placement;
    struct Case {
        int32_t transform;
        std::optional<P> expected;
    };
    const Case cases[] = {
        {0, P{0, 110, 195, 0}}, {1, P{2, 90, 195, DrawContext::ANCHOR_RIGHT + DrawContext::ANCHOR_TOP}},
        {2, P{7, 90, 195, 3}},  {-1, P{0, 110, 200, 0}},
        {3, std::nullopt},
    };
    for (const Case& c : cases) {
        // With offset 10 at (100, 200) and lift 5, transform 0 gives x 100 + 10 and y 200 - 5.
        // Transforms 1 and 2 subtract the offset, giving x 90, -1 leaves out the lift, and 3
        // places nothing.
        auto placed = SpriteSheet::placePart(c.transform, 10, 0, 100, 200, 5);
        ASSERT_EQ(placed.has_value(), c.expected.has_value()) << c.transform;
        if (!placed) continue;
        EXPECT_EQ(placed->transform, c.expected->transform) << c.transform;
        EXPECT_EQ(placed->x, c.expected->x) << c.transform;
        EXPECT_EQ(placed->y, c.expected->y) << c.transform;
        EXPECT_EQ(placed->anchor, c.expected->anchor) << c.transform;
    }
}

TEST(SpriteSheetTest, OnlyLayersOneToThreeAreLifted) {
    // groundOffset is shared static state, so it is put back to 0 at the end for other tests.
    MainCanvas::groundOffset = 12;
    EXPECT_EQ(SpriteSheet::liftOf(0), 0);
    EXPECT_EQ(SpriteSheet::liftOf(1), 12);
    EXPECT_EQ(SpriteSheet::liftOf(3), 12);
    EXPECT_EQ(SpriteSheet::liftOf(4), 0);
    MainCanvas::groundOffset = 0;
}

TEST(SpriteSheetTest, PaintingWithoutFramesOrOutsideThemDoesNothing) {
    SpriteSheet sheet;
    DrawContext g;
    EXPECT_NO_THROW(sheet.paintFrame(g, 0, 0, 0, 0, 0));
    sheet.loadData(onePartTable(0, 0).bytes);
    // The sheet has one frame, so index 5 and index -1 both lie outside it.
    EXPECT_NO_THROW(sheet.paintFrame(g, 5, 0, 0, 0, 0));
    EXPECT_NO_THROW(sheet.paintFrame(g, -1, 0, 0, 1, 2));
}
