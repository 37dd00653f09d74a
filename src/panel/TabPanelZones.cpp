/*
 * Fills, paints and acts on two scrolling row lists of the tab panel. An init call puts the row
 * height, row count, scroll limit and selection into shared panel fields. The painters turn these
 * into row positions, skip rows outside the view and colour the selected one. Zone rows come from
 * parallel static arrays of GameScreen, destination rows from the panel's own mapNames and
 * mapInfos. Both painters shift the context by the scroll offset before drawing rows, so a clip
 * set after that shift has to add scrollY back.
 */
#include <algorithm>
#include <string>

#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

// The zone list (kind 3) and the server's destination list (kind 14).

namespace {

constexpr int32_t kRow = 0xE7DFD2, kSelectedRow = 0xF9FF4A, kStrip = 0x298861;

void write(DrawContext& g, const FontPtr& font, const std::string& text, int32_t x, int32_t y, int32_t align) {
    if (font) font->drawString(g, text, x, y, align);
}

// Rows every zone array covers: a short answer never reads past one of them.
size_t zoneRowCount() {
    using GS = GameScreen;
    // The shortest array sets the count: with 10 ids but 8 top names, rows 0 to 7 are painted.
    return std::min({GS::zoneIds.size(), GS::zoneStates.size(), GS::zonePlayers.size(), GS::zoneCapacity.size(),
                     GS::zoneTop1Names.size(), GS::zoneTop2Names.size(), GS::zoneTop1Values.size(),
                     GS::zoneTop2Values.size()});
}

}  // namespace

void TabPanel::showDestinations() {
    kind = PANEL_DESTINATION;
    setPosition(0);
    initDestinationList();
    // Target and current offset are made equal, so no distance is left to slide.
    slideTargetX = 0;
    slideX = 0;
}

void TabPanel::initZoneList() { initRows(static_cast<int32_t>(GameScreen::zoneIds.size())); }

void TabPanel::initDestinationList() { initRows(static_cast<int32_t>(mapNames.size())); }

void TabPanel::initRows(int32_t count) {
    rowHeight = 24;
    rowCount = count;
    scrollY = scrollTargetY = 0;
    // Content height less visible height: 20 rows with listH 200 give 20 * 24 - 200 = 280. The
    // literal 24 repeats rowHeight, so the two must change together.
    scrollMaxY = rowCount * 24 - listH;
    // On touch no row starts out chosen, and fireZone does nothing for -1.
    selected = MainCanvas::isTouch ? -1 : 0;
}

void TabPanel::fireZone() {
    if (selected == -1) return;
    // Set before closing, so code run by closeOrBack already sees the choice; the row itself stays
    // in selected.
    isZoneChosen = true;
    if (MainCanvas::panel) MainCanvas::panel->closeOrBack();
}

// Takes y before scrolling. With listY 80, rowHeight 24 and scrollY 48, row 0 (y 80) lands at 32,
// below the limit of 56, and is skipped; row 1 lands at 56 and is still painted. The clip cuts
// what sticks out.
bool TabPanel::isRowVisible(int32_t y) const {
    return y - scrollY >= listY - rowHeight && y - scrollY <= listY + listH;
}

