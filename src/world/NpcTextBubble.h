#pragma once
#include <cstdint>
#include <memory>

class DrawContext;

// NPC text bubbles. Stub: the two statics and the steps the shell calls; their own work completes them.
class NpcTextBubble {
  public:
    virtual ~NpcTextBubble() = default;
    static inline std::shared_ptr<NpcTextBubble> talk;    // the bubble being shown
    static inline std::shared_ptr<NpcTextBubble> notice;  // the bubble kept on top
    // The box the command menu tests a held pointer against: (x, 0, w + 2, h).
    bool isShown = false;
    int32_t x = 0, w = 0, h = 0;
    virtual void update() {}
    virtual void updateKey() {}
    virtual void paint(DrawContext&) {}
};
