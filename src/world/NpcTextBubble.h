#pragma once
#include <memory>

// NPC text bubbles. Stub: the two statics the shell tests; their own work completes them.
class NpcTextBubble {
  public:
    static inline std::shared_ptr<NpcTextBubble> talk;    // the bubble being shown
    static inline std::shared_ptr<NpcTextBubble> notice;  // the bubble kept on top
};
