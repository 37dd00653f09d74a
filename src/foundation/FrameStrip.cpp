/*
 * Cuts a picture of stacked frames into equal parts and draws one of them by index. The
 * constructors settle the frame size and count, from the caller's sizes or from effectFrameTable,
 * and drawFrame turns an index into a source row. An object without a picture draws nothing.
 */
#include "foundation/FrameStrip.h"

#include <algorithm>
#include <exception>

#include "foundation/DrawContext.h"

FrameStrip::FrameStrip(const PicturePtr& img, int32_t width, int32_t height) {
    if (!img) return;
    picture = img;
    frameWidth = width;
    frameHeight = height;
    // A height of 0 would divide by zero, so it counts as no frames, which the next line lifts to
    // 1.
    frameCount = height == 0 ? 0 : img->getHeight() / height;
    if (frameCount < 2) frameCount = 1;
}

FrameStrip::FrameStrip(int32_t ID) : id(ID) {
    if (onLoadEffectPicture) picture = onLoadEffectPicture(ID);
    if (!picture) return;
    const bool hasEntry = ID >= 0 && static_cast<size_t>(ID) < effectFrameTable.size() &&
                          effectFrameTable[static_cast<size_t>(ID)].size() >= 3;
    if (!hasEntry) {
        // No frame layout known: the whole picture is the one frame.
        frameWidth = picture->getWidth();
        frameHeight = picture->getHeight();
        return;
    }
    const auto& entry = effectFrameTable[static_cast<size_t>(ID)];
    frameWidth = entry[0];
    frameCount = std::max<int32_t>(entry[2], 1);
    // The entry holds the whole strip's height: {47, 282, 6} gives 282 / 6 = 47 per frame.
    frameHeight = entry[2] == 0 ? 0 : entry[1] / entry[2];
}

void FrameStrip::drawFrame(int32_t frame, int32_t x, int32_t y, int32_t transform, int32_t anchor,
                           DrawContext& g) const {
    if (!picture) return;
    // Both constructors leave frameCount at 1 or more, so the bounds of the clamp are not
    // reversed.
    const int32_t index = std::clamp(frame, 0, frameCount - 1);
    try {
        g.drawRegion(picture, 0, frameHeight * index, frameWidth, frameHeight, transform, x, y, anchor);
    } catch (const std::exception&) {
        // A failed frame draws nothing; the next paint tries again.
    }
}
