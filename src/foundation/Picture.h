#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/DrawSurface.h"
#include "platform/Texture.h"

class Picture;
using PicturePtr = std::shared_ptr<Picture>;

// The client's one picture type: a platform texture (with its CPU copy of the pixels) and its
// pixel size. Callers address pixels from the top-left corner; the logical size is the pixel
// size divided by the zoom level.
class Picture {
  public:
    // A new picture starts with a 1 x 1 texture and the size 0 x 0.
    Picture();

    std::shared_ptr<platform::Texture> texture;
    int32_t width = 0;
    int32_t height = 0;

    // PNG bytes; null for none or empty. Bytes the decoder rejects give an empty picture.
    static PicturePtr createImage(const std::vector<int8_t>& bytes);
    // The slice [offset, offset + length) of data; null when it lies outside the array.
    static PicturePtr createImage(const std::vector<int8_t>& data, int32_t offset, int32_t length);
    // A packaged picture by its full resource path (e.g. "res/x2/SmallImage/Small12");
    // throws std::runtime_error when it does not exist.
    static PicturePtr createImage(const std::string& path);
    static PicturePtr createImageFromPath(const std::string& path) { return createImage(path); }
    // A blank w x h picture.
    static PicturePtr createImage(int32_t w, int32_t h);
    static PicturePtr createBlank(int32_t w, int32_t h) { return createImage(w, h); }
    static PicturePtr createEmpty();
    // rgb[0 .. width-1] become the bottom row; every pixel opaque.
    static PicturePtr createRGBImage(const std::vector<int32_t>& rgb, int32_t width, int32_t height,
                                     bool alpha);
    // A copy of the w x h region at (x, y) of source; transform 2 mirrors it left to right.
    static PicturePtr createImage(const Picture& source, int32_t x, int32_t y, int32_t w, int32_t h,
                                  int32_t transform);
    static platform::Color colorFromRgb(int32_t v);

    // The block of w x h pixels whose bottom-left pixel is (x, y), the row at y first, as 0xRRGGBB.
    void getRGB(std::vector<int32_t>& rgb, int32_t offset, int32_t scanLength, int32_t x, int32_t y,
                int32_t w, int32_t h) const;
    int32_t getWidth() const;
    int32_t getHeight() const;
    // Sampling is always nearest-pixel with clamped edges on this platform; kept for callers.
    static void setTextureParams(platform::Texture&) {}

  private:
    void takeTexture(std::shared_ptr<platform::Texture> t);
};
