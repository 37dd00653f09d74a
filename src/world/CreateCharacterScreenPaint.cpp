/*
 * Draws the character creation screen from the race, hair and focus that the key and touch code
 * sets. paint works from back to front: the background, the preview world shifted by the camera,
 * the choice rows or the small popup in screen coordinates, then the name field and the server
 * line. The figure is put together from part pictures placed by the rows of Char::poseTable. Text
 * and part lookups check their index, and a missing entry draws nothing.
 */
#include <algorithm>

#include "actors/Char.h"
#include "actors/PartTemplate.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "app/TextField.h"
#include "app/TouchKeyboard.h"
#include "app/UiSkin.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "login/ServerSelectScreen.h"
#include "play/GameScreen.h"
#include "world/CreateCharacterScreen.h"
#include "world/MapTables.h"
#include "world/TileMap.h"

namespace {
constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
// Rows of a pose in the character pose table.
constexpr size_t kHeadRow = 0, kLegRow = 1, kBodyRow = 2;

std::string textAt(const TextList& list, int32_t index) {
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return "";
    return (*list)[static_cast<size_t>(index)];
}

std::string selectedServerName() {
    const auto i = ServerSelectScreen::selectedServer;
    if (i < 0 || static_cast<size_t>(i) >= ServerSelectScreen::serverNames.size()) return "";
    return ServerSelectScreen::serverNames[static_cast<size_t>(i)];
}
}  // namespace

void CreateCharacterScreen::paint(DrawContext& g) {
    if (Char::isLoadingMap) return;
    MainCanvas::paintBackground(g);
    g.translate(-GameScreen::cmx, -GameScreen::cmy);
    // The order of these calls is the depth order: layer 1 lies behind the tiles and the figure,
    // layer 3 in front of them. Low graphics leaves both layers out.
    if (!MainCanvas::isLowGraphic) paintPreviewItems(g, 1);
    TileMap::paintTiles(g);
    paintPreviewCharacter(g, previewX, previewY + previewLift, poseFrame);
    if (!MainCanvas::isLowGraphic) paintPreviewItems(g, 3);
    // Takes back whatever translation has built up, so the coordinates below count from the canvas
    // corner.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    if (MainCanvas::w < 200) {
        paintSmallCanvasPopup(g);
    } else {
        // A wide canvas puts the rows at 100 and 145, a tall one at 110 and 170. The touch bands
        // in updateTouch are fixed numbers around these heights.
        raceRowY = MainCanvas::h < MainCanvas::w ? 100 : 110;
        rowGap = MainCanvas::h < MainCanvas::w ? 45 : 60;
        paintRows(g);
    }
    // Painted after the popup, whose frame would otherwise cover the field.
    nameField->paint(g);
    g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
    if (BitmapFont::tahoma_7b_white) {
        BitmapFont::tahoma_7b_white->drawStringShadow(g, TextTable::serverText + " " + selectedServerName(),
                                                      5, 5, BitmapFont::ALIGN_LEFT,
                                                      BitmapFont::tahoma_7b_white);
    }
    if (!TouchKeyboard::isVisible) ScreenBase::paint(g);
}

void CreateCharacterScreen::paintPreviewItems(DrawContext& g, int32_t layer) const {
    const auto r = static_cast<size_t>(std::clamp(race, 0, 2));
    for (const auto& item : MapTables::backgroundItems[r]) {
        if (item && item->imageId != -1 && item->layer == layer) item->paint(g);
    }
}

// The preview figure stands on (x, y): its shadow, then the head, body and leg of the choice.
void CreateCharacterScreen::paintPreviewCharacter(DrawContext& g, int32_t x, int32_t y, int32_t pose) const {
    if (TileMap::shadowPicture) g.drawImage(TileMap::shadowPicture, x, y, kCentre);
    const auto r = static_cast<size_t>(std::clamp(race, 0, 2));
    const auto hair = static_cast<size_t>(std::clamp(hairChoice, 0, 2));
    const auto& rows = Char::poseTable.at(static_cast<size_t>(pose));
    // The hair choice selects the head part. The table keeps its rows as head, leg, body, which
    // differs from the drawing order here, so the row constants must be used.
    paintPreviewPart(g, hairPartIds[r][hair], rows[kHeadRow], x, y);
    paintPreviewPart(g, bodyPartIds[r], rows[kBodyRow], x, y);
    paintPreviewPart(g, legPartIds[r], rows[kLegRow], x, y);
}

