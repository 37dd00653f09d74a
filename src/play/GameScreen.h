#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "foundation/Picture.h"

// The play screen. Stub: what Main's set-up, the skin and the fly-text painter use; its own work
// completes it.
class GameScreen {
  public:
    static inline PicturePtr softKeyPicture, softKeyFocusPicture;
    // Camera rectangle in world pixels.
    static inline int32_t cmx = 0, cmy = 0, screenWidth = 0, screenHeight = 0;
    // Fly-text slots; state -1 is free.
    static inline std::array<int32_t, 5> flyTextState{-1, -1, -1, -1, -1};
    static inline std::array<std::string, 5> flyTextText{};
    static inline std::array<int32_t, 5> flyTextX{}, flyTextY{}, flyTextKind{};

    static void loadHudPictures();
};
