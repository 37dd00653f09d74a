#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "actors/SkillOptionTemplate.h"

// One option of a skill with its value.
class SkillOption {
  public:
    int32_t value = 0;
    SkillOptionTemplatePtr template_;
    std::string text;
};
using SkillOptionPtr = std::shared_ptr<SkillOption>;
