#pragma once

// The play screen's picture effects by paint level. Stub: their tick; the picture effects' work completes
// it.
class EffectList {
  public:
    static void updateAll() {}
};
