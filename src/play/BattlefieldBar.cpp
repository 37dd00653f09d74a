/*
 * Draws the battle bar: two halves around a centre block, each filled from the centre outwards in
 * proportion to one team's score. `paintBattleBar` checks that the bar is due, fits its width and
 * position to the canvas, paints both halves empty, paints the filled share over them through a
 * clip, and adds the centre with time, names and lives last. The battle and the pictures come from
 * shared state in `GameScreen`.
 */
#include "play/BattlefieldBar.h"

#include <algorithm>
#include <string>

#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/FrameStrip.h"
#include "foundation/SysUtil.h"
#include "panel/TabPanel.h"
#include "play/BattlefieldInfo.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
constexpr int32_t kSegment = 6, kSegmentHeight = 15;
constexpr int32_t kCentreWidth = 38, kCentreHalf = 19, kCentreHeight = 21;
constexpr int32_t kMirrored = 2;
constexpr int32_t kCentred = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;

// One half of the bar: where its segments and its end cap lie.
struct Half {
    int32_t firstX, lastX, count, capX, capTransform;
    // The last segment sits at `lastX` instead of on the 6-pixel grid, so it ends flush with the
    // half and may overlap the one before it.
    int32_t segmentX(int32_t i) const { return i == count - 1 ? lastX : firstX + kSegment * i; }
};

void paintHalf(DrawContext& g, const Half& half, int32_t y, int32_t segmentFrame, int32_t capFrame) {
    const auto& strip = GameScreen::pveBarStrip;
    if (!strip) return;
    for (int32_t i = 0; i < half.count; ++i) strip->drawFrame(segmentFrame, half.segmentX(i), y, 0, 0, g);
    strip->drawFrame(capFrame, half.capX, y, half.capTransform, 0, g);
}

// The share of the half that a score fills.
int32_t filled(int32_t score, int32_t maxPoint, int32_t side) {
    // Multiplied in 64 bits so that large scores do not overflow, and never divided by zero. A
    // score of 30 out of 120 on a side of 31 fills 930 / 120 = 7 pixels; scores beyond the maximum
    // fill the side, negative ones nothing.
    const int64_t l = int64_t{score} * side / std::max(1, maxPoint);
    return static_cast<int32_t>(std::clamp<int64_t>(l, 0, side));
}

// Paints the whole half again in the team's frames and lets the clip show only `l` pixels of it,
// so a fill can end in the middle of a segment.
void paintScore(DrawContext& g, const Half& half, int32_t clipX, int32_t y, int32_t l, int32_t colour) {
    g.setClip(clipX, y, l, kSegmentHeight);
    paintHalf(g, half, y, colour == 4 ? 5 : 3, colour == 4 ? 4 : 2);
    MainCanvas::resetTranslate(g);
}

void drawText(DrawContext& g, const FontPtr& font, const std::string& text, int32_t x, int32_t y, int32_t align) {
    if (font) font->drawString(g, text, x, y, align);
}

int32_t fontHeight(const FontPtr& font) { return font ? font->getHeight() : 0; }

void paintCentre(DrawContext& g, const BattlefieldInfo& battle, int32_t x, int32_t y) {
    if (GameScreen::pveBarWideStrip) GameScreen::pveBarWideStrip->drawFrame(0, x - kCentreHalf, y, 0, 0, g);
    const std::string left = SysUtil::formatTimeLeft(battle.startTime, battle.timeSecond, true, false);
    drawText(g, BitmapFont::tahoma_7b_yellow, left, x + 1,
             y + kCentreHeight / 2 - fontHeight(BitmapFont::tahoma_7b_green2) / 2, BitmapFont::ALIGN_CENTER);
    // Base line for the names and the lives, placed below the centre by half the height of the
    // life picture.
    const int32_t ly = y + 15 + DrawContext::getImageHeight(GameScreen::charLifePicture) / 2;
    drawText(g, TabPanel::fontForColor(battle.colour1, true), battle.nameTeam1, x - 5, ly + 7,
             BitmapFont::ALIGN_RIGHT);
    drawText(g, TabPanel::fontForColor(battle.colour2, true), battle.nameTeam2, x + 5, ly + 7,
             BitmapFont::ALIGN_LEFT);
    g.drawImage(GameScreen::vsPicture, x, y + kCentreHeight + 2, kCentred);
    BattlefieldBar::paintLives(g, battle.mode, battle.value1, x - 13, battle.value2, x + 13, ly + 2);
}

