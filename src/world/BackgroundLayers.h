#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/ObjectList.h"
#include "foundation/Picture.h"

class DrawContext;

// One moving decoration of the map: rain, leaves, snow, stars, sky dots, water sparkles, a flying
// ship, fog clouds or the fog strip (kinds 0 to 14). The active layers and the fog state are shared.
class BackgroundLayers {
  public:
    explicit BackgroundLayers(int32_t typeS);

    static inline ObjectList<BackgroundLayers> layers;
    // Speed (and so picture) of each sky dot; shared by every dot and water layer.
    static inline std::vector<int32_t> dotSpeeds;

    static inline PicturePtr rainSplashPicture, rainFrontPicture, rainBackPicture;
    // Leaves and snow share one slot: the newest such layer's picture.
    static inline PicturePtr leafPicture;
    static inline PicturePtr starPicture, shipPicture, flamePicture;
    static inline PicturePtr dotPicture1, dotPicture2, waterPicture1, waterPicture2;

    static inline bool fogStripOn = false;
    static inline PicturePtr fogStripPicture;
    static inline int32_t fogStripWidth = 287;
    static inline int32_t fogStripX = 0;
    // World y of the strip; the background loader sets it.
    static inline int32_t fogStripY = 0;
    static inline int32_t fogCloudCount = 0;
    static inline bool fogCloudsInBack = false;
    static inline PicturePtr fogCloudPicture;
    static inline int32_t fogCloudWidth = 0;

    int32_t kind = 0;
    int32_t count = 0;
    int32_t dotCount = 0;
    // World pixels, except stars and sky dots (screen) and sparkles (y relative to waterY).
    std::vector<int32_t> x, y, dx, dy;
    // Rain: 2 front drop, 1 back drop.
    std::vector<int32_t> depth;
    std::vector<int32_t> frame, timer, phase;
    // Rain: splashing; leaves and snow: lying on the ground.
    std::vector<bool> landed;
    std::array<int32_t, 6> twinkle{0, 1, 2, 1, 0, 0};
    int32_t shipX = 0, shipY = 0, shipDir = 0, shipSpeed = 0, shipTransform = 0, shipInterval = 1;
    bool shipActive = false;
    int32_t flameFrame = 0, flameTimer = 0;
    int32_t waterY = 0, waterColor = 0;

    // Not in low graphics.
    static void addLayer(int32_t kind);
    // Also in low graphics.
    static void addWaterLayer(int32_t color, int32_t y);
    static void resetWaterline();
    static void updateAll();
    static void paintAllBack(DrawContext& g);
    static void paintAllMiddle(DrawContext& g);
    static void paintAllFront(DrawContext& g);
    static void paintAllSky(DrawContext& g);
    static void paintAllWater(DrawContext& g);
    static void paintFogStrip(DrawContext& g);
    static bool isRaining();

    void update();
    void paintBack(DrawContext& g);
    void paintMiddle(DrawContext& g);
    void paintFront(DrawContext& g);
    void paintSky(DrawContext& g);
    void paintWater(DrawContext& g);
    // Leaves and flakes whose index is not a multiple of 3, and those whose index is.
    void paintFarParticles(DrawContext& g, const PicturePtr& picture);
    void paintNearParticles(DrawContext& g, const PicturePtr& picture);

  private:
    bool isRain() const { return kind == 0 || kind == 12; }
    bool isLeafOrSnow() const;
    void resize(int32_t n);
    void initRain();
    void initLeaves();
    void initStars();
    void initDots();
    void initWater();
    void initFogClouds();
    void initFogStrip();
    void resetShip();
    void respawnDrop(size_t i);
    void respawnLeaf(size_t i);
    void updateRain();
    void updateLeaves();
    void updateStars();
    void updateShip();
    void updateDots();
    void updateWater();
    static void updateFogClouds();
    void updateFogStrip();
    void paintParticles(DrawContext& g, const PicturePtr& picture, bool near);
    static void paintFogClouds(DrawContext& g);
    static void paintEach(DrawContext& g, void (BackgroundLayers::*paint)(DrawContext&));
    static void setUpFog();
    static bool isFogOff();
    static bool isVisible(int32_t px, int32_t py);
    static bool isGround(int32_t px, int32_t py);
};
