#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/Char.h"

class Effect;
class SpriteSheet;

// A character the server draws from two effect sheets while it attacks: a beam toward a point, a
// wind-up and a dash from victim to victim, a held pose; it can also grab a character and pull it back.
class EffectCharacter : public Char {
  public:
    EffectCharacter();

    // -1 ordinary character; 0 beam; 1 wind-up; 2 held pose; 3 dash.
    int8_t mode = -1;
    int32_t step = 0;
    int32_t savedDir = 1;
    bool beamOn = false;
    int32_t beamLength = 0;
    // The beam's end; during the dash the current victim's position.
    int32_t targetX = 0, targetY = 0;
    // A null entry matched no character.
    std::vector<CharPtr> victims;
    std::vector<int32_t> damages;
    int32_t victimIndex = 0;
    std::shared_ptr<Effect> grabEffect;
    CharPtr grabbed;

    static inline std::shared_ptr<SpriteSheet> sheet102, sheet103;

    void start(int32_t mode, int32_t x, int32_t y, std::vector<CharPtr> victims, std::vector<int32_t> damages);
    void grab(int32_t charId);
    void paint(DrawContext& g) override;
    void update() override;
    // The sheet frames each mode steps through.
    static const std::vector<int32_t>& sequenceOf(int32_t mode);

  private:
    static std::shared_ptr<SpriteSheet> loadSheet(int32_t id);
    void advance();
    void updateGrab();
    void updateBeam();
    void updateDash();
    // Every victim that exists takes its damage; extra victims without a damage take none.
    void damageVictims();
    void damageVictim(size_t index);
};
