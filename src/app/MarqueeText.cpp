/*
 * Moves the scroll offset one step per call and starts over when the text or its width changes.
 */
#include "app/MarqueeText.h"

void MarqueeText::reset() {
    offset = 0;
    frameCount = 0;
    isReturning = false;
}

void MarqueeText::advance(const std::string& text, int32_t width, int32_t boxWidth) {
    if (width != textWidth || text != lastText) {
        lastText = text;
        textWidth = width;
        reset();
    }
    if (boxWidth >= textWidth) return;
    if (!isReturning) {
        frameCount += 1;
        if (frameCount > 50) offset += 1;
        if (offset >= textWidth) {
            frameCount = 0;
            offset = 30 - boxWidth;
            isReturning = true;
        }
        return;
    }
    if (offset < 0) {
        // The step grows as the text nears 0: a box of 100 gives -70, -55, -33, 0. Starting at
        // -boxWidth would make it zero forever.
        offset += (boxWidth + offset) >> 1;
        if (offset > 0) offset = 0;
        return;
    }
    frameCount += 1;
    if (frameCount >= 50) {
        frameCount = 0;
        isReturning = false;
    }
}
