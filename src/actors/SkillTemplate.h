#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Skill;

// One skill of a class, all its levels.
class SkillTemplate {
  public:
    int8_t id = 0;
    std::string name;
    int32_t maxLevel = 0;
    int32_t manaCostKind = 0;
    // 1 attack, 2 support, 3 buff.
    int32_t type = 0;
    int32_t iconId = 0;
    std::vector<std::string> descriptionLines;
    // Not owned: the skill registry holds the skills, and each skill holds its template.
    std::vector<std::weak_ptr<Skill>> levels;
    std::string damageText;

    bool isAttack() const { return type == 1; }
    bool isSupport() const { return type == 2; }
    bool isBuff() const { return type == 3; }
};
using SkillTemplatePtr = std::shared_ptr<SkillTemplate>;
