#pragma once
#include <cstdint>

class DrawContext;

// The on-screen direction pad. It never moves my character itself: each tick it turns the finger's
// direction into the canvas's hold and pressed flags of the direction keys, which the play screen
// reads like real keys. Works only while the play screen's pad mode is on.
class TouchPad {
  public:
    // Takes its size class and region from the canvas size of this moment.
    TouchPad();

    void update();
    bool isActive() const;
    // The pointer lies in the region (edges included) or in the screen's rightmost 50 pixels.
    bool isPressed() const;
    void paint(DrawContext& g) const;
    static void clearHolds();
    // True while my character jumps; else false when two consecutive trail points moved more than
    // limit on both axes.
    static bool isTrailSteady(int32_t limit);

    int32_t baseX = 0, baseY = 0;
    int32_t knobX = 0, knobY = 0;
    int32_t lastKnobX = 0, lastKnobY = 0;
    int32_t radius = 28;
    int32_t pressX = 0, pressY = 0;
    int32_t dx = 0, dy = 0;
    int32_t distanceSquared = 0, distance = 0;
    int32_t angle = 0;
    int32_t regionLeft = 0, regionTop = 0, regionRight = 0, regionBottom = 0;
    bool active = false;
    bool isSmall = false, isMedium = false, isLarge = false;

  private:
    void step();
    void rest();
    bool inRegion(int32_t x, int32_t y) const;
    bool inBaseBox(int32_t x, int32_t y) const;
    void placeKnob(int32_t x, int32_t y);
    void pressDirections() const;
};
