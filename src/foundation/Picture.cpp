#include "foundation/Picture.h"

#include "foundation/DrawContext.h"
#include "platform/Texture.h"

Picture::Picture(std::shared_ptr<platform::Texture> texture) : texture(std::move(texture)) {}

std::shared_ptr<Picture> Picture::createRGBImage(const std::vector<int32_t>& rgb, int32_t w, int32_t h) {
    if (w <= 0 || h <= 0 || rgb.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return nullptr;
    auto texture = std::make_shared<platform::Texture>(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            texture->setPixel(x, y, 0xFF000000u | (static_cast<uint32_t>(rgb[y * w + x]) & 0xFFFFFFu));
        }
    }
    texture->apply();
    return std::make_shared<Picture>(texture);
}

std::shared_ptr<Picture> Picture::createImage(const std::vector<int8_t>& bytes, int32_t offset,
                                              int32_t length) {
    if (offset < 0 || length <= 0 ||
        static_cast<size_t>(offset) + static_cast<size_t>(length) > bytes.size()) {
        return nullptr;
    }
    std::vector<uint8_t> png(bytes.begin() + offset, bytes.begin() + offset + length);
    auto texture = platform::Texture::decodePng(png);
    return texture ? std::make_shared<Picture>(texture) : nullptr;
}

int32_t Picture::getWidth() const {
    return texture ? texture->width() / DrawContext::zoomLevel : 0;
}

int32_t Picture::getHeight() const {
    return texture ? texture->height() / DrawContext::zoomLevel : 0;
}
