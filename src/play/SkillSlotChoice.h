#pragma once
#include <string>

#include "actors/Skill.h"

// The parameter of a slot menu's command: the skill and the slot index 0 to 9 as decimal text.
struct SkillSlotChoice {
    SkillPtr skill;
    std::string slot;
};
