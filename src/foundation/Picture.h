#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Texture;
}

// A picture in logical pixels over a platform texture. Stub: the members the icon stores use;
// the drawing work completes it.
class Picture {
  public:
    explicit Picture(std::shared_ptr<platform::Texture> texture);

    // A picture of w x h pixels from 0xRRGGBB values; none when the array is too short.
    static std::shared_ptr<Picture> createRGBImage(const std::vector<int32_t>& rgb, int32_t w, int32_t h);
    // A picture decoded from PNG bytes[offset, offset + length); none when they do not decode.
    static std::shared_ptr<Picture> createImage(const std::vector<int8_t>& bytes, int32_t offset,
                                                int32_t length);

    int32_t getWidth() const;
    int32_t getHeight() const;

    std::shared_ptr<platform::Texture> texture;
};
using PicturePtr = std::shared_ptr<Picture>;
