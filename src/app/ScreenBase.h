#pragma once
#include <cstdint>
#include <memory>

#include "app/Command.h"

class DrawContext;

// Base of every full-screen view: three soft keys and the touch test of the soft-key bar.
class ScreenBase : public std::enable_shared_from_this<ScreenBase> {
  public:
    virtual ~ScreenBase() = default;

    CommandPtr left;    // key index 12
    CommandPtr center;  // key index 25 on desktop, 5 on phones
    CommandPtr right;   // key index 13

    static inline int32_t rowHeight = 0;
    static inline int32_t cmdW = 68;
    static inline int32_t cmdH = 26;
    static inline int32_t focusedKey = -1;
    static inline int32_t touchKey = -1;
    // The HUD button under the finger and the one pressed: 1 menu, 5 fire, 10 bean, 13 focus, 15 chat,
    // 20 talk command; -1 none.
    static inline int32_t pressedButton = -1, hoverButton = -1;

    virtual void update() {}
    virtual void keyPress(int32_t) {}
    virtual void updateKey();
    virtual void paint(DrawContext& g);
    virtual void switchToMe();
    virtual void onLeave() {}
    // The world map screen: the canvas draws the age mark lower over it.
    virtual bool isWorldMap() const { return false; }

    // A tap on c's soft-key box has just been released.
    static bool isSoftKeyTouched(const CommandPtr& c);

    // Soft-key boxes in canvas units: cmdW wide, cmdH + 10 high, top at h - cmdH - 5.
    static int32_t softKeyTop();
    static int32_t softKeyHeight() { return cmdH + 10; }
    static int32_t leftKeyX() { return 0; }
    static int32_t centerKeyX();
    static int32_t rightKeyX();
};
using ScreenPtr = std::shared_ptr<ScreenBase>;
