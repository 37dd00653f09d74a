#pragma once
#include <cstdint>
#include <memory>

#include "foundation/ObjectList.h"

// A character arriving or leaving by ship. Stub: the running ships, their tick and the arrival values;
// the ships' work completes it.
class TransportShip {
  public:
    TransportShip() = default;
    TransportShip(int32_t x, int32_t y, int32_t head, int32_t dir, int32_t type, bool isMe, int32_t planet)
        : x(x), y(y), head(head), dir(dir), type(type), isMe(isMe), planet(planet) {}
    virtual ~TransportShip() = default;
    static inline ObjectList<TransportShip> ships;
    static void add(std::shared_ptr<TransportShip> ship) { ships.add(std::move(ship)); }
    virtual void update() {}

    int32_t x = 0, y = 0, head = 0, dir = 1, type = 0;
    bool isMe = false;
    int32_t planet = 0;
};
