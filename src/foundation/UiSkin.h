#pragma once
#include "app/Command.h"

class DrawContext;

// Painter of frames and the soft-key bar. Stub: its own work completes it.
class UiSkin {
  public:
    static void loadTextures();
    static void paintCommandBar(DrawContext& g, const CommandPtr& left, const CommandPtr& center,
                                const CommandPtr& right);
};
