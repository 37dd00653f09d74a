#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/SmallImage.h"
#include "app/SmallImageStore.h"
#include "foundation/Picture.h"
#include "platform/Paths.h"
#include "platform/Texture.h"

namespace effecttest {

// Big-endian bytes of an effect data file.
struct DataBytes {
    std::vector<char> bytes;
    DataBytes& b(int32_t v) {
        bytes.push_back(static_cast<char>(v));
        return *this;
    }
    DataBytes& s(int32_t v) { return b(v >> 8).b(v); }
};

inline void writeFile(const std::string& name, const std::vector<char>& bytes) {
    const std::filesystem::path file = platform::Paths::resourceDir() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A one-colour w x h PNG at `name` under the resource folder.
inline void writePicture(const std::string& name, int w, int h, uint32_t rgb) {
    platform::Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.setPixel(x, y, 0xFF000000u | rgb);
    const auto png = t.encodePng();
    writeFile(name, std::vector<char>(png->begin(), png->end()));
}

// Packaged files of effect `dataId` at zoom 1: one 10 x 10 piece (source x `pieceX`) centred on the
// anchor in each of as many frames as the sequence names, and a picture of one colour.
inline void writeEffect(int32_t dataId, const std::vector<int16_t>& sequence, uint32_t rgb = 0xFF0000,
                        int32_t pieceX = 0) {
    int32_t frames = 1;
    for (int16_t f : sequence) frames = std::max<int32_t>(frames, f + 1);
    DataBytes d;
    d.b(1).b(0).b(pieceX).b(0).b(10).b(10);
    d.s(frames);
    for (int32_t i = 0; i < frames; ++i) d.b(1).s(-5).s(-5).b(0);
    d.s(static_cast<int32_t>(sequence.size()));
    for (int16_t f : sequence) d.s(f);
    const std::string folder = "x1/effectdata/" + std::to_string(dataId);
    writeFile(folder + "/data", d.bytes);
    writePicture(folder + "/img", 10, 10, rgb);
}

// Small image `id` as a one-colour w x h picture; the store holds ids below 64.
inline void putSmallImage(int32_t id, uint32_t rgb, int w = 8, int h = 8) {
    if (SmallImageStore::images.size() < 64) SmallImageStore::images.resize(64);
    std::vector<int32_t> pixels(static_cast<size_t>(w * h), static_cast<int32_t>(rgb));
    SmallImageStore::setImage(id, Picture::createRGBImage(pixels, w, h, false));
}

}  // namespace effecttest
