#include "platform/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/FileIO.h"
#include "platform/Host.h"
#include "platform/Paths.h"

namespace platform {
namespace {
constexpr uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t readBigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Signature, then the IHDR chunk: length, "IHDR", width, height.
bool headerAllows(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 24 || std::memcmp(bytes.data(), pngSignature, 8) != 0) return false;
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
    uint32_t w = readBigEndian32(bytes.data() + 16), h = readBigEndian32(bytes.data() + 20);
    return w > 0 && h > 0 && w <= Texture::maxPngSide && h <= Texture::maxPngSide;
}

size_t appendWrite(SDL_RWops* ctx, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size * count);
    return count;
}

int closeWriter(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}
}  // namespace

namespace {
// Sizes come from data too; a side longer than the longest accepted PNG side stays empty.
bool isAcceptedSize(int w, int h) {
    return w > 0 && h > 0 && w <= Texture::maxPngSide && h <= Texture::maxPngSide;
}
}  // namespace

Texture::Texture(int width, int height)
    : width_(isAcceptedSize(width, height) ? width : 0),
      height_(isAcceptedSize(width, height) ? height : 0),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u) {}

Texture::~Texture() {
    if (gpu_ && gpuGeneration_ == Host::rendererGeneration()) SDL_DestroyTexture(gpu_);
}

std::shared_ptr<Texture> Texture::decodePng(const std::vector<uint8_t>& bytes) {
    if (!headerAllows(bytes)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!decoded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb) return nullptr;
    auto texture = std::make_shared<Texture>(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch;
        std::memcpy(&texture->pixels_[static_cast<size_t>(y) * argb->w], row,
                    static_cast<size_t>(argb->w) * 4);
    }
    SDL_FreeSurface(argb);
    return texture;
}

std::shared_ptr<Texture> Texture::loadResource(const std::string& name) {
    auto path = Paths::resolveResource(name);
    if (path.empty()) return nullptr;
    auto bytes = FileIO::readAll(path);
    if (!bytes) {
        bytes = FileIO::readAll(path.string() + ".png");
        if (!bytes) return nullptr;
    }
    return decodePng(*bytes);
}

std::optional<std::vector<uint8_t>> Texture::encodePng() const {
    if (width_ == 0 || height_ == 0) return std::nullopt;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return std::nullopt;
    std::vector<uint8_t> out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = appendWrite;
    rw->close = closeWriter;
    rw->hidden.unknown.data1 = &out;
    int rc = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (rc != 0) return std::nullopt;
    return out;
}

uint32_t Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::setPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = argb;
}

std::vector<uint32_t> Texture::getPixels(int x, int y, int w, int h) const {
    if (!isAcceptedSize(w, h)) return {};
    std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out[static_cast<size_t>(j) * w + i] = getPixel(x + i, y + j);
    return out;
}

void Texture::setPixels(int x, int y, int w, int h, const std::vector<uint32_t>& pixels) {
    if (!isAcceptedSize(w, h) || pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) setPixel(x + i, y + j, pixels[static_cast<size_t>(j) * w + i]);
}

void Texture::copyRegion(const Texture& src, int sx, int sy, int w, int h, int dx, int dy) {
    setPixels(dx, dy, w, h, src.getPixels(sx, sy, w, h));
}

SDL_Texture* Texture::sdlTexture() {
    SDL_Renderer* renderer = Host::renderer();
    if (!renderer || width_ == 0 || height_ == 0) return nullptr;
    if (gpuGeneration_ != Host::rendererGeneration()) {
        gpu_ = nullptr;  // went away with its renderer
        gpuGeneration_ = Host::rendererGeneration();
    }
    if (!gpu_) {
        gpu_ =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!gpu_) return nullptr;
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeNearest);
        dirty_ = true;
    }
    if (dirty_) {
        SDL_UpdateTexture(gpu_, nullptr, pixels_.data(), width_ * 4);
        dirty_ = false;
    }
    return gpu_;
}

}  // namespace platform
