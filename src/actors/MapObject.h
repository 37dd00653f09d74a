#pragma once
#include <cstdint>

// Anything the play screen's touch targeting can pick on the map: its box and how it reacts.
class MapObject {
  public:
    virtual ~MapObject() = default;
    virtual int32_t getX() const = 0;
    virtual int32_t getY() const = 0;
    virtual int32_t getWidth() const = 0;
    virtual int32_t getHeight() const = 0;
    virtual void onTargeted() = 0;
    virtual bool isUntargetable() const = 0;
};
