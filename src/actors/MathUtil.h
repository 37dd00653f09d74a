#pragma once
#include <cstdint>

// Two integer helpers; stateless, so the assistant's threads may call them too.
class MathUtil {
  public:
    static int32_t abs(int32_t x);
    // base multiplied n times, starting from 1; 1 when n <= 0. Wraps on overflow.
    static int32_t pow(int32_t base, int32_t n);
};
