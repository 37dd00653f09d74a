/*
 * Stamps new picture cache entries with their creation time in milliseconds, whichever constructor
 * runs.
 */
#include "foundation/FrameImage.h"

#include "foundation/SysUtil.h"

FrameImage::FrameImage() : createdAt(SysUtil::nowMillis()) {}

FrameImage::FrameImage(PicturePtr im, int8_t nFrame)
    : picture(std::move(im)), lastUsed(0), frameCount(nFrame), createdAt(SysUtil::nowMillis()) {}
