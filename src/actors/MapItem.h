#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "actors/ItemTemplate.h"
#include "actors/MapObject.h"
#include "foundation/Picture.h"

class DrawContext;

// An item lying on the map, popping up and falling after a drop, or flying to whoever picks it up.
// Items of type 22 show a turning ring around them.
class MapItem : public MapObject, public std::enable_shared_from_this<MapItem> {
  public:
    static constexpr int32_t kRingPoints = 120;
    // A flood of drops cannot grow the map's list past this.
    static constexpr int32_t kMaxOnMap = 512;

    // Dropped with a flight to (xEnd, yEnd).
    MapItem(int16_t itemMapID, int16_t itemTemplateID, int32_t x, int32_t y, int32_t xEnd, int32_t yEnd);
    // Names the owner of an item that lies still, keeping the two constructors apart.
    struct OwnedBy {
        int32_t playerId;
    };
    // Lying still at (x, y), belonging to a player.
    MapItem(OwnedBy owner, int16_t itemMapID, int16_t itemTemplateID, int32_t x, int32_t y, int32_t radius);

    int32_t itemMapID = 0;
    // None when the template is not registered.
    ItemTemplatePtr template_;
    int32_t playerId = 0;
    int32_t x = 0, y = 0;
    int32_t xEnd = 0, yEnd = 0;
    int32_t vx = 0, vy = 0;
    // 0 and below: popping up (also the drawing offset); 1 lying or falling; 2 flying to the picker.
    int8_t status = 0;
    // Raised by the assistant each time it asks for this item.
    int32_t pickTries = 0;
    int32_t radius = 0;
    int32_t ringCentreX = 0, ringCentreY = 0;
    int32_t ringAngle = 0, ringAngleStep = 0;
    int32_t ringPointCount = kRingPoints;
    // Made only for a ring item outside low graphics.
    std::array<int32_t, kRingPoints> ringDx{}, ringDy{}, ringX{}, ringY{};
    bool hasRing = false;
    int32_t ringIndex = 0;
    int32_t ringBlink = 0;

    static inline PicturePtr flarePicture;
    static inline PicturePtr itemAura1, itemAura2, itemAura3;
    // Loads the pictures on the first use of the class; the flare is null when it is missing.
    static const PicturePtr& getFlarePicture();

    int32_t getX() const override { return x; }
    int32_t getY() const override { return y; }
    int32_t getWidth() const override { return 20; }
    int32_t getHeight() const override { return 20; }
    void onTargeted() override {}
    bool isUntargetable() const override { return false; }

    // Puts a dropped item on the map: it replaces an item of the same itemMapID, and beyond kMaxOnMap the
    // oldest item that nobody is picking up goes.
    static void addToMap(std::shared_ptr<MapItem> item);

    virtual void update();
    void paint(DrawContext& g);
    // The turning ring point of a ring item.
    void paintAura(DrawContext& g);
    void flyTo(int32_t toX, int32_t toY);

  private:
    bool isRingItem() const { return template_ && template_->type == 22; }
    bool hasArrived() const { return x == xEnd && y == yEnd; }
    void removeFromMap();
    static void dropOldestLying();
    void step();
    void pop();
    void turnRing();
    void buildRing();
    void paintRingItem(DrawContext& g);
    void paintPlain(DrawContext& g);
    int32_t popOffset() const { return status <= 0 ? status : 0; }
    static void loadPictures();

    static inline bool isLoaded = false;
};
using MapItemPtr = std::shared_ptr<MapItem>;