// A part's picture of a pose row, placed by the row's and the picture's offsets; a missing part or
// picture draws nothing.
void CreateCharacterScreen::paintPreviewPart(DrawContext& g, int32_t partId,
                                             const std::array<int32_t, 3>& row, int32_t x, int32_t y) {
    const auto& parts = GameScreen::partTemplates;
    if (partId < 0 || static_cast<size_t>(partId) >= parts.size() || !parts[static_cast<size_t>(partId)])
        return;
    const auto& images = parts[static_cast<size_t>(partId)]->images;
    if (!images || row[0] < 0 || static_cast<size_t>(row[0]) >= images->size()) return;
    const PartImage& frame = (*images)[static_cast<size_t>(row[0])];
    // The third row value is subtracted, so it lifts the part. For a figure at 168, 395, a row of
    // 0, -5, 20 and a picture offset of 1, 2, the picture goes to 168 - 5 + 1 = 164 and 395 + 2 -
    // 20 = 377.
    SmallImageStore::drawSmallImage(g, frame.imageId, x + row[1] + frame.dx, y + frame.dy - row[2], 0, 0);
}

void CreateCharacterScreen::paintRows(DrawContext& g) const {
    paintRow(g, raceRowY, race, focusRow == 1, true);
    paintRow(g, raceRowY + rowGap, hairChoice, focusRow == 2, false);
}

void CreateCharacterScreen::paintRow(DrawContext& g, int32_t y, int32_t chosen, bool focused,
                                     bool racesRow) const {
    for (int32_t i = 0; i < 3; ++i) {
        // At w 320 the boxes are centred on 82, 160 and 238. The 78 has to match kRowStep, by
        // which updateTouch divides.
        const int32_t x = MainCanvas::w / 2 + (i - 1) * 78;
        const auto& box = i == chosen ? optionBoxChosen : optionBox;
        if (box) g.drawImage(box, x, y, kCentre);
        const std::string name = racesRow ? textAt(TextTable::planetNames, i) : "";
        if (BitmapFont::tahoma_7b_white && !name.empty()) {
            BitmapFont::tahoma_7b_white->drawString(g, name, x, y - 5, BitmapFont::ALIGN_CENTER);
        }
        if (focused && i == chosen && arrowPicture) {
            // Ticks 4 to 6 of every seven draw the arrow one pixel lower, which makes it bob.
            const int32_t lift = MainCanvas::gameTick % 7 > 3 ? 1 : 0;
            g.drawRegion(arrowPicture, 0, 0, 13, 16, 4, x, y - 20 + lift, kCentre);
        }
    }
}

void CreateCharacterScreen::paintSmallCanvasPopup(DrawContext& g) const {
    const int32_t x = GameScreen::popupX, y = GameScreen::popupY;
    UiSkin::paintFrame(x, y, GameScreen::popupW, GameScreen::popupH, g);
    const bool tiny = MainCanvas::w == 128;
    paintPreviewCharacter(g, MainCanvas::w / 2, y + (tiny ? 90 : 120) + previewLift, 0);
    const int32_t u = tiny ? 20 : 30;
    for (int32_t i = 0; i < 3; ++i) {
        // With y at 10, a canvas 128 wide has its rows at 45, 65 and 85, other small ones at 45,
        // 75 and 105.
        const int32_t rowY = y + 35 + i * u;
        if (i == focusRow && arrowPicture) {
            const int32_t inward = MainCanvas::gameTick % 7 > 3 ? 1 : 0;
            g.drawRegion(arrowPicture, 0, 0, 13, 16, 2, x + 10 + inward, rowY, kCentre);
            g.drawRegion(arrowPicture, 0, 0, 13, 16, 0, x + GameScreen::popupW - 10 - inward, rowY, kCentre);
        }
        paintLabel(g, textAt(TextTable::characterInfoLabels, i), x + 20, rowY - 5);
    }
    // Level with the race label: row 1 puts its label at y + 35 + u - 5, which equals y + u + 30.
    paintLabel(g, textAt(TextTable::planetNames, race), x + 70, y + u + 30);
}

void CreateCharacterScreen::paintLabel(DrawContext& g, const std::string& text, int32_t x, int32_t y) {
    if (BitmapFont::tahoma_7b_white && !text.empty())
        BitmapFont::tahoma_7b_white->drawString(g, text, x, y, BitmapFont::ALIGN_LEFT);
}
