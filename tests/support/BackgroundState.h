/*
 * Assigns start values to the static fields of the canvas, tile map, game screen, background
 * layers, background items and arc flight, so that a background test begins without pictures,
 * sizes or positions from the one before. Canvas and screen sizes become 0 and the zoom level 1,
 * so a test that paints sets its sizes after this call: a DrawingCanvas built earlier would lose
 * its canvas size and zoom. The function is inline because several test sources may include this
 * header.
 */
#pragma once
#include <cstdint>

#include "actors/ArcFlight.h"
#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"
#include "world/BackgroundItem.h"
#include "world/BackgroundLayers.h"
#include "world/TileMap.h"

namespace testsupport {

// Puts the sky, the weather layers, the background items and the fields they read back to start-up.
inline void resetBackgroundState() {
    using MC = MainCanvas;
    MC::currentBgId = -1;
    MC::bgLayerCount = 0;
    MC::bgLayerPictures.clear();
    MC::bgLayerY = {};
    MC::bgLayerWidth.clear(), MC::bgLayerHeight.clear(), MC::bgLayerTopColor.clear(),
        MC::bgLayerBottomColor.clear();
    MC::bgLayerSpeed = {1, 2, 3, 7, 8};
    MC::bgLayerDrift = {}, MC::bgLayerDriftStep = {};
    MC::skyColor = 0;
    MC::sunPicture = MC::moonPicture = MC::treeColumnPicture = MC::lowGraphicStrip = nullptr;
    MC::sunX = MC::sunY = MC::moonX = MC::moonY = 0;
    MC::cloudPictures.clear();
    // Five entries at 0 rather than empty lists, so indexes 0 to 4 are valid even though
    // cloudPictures is empty.
    MC::cloudX.assign(5, 0), MC::cloudY.assign(5, 0);
    MC::lightningOn = MC::lightningFlashOn = false;
    MC::lightningFlashCount = 0;
    // Starts true although nothing is loaded yet; bgReady is the flag that starts false.
    MC::bgLoadOk = true;
    MC::bgReady = false;
    MC::groundOffset = 0;
    MC::isLowGraphic = false;
    MC::gameTick = 0;
    MC::currentScreen = nullptr;
    MC::loginScreen = nullptr;
    MC::w = MC::h = 0;
    AutoAssistant::isHideBackground = true;
    Char::isLoadingMap = false;
    DrawContext::zoomLevel = 1;
    TileMap::mapId = 0, TileMap::bgId = 0, TileMap::bgType = 0, TileMap::loadedBgType = 0;
    // loadedBgId differs from bgId, which is 0, so background 0 does not look loaded already.
    TileMap::loadedBgId = -1, TileMap::tileSetId = 0, TileMap::darkFlag = false, TileMap::waterLineY = 0;
    TileMap::width = TileMap::height = 0;
    TileMap::typeFlags.clear();
    TileMap::surfacePicture = nullptr;
    TileMap::backgroundItems.clear(), TileMap::backgroundItemTemplates.clear();
    GameScreen::instance = nullptr;
    GameScreen::cmx = GameScreen::cmy = GameScreen::screenWidth = GameScreen::screenHeight = 0;
    GameScreen::twoThirdsHeight = 0;
    GameScreen::darkOverlay = GameScreen::noticeDark = false;
    GameScreen::darkColour = 0;
    BackgroundLayers::layers.clear();
    BackgroundLayers::dotSpeeds.clear();
    // The list holds the addresses of the picture holders, so reset() empties the statics
    // themselves and not copies. All entries must share one type for the braced list to compile.
    for (auto* p :
         {&BackgroundLayers::rainSplashPicture, &BackgroundLayers::rainFrontPicture,
          &BackgroundLayers::rainBackPicture, &BackgroundLayers::leafPicture, &BackgroundLayers::starPicture,
          &BackgroundLayers::shipPicture, &BackgroundLayers::flamePicture, &BackgroundLayers::dotPicture1,
          &BackgroundLayers::dotPicture2, &BackgroundLayers::waterPicture1, &BackgroundLayers::waterPicture2,
          &BackgroundLayers::fogStripPicture, &BackgroundLayers::fogCloudPicture})
        p->reset();
    BackgroundLayers::fogStripOn = false;
    // Keeps a non-zero width even though the strip is off and its picture is gone.
    BackgroundLayers::fogStripWidth = 287;
    BackgroundLayers::fogStripX = BackgroundLayers::fogStripY = 0;
    BackgroundLayers::fogCloudCount = 0;
    BackgroundLayers::fogCloudsInBack = false;
    BackgroundLayers::fogCloudWidth = 0;
    BackgroundItem::pictureCache.clear();
    BackgroundItem::mapImageIds.clear(), BackgroundItem::cachedImageIds.clear();
    BackgroundItem::imageVersions.reset();
    ArcFlight::bursts.clear();
    ArcFlight::flying = false;
    ArcFlight::t = 0;
    ArcFlight::lastStep = 0;
}

}  // namespace testsupport
