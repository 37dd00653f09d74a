// Map entry and the camera that follows my character, clamped at the map's edges.
#include <algorithm>

#include "app/ChatInput.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "foundation/RecordStore.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

// While hideHud is set, both the camera and the tile window keep their last values.
void GameScreen::updateCamera() {
    if (hideHud) return;
    if (cmx != camTargetX || cmy != camTargetY) {
        // Each call closes a quarter of the gap, counted in sixteenths of a pixel. A gap of 10
        // gives a velocity of 40: the camera moves 2 pixels and 8 sixteenths stay in camFracX.
        // Without that remainder a gap of 1, worth 4 sixteenths, would never be closed.
        camVelX = (camTargetX - cmx) * 4;
        camVelY = (camTargetY - cmy) * 4;
        camFracX += camVelX;
        cmx += camFracX >> 4;
        camFracX &= 15;
        camFracY += camVelY;
        cmy += camFracY >> 4;
        camFracY &= 15;
        clampCamera(false);
    }
    updateTileWindow();
}

// The clamp to 24 comes first, so on a map narrower than the screen the camera ends at camMaxX.
void GameScreen::clampCamera(bool withTargets) {
    if (cmx <= 23) cmx = 24;
    if (cmx > camMaxX) cmx = camMaxX;
    if (cmy < 0) cmy = 0;
    if (cmy > camMaxY) cmy = camMaxY;
    if (withTargets) {
        camTargetX = cmx;
        camTargetY = cmy;
    }
}

// No column past the grid is painted or read.
void GameScreen::updateTileWindow() {
    firstTileCol = std::max(cmx / TileMap::tileSize - 1, 0);
    firstTileRow = cmy / TileMap::tileSize;
    lastTileCol = std::min(firstTileCol + tilesAcross, TileMap::width);
    lastTileRow = firstTileRow + tilesDown;
    if (firstTileRow < 0) firstTileRow = 0;
    lastTileRow = std::min(lastTileRow, TileMap::height - 1);
}

void GameScreen::loadCamera(bool flag, int32_t x, int32_t y) {
    (void)flag;
    screenWidth = MainCanvas::w;
    screenHeight = MainCanvas::h;
    bottomBarHeight = 39;
    halfWidth = screenWidth / 2;
    halfHeight = screenHeight / 2;
    heightLess120 = screenHeight - 120;
    twoThirdsHeight = screenHeight * 2 / 3;
    sixthWidth = screenWidth / 6;
    // Two spare columns, and one more for a partly covered tile: 320 pixels with 24-pixel tiles
    // give 13 + 2 + 1 = 16.
    tilesAcross = screenWidth / TileMap::tileSize + 2 + (screenWidth % TileMap::tileSize != 0 ? 1 : 0);
    tilesDown = screenHeight / TileMap::tileSize + 2;
    camMaxX = TileMap::tileSize * (TileMap::width - 1) - screenWidth;
    camMaxY = TileMap::tileSize * (TileMap::height - 1) - screenHeight;
    const auto me = Char::getOwnCharacter();
    // Minus one in both coordinates means that the view is placed by my character, shifted a sixth
    // of the screen to the side it faces.
    if (x == -1 && y == -1) {
        cmx = me->cx + sixthWidth * me->dir - halfWidth;
        cmy = me->cy - twoThirdsHeight;
    } else {
        cmx = x + sixthWidth * me->dir - heightLess120;
        cmy = y - twoThirdsHeight;
    }
    camTargetX = cmx;
    camTargetY = cmy;
    // Passing true copies the clamped position to the targets too, so updateCamera finds no gap
    // and the view does not slide after entry.
    clampCamera(true);
    updateTileWindow();
    const auto chat = ChatInput::getInstance();
    chat->chatListener = instance;
    chat->textField->y = screenHeight - chat->textField->height - 35;
    chat->initCommands();
    if (MainCanvas::isTouch) placeHudButtons();
    layoutSkillButtons();
    letterWidth = MainCanvas::w < 201 ? 30 : 40;
    // World chat is shown for a stored 1 and also for -1.
    const int32_t viewChat = RecordStore::loadInt("viewchat");
    TabPanel::isWorldChatShown = viewChat == -1 || viewChat == 1;
}
