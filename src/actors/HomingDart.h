#pragma once
#include <cstdint>
#include <memory>

#include "actors/DartFlight.h"

class Char;
class MapObject;
class SkillPaint;

// A character's skill projectile: it steers at the thrower's focus and, on impact, sends the
// thrower's attack. The thrower keeps it while it flies.
class HomingDart : public DartFlight {
  public:
    HomingDart(const std::shared_ptr<Char>& charBelong, int32_t dartType, std::shared_ptr<SkillPaint> sp,
               int32_t x, int32_t y);

    // Held weakly: the thrower holds its dart.
    std::weak_ptr<Char> charBelong;
    std::shared_ptr<SkillPaint> sp;

    void update();
    void paint(DrawContext& g) const { paintDart(g); }

  private:
    // The thrower's focused monster, else its focused character; none without either.
    static const MapObject* targetOf(const Char& owner);
    // True when the dart is within 20 px of the aim point after this step's aim.
    bool aimAt(const MapObject& target, const Char& owner);
    void hit(const std::shared_ptr<Char>& owner);
    // Ends the flight; the thrower may hold the only reference to this dart, so nothing runs after it.
    void onHit(const std::shared_ptr<Char>& owner);
};
