#pragma once
#include "actors/EffectBossMob.h"

// The boss of template 71: walks to the x the server names and strikes the characters in front of it.
class GiantMob : public EffectBossMob {
  public:
    static inline SpriteSheetPtr sheet;

    GiantMob(int32_t id, int16_t px, int16_t py, int32_t templateID, int32_t hp, int32_t maxHp, int32_t s);

    int32_t getY() const override { return y - 40; }
    int32_t getWidth() const override { return 40; }
    int32_t getHeight() const override { return 40; }

    void setAttack(const std::vector<std::shared_ptr<Char>>& targets, const std::vector<int32_t>& damages,
                   int8_t type) override;
    using EffectBossMob::setAttack;
    void moveTo(int16_t x);

  protected:
    SpriteSheetPtr& kindSheet() const override { return sheet; }
    const Seq& standSequence() const override;
    int32_t barRise() const override { return 82; }
    void updateAttackStep() override;
    void updateWalkStep() override;
    void addDyingEffect() override;
};
