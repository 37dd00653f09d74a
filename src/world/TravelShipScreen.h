#pragma once
#include <cstdint>
#include <memory>

#include "app/ScreenBase.h"

// The journey of a transport ship. Stub: the journey the server starts; the ship work moves and paints it.
class TravelShipScreen : public ScreenBase {
  public:
    static std::shared_ptr<TravelShipScreen> getInstance();
    static inline std::shared_ptr<TravelShipScreen> instance;

    // 0 ship, 1 submarine.
    int8_t kind = 0;
    int16_t durationSeconds = 0;
    int16_t elapsedSeconds = 0;
    int64_t lastSecondMs = 0;
};
