#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/EffectFrame.h"

// An effect's frames; the play screen's table is referred to by number, template i being number i + 1.
class EffectTemplate {
  public:
    int32_t id = 0;
    std::vector<EffectFrame> frames;
};
using EffectTemplatePtr = std::shared_ptr<EffectTemplate>;
