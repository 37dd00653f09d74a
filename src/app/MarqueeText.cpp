#include "app/MarqueeText.h"

#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"

void MarqueeText::reset() {
    offset = 0;
    frameCount = 0;
    isReturning = false;
}

void MarqueeText::restartIfChanged(const std::string& text, int32_t width) {
    if (width == textWidth && text == lastText) return;
    lastText = text;
    textWidth = width;
    reset();
}

void MarqueeText::paint(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h,
                        const FontPtr& font) {
    if (!font) return;
    const int32_t width = font->getWidth(text);
    restartIfChanged(text, width);
    g.setClip(x, y, w, h);
    if (w < textWidth) {
        font->drawString(g, text, x - offset, y, BitmapFont::ALIGN_LEFT);
    } else {
        font->drawString(g, text, x + w / 2, y, BitmapFont::ALIGN_CENTER);
    }
    MainCanvas::resetTranslate(g);
    advance(text, width, w);
}

void MarqueeText::advance(const std::string& text, int32_t width, int32_t boxWidth) {
    restartIfChanged(text, width);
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
