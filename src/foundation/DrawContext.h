#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DrawSurface.h"

class Picture;
using PicturePtr = std::shared_ptr<Picture>;
namespace platform {
class Texture;
}

// The drawing context of every paint routine. Paint code works in logical pixels, which are
// multiplied by zoomLevel onto the platform's drawing surface (the window or the headless frame).
class DrawContext {
  public:
    static constexpr int32_t ANCHOR_CENTER_X = 1;
    static constexpr int32_t ANCHOR_CENTER_Y = 2;
    static constexpr int32_t ANCHOR_LEFT = 4;
    static constexpr int32_t ANCHOR_RIGHT = 8;
    static constexpr int32_t ANCHOR_TOP = 16;
    static constexpr int32_t ANCHOR_BOTTOM = 32;
    static inline int32_t zoomLevel = 1;
    // How far the on-screen keyboard pushes the HUD down; 0 while no on-screen keyboard shows. Kept
    // apart from the translation.
    static inline int32_t keyboardShift = 0;
    // 1 x 1 colour textures of fills and lines, by colour.
    static inline std::unordered_map<std::string, std::shared_ptr<platform::Texture>> textureCache;
    static inline const platform::Color transparentWhite{1, 1, 1, 0};

    float red = 0, green = 0, blue = 0, alpha = 0;
    int32_t clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    bool isClip = false;
    bool isTranslate = true;
    int32_t translateX = 0, translateY = 0;
    int32_t clipTranslateX = 0, clipTranslateY = 0;
    platform::FRect pivotRect{0, 0, 128, 128};
    platform::Transform savedMatrix;
    float pivotCentreX = 0, pivotCentreY = 0;
    float pivotX = 0, pivotY = 0;
    float pivotSizeX = 128, pivotSizeY = 128;
    float pivotPositionX = 0, pivotPositionY = 0;

    void setColor(int32_t rgb);
    void setColorAlpha(int32_t rgb, float alpha);
    void setColorRgba(const platform::Color& color);
    void fillRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // The alpha argument has no effect: such fills are half transparent.
    void fillRectColor(int32_t x, int32_t y, int32_t w, int32_t h, int32_t rgb, int32_t alpha);
    void fillShade(const PicturePtr& picture, int32_t x, int32_t y, int32_t w, int32_t h);
    void fillRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t arcW, int32_t arcH);
    // Covers (w + 1) x (h + 1) logical pixels.
    void drawRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    void drawRegion(const PicturePtr& picture, int32_t srcX, int32_t srcY, int32_t w, int32_t h,
                    int32_t transform, int32_t x, int32_t y, int32_t anchor);
    void drawRegionF(const PicturePtr& picture, int32_t srcX, int32_t srcY, int32_t w, int32_t h,
                     int32_t transform, float x, float y, int32_t anchor);
    void drawRegionFlag(const PicturePtr& picture, int32_t srcX, int32_t srcY, int32_t w, int32_t h,
                        int32_t transform, int32_t x, int32_t y, int32_t anchor, bool);
    void drawImage(const PicturePtr& picture, int32_t x, int32_t y, int32_t anchor);
    void drawImageTopLeft(const PicturePtr& picture, int32_t x, int32_t y);
    void drawImageF(const PicturePtr& picture, float x, float y, int32_t anchor);
    // Width and height are the texture's pixel size, so the picture covers zoomLevel times it.
    void drawImageFull(const PicturePtr& picture, int32_t x, int32_t y, int32_t anchor);
    void drawString(const std::string& text, int32_t x, int32_t y, const platform::TextStyle& style);
    // A label of a text at a logical point.
    struct TextAt {
        int32_t x, y;
        platform::TextStyle style;
    };
    // Several labels of one text in paint order (a shadow or an outline under the face).
    void drawStrings(const std::string& text, const std::vector<TextAt>& labels);

    void setClip(int32_t x, int32_t y, int32_t w, int32_t h);
    void translate(int32_t dx, int32_t dy);
    int32_t getTranslateX() const { return translateX / zoomLevel; }
    int32_t getTranslateY() const { return translateY / zoomLevel; }
    void reset();

    static int32_t getImageWidth(const PicturePtr& picture);
    static int32_t getImageHeight(const PicturePtr& picture);
    // A new picture tinted toward rgb by factor; the source is unchanged.
    static PicturePtr blendImage(const PicturePtr& picture, float factor, int32_t rgb);
    static int32_t blendChannel(float factor, int32_t rgb1, int32_t rgb2);
    static platform::Color colorFromRgb(int32_t rgb);
    static int32_t toRgb(const platform::Color& color);
    // A colour component on the 0..1 scale as a pixel byte (components are byte / 256).
    static uint32_t channelByte(float component);

  private:
    platform::Color color() const { return platform::Color{red, green, blue, alpha}; }
    // Device position with the translation in force.
    float deviceX(float x) const { return isTranslate ? x + static_cast<float>(translateX) : x; }
    float deviceY(float y) const { return isTranslate ? y + static_cast<float>(translateY) : y; }
    platform::FRect clipRect() const;
    std::shared_ptr<platform::Texture> colorTexture(const std::string& key, const platform::Color& color);
    void fillDevice(platform::Texture& texture, const platform::FRect& dst);
    static void offerToCache(const std::string& key, const std::shared_ptr<platform::Texture>& texture);
    void drawRegionDevice(Picture& picture, float sx, float sy, float w, float h, int32_t transform, float x,
                          float y, int32_t anchor, bool truncateOffsets);
};
