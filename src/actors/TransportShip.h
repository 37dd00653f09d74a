#pragma once
#include "foundation/ObjectList.h"

// A character arriving or leaving by ship. Stub: the running ships and their tick; the ships' work
// completes it.
class TransportShip {
  public:
    virtual ~TransportShip() = default;
    static inline ObjectList<TransportShip> ships;
    virtual void update() {}
};
