/*
 * Scrolls a list along one axis and finds the item picked. Each axis has a target and a drawn
 * position: a finger moves both through press(), hold() and release(), and after it lifts
 * updateScroll() coasts and eases the drawn position towards the target. getSelection() reads the
 * pointer and reports the outcome. setStyle() has to come first, as it sets the box and the limits
 * the motion is clamped to.
 */
#include "app/Scroller.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "app/MainCanvas.h"

namespace {
// Sizes come from server data; the product must not overflow.
int32_t clampedLength(int64_t length) {
    return static_cast<int32_t>(std::min<int64_t>(length, std::numeric_limits<int32_t>::max()));
}

// The inner max keeps a negative limit from reaching std::clamp, whose bounds must be in order.
int32_t clampTo(int32_t value, int32_t limit) {
    return std::clamp(value, 0, std::max(limit, 0));
}
}  // namespace

void Scroller::setStyle(int32_t count, int32_t size, int32_t left, int32_t top, int32_t w, int32_t h,
                        bool vertical, int32_t cols) {
    itemCount = count;
    itemSize = size;
    x = left;
    y = top;
    width = w;
    height = h;
    isVertical = vertical;
    columns = cols;
    if (isVertical) {
        // Seven items in 3 columns make 3 rows; at size 20 in a height of 50 maxY is 10. With
        // columns 0 there is one row.
        int64_t rows = 1;
        if (columns != 0) rows = count / columns + (count % columns != 0 ? 1 : 0);
        maxY = std::max(0, clampedLength(int64_t{itemSize} * rows - height));
    } else {
        maxX = clampedLength(int64_t{itemSize} * columns - width);
    }
    maxX = std::max(maxX, 0);
}

// Centres the item: position 60, size 20 and height 100 give target 20. The drawn position follows
// in updateScroll().
void Scroller::moveTo(int32_t position) {
    if (isVertical) {
        targetY = clampTo(position - (height - itemSize) / 2, maxY);
    } else {
        targetX = clampTo(position - (width - itemSize) / 2, maxX);
    }
}

void Scroller::coast(int32_t& target, int32_t& scroll, int32_t& velocity, int32_t limit) {
    target += velocity / 100;
    if (target < 0) {
        target = 0;
    } else if (target > limit) {
        target = limit;
    } else {
        scroll = target;
    }
    // Speed 1000 moves 10 pixels and drops to 900; from 111 down it becomes 0, as 111 * 9 is below
    // 1000.
    velocity = std::abs(velocity * 9) >= 1000 ? velocity * 9 / 10 : 0;
}

void Scroller::ease(int32_t& scroll, int32_t target, int32_t& remainder) {
    if (scroll == target) return;
    // A gap of 10 adds 40: the position moves 2 and 8 sixteenths stay. The carry lets gaps under 4
    // pixels close too.
    remainder += (target - scroll) * 4;
    scroll += remainder >> 4;
    remainder &= 15;
}

void Scroller::drag(int32_t& target, int32_t& scroll, int32_t d, int32_t limit) {
    target = clampTo(target - d, limit);
    if (scroll < 0 || scroll > limit) {
        scroll -= d / 2;
    } else {
        scroll -= d;
    }
}

int32_t Scroller::flingVelocity(int32_t e) {
    if (e > 10) return -1000;
    if (e < -10) return 1000;
    return 0;
}

void Scroller::updateScroll() {
    if (isDragging) return;
    if (velocity != 0) coast(axisTarget(), axisScroll(), velocity, axisLimit());
    ease(scrollX, targetX, remainderX);
    ease(scrollY, targetY, remainderY);
}

int32_t Scroller::itemAt(bool isTap) const {
    if (itemSize == 0) return 0;
    const int32_t px = MainCanvas::px, py = MainCanvas::py;
    if (!isVertical) return ((isTap ? scrollX : targetX) + px - x) / itemSize;
    // A tap counts from the drawn position, a hold from the target. With scrollY 30, y 20 and size
    // 25 a tap at 75 gives row 3.
    const int32_t row = ((isTap ? scrollY : targetY) + py - y) / itemSize;
    if (columns <= 1) return row;
    return (targetX + px - x) / itemSize + columns * row;
}

void Scroller::press(int32_t p) {
    // Filling all three entries makes the first movement 0 and keeps an older touch out of the
    // fling distance.
    pointerHistory.fill(p);
    pressPos = p;
    selectedIndex = -1;
    // A touch that stops a fling must not select, so hold() and release() check this.
    wasFlinging = velocity != 0;
    velocity = 0;
    isDragging = true;
}

void Scroller::hold(int32_t p) {
    ++holdTicks;
    if (holdTicks > 5 && p == pressPos && !wasFlinging) {
        // Puts the press out of reach, so the hold selects once and release() does not take it for
        // a tap.
        pressPos = -1000;
        selectedIndex = itemAt(false);
    }
    if (p != pointerHistory[0]) selectedIndex = -1;
    const int32_t d = p - pointerHistory[0];
    pointerHistory = {p, pointerHistory[0], pointerHistory[1]};
    drag(axisTarget(), axisScroll(), d, axisLimit());
}

bool Scroller::release(int32_t p) {
    bool selected = false;
    if (std::abs(p - pointerHistory[0]) <= 20 && std::abs(p - pressPos) <= 20 && !wasFlinging) {
        velocity = 0;
        pressPos = -1000;
        axisTarget() = axisScroll();
        selectedIndex = itemAt(true);
        holdTicks = 0;
        selected = true;
    } else if (selectedIndex == -1) {
        if (!wasFlinging) {
            const int32_t scroll = axisScroll();
            if (scroll < 0) {
                axisTarget() = 0;
            } else if (scroll > axisLimit()) {
                axisTarget() = axisLimit();
            } else {
                velocity = flingVelocity(p - pointerHistory[2]);
            }
        }
    } else if (holdTicks > 5) {
        selected = true;
    }
    isDragging = false;
    holdTicks = 0;
    return selected;
}

FlagRecord Scroller::getSelection() {
    const int32_t p = isVertical ? MainCanvas::py : MainCanvas::px;
    bool selected = false;
    if (MainCanvas::isPointerDown) {
        if (!isDragging && MainCanvas::isPointerHoldIn(x, y, width, height)) press(p);
        if (isDragging) hold(p);
    }
    if (MainCanvas::isPointerJustRelease && isDragging) {
        MainCanvas::isPointerJustRelease = false;
        selected = release(p);
    }
    return FlagRecord{isDragging, selectedIndex, selected};
}

// Leaves velocity, the drag flags and the item layout as they are; the limits stay 0 until
// setStyle() runs again.
void Scroller::clear() {
    targetX = targetY = scrollX = scrollY = 0;
    remainderX = remainderY = 0;
    width = height = 0;
    maxX = maxY = 0;
}
