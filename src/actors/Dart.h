#pragma once
#include <cstdint>
#include <memory>

#include "actors/EffectBase.h"

class Char;

// A dart flying to a character. Stub: it joins the world effects with what it was launched with; the
// darts' work adds its flight, landing and paint.
class Dart : public EffectBase {
  public:
    int32_t x = 0, y = 0;
    bool isBoss = false;
    int32_t dame = 0, dameMp = 0;
    std::shared_ptr<Char> c;
    int32_t dartType = 0;

    static std::shared_ptr<Dart> add(int32_t x, int32_t y, bool isBoss, int32_t dame, int32_t dameMp,
                                     const std::shared_ptr<Char>& c, int32_t dartType);
};
