#pragma once
#include <array>
#include <cstdint>

#include "app/Command.h"
#include "foundation/Picture.h"

class DrawContext;

// Painter of the soft-key command bar, the framed panel of dialogs and bubbles, and plain boxes.
// Its state is static; the canvas keeps one instance to call the painters through.
class UiSkin {
  public:
    static inline std::array<PicturePtr, 6> cornerPictures{};
    static inline int32_t frameFillColor = 0xF0E6C3;
    static inline int32_t barHeight = 24;
    static inline int32_t captionWidth = 0;
    // The soft-key button and its focused form: the storage behind GameScreen's pictures of that name,
    // which the play screen loads.
    static inline PicturePtr softKeyPicture, softKeyFocusPicture;

    static void loadTextures();
    static void paintFrame(int32_t x, int32_t y, int32_t w, int32_t h, DrawContext& g);
    static void paintBox(int32_t x, int32_t y, int32_t w, int32_t h, DrawContext& g);
    static void paintPlainBox(int32_t x, int32_t y, int32_t w, int32_t h, DrawContext& g);
    static void paintCommandBar(DrawContext& g, const CommandPtr& left, const CommandPtr& center,
                                const CommandPtr& right);
    static void noop(DrawContext&) {}

  private:
    static void paintSoftKey(DrawContext& g, const Command& command, int32_t slot);
};
