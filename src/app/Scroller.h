#pragma once
#include <array>
#include <cstdint>

#include "app/FlagRecord.h"

// Scroll state of a touch list: drags, flings, spring-back at the ends and selection by tap or hold.
class Scroller {
  public:
    int32_t targetX = 0, targetY = 0;
    int32_t scrollX = 0, scrollY = 0;
    int32_t remainderX = 0, remainderY = 0;  // sixteenths of a pixel between easing steps
    int32_t x = 0, y = 0;
    int32_t width = 0, height = 0;
    int32_t maxX = 0, maxY = 0;
    int32_t holdTicks = 0;
    int32_t pressPos = 0;                     // -1000 once a tap or hold has selected
    std::array<int32_t, 3> pointerHistory{};  // newest first
    bool isDragging = false;
    bool wasFlinging = false;
    int32_t velocity = 0;  // hundredths of a pixel per tick
    int32_t selectedIndex = 0;
    int32_t itemSize = 0;
    int32_t itemCount = 0;
    int32_t columns = 0;
    bool isVertical = true;

    void setStyle(int32_t count, int32_t itemSize, int32_t x, int32_t y, int32_t width, int32_t height,
                  bool vertical, int32_t columns);
    void moveTo(int32_t position);
    void updateScroll();
    FlagRecord getSelection();
    void clear();

    // Motion shared with the command menu's row.
    // Moves the target by the coasting speed, clamped to 0..limit, and slows the speed down.
    static void coast(int32_t& target, int32_t& scroll, int32_t& velocity, int32_t limit);
    // Closes a quarter of the gap between drawn position and target, carrying sixteenths.
    static void ease(int32_t& scroll, int32_t target, int32_t& remainder);
    // Follows a finger moved by d: the target clamped, the drawn position at half speed past the ends.
    static void drag(int32_t& target, int32_t& scroll, int32_t d, int32_t limit);
    // Speed given to a release that moved e pixels since the oldest remembered position.
    static int32_t flingVelocity(int32_t e);

  private:
    int32_t& axisTarget() { return isVertical ? targetY : targetX; }
    int32_t& axisScroll() { return isVertical ? scrollY : scrollX; }
    int32_t axisLimit() const { return isVertical ? maxY : maxX; }
    int32_t itemAt(bool isTap) const;
    void press(int32_t p);
    void hold(int32_t p);
    bool release(int32_t p);
};
