#pragma once
#include <cstdint>
#include <map>

#include "actors/Skill.h"

// Every skill by its short id. Thin holder; the game-data work fills it.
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
    static void clear() { skills.clear(); }

  private:
    static inline std::map<int16_t, SkillPtr> skills;
};
