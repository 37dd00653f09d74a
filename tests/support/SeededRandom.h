#pragma once
#include <cstdint>

#include "foundation/GameMath.h"
#include "foundation/RandomGen.h"

namespace testsupport {

// Gives the game's shared random source a fixed seed for one test; a fresh source follows it.
class SeededRandom {
  public:
    explicit SeededRandom(uint32_t seed = 12345) { GameMath::generator = RandomGen(seed); }
    ~SeededRandom() { GameMath::generator = RandomGen(); }
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;
};

}  // namespace testsupport
