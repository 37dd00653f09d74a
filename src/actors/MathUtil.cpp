/*
 * Integer absolute value and repeated-multiplication power, with negation and products done
 * through Wrapping.
 */
#include "actors/MathUtil.h"

#include "foundation/Wrapping.h"

int32_t MathUtil::abs(int32_t x) {
    return x >= 0 ? x : Wrapping::neg(x);
}

int32_t MathUtil::pow(int32_t base, int32_t n) {
    int32_t result = 1;
    for (int32_t i = 0; i < n; ++i) result = Wrapping::mul(result, base);
    return result;
}
