/*
 * Paints monsters and checks the shadow, the sprite, the hit point mark and the blinking. In the
 * MobPaintTest cases a RecordingSurface collects the draw calls and callsWith tells them apart by
 * texture, so sizes and positions are compared without pixels. The last test writes real picture
 * files, paints two monsters on a canvas and reads colours back. paint depends on static state
 * such as the tile flags, the tick counter, the shadow picture and the focus of my character, so
 * this is set before the call.
 */
#include <gtest/gtest.h>

#include "actors/MobFixture.h"
#include "foundation/DrawContext.h"
#include "support/DrawingCanvas.h"
#include "support/RecordingSurface.h"

using mobtest::addTemplate;
using mobtest::kGroundY;
using mobtest::makeMob;
using mobtest::MobTest;
using testsupport::RecordingSurface;

namespace {

// One 10 x 12 piece of the sheet picture, drawn at (-5, -12) from the foot point.
const std::vector<uint8_t> kDataFile{0x01, 0x00, 0x00, 0x00, 0x0A, 0x0C, 0x00, 0x01,
                                     0x01, 0xFF, 0xFB, 0xFF, 0xF4, 0x00, 0x00, 0x00};

// Plain RGB without alpha, the form in which pixel returns a colour; the painters below add the
// opaque alpha byte.
constexpr uint32_t kRed = 0xFF0000, kMagenta = 0xFF00FF, kBlue = 0x0000FF, kYellow = 0xFFFF00;

// Left half red, right half magenta, so a mirrored sprite shows.
uint32_t spriteColour(int x, int) {
    return 0xFF000000 | (x < 5 ? kRed : kMagenta);
}
uint32_t shadowColour(int, int) {
    return 0xFF000000 | kBlue;
}
// The top cell (full hit points) yellow, the others grey.
uint32_t hpBarColour(int, int y) {
    // The picture is 60 px high with ten cells of 6 px, so rows 0 to 5 are the top cell.
    return 0xFF000000 | (y < 6 ? kYellow : 0x808080);
}

// The calls that drew this picture.
std::vector<RecordingSurface::Call> callsWith(const RecordingSurface& surface, const PicturePtr& picture) {
    // Compares texture pointers, so a picture must be the same object that was painted. A null
    // picture gives an empty list.
    std::vector<RecordingSurface::Call> found;
    for (const auto& call : surface.callsOf(RecordingSurface::Kind::TextureRegion))
        if (picture && call.texture == picture->texture.get()) found.push_back(call);
    return found;
}

}  // namespace

class MobPaintTest : public MobTest {
  protected:
    // A monster at (108, 240) whose template has a 10 x 12 sheet with a picture.
    MobPtr paintedMob() {
        // Replaces the template, its sheet and the shadow picture on each call, so pictures to
        // compare with have to be fetched after it.
        auto t = addTemplate(3, 1, 2, 60, 100, 10, 12);
        // loadData takes signed bytes, so the constant is copied element by element into a vector
        // of int8_t.
        t->spriteSheet->loadData(std::vector<int8_t>(kDataFile.begin(), kDataFile.end()));
        t->spriteSheet->image = Picture::createImage(10, 12);
        TileMap::shadowPicture = Picture::createImage(40, 6);
        return makeMob(0, 3, 108, kGroundY);
    }
    static void setCell(int32_t column, int32_t row, int32_t flags) {
        // Cells are stored row by row: column 4 of row 10 is index 204. The flags are overwritten,
        // not added, so 0 removes the ground.
        TileMap::typeFlags[static_cast<size_t>(column + row * TileMap::width)] = flags;
    }
};

TEST_F(MobPaintTest, ShadowIsClippedWhereItWouldHangOverALedge) {
    // Shadow 40 px wide centred at x 108: cells 4 (x 96) and 5 (x 120) of the ground row decide.
    struct Case {
        int32_t leftCell, rightCell;
        float shownWidth;
    };
    constexpr int32_t G = TileMap::FLAG_GROUND;
    // The whole shadow runs from x 88 to 128. Cut at the left edge of cell 4, x 96, it keeps 32
    // px; confined to that cell, 96 to 120, it keeps 24.
    for (const Case& c : {Case{G, G | TileMap::FLAG_BLOCK_RIGHT, 24}, Case{0, G, 32}, Case{G, 0, 24},
                          Case{G | TileMap::FLAG_BLOCK_LEFT, G, 24}, Case{G, G, 40}}) {
        SCOPED_TRACE(c.leftCell * 100 + c.rightCell);
        const MobPtr mob = paintedMob();
        // Both cells are written in every round, so no flags carry over from the case before.
        setCell(4, 10, c.leftCell);
        setCell(5, 10, c.rightCell);
        mob->showShadow = true;
        RecordingSurface surface;
        DrawContext g;
        mob->paint(g);
        const auto shadow = callsWith(surface, TileMap::shadowPicture);
        ASSERT_EQ(shadow.size(), 1u);
        EXPECT_EQ(shadow[0].rect.w, c.shownWidth);
        GameScreen::mobs.clear();
    }
}

