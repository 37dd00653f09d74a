#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Texture;
class Font;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;  // 0..1; alpha 1 and above is opaque
};

struct FRect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct IRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A rigid 2D transform (rotation and translation) applied to everything drawn.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a*x + c*y + tx, y' = b*x + d*y + ty
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    float angleDegrees() const;
    void apply(float x, float y, float& outX, float& outY) const;
    // This transform followed by a rotation of angleDegrees (clockwise on screen) about (px, py).
    Transform rotatedAbout(float angleDegrees, float px, float py) const;
};

struct TextStyle {
    enum class Align { UpperLeft, UpperCenter, UpperRight };
    std::shared_ptr<Font> font;
    Color color;
    Align align = Align::UpperLeft;
};

// One label of a text drawn in several colours and places.
struct TextLayer {
    FRect rect;
    TextStyle style;
};

// The immediate-mode drawing surface, in device pixels with the origin at the top left.
// Paint code draws on DrawSurface::current(); tests put a recording surface there.
class DrawSurface {
  public:
    virtual ~DrawSurface() = default;

    virtual void drawTexture(Texture& texture, const FRect& dst) = 0;
    // Region given in normalised texture coordinates whose vertical axis runs upward
    // (v = 0 is the bottom row). A negative dst width or height mirrors the region.
    virtual void drawTextureRegion(Texture& texture, const FRect& dst, const FRect& uv) = 0;
    virtual void fillRect(const FRect& rect, const Color& color) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, const Color& color) = 0;
    // Label inside rect; the text is placed at the rect's top with the style's alignment.
    virtual void drawText(const std::string& text, const FRect& rect, const TextStyle& style) = 0;
    // The labels of one text in paint order, as if drawn one after the other.
    virtual void drawTextLayers(const std::string& text, const std::vector<TextLayer>& layers) {
        for (const TextLayer& layer : layers) drawText(text, layer.rect, layer.style);
    }

    // Clipping groups nest: inside one, coordinates are relative to its top-left corner.
    virtual void beginClip(const FRect& rect) = 0;
    virtual void endClip() = 0;

    virtual Transform transform() const = 0;
    virtual void setTransform(const Transform& t) = 0;
    void rotateAroundPivot(float angleDegrees, float px, float py) {
        setTransform(transform().rotatedAbout(angleDegrees, px, py));
    }

    // The surface paint code draws on: the host's surface, or the one a test installed.
    static DrawSurface& current();
    // nullptr restores the host's surface.
    static void setCurrent(DrawSurface* surface);
};

}  // namespace platform
