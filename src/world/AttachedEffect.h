#pragma once
#include <cstdint>
#include <memory>

#include "actors/EffectBase.h"
#include "actors/EffectTemplate.h"

class Char;
class Mob;

// A short effect-template animation at a map point or following a character or a monster; it plays
// its loops and removes itself from the world effects.
class AttachedEffect : public EffectBase {
  public:
    EffectTemplatePtr template_;
    int32_t frame = 0;
    // Taken from the followed character or monster at each paint.
    int32_t x = 0, y = 0;
    std::shared_ptr<Char> character;
    std::shared_ptr<Mob> mob;
    // Plays left, counting the current one.
    int16_t loops = 0;
    int32_t transform = 0;

    // Each form starts template number templateId (1-based); none when that template is missing or empty.
    static std::shared_ptr<AttachedEffect> addToCharacter(int32_t templateId, int32_t x, int32_t y,
                                                          int32_t loops);
    static std::shared_ptr<AttachedEffect> addToCharacter(int32_t templateId, int32_t x, int32_t y,
                                                          int32_t loops, int32_t transform);
    static std::shared_ptr<AttachedEffect> addToCharacter(int32_t templateId,
                                                          const std::shared_ptr<Char>& character,
                                                          int32_t loops);
    static std::shared_ptr<AttachedEffect> addToCharacter(int32_t templateId, const std::shared_ptr<Mob>& mob,
                                                          int32_t loops);

    void update() override;
    void paint(DrawContext& g) override;

  private:
    // A character that left the map takes its effects with it.
    bool lostItsCharacter() const;
};