TEST_F(MobPaintTest, SpriteIsMirroredUnlessFacingRightOrReplacedByTheIcon) {
    struct Case {
        int32_t dir;
        bool icon;
        int sheetDraws;
        bool mirrored;
    };
    for (const Case& c : {Case{1, false, 1, false}, Case{-1, false, 1, true}, Case{1, true, 0, false}}) {
        SCOPED_TRACE(c.dir * 10 + c.icon);
        const MobPtr mob = paintedMob();
        mob->dir = c.dir;
        // With an icon set, the sheet's picture must not be drawn at all.
        if (c.icon) mob->setIcon(5);
        MainCanvas::groundOffset = 7;  // taken off again by the sheet's mode
        RecordingSurface surface;
        DrawContext g;
        mob->paint(g);
        // Put back before the first assertion, because a failing ASSERT leaves the test and the
        // offset is static.
        MainCanvas::groundOffset = 0;
        const auto sprite = callsWith(surface, Mob::templates[3]->spriteSheet->image);
        ASSERT_EQ(static_cast<int>(sprite.size()), c.sheetDraws);
        if (c.sheetDraws == 0) continue;
        // A mirrored sprite is recorded with a negative width.
        EXPECT_EQ(sprite[0].rect.w < 0, c.mirrored);
        // The foot point is at y 240 and the piece begins 12 px above it, so 228; an offset of 7
        // left in would show here.
        EXPECT_EQ(sprite[0].rect.y, kGroundY - 12);
    }
}

TEST_F(MobPaintTest, FocusedMonsterShowsItsHitPointCell) {
    struct Case {
        int32_t hp, maxHp;
        int32_t cell;  // 0 top (full) to 9 bottom
    };
    Mob::hpBarPicture = Picture::createImage(9, 60);
    // The cells fit 10 minus the whole tenths of hit points left, at most 9: 55 of 100 gives 10 -
    // 5 = 5 and 19 gives 10 - 1 = 9. With maxHp 0 there is no ratio to take, and the bottom cell
    // is shown.
    for (const Case& c :
         {Case{100, 100, 0}, Case{55, 100, 5}, Case{25, 100, 8}, Case{19, 100, 9}, Case{0, 0, 9}}) {
        SCOPED_TRACE(c.hp);
        const MobPtr mob = paintedMob();
        mob->hp = c.hp;
        mob->maxHp = c.maxHp;
        me->mobFocus = mob;
        RecordingSurface surface;
        DrawContext g;
        mob->paint(g);
        const auto mark = callsWith(surface, Mob::hpBarPicture);
        ASSERT_EQ(mark.size(), 1u);
        // The picture's rows count from its bottom in texture space.
        EXPECT_FLOAT_EQ(mark[0].uv.y, (60.0f - 6.0f - 6.0f * static_cast<float>(c.cell)) / 60.0f);
        // 240 less the 12 px frame height and 13 px of gap puts the top of the mark at 215.
        EXPECT_EQ(mark[0].rect.y, kGroundY - 12 - 10 - 3);
        GameScreen::mobs.clear();
    }
    // Not while dying, nor for a monster that is not focused.
    const MobPtr mob = paintedMob();
    // Focused but dying first, then standing without focus. Both paints go to one surface, so the
    // empty result covers the two cases.
    me->mobFocus = mob;
    mob->status = Mob::STATUS_DYING;
    RecordingSurface surface;
    DrawContext g;
    mob->paint(g);
    me->mobFocus.reset();
    mob->status = Mob::STATUS_STAND;
    mob->paint(g);
    EXPECT_TRUE(callsWith(surface, Mob::hpBarPicture).empty());
}

