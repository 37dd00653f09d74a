#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/Mob.h"

// What the bosses drawn from effect data share: attacks on a list of characters with a damage each, a
// jump that lands with a screen shake and a shock wave, an always shown hit-point bar. The server moves
// them; they never roam.
class EffectBossMob : public Mob {
  public:
    using Seq = std::vector<int32_t>;

    int32_t xTo = 0, yTo = 0;
    std::vector<std::weak_ptr<Char>> targets;
    std::vector<int32_t> damages;
    int8_t attackType = 0;
    bool jumpUp = false, dropDown = false;
    int32_t jumpSpeed = 0;
    bool waveActive = false;
    int32_t waveCounter = 0;

    static inline PicturePtr shadowBigPicture;

    void update() override;
    void paint(DrawContext& g) override;
    virtual void setAttack(const std::vector<std::shared_ptr<Char>>& targets,
                           const std::vector<int32_t>& damages, int8_t type) = 0;
    using Mob::setAttack;

    // Reads effect data `effectId` into the sheet; false when the data is not packaged.
    static bool readEffectSheet(int32_t effectId, SpriteSheet& sheet);

  protected:
    EffectBossMob();
    // The kind's shared sheet.
    virtual SpriteSheetPtr& kindSheet() const = 0;
    virtual const Seq& standSequence() const = 0;
    // Where standing and dying draw the kind.
    virtual int32_t homeX() const { return xTo; }
    virtual int32_t homeY() const { return yTo; }
    // Top of the bar's box above the foot point.
    virtual int32_t barRise() const { return 112; }
    virtual void updateAttackStep() = 0;
    virtual void updateJumpStep() {}
    virtual void updateWalkStep() {}
    virtual void addDyingEffect() = 0;

    // Replaces the kind's sheet by effect data `effectId`, asking the server when it is not packaged.
    void loadKindSheet(int32_t effectId);
    void storeAttack(const std::vector<std::shared_ptr<Char>>& targets, const std::vector<int32_t>& damages,
                     int8_t type);
    // Ends the attack on its last entry, faces the first target, then steps.
    void attackStepWithEnd(const Seq& seq);
    std::shared_ptr<Char> firstTarget() const;
    // A quarter of the way to the first target.
    void lungeToFirstTarget(bool alsoY);
    // Every target takes its damage; with an effect id, shown on each.
    void hitTargets(int32_t effectId);
    void launchDarts(int32_t dx, int32_t dy);
    // Rising, then falling onto yFirst with a shake and the wave.
    void updateJump(const Seq& rise, const Seq& fall);
    // An attached effect 167 at a random point of the box.
    void addDyingEffectIn(int32_t left, int32_t top, int32_t width, int32_t height) const;
    // Shadow, frame and bar.
    void paintBody(DrawContext& g, const SpriteSheet& sheet);
    void paintWave();
    void faceFirstTarget();
    void loadShadowPicture();

  private:
    void updateStandStep();
};
