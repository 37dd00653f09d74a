#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// A dart kind: its speed and the small images of its head and trail.
class DartTemplate {
  public:
    int16_t id = 0;
    // Movement steps per tick.
    int16_t stepsPerTick = 0;
    // The stored value times 256.
    int32_t speed = 0;
    // Percent chance of a spark per trail point.
    int16_t sparkChance = 0;
    // Small-image ids by trail age.
    std::vector<int16_t> tail, tailUnder, sparks, sparksAlt;
    // Small-image ids by animation frame, then by direction sector.
    std::vector<std::vector<int16_t>> head, headUnder;
};
using DartTemplatePtr = std::shared_ptr<DartTemplate>;
