#pragma once
#include <cstdint>
#include <random>

// Small pseudo-random generator; each one is seeded afresh so generators made at different times differ.
class RandomGen {
  public:
    RandomGen();
    // A repeatable sequence, for tests.
    explicit RandomGen(uint32_t seed) : engine_(seed) {}
    // Uniform in 0 … max − 1; 0 when max is 0 (or negative).
    int32_t nextInt(int32_t max);
    // Uniform non-negative value below 2,147,483,647.
    int32_t nextInt();

  private:
    std::mt19937 engine_;
};
