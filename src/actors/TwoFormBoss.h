#pragma once
#include "actors/EffectBossMob.h"

// The boss of template 70: two forms with their own frames and hit box, darts, a lunge, a slam, a
// charge and a jump.
class TwoFormBoss : public EffectBossMob {
  public:
    static inline SpriteSheetPtr sheet;

    bool isSecondForm = false;

    TwoFormBoss(int32_t id, int16_t px, int16_t py, int32_t templateID, int32_t hp, int32_t maxhp, int32_t s);

    int32_t getY() const override { return isSecondForm ? y - 20 : y - 60; }
    int32_t getWidth() const override { return 60; }
    int32_t getHeight() const override { return 40; }

    void loadFirstForm();
    void loadSecondForm();
    void startJump();
    void setAttack(const std::vector<std::shared_ptr<Char>>& targets, const std::vector<int32_t>& damages,
                   int8_t type) override;
    using EffectBossMob::setAttack;

  protected:
    SpriteSheetPtr& kindSheet() const override { return sheet; }
    const Seq& standSequence() const override;
    int32_t homeX() const override { return xFirst; }
    int32_t homeY() const override { return yFirst; }
    void updateAttackStep() override;
    void updateJumpStep() override;
    void addDyingEffect() override;

  private:
    void updateCharge();
};
