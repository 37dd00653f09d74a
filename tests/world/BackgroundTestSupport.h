#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Texture.h"
#include "support/BackgroundState.h"

namespace bgtest {

// Writes a w x h PNG under the resource folder: its top row `top`, its bottom row `bottom`, the rest
// `fill` (0xRRGGBB, opaque).
inline void writePicture(const std::filesystem::path& res, const std::string& name, int w, int h, int32_t top,
                         int32_t bottom, int32_t fill) {
    platform::Texture t(w, h);
    for (int y = 0; y < h; ++y) {
        const int32_t rgb = y == 0 ? top : y == h - 1 ? bottom : fill;
        for (int x = 0; x < w; ++x) t.setPixel(x, y, 0xFF000000u | static_cast<uint32_t>(rgb));
    }
    const auto png = t.encodePng();
    const std::filesystem::path file = res / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
}

inline void writePicture(const std::filesystem::path& res, const std::string& name, int w, int h,
                         int32_t rgb) {
    writePicture(res, name, w, h, rgb, rgb, rgb);
}

// Colours of the top and bottom rows of layer n (1-based) of background id in the sky tests; the
// layer's picture is 100 + n wide and 10 n high.
inline int32_t layerTop(int32_t id, int32_t n) {
    return (n << 20) | id;
}
inline int32_t layerBottom(int32_t id, int32_t n) {
    return (n << 12) | id;
}

inline void resetWorldState() {
    testsupport::resetBackgroundState();
}

}  // namespace bgtest
