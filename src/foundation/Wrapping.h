#pragma once
#include <cstdint>
#include <limits>

// Two's-complement wrap-around arithmetic where the game relies on it (signed overflow is undefined in C++).
class Wrapping {
  public:
    static int32_t add(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static int32_t sub(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }
    static int32_t mul(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    }
    // Truncating division; the one overflowing case (minimum / -1) wraps to the minimum. b must not be 0.
    static int32_t div(int32_t a, int32_t b) {
        if (b == -1) return neg(a);
        return a / b;
    }
    static int32_t neg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
    static int32_t abs(int32_t a) { return a < 0 ? neg(a) : a; }
    static int64_t add(int64_t a, int64_t b) {
        return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
    }
    static int64_t sub(int64_t a, int64_t b) {
        return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
    }
};
