#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The kind of a skill option; its id is its index in the play screen's table.
class SkillOptionTemplate {
  public:
    int32_t id = 0;
    std::string name;
};
using SkillOptionTemplatePtr = std::shared_ptr<SkillOptionTemplate>;
