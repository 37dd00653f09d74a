#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/SkillOption.h"
#include "actors/SkillTemplate.h"

class DrawContext;

// One level of a skill, as the skill data describes it.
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
    // Not filled by the skill data.
    std::vector<SkillOptionPtr> options;
    // Set when the skill was tried before its cooldown ended.
    bool blinkCooldown = false;
    int16_t damage = 0;
    // Also the text shown on a disciple slot that is not open yet.
    std::string extraText;
    int16_t price = 0;

    // The icon centred at (x, y) with a 20 x 20 mark over it that shrinks from the top while the
    // cooldown runs.
    void paint(int32_t x, int32_t y, DrawContext& g);
};
using SkillPtr = std::shared_ptr<Skill>;
