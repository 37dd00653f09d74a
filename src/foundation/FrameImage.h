#pragma once
#include <cstdint>
#include <memory>

#include "foundation/SysUtil.h"

class Picture;

// A picture strip with its frame count and use times. Stub: the members the named picture cache
// uses; the UI skin work completes it.
class FrameImage {
  public:
    FrameImage() : createdAt(SysUtil::nowMillis()) {}
    FrameImage(std::shared_ptr<Picture> im, int8_t nFrame)
        : picture(std::move(im)), lastUsed(0), frameCount(nFrame), createdAt(SysUtil::nowMillis()) {}

    std::shared_ptr<Picture> picture;
    int64_t lastUsed = -1;
    int32_t retryCountdown = 0;
    int8_t frameCount = 1;
    int64_t createdAt = 0;
};