TEST_F(MobPaintTest, VanishingMonsterSkipsEveryThirdTickAndOffScreenOnesOnlyShowTheShadow) {
    const MobPtr mob = paintedMob();
    mob->status = Mob::STATUS_DYING;
    // An attackMode above 0 in the dying status is what makes the sprite blink.
    mob->attackMode = 5;
    for (int32_t tick : {3, 4, 5, 6}) {
        // paint reads the counter directly and no update runs here, so it is simply set. The
        // sprite is left out at 3 and 6 and drawn at 4 and 5.
        MainCanvas::gameTick = tick;
        RecordingSurface surface;
        DrawContext g;
        mob->paint(g);
        EXPECT_EQ(callsWith(surface, Mob::templates[3]->spriteSheet->image).size(), tick % 3 == 0 ? 0u : 1u)
            << tick;
    }
    mob->status = Mob::STATUS_STAND;
    // At x 530 on a screen 480 wide the sprite is skipped, but the shadow call is still made.
    mob->x = GameScreen::screenWidth + 50;
    RecordingSurface surface;
    DrawContext g;
    mob->paint(g);
    EXPECT_TRUE(callsWith(surface, Mob::templates[3]->spriteSheet->image).empty());
    EXPECT_EQ(callsWith(surface, TileMap::shadowPicture).size(), 1u);
}

// Uses no fixture, so it resets the client state itself at both ends and builds its own map.
TEST(MobFrameTest, FocusedMirroredMonsterOnALedgeBesideAPlainOne) {
    testsupport::HeadlessHost::resetClientState();
    testsupport::DrawingCanvas canvas(480, 240, 1);
    mobtest::buildMap();
    // Takes the ground away up to x 119, so the monster at 108 stands over the gap, next to the
    // ground that begins at column 5.
    for (int32_t column = 0; column <= 4; ++column)
        TileMap::typeFlags[static_cast<size_t>(column + 10 * 20)] = 0;
    GameScreen::screenWidth = 480;
    GameScreen::screenHeight = 240;
    // The files have to exist before loadImage and makeMob look for them. The template gets no
    // size below, so its sheet really comes from these resources.
    canvas.writeResource("x1/Mob/3/img", testsupport::pngOf(10, 12, spriteColour));
    canvas.writeResource("x1/shadow", testsupport::pngOf(40, 6, shadowColour));
    canvas.writeResource("x1/mainImage/myTexture2dmobHP", testsupport::pngOf(9, 60, hpBarColour));
    mobtest::writePackaged("Mob/3/data", kDataFile);
    TileMap::shadowPicture = MainCanvas::loadImage("/shadow.png");
    addTemplate(3, 1);

    const MobPtr focused = makeMob(0, 3, 108, kGroundY);
    focused->dir = -1;
    const MobPtr plain = makeMob(1, 3, 300, kGroundY);
    const CharPtr me = Char::getOwnCharacter();
    me->cx = 2000;
    me->mobFocus = focused;
    canvas.clear();
    DrawContext g;
    for (const MobPtr& mob : GameScreen::mobs) mob->paint(g);
    testsupport::DrawingCanvas::save("mob_ledge_focus.png");

    using testsupport::DrawingCanvas;
    // The sprite covers x 103 to 112 and y 228 to 239; 105 and 111 lie on either side of its
    // middle.
    EXPECT_EQ(DrawingCanvas::pixel(105, 234), kMagenta);  // mirrored: magenta half on the left
    EXPECT_EQ(DrawingCanvas::pixel(111, 234), kRed);
    EXPECT_EQ(DrawingCanvas::pixel(297, 234), kRed);  // facing right
    EXPECT_EQ(DrawingCanvas::pixel(302, 234), kMagenta);
    // The mark's top is at 215 and its cell is 6 px high, so 218 is inside it.
    EXPECT_EQ(DrawingCanvas::pixel(108, 218), kYellow);  // full hit points: top cell
    EXPECT_NE(DrawingCanvas::pixel(300, 218), kYellow);  // no mark without focus
    // Uncut, the shadow would begin at 88. It is cut at 96, so 97 is painted and 92 is not; the
    // plain monster's shadow begins at 280 and shows at 283.
    EXPECT_EQ(DrawingCanvas::pixel(97, 238), kBlue);     // shadow inside the ledge cell
    EXPECT_NE(DrawingCanvas::pixel(92, 238), kBlue);     // cut where it would hang over the gap
    EXPECT_EQ(DrawingCanvas::pixel(283, 238), kBlue);    // the plain one's shadow is whole
    testsupport::HeadlessHost::resetClientState();
}
