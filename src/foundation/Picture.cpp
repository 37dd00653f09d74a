/*
 * Creates pictures from PNG bytes, resources, pixel arrays or parts of other pictures, and reads
 * pixels back. Each factory starts from a Picture with a 1 by 1 texture, and takeTexture swaps in
 * the real one and copies its size. width and height then count texture pixels, which getWidth and
 * getHeight divide by the zoom level. Failure depends on the source: empty bytes give null, and a
 * resource that does not load throws.
 */
#include "foundation/Picture.h"

#include <stdexcept>

#include "foundation/DrawContext.h"

namespace {
// The game names packaged resources from the root "res"; the platform's resource folder is that root.
std::string resourceName(const std::string& path) {
    if (path == "res") return "";
    // "res/a.png" and "/res/a.png" both become "a.png".
    if (path.rfind("res/", 0) == 0) return path.substr(4);
    if (path.rfind("/res/", 0) == 0) return path.substr(5);
    return path;
}
}  // namespace

// The placeholder lets getRGB and the copying factory use texture without a null check.
Picture::Picture() : texture(std::make_shared<platform::Texture>(1, 1)) {}

void Picture::takeTexture(std::shared_ptr<platform::Texture> t) {
    texture = std::move(t);
    // The parameter is empty after the move, so the size has to come from the member.
    width = texture->width();
    height = texture->height();
    setTextureParams(*texture);
    texture->apply();
}

PicturePtr Picture::createImage(const std::vector<int8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    auto picture = std::make_shared<Picture>();
    std::vector<uint8_t> png(bytes.begin(), bytes.end());
    // Bytes that do not decode still give a picture, with the 1 by 1 placeholder, so a non-null
    // result does not prove that the image was read.
    if (auto decoded = platform::Texture::decodePng(png)) picture->takeTexture(std::move(decoded));
    return picture;
}

PicturePtr Picture::createImage(const std::vector<int8_t>& data, int32_t offset, int32_t length) {
    // The sum is made in 64 bits so that it cannot overflow. A length of 0 passes this test but
    // ends as null in the call below.
    if (offset < 0 || length < 0 || int64_t{offset} + length > static_cast<int64_t>(data.size()))
        return nullptr;
    return createImage(std::vector<int8_t>(data.begin() + offset, data.begin() + offset + length));
}

PicturePtr Picture::createImage(const std::string& path) {
    std::string name = resourceName(path);
    // The path "res" leaves an empty name, which counts as not found and throws.
    auto loaded = name.empty() ? nullptr : platform::Texture::loadResource(name);
    if (!loaded) throw std::runtime_error("NULL POINTER EXCEPTION AT Image __createImage " + path);
    auto picture = std::make_shared<Picture>();
    picture->takeTexture(std::move(loaded));
    return picture;
}

PicturePtr Picture::createImage(int32_t w, int32_t h) {
    auto picture = std::make_shared<Picture>();
    // The size is in texture pixels, not logical ones: at zoom 2 a width of 20 is reported as 10
    // by getWidth.
    picture->takeTexture(std::make_shared<platform::Texture>(w, h));
    return picture;
}

PicturePtr Picture::createEmpty() {
    return std::make_shared<Picture>();
}

// The unnamed flag is ignored: the top byte of each value is replaced by 0xFF, so the pixels
// written are opaque.
PicturePtr Picture::createRGBImage(const std::vector<int32_t>& rgb, int32_t width, int32_t height, bool) {
    auto picture = createImage(width, height);
    platform::Texture& t = *picture->texture;
    const int32_t w = t.width(), h = t.height();
    for (int32_t row = 0; row < h; ++row) {
        for (int32_t col = 0; col < w; ++col) {
            // In a 4 by 3 picture, entry 1 is row 0, column 1, and goes to pixel (1, 2).
            size_t i = static_cast<size_t>(row) * w + col;
            if (i >= rgb.size()) return picture;
            // The array runs in texture order: its first row is the bottom one.
            t.setPixel(col, h - 1 - row, 0xFF000000u | (static_cast<uint32_t>(rgb[i]) & 0xFFFFFFu));
        }
    }
    t.apply();
    return picture;
}

PicturePtr Picture::createImage(const Picture& source, int32_t x, int32_t y, int32_t w, int32_t h,
                                int32_t transform) {
    auto picture = createImage(w, h);
    platform::Texture& dst = *picture->texture;
    const platform::Texture& src = *source.texture;
    for (int32_t i = 0; i < dst.width(); ++i) {
        // Transform 2 mirrors left to right: with x = 10 and w = 4 the columns are read as 13, 12,
        // 11, 10. Any other value copies straight.
        int32_t column = transform == 2 ? x + w - 1 - i : x + i;
        for (int32_t j = 0; j < dst.height(); ++j) dst.setPixel(i, j, src.getPixel(column, y + j));
    }
    dst.apply();
    return picture;
}

platform::Color Picture::colorFromRgb(int32_t v) {
    // Dividing by 256 keeps each channel below 1.0: 255 gives about 0.996. The top byte of v is
    // ignored and alpha is fixed at 1.
    return platform::Color{static_cast<float>((v >> 16) & 255) / 256.0f,
                           static_cast<float>((v >> 8) & 255) / 256.0f, static_cast<float>(v & 255) / 256.0f,
                           1.0f};
}

void Picture::getRGB(std::vector<int32_t>& rgb, int32_t, int32_t, int32_t x, int32_t y, int32_t w,
                     int32_t h) const {
    if (w <= 0 || h <= 0) return;
    size_t needed = static_cast<size_t>(w) * static_cast<size_t>(h);
    // Grows a short array but never shrinks a long one, whose entries past w * h keep their old
    // values. The two unnamed parameters are ignored, so output starts at index 0 without gaps.
    if (rgb.size() < needed) rgb.resize(needed);
    // The block extends upwards from row y; its row at y comes first.
    size_t k = 0;
    // With y = 5 and h = 2, row 5 is read first and then row 4, so y - h + 1 must still be a valid
    // row.
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i) rgb[k++] = texture->getRGB(x + i, y - j);
}

int32_t Picture::getWidth() const {
    // Integer division drops the remainder: 25 pixels at zoom 2 give 12. The zoom level must not
    // be 0.
    return width / DrawContext::zoomLevel;
}

int32_t Picture::getHeight() const {
    return height / DrawContext::zoomLevel;
}
