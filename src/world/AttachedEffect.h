#pragma once
#include <cstdint>

// An effect that plays on a character or at a point. Stub: the start at a point that the walk marker
// uses; the attached effects' work completes it.
class AttachedEffect {
  public:
    static void addToCharacter(int32_t templateId, int32_t x, int32_t y, int32_t loops) {
        (void)templateId, (void)x, (void)y, (void)loops;
    }
};
