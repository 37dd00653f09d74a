/*
 * Shows the planet picture as a scrollable map, with my head at the current map, a flare at the
 * task's map, a name under the pointer and arrows towards a task outside the view. Points are
 * stored in picture pixels; adding listX and listY gives the place in the list, and mapOffsetX and
 * mapOffsetY scroll it. showWorldMap switches the panel over and calls loadMapView, which sets the
 * picture, offsets and markers that paintMap reads. fireMap drops the picture and returns to the
 * main kind.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/PartImage.h"
#include "actors/PartTemplate.h"
#include "actors/Task.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "assistant/InfoBar.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/GuideHand.h"
#include "world/TileMap.h"

// The world map kind: the picture of my planet with a point per map.

namespace {

constexpr int32_t kCentred = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
// The scroll limits are worked out from these numbers and not from the loaded image, so a picture
// of another size needs them changed.
constexpr int32_t kPictureW = 250, kPictureH = 220;

// Three parallel lists: entry i of each belongs to the same map, so an id must be added together
// with its x and y at the same position.
struct PlanetNodes {
    std::vector<int32_t> ids, x, y;
};

const std::array<PlanetNodes, 3>& planetNodes() {
    static const std::array<PlanetNodes, 3> nodes{{
        {{21, 0, 1, 2, 24, 3, 4, 5, 6, 27, 28, 29, 30, 42, 47, 46},
         {39, 42, 105, 93, 61, 93, 142, 165, 210, 100, 165, 220, 233, 10, 125, 125},
         {28, 60, 48, 96, 88, 131, 136, 95, 32, 200, 189, 167, 120, 110, 20, 20}},
        {{22, 7, 8, 9, 25, 11, 12, 13, 10, 31, 32, 33, 34, 43},
         {55, 30, 93, 80, 24, 149, 219, 220, 233, 170, 148, 195, 148, 10},
         {136, 84, 69, 34, 25, 42, 32, 110, 192, 70, 106, 156, 210, 57}},
        {{23, 14, 15, 16, 26, 17, 18, 20, 19, 35, 36, 37, 38, 44},
         {90, 95, 144, 234, 231, 122, 176, 158, 205, 54, 105, 159, 231, 27},
         {10, 43, 20, 36, 69, 87, 112, 167, 160, 151, 173, 207, 194, 29}},
    }};
    return nodes;
}

// The node of that map on my planet; none off the planet or for a planet without tables.
const PlanetNodes* nodesOfPlanet() {
    const int32_t planet = TileMap::planetId;
    // The bound matches the three tables above; a fourth planet needs both changed.
    if (planet < 0 || planet > 2) return nullptr;
    return &planetNodes()[static_cast<size_t>(planet)];
}

// Gives the position of a map in its planet's lists, or -1. On planet 0, map 2 is at index 3, so
// its point is 93, 96.
int32_t nodeIndexOf(int32_t mapId) {
    const auto* nodes = nodesOfPlanet();
    if (!nodes) return -1;
    const auto at = std::find(nodes->ids.begin(), nodes->ids.end(), mapId);
    return at == nodes->ids.end() ? -1 : static_cast<int32_t>(at - nodes->ids.begin());
}

// A negative index is answered before nodesOfPlanet() is dereferenced. Any other index must come
// from nodeIndexOf on the same planet, as it is not checked again.
int32_t nodeX(int32_t index) { return index < 0 ? -1 : nodesOfPlanet()->x[static_cast<size_t>(index)]; }
int32_t nodeY(int32_t index) { return index < 0 ? -1 : nodesOfPlanet()->y[static_cast<size_t>(index)]; }

// The map of my task by the per-task table; -1 without a task or for an id outside the table.
int32_t taskMapOfTask() {
    const auto me = Char::getOwnCharacter();
    if (!me || !me->task) return -1;
    const int32_t id = me->task->taskId;
    const auto& table = GameScreen::taskMapTable;
    if (id < 0 || id >= static_cast<int32_t>(table.size())) return -1;
    return table[static_cast<size_t>(id)];
}

std::string mapNameOf(int32_t mapId) {
    const auto& names = TileMap::mapNames;
    return mapId >= 0 && mapId < static_cast<int32_t>(names.size()) ? names[static_cast<size_t>(mapId)] : "";
}

void drawName(DrawContext& g, const std::string& name, int32_t x, int32_t y, int32_t align) {
    if (BitmapFont::tahoma_7b_yellow) BitmapFont::tahoma_7b_yellow->drawStringShadow(g, name, x, y, align, BitmapFont::tahoma_7_grey);
}

// The head number picks a part template, whose first image is the picture to draw. Any gap on the
// way gives -1, and paintMap then leaves the head out.
int32_t headImageId(const Char& me) {
    const auto& parts = GameScreen::partTemplates;
    if (me.head < 0 || me.head >= static_cast<int32_t>(parts.size())) return -1;
    const auto& part = parts[static_cast<size_t>(me.head)];
    if (!part || !part->images || part->images->empty()) return -1;
    return part->images->front().imageId;
}

}  // namespace

int32_t TabPanel::currentMapNodeX() { return nodeX(nodeIndexOf(TileMap::mapId)); }
int32_t TabPanel::currentMapNodeY() { return nodeY(nodeIndexOf(TileMap::mapId)); }
// These go by the task table through taskMapOfTask, while the flare and the arrows in paintMap ask
// GameScreen::getTaskMapId.
int32_t TabPanel::taskMapNodeX() { return nodeX(nodeIndexOf(taskMapOfTask())); }
int32_t TabPanel::taskMapNodeY() { return nodeY(nodeIndexOf(taskMapOfTask())); }

void TabPanel::showWorldMap() {
    // Above map 62, or while the map is not allowed, the panel stays exactly as it was.
    if (TileMap::mapId > 62 || !isMapAllowed) return;
    if (GuideHand::isTaskStep(2, 0)) {
        GuideHand::taskTwoStarted = true;
        InfoBar::getInstance()->addInfo(TextTable::flashingPointText, 0);
    }
    kind = PANEL_WORLD_MAP;
    // kind must be set before this line, as it picks the names.
    tabNames = kindTabNames.at(static_cast<size_t>(kind));
    tabStartX = listX + listW / 2 - tabWidth * tabCount() / 2;
    slideTargetX = slideX = 0;
    loadMapView();
}

void TabPanel::loadMapView() {
    if (!isMapAllowed) return;
    // The picture is loaded again only when the planet has changed since the last load; reopening
    // the map on the same planet reuses it.
    if (TileMap::planetId != TileMap::loadedMapPicturePlanet) {
        mapPicture = MainCanvas::loadImageOrRecord("/img/map" + std::to_string(TileMap::planetId) + ".png");
        TileMap::loadedMapPicturePlanet = TileMap::planetId;
    }
    const int32_t myX = currentMapNodeX(), myY = currentMapNodeY();
    // Puts my point in the middle of the view: a point at x 142 in a list 170 wide gives an offset
    // of 142 - 85 = 57.
    mapOffsetX = mapDragStartX = myX - listW / 2;
    mapOffsetY = mapDragStartY = myY - listH / 2;
    // How far the picture can scroll: 250 - 170 = 80 px for a list 170 wide, and 0 when the list
    // is wider than the picture.
    mapMaxX = std::max(0, kPictureW - listW);
    mapMaxY = std::max(0, kPictureH - listH);
    // Without a point for this map the cursor stays where it was.
    if (nodeIndexOf(TileMap::mapId) >= 0) {
        mapCursorX = listX + myX;
        mapCursorY = listY + myY + 5;
    }
    myMapMarkerX = listX + myX;
    myMapMarkerY = listY + myY;
    taskMapMarkerX = listX + taskMapNodeX();
    taskMapMarkerY = listY + taskMapNodeY();
    SysUtil::freeMemory();
}

void TabPanel::fireMap() {
    releaseMapPicture();
    // Forgetting the planet goes with releasing the picture: otherwise loadMapView would take it
    // as still loaded and skip the load.
    TileMap::loadedMapPicturePlanet = -1;
    SysUtil::freeMemory();
    SmallImageStore::loadBigImages();
    showMain();
    slideTargetX = slideX = 0;
}

void TabPanel::paintMap(DrawContext& g) {
    g.setClip(listX, listY, listW, listH);
    // From here until the opposite translate below, drawing moves with the scrolled picture.
    g.translate(-mapOffsetX, -mapOffsetY);
    g.drawImage(mapPicture, listX, listY, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
    const auto me = Char::getOwnCharacter();
    if (const int32_t head = me ? headImageId(*me) : -1; head >= 0)
        SmallImageStore::drawSmallImage(g, head, myMapMarkerX, myMapMarkerY + 5, 0, kCentred);
    // Near the sides the name is aligned inwards so that it runs towards the middle of the
    // picture.
    const int32_t nameAlign = myMapMarkerX >= 220  ? BitmapFont::ALIGN_RIGHT
                              : myMapMarkerX < 41 ? BitmapFont::ALIGN_LEFT
                                                  : BitmapFont::ALIGN_CENTER;
    drawName(g, TileMap::mapName, myMapMarkerX, myMapMarkerY - 12, nameAlign);
    const int32_t taskNode = GameScreen::getTaskMapId() == -1 ? -1 : nodeIndexOf(GameScreen::getTaskMapId());
    // The flare is left out on one tick in four, which makes it blink.
    if (taskNode >= 0 && MainCanvas::gameTick % 4 != 0)
        g.drawImage(MapItem::flarePicture, listX + nodeX(taskNode), listY + nodeY(taskNode), kCentred);
    paintNodeNames(g);
    g.translate(mapOffsetX, mapOffsetY);
    // The arrows belong to the edges of the view, so they are drawn after the scroll has been
    // undone.
    if (taskNode >= 0) paintTaskArrows(g, nodeX(taskNode), nodeY(taskNode));
}

void TabPanel::paintNodeNames(DrawContext& g) {
    int32_t px = mapDragOriginX, py = mapDragOriginY, leftBound = 20;
    if (MainCanvas::isTouch) {
        // On touch the name goes by the place where the press began, and none is shown while the
        // map is being dragged.
        if (isMapDragging) return;
    } else {
        g.drawImage(handPicture, mapCursorX, mapCursorY, 0);
        px = mapCursorX, py = mapCursorY, leftBound = 30;
    }
    const auto* nodes = nodesOfPlanet();
    if (!nodes) return;
    for (size_t i = 0; i < nodes->ids.size(); ++i) {
        const int32_t x = nodes->x[i], y = nodes->y[i];
        const int32_t cx = listX + x, cy = listY + y;
        // The pointer hits a point within a 30 px square, from 15 px before it up to 14 px after
        // it.
        if (px < cx - 15 || px >= cx + 15 || py < cy - 15 || py >= cy + 15) continue;
        const int32_t align = x <= leftBound ? BitmapFont::ALIGN_LEFT
                              : x >= 220     ? BitmapFont::ALIGN_RIGHT
                                             : BitmapFont::ALIGN_CENTER;
        drawName(g, mapNameOf(nodes->ids[i]), x, y - 12, align);
        // Only the first hit in table order is named: maps 47 and 46 share the point 125, 20, so
        // 47 wins.
        return;
    }
}

// x and y are picture pixels, compared with the part of the picture in view. With offset 57 and a
// list 170 wide that is 57 to 227, so a task at x 233 gets the right arrow. A point outside on
// both axes gets two arrows.
void TabPanel::paintTaskArrows(DrawContext& g, int32_t x, int32_t y) {
    const auto& arrow = Mob::hpBarPicture;
    if (!arrow) return;
    // Each arrow is centred on its edge, its outer side 5 px inside the list; a turned arrow is 6 wide.
    constexpr int32_t centre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y, inset = 5 + 3;
    const int32_t midX = listX + listW / 2, midY = listY + listH / 2;
    if (x < mapOffsetX) g.drawRegion(arrow, 0, 0, 9, 6, 5, listX + inset, midY, centre);
    if (x > mapOffsetX + listW) g.drawRegion(arrow, 0, 0, 9, 6, 6, listX + listW - inset, midY, centre);
    if (y < mapOffsetY) g.drawRegion(arrow, 0, 0, 9, 6, 1, midX, listY + inset, centre);
    if (y > mapOffsetY + listH) g.drawRegion(arrow, 0, 0, 9, 6, 0, midX, listY + listH - inset, centre);
}
