#pragma once
#include <cstdint>

#include "foundation/Picture.h"

// An entry of the named picture cache: a picture with its frame count and its times of
// creation and last use.
class FrameImage {
  public:
    FrameImage();
    FrameImage(PicturePtr im, int8_t nFrame);

    PicturePtr picture;
    int64_t lastUsed = -1;       // seconds
    int32_t retryCountdown = 0;  // uses left before the server is asked again
    int8_t frameCount = 1;
    int64_t createdAt = 0;  // milliseconds
};