// Cuts the row to the visible list, in scrolled coordinates. With listY 80, scrollY 30 and listH
// 200, a row at y 104 is clipped from 110 to 127. Sizes stop at 0 when nothing is left between the
// edges.
void TabPanel::clipRowPart(DrawContext& g, int32_t y, int32_t left, int32_t right) const {
    const int32_t top = std::max(y, listY + scrollY),
                  bottom = std::min(y + rowHeight - 1, listY + scrollY + listH);
    g.setClip(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
}

void TabPanel::clipList(DrawContext& g) const {
    g.setClip(listX, listY + scrollY, listW, listH);
}

void TabPanel::paintZones(DrawContext& g) {
    using GS = GameScreen;
    // Set before the translate, so this clip uses plain listY, unlike clipList.
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    const size_t rows = zoneRowCount();
    for (size_t r = 0; r < rows; ++r) {
        const auto i = static_cast<int32_t>(r);
        const int32_t y = listY + i * rowHeight;
        if (!isRowVisible(y)) continue;
        const int32_t rowColour = i == selected ? kSelectedRow : kRow;
        g.setColor(rowColour);
        // The first 34 pixels are left for the state block, then a gap of 2. One pixel less than
        // rowHeight keeps a line between rows.
        g.fillRect(listX + 36, y, listW - 36, rowHeight - 1);
        const int32_t state = GS::zoneStates[r];
        // A state the server should not send keeps the row's colour.
        g.setColor(state >= 0 && state < 3 ? zoneColors[static_cast<size_t>(state)] : rowColour);
        g.fillRect(listX, y, 34, rowHeight - 1);
        // The top names get the room between the player count and the strip.
        int32_t namesLeft = listX + 36;
        // An id of -1 gives a row without number and player count, and the names may then start
        // further left.
        if (GS::zoneIds[r] != -1) {
            write(g, state == 1 ? BitmapFont::tahoma_7_grey : BitmapFont::tahoma_7_yellow,
                  std::to_string(GS::zoneIds[r]), listX + 17, y + 6, BitmapFont::ALIGN_CENTER);
            const std::string count =
                std::to_string(GS::zonePlayers[r]) + "/" + std::to_string(GS::zoneCapacity[r]);
            write(g, BitmapFont::tahoma_7_green2, count, listX + 41, y + 6, BitmapFont::ALIGN_LEFT);
            if (BitmapFont::tahoma_7_green2)
                namesLeft = listX + 41 + BitmapFont::tahoma_7_green2->getWidth(count) + 3;
        }
        const int32_t stripX = listW - 34;
        // The first name decides for both lines: when it is empty, neither is drawn.
        if (!GS::zoneTop1Names[r].empty()) {
            // Right-aligned text grows to the left, so a long name is cut here instead of running
            // over the player count.
            clipRowPart(g, y, namesLeft, stripX);
            const int32_t right = stripX - 2;
            write(g, BitmapFont::tahoma_7_grey, GS::zoneTop1Names[r] + "(Top " + std::to_string(GS::zoneTop1Values[r]) + ")",
                  right, y + 1, BitmapFont::ALIGN_RIGHT);
            write(g, BitmapFont::tahoma_7_grey, GS::zoneTop2Names[r] + "(Top " + std::to_string(GS::zoneTop2Values[r]) + ")",
                  right, y + 11, BitmapFont::ALIGN_RIGHT);
            // Without this the strip and the following rows would be cut to the area of the names.
            clipList(g);
        }
        g.fillRectColor(stripX, y, 36, rowHeight - 1, kStrip, 90);
        // The label depends on one shared flag, so it is the same on every row.
        write(g, BitmapFont::tahoma_7, AutoAssistant::isEnteringZone ? "Hủy" : "Auto", listW - 15, y + 6,
              BitmapFont::ALIGN_CENTER);
    }
    paintScrollArrows(g);
}

void TabPanel::paintDestinations(DrawContext& g) {
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    g.setColor(0xFF0000);
    // A name without its info text is not painted, though initDestinationList counts rows by names
    // alone.
    const size_t rows = std::min(mapNames.size(), mapInfos.size());
    for (size_t r = 0; r < rows; ++r) {
        const auto i = static_cast<int32_t>(r);
        const int32_t y = listY + i * rowHeight;
        if (!isRowVisible(y)) continue;
        g.setColor(i == selected ? kSelectedRow : kRow);
        g.fillRect(listX, y, listW, rowHeight - 1);
        write(g, BitmapFont::tahoma_7b_blue, mapNames[r], 5, y + 1, BitmapFont::ALIGN_LEFT);
        write(g, BitmapFont::tahoma_7_grey, mapInfos[r], 5, y + 11, BitmapFont::ALIGN_LEFT);
    }
    paintScrollArrows(g);
}

// Shows the zone number twice, after the zone text and alone at the left. Each font is tested by
// itself, so a missing one drops only its own line.
void TabPanel::paintZoneHeader(DrawContext& g) {
    const std::string zone = std::to_string(TileMap::zoneId);
    if (BitmapFont::tahoma_7b_white)
        BitmapFont::tahoma_7b_white->drawStringShadow(g, TextTable::zoneText + " " + zone, 60, 4, BitmapFont::ALIGN_LEFT,
                                                      BitmapFont::tahoma_7b_brown);
    if (BitmapFont::tahoma_7_yellow)
        BitmapFont::tahoma_7_yellow->drawStringShadow(g, TileMap::mapName, 60, 16, BitmapFont::ALIGN_LEFT,
                                                      BitmapFont::tahoma_7_grey);
    write(g, BitmapFont::tahoma_7b_white, zone, 25, 27, BitmapFont::ALIGN_CENTER);
}
