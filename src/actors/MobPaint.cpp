/*
 * Draws a monster as shadow first, then its sheet frame or the icon that replaces it, then the hit
 * point gauge if the player's own character has it in focus. It reads the state that update()
 * leaves behind, such as frame, flyOffset and the shadow point. Translations are undone after use,
 * and the clip set for the shadow is widened back to the camera before the body is drawn.
 */
#include <algorithm>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;

}  // namespace

void Mob::paint(DrawContext& g) {
    // Drawn before the sheet test, so a monster whose picture has not arrived still casts a
    // shadow.
    if (showShadow && status != STATUS_ABSENT) paintShadow(g);
    const SpriteSheetPtr sheet = sheetOfTemplate();
    if (!isOnScreen() || !sheet || !sheet->image || status == STATUS_ABSENT) return;
    // The vanish countdown blinks.
    if (status == STATUS_DYING && attackMode > 0 && MainCanvas::gameTick % 3 == 0) return;
    if (showIcon) {
        g.translate(0, MainCanvas::groundOffset);
        SmallImageStore::drawSmallImage(g, iconId, x, y + flyOffset - 14, 0, kCentre);
        g.translate(0, -MainCanvas::groundOffset);
    } else {
        paintSheetFrame(g, *sheet);
    }
    const CharPtr me = Char::getOwnCharacter();
    if (me->mobFocus.get() == this && status != STATUS_DYING) paintHpMark(g);
}

void Mob::paintSheetFrame(DrawContext& g, const SpriteSheet& sheet) const {
    // Sheet mode 2 lifts by the world offset again, so the frame lands on the ground line.
    g.translate(0, MainCanvas::groundOffset);
    sheet.paintFrame(g, frame, x, y + flyOffset, dir == 1 ? 0 : 1, 2);
    g.translate(0, -MainCanvas::groundOffset);
}

bool Mob::isOnScreen() const {
    return MainCanvas::isInCamera(x, y);
}

void Mob::paintHpMark(DrawContext& g) const {
    if (!hpBarPicture) hpBarPicture = MainCanvas::loadImage("/mainImage/myTexture2dmobHP.png");
    // 64 bits keep hp * 100 from overflowing, and a maxHp of 0 counts as empty.
    const int64_t percent = maxHp == 0 ? 0 : int64_t{hp} * 100 / maxHp;
    // 55 percent gives k = 4 and the cell at height 30; 100 percent gives k = 9 and the top cell;
    // anything below 20 gives the bottom one.
    const int64_t k = percent < 10 ? 0 : std::min<int64_t>(percent / 10 - 1, 9);
    g.drawRegion(hpBarPicture, 0, static_cast<int32_t>(9 - k) * 6, 9, 6, 0, x, y - h - 10, kCentre);
}

void Mob::paintShadow(DrawContext& g) const {
    clipToLedge(g, xSd, ySd);
    g.drawImage(TileMap::shadowPicture, xSd, ySd, kCentre);
    restoreCameraClip(g);
}

void Mob::clipToLedge(DrawContext& g, int32_t xSd, int32_t ySd) {
    // Snapped to the 24-pixel tile grid: xSd 50 gives column 48. If no case below applies, the
    // clip stays as it was.
    const int32_t column = 24 * (xSd / 24);
    const int32_t row = 24 * ((ySd - 30) / 24);
    if (TileMap::tileTypeAt(xSd + 12, ySd + 1, TileMap::FLAG_BLOCK_RIGHT))
        g.setClip(column, row, 24, 100);
    else if (TileMap::tileFlagsAt(xSd - 12, ySd + 1) == 0)
        g.setClip(column, row, 100, 100);
    else if (TileMap::tileFlagsAt(xSd + 12, ySd + 1) == 0)
        g.setClip(column, row, 24, 100);
    else if (TileMap::tileTypeAt(xSd - 12, ySd + 1, TileMap::FLAG_BLOCK_LEFT))
        g.setClip(column, row, 24, 100);
}

void Mob::restoreCameraClip(DrawContext& g) {
    const int32_t offset = MainCanvas::groundOffset;
    g.setClip(GameScreen::cmx, GameScreen::cmy - offset, GameScreen::screenWidth,
              GameScreen::screenHeight + 2 * offset);
}
