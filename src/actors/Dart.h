#pragma once
#include <cstdint>
#include <memory>

#include "actors/DartFlight.h"
#include "actors/EffectBase.h"

class Char;

// A projectile flying from a monster or a point at a character; it shows the hit when it lands.
class Dart : public EffectBase, public DartFlight {
  public:
    Dart(int32_t x, int32_t y, bool isBoss, int32_t dame, int32_t dameMp, const std::shared_ptr<Char>& c,
         int32_t dartType);

    // Appends a dart to the world effects; nothing without a target.
    static std::shared_ptr<Dart> add(int32_t x, int32_t y, bool isBoss, int32_t dame, int32_t dameMp,
                                     const std::shared_ptr<Char>& c, int32_t dartType);

    // The hit shown on landing; dameMp -1 shows nothing, -100 is a blocked hit.
    static constexpr int32_t kShowNothing = -1, kBlocked = -100;
    int32_t dame = 0, dameMp = 0;
    int32_t life = 0;
    // Stored; the flight does not depend on them.
    bool isBoss = false;
    int32_t dartType = 0;
    // Kept even when it leaves the map: the life limit ends the flight.
    std::shared_ptr<Char> c;

    void update() override;
    void paint(DrawContext& g) override { paintDart(g); }

  private:
    // One step; true once the dart has landed.
    bool step();
    bool hasArrived() const;
    void land();
};
