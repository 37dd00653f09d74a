#include "foundation/DrawContext.h"

#include "platform/DrawSurface.h"

void DrawContext::setColor(int32_t rgb) {
    red = static_cast<float>((rgb >> 16) & 0xFF) / 256.0f;
    green = static_cast<float>((rgb >> 8) & 0xFF) / 256.0f;
    blue = static_cast<float>(rgb & 0xFF) / 256.0f;
    alpha = 255;
}

void DrawContext::fillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w * zoomLevel < 0 || h * zoomLevel < 0) return;
    float px = static_cast<float>(x * zoomLevel), py = static_cast<float>(y * zoomLevel);
    if (isTranslate) px += static_cast<float>(translateX), py += static_cast<float>(translateY);
    platform::Color color{red, green, blue, alpha};
    platform::FRect rect{px, py, static_cast<float>(w * zoomLevel), static_cast<float>(h * zoomLevel)};
    auto& surface = platform::DrawSurface::current();
    if (!isClip) {
        surface.fillRect(rect, color);
        return;
    }
    float ox = static_cast<float>(clipX + (isTranslate ? clipTranslateX : 0));
    float oy = static_cast<float>(clipY + (isTranslate ? clipTranslateY : 0));
    surface.beginClip(platform::FRect{ox, oy, static_cast<float>(clipW), static_cast<float>(clipH)});
    surface.fillRect(platform::FRect{rect.x - ox, rect.y - oy, rect.w, rect.h}, color);
    surface.endClip();
}

void DrawContext::setClip(int32_t x, int32_t y, int32_t w, int32_t h) {
    clipX = x * zoomLevel;
    clipY = y * zoomLevel;
    clipW = w * zoomLevel;
    clipH = h * zoomLevel;
    clipTranslateX = translateX;
    clipTranslateY = translateY;
    isClip = true;
}

void DrawContext::translate(int32_t dx, int32_t dy) {
    translateX += dx * zoomLevel;
    translateY += dy * zoomLevel;
    isTranslate = translateX != 0 || translateY != 0;
}

void DrawContext::reset() {
    isClip = false;
    isTranslate = false;
    translateX = 0;
    translateY = 0;
}

void DrawContext::drawRegion(const std::shared_ptr<Picture>&, int32_t, int32_t, int32_t, int32_t, int32_t,
                             int32_t, int32_t, int32_t) {}
