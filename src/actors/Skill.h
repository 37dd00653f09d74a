#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "actors/SkillTemplate.h"

// One level of a skill. Thin holder of the fields the character and its messages use; the
// game-data work completes it.
class Skill {
  public:
    SkillTemplatePtr template_;
    // The key of the skill registry and of the cooldown message.
    int16_t skillId = 0;
    int32_t level = 0;
    int64_t requiredPower = 0;
    int32_t cooldownMs = 0;
    // Clock (ms) of the last use.
    int64_t lastUsedAt = 0;
    int32_t rangeX = 0, rangeY = 0;
    int32_t maxTargets = 0;
    int32_t manaCost = 0;
    bool blinkCooldown = false;
    int16_t damage = 0;
    // Also the text shown on a disciple slot that is not open yet.
    std::string extraText;
    int16_t price = 0;
};
using SkillPtr = std::shared_ptr<Skill>;
