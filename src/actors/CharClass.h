#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/SkillTemplate.h"

// A character class with its skills; its id is its index in the play screen's table.
class CharClass {
  public:
    int32_t classId = 0;
    std::string name;
    std::vector<SkillTemplatePtr> skillTemplates;
};
using CharClassPtr = std::shared_ptr<CharClass>;