bool isBarPainted() {
    const auto& panel = MainCanvas::panel;
    // The battle is tested first because `paintBattleBar` dereferences it once this returns true.
    if (!GameScreen::battle || GameScreen::hideHud || GameScreen::hudMode != 1) return false;
    return !(panel && panel->isShow) && BattlefieldBar::isBattlefieldShown();
}
}  // namespace

void BattlefieldBar::paintBattleBar(DrawContext& g, int32_t x, int32_t y, int32_t width) {
    if (!isBarPainted()) return;
    const auto& battle = *GameScreen::battle;
    // At least 38 + 24 = 62 wide, which leaves each side 12 pixels: one segment and one end cap.
    width = std::max(width, kCentreWidth + 4 * kSegment);
    const int32_t half = width / 2;
    x = std::min(x, MainCanvas::w - half);
    // Applied after the right-hand limit, so on a canvas too narrow for both the space kept on the
    // left wins.
    x = std::max(x, half + DrawContext::getImageWidth(GameScreen::compactFramePicture) + 10);
    const int32_t side = half - kCentreHalf, left = x - half, right = x + kCentreHalf;
    // The segment count is rounded up. A width of 100 gives a side of 31 and `d` = 25, hence 5
    // segments: in the left half at offsets 6, 12, 18, 24 and, for the last, 25.
    const int32_t d = side - kSegment, n = d / kSegment + (d % kSegment != 0 ? 1 : 0), f = y + 3;
    const Half leftHalf{left + kSegment, left + d, n, left, kMirrored};
    const Half rightHalf{right, x + half - 12, n, right + d, 0};
    paintHalf(g, leftHalf, f, 1, 0);
    paintHalf(g, rightHalf, f, 1, 0);
    if (battle.score1 > 0) {
        const int32_t l = filled(battle.score1, battle.maxPoint, side);
        // The left fill ends at the centre block and grows to the left, so its clip starts `l`
        // pixels before that edge.
        paintScore(g, leftHalf, left + side - l, f, l, battle.colour1);
    }
    if (battle.score2 > 0) paintScore(g, rightHalf, right, f, filled(battle.score2, battle.maxPoint, side), battle.colour2);
    paintCentre(g, battle, x, y);
}

// The picture holds two icons, one above the other; the first `lost` icons of a team use the lower
// one. The rows run outwards from `x1` and `x2`: with icons 9 high, the left row stands at `x1`,
// `x1` - 10, `x1` - 20.
void BattlefieldBar::paintLives(DrawContext& g, int32_t count, int32_t lost1, int32_t x1, int32_t lost2,
                                int32_t x2, int32_t y) {
    const auto& picture = GameScreen::charLifePicture;
    const int32_t width = DrawContext::getImageWidth(picture), hh = DrawContext::getImageHeight(picture) / 2;
    // A count from the server never draws more icons than the canvas holds.
    count = std::min(count, MainCanvas::w / (hh + 1) + 1);
    for (int32_t k = 0; k < count; ++k) {
        g.drawRegion(picture, 0, k < lost1 ? hh : 0, width, hh, 0, x1 - k * (hh + 1), y, kCentred);
        g.drawRegion(picture, 0, k < lost2 ? hh : 0, width, hh, 0, x2 + k * (hh + 1), y, kCentred);
    }
}

// True only while the current map is the one the battle names for painting and the battle's type
// is 0.
bool BattlefieldBar::isBattlefieldShown() {
    const auto& battle = GameScreen::battle;
    return battle && battle->idmapPaint == TileMap::mapId && battle->type == 0;
}
