#pragma once
#include <cstdint>
#include <memory>

#include "actors/ActorState.h"
#include "actors/Mob.h"
#include "actors/Skill.h"
#include "actors/SkillPaint.h"
#include "actors/SkillTemplate.h"
#include "play/GameScreen.h"

namespace skilltest {

// A skill of that template id and type (1 attack, 2 support, 3 buff) whose animation is paintId.
inline SkillPtr makeSkill(int8_t templateId, int32_t type = 1, int16_t paintId = 0) {
    auto t = std::make_shared<SkillTemplate>();
    t->id = templateId;
    t->type = type;
    auto skill = std::make_shared<Skill>();
    skill->template_ = t;
    skill->skillId = paintId;
    skill->rangeX = skill->rangeY = 60;
    return skill;
}

// Animations 0 to count - 1 of the play screen's table, each `frames` standing and in-air frames with
// no effects and no projectile; their hit effect is effect number 1.
inline void fillSkillPaints(int32_t count, int32_t frames) {
    GameScreen::skillPaints.clear();
    for (int32_t id = 0; id < count; ++id) {
        auto p = std::make_shared<SkillPaint>();
        p->id = id;
        p->value2 = 1;
        p->frames.resize(static_cast<size_t>(frames));
        p->framesAlt.resize(static_cast<size_t>(frames));
        GameScreen::skillPaints.push_back(p);
    }
}

// A standing monster of the map at (x, y).
inline std::shared_ptr<Mob> addMob(int32_t mobId, int32_t x, int32_t y) {
    auto mob = std::make_shared<Mob>();
    mob->mobId = mobId;
    mob->x = mob->xFirst = x;
    mob->y = mob->yFirst = y;
    mob->w = mob->h = 20;
    mob->hp = mob->maxHp = 100;
    mob->status = Mob::STATUS_STAND;
    GameScreen::mobs.add(mob);
    return mob;
}

// Forgets the skill and world tables these tests fill, on entry and on exit.
class SkillState {
  public:
    SkillState() { reset(); }
    ~SkillState() { reset(); }
    SkillState(const SkillState&) = delete;
    SkillState& operator=(const SkillState&) = delete;
    static void reset() {
        GameScreen::skillPaints.clear();
        GameScreen::arrowPaints.clear();
        GameScreen::mobs.clear();
        GameScreen::flashOn = false;
        GameScreen::markerAge = {-1, -1};
        GameScreen::cmx = GameScreen::cmy = 0;
        Char::focusChanged = false;
    }
};

}  // namespace skilltest
