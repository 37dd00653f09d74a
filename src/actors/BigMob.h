#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/Mob.h"

// A monster of any template that the server moves point by point, animated entirely by the server's
// frame table of its template: rows of frames, the hit frame and the hit effect of each attack type.
class BigMob : public Mob {
  public:
    using FrameTable = std::vector<std::vector<int32_t>>;

    static inline PicturePtr shadowBigPicture;

    int32_t xTo = 0, yTo = 0;
    std::vector<std::weak_ptr<Char>> targets;
    std::vector<int32_t> damages;
    int8_t attackType = 0;
    // Set with status 4; nothing reads it.
    bool jumpUp = false;
    std::shared_ptr<const FrameTable> frameTable;

    BigMob(int32_t id, int16_t px, int16_t py, int32_t templateID, int32_t hp, int32_t maxHp, int32_t s);

    void moveTo(int16_t x, int16_t y);
    void setAttack(const std::vector<std::shared_ptr<Char>>& targets, const std::vector<int32_t>& damages,
                   int8_t type, int8_t dir);
    using Mob::setAttack;
    void startJump();
    void hide() { status = STATUS_ABSENT; }

    void update() override;
    void paint(DrawContext& g) override;

  private:
    // A row of the table; empty when the table lacks it.
    const std::vector<int32_t>& row(size_t index) const;
    // The entry of a column row (15 or 16) for the attack type, or none.
    bool columnEntry(size_t rowIndex, int32_t& value) const;
    void takeFrameTable();
    void updateShadow();
    void drawTowardTarget();
    void updateDying();
    void updateAttack();
    void updateWalk();
    static bool isShadowUnclipped();
};
