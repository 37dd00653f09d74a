#pragma once
#include <cstdint>
#include <map>

#include "actors/Skill.h"

// Every skill the server has described, by its short id. Never emptied in play; its size also
// sizes the skill paint table.
class SkillRegistry {
  public:
    static void add(SkillPtr skill) {
        if (skill) skills[skill->skillId] = std::move(skill);
    }
    // The skill with that id, or null.
    static SkillPtr get(int16_t id) {
        const auto it = skills.find(id);
        return it == skills.end() ? nullptr : it->second;
    }
    static int32_t size() { return static_cast<int32_t>(skills.size()); }
    static void clear() { skills.clear(); }

  private:
    static inline std::map<int16_t, SkillPtr> skills;
};
