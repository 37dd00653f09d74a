#pragma once
#include <cstdint>

#include "actors/ParticleBurst.h"
#include "foundation/ObjectList.h"
#include "foundation/RandomGen.h"

class DrawContext;

// The fireworks show: every 33 steps of 150 ms a new burst replaces the current one near the top
// of the screen.
class ArcFlight {
  public:
    static inline ObjectList<ParticleBurst> bursts;
    static inline RandomGen random;
    static inline bool flying = false;
    static inline int32_t t = 0;
    static inline int64_t lastStep = 0;
    static inline int64_t stepInterval = 150;

    static void paint(DrawContext& g);
};
