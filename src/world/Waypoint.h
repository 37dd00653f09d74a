#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/ActionListener.h"

class InfoBubble;

// One exit of the current map, with the name bubble that walks to it or enters it.
class Waypoint : public ActionListener, public std::enable_shared_from_this<Waypoint> {
  public:
    static constexpr int32_t ACTION_WALK = 1;
    static constexpr int32_t ACTION_ENTER = 2;

    // Makes the exit; it gets a bubble and joins TileMap::waypoints only when this map uses it.
    static std::shared_ptr<Waypoint> create(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY,
                                            bool isEnter, bool isOffline, const std::string& name);

    Waypoint(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY, bool isEnter, bool isOffline);

    int16_t minX, minY, maxX, maxY;
    bool isEnter;
    bool isOffline;
    std::shared_ptr<InfoBubble> popup;

    void perform(int32_t action, std::shared_ptr<void> p) override;

  private:
    bool isSkipped() const;
    void enter();
    void walkTo(int32_t yEnd);
};
using WaypointPtr = std::shared_ptr<Waypoint>;
