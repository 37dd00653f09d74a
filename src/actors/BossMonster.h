/*
 * Declares a boss whose behaviour plugs into the base class through overrides: the base asks for
 * the sheet, sequences and steps.
 */
#pragma once
#include "actors/EffectBossMob.h"

// The boss of template 72: a lunge, darts and a leaping slam.
class BossMonster : public EffectBossMob {
  public:
    // Static, so all instances share one loaded sheet; kindSheet returns it by reference, which
    // lets the base assign it.
    static inline SpriteSheetPtr sheet;

    BossMonster(int32_t id, int16_t px, int16_t py, int32_t templateID, int32_t hp, int32_t maxHp, int32_t s);

    int32_t getY() const override { return y - 50; }
    int32_t getWidth() const override { return 50; }
    int32_t getHeight() const override { return 40; }

    void setAttack(const std::vector<std::shared_ptr<Char>>& targets, const std::vector<int32_t>& damages,
                   int8_t type) override;
    using EffectBossMob::setAttack;

  protected:
    SpriteSheetPtr& kindSheet() const override { return sheet; }
    const Seq& standSequence() const override;
    void updateAttackStep() override;
    void updateJumpStep() override;
    void addDyingEffect() override;
};
