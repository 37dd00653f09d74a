/*
 * Holds a picture's pixels on the CPU, converts them from and to PNG, and uploads them to renderer
 * textures on demand. Writes touch only the CPU copy; `apply` marks it, and the next `sdlTexture`
 * call uploads it. `sdlTextureMirrored` goes through `sdlTexture` first and then refreshes its own
 * flipped copy when the version numbers differ. Renderer textures belong to one renderer
 * generation: handles from an earlier one are forgotten, not destroyed.
 */
#include "platform/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/FileIO.h"
#include "platform/Host.h"
#include "platform/IoCounters.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SdlSurface.h"

namespace platform {
namespace {
// Shared by all textures and raised before use, so a `contentId` of 0 means that nothing was
// uploaded yet.
uint64_t lastContentId = 0;

// Held draws that use the texture go to the renderer before it goes.
void destroyGpu(SDL_Texture*& texture) {
    if (!texture) return;
    SdlSurface::instance().beforeTextureChange(texture);
    SDL_DestroyTexture(texture);
    texture = nullptr;
}

// The software renderer's pictures are streamed, so that the frame can copy their pixels itself
// (SdlSurface); the accelerated renderers' stay static.
int accessFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The flags are read only when the query succeeded, since `info` is not filled in otherwise; a
    // failed query counts as not software.
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

bool isStreamed(SDL_Texture* texture) {
    int access = 0;
    return SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr) == 0 &&
           access == SDL_TEXTUREACCESS_STREAMING;
}

// Runs only pay where the frame copies a picture with transparency itself.
void updateRuns(PixelRuns& runs, SDL_Texture* texture, bool opaque, const uint32_t* pixels, int w, int h) {
    if (!opaque && isStreamed(texture))
        runs.build(pixels, w, h);
    else
        runs.clear();
}

constexpr uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores its numbers with the highest byte first: 00 00 01 00 reads as 256.
uint32_t readBigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Signature, then the IHDR chunk: length, "IHDR", width, height.
bool headerAllows(const std::vector<uint8_t>& bytes) {
    // 24 bytes reach just to the end of the height: 8 of signature, 4 of length, 4 of type at
    // offset 12, then width at 16 and height at 20.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), pngSignature, 8) != 0) return false;
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
    uint32_t w = readBigEndian32(bytes.data() + 16), h = readBigEndian32(bytes.data() + 20);
    return w > 0 && h > 0 && w <= Texture::maxPngSide && h <= Texture::maxPngSide;
}

// Write callback of the memory writer that `encodePng` sets up; `data1` points to its output
// vector. Returning the full count tells SDL that everything was written.
size_t appendWrite(SDL_RWops* ctx, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size * count);
    return count;
}

// Frees only the SDL structure; the output vector belongs to `encodePng`.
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

// Both sides are tested for each member, so 5000 x 10 becomes 0 x 0 and not 0 x 10. `pixels_` is
// declared after the sides and is therefore sized from the accepted values.
Texture::Texture(int width, int height)
    : width_(isAcceptedSize(width, height) ? width : 0),
      height_(isAcceptedSize(width, height) ? height : 0),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u) {}

Texture::~Texture() {
    // After a change of renderer the handles are already gone with the old one, and destroying
    // them again would touch freed memory.
    if (gpuGeneration_ == Host::rendererGeneration()) dropGpu();
}

std::shared_ptr<Texture> Texture::decodePng(const std::vector<uint8_t>& bytes) {
    IoCounters::countPictureDecode();
    if (!headerAllows(bytes)) return nullptr;
    // Reads straight from `bytes` without a copy, so the vector must stay unchanged until decoding
    // ends.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The 1 hands `rw` over to SDL_image, which closes it on failure as well.
    SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!decoded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb) return nullptr;
    auto texture = std::make_shared<Texture>(argb->w, argb->h);
    // Copied row by row because a surface's pitch may be larger than its width times 4.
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
    // The path is tried as given first, then with ".png" added. Only when both reads fail is the
    // warning logged; a file that does not decode gives nullptr without one.
    if (!bytes) {
        bytes = FileIO::readAll(path.string() + ".png");
        if (!bytes) {
            Log::warningOnce("missing picture " + path.string());
            return nullptr;
        }
    }
    return decodePng(*bytes);
}

std::optional<std::vector<uint8_t>> Texture::encodePng() const {
    if (width_ == 0 || height_ == 0) return std::nullopt;
    // The surface borrows `pixels_` instead of copying them, so freeing it leaves them alone. The
    // cast only satisfies SDL's signature: saving does not write to them.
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
    // A vector too short for the block refuses the whole write, so nothing is left half copied.
    if (!isAcceptedSize(w, h) || pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) setPixel(x + i, y + j, pixels[static_cast<size_t>(j) * w + i]);
}

void Texture::copyRegion(const Texture& src, int sx, int sy, int w, int h, int dx, int dy) {
    // The block passes through a temporary vector, so source and target may be the same texture
    // with overlapping areas. Source pixels outside the picture arrive as 0 and overwrite the
    // target.
    setPixels(dx, dy, w, h, src.getPixels(sx, sy, w, h));
}

bool Texture::isOpaque() const {
    // Alpha is the top byte, so one comparison tests it for 255: 0xFF000000 passes and 0xFEFFFFFF
    // does not. An empty picture counts as opaque.
    return std::all_of(pixels_.begin(), pixels_.end(), [](uint32_t p) { return p >= 0xFF000000u; });
}

// Format and blending follow `opaque_`, which `sdlTexture` must have set for the current pixels
// before this is called, for the mirrors too.
SDL_Texture* Texture::makeGpu() const {
    SDL_Renderer* renderer = Host::renderer();
    SDL_Texture* t = SDL_CreateTexture(renderer, opaque_ ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                       accessFor(renderer), width_, height_);
    if (!t) return nullptr;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return t;
}

void Texture::dropGpu() {
    destroyGpu(gpu_);
    for (Mirror& m : mirrors_) destroyGpu(m.gpu);
}

SDL_Texture* Texture::sdlTexture() {
    if (!Host::renderer() || width_ == 0 || height_ == 0) return nullptr;
    // Must come before any use of the handles, including `dropGpu` below, which would otherwise
    // destroy textures of a renderer that no longer exists.
    if (gpuGeneration_ != Host::rendererGeneration()) {
        gpu_ = nullptr;  // went away with its renderer
        for (Mirror& m : mirrors_) m.gpu = nullptr;
        gpuGeneration_ = Host::rendererGeneration();
    }
    if (dirty_ || !gpu_) {
        // Decided at every upload. An opaque picture goes in the frame's own format without blending,
        // which the software renderer copies row by row; blending it, or converting its format on
        // every copy, gives the same pixels at several times the cost.
        const bool opaque = isOpaque();
        // Format and blending are fixed when a texture is made, so a change of opacity drops the
        // picture's texture and its mirrors, to be made afresh.
        if (opaque != opaque_) dropGpu();
        opaque_ = opaque;
        if (!gpu_) gpu_ = makeGpu();
        // `dirty_` is left as it was, so the next call tries again.
        if (!gpu_) return nullptr;
        SdlSurface::instance().beforeTextureChange(gpu_);
        SDL_UpdateTexture(gpu_, nullptr, pixels_.data(), width_ * 4);
        updateRuns(runs_, gpu_, opaque_, pixels_.data(), width_, height_);
        dirty_ = false;
        contentId_ = ++lastContentId;
    }
    return gpu_;
}

SDL_Texture* Texture::sdlTextureMirrored(bool flipX, bool flipY) {
    // Called first even for a mirror: it discards stale handles and settles `opaque_`, on which
    // the mirror's format depends.
    SDL_Texture* plain = sdlTexture();
    if (!plain || (!flipX && !flipY)) return plain;
    // Flipping in x picks 0, in y picks 1, and both pick 2.
    Mirror& m = mirrors_[(flipX ? 1 : 0) + (flipY ? 2 : 0) - 1];
    if (!m.gpu) {
        m.gpu = makeGpu();
        if (!m.gpu) return nullptr;
        // Any number other than the current version forces the fill below for a new texture.
        m.version = version_ - 1;
    }
    if (m.version != version_) {
        std::vector<uint32_t> flipped(pixels_.size());
        for (int y = 0; y < height_; ++y) {
            const uint32_t* row = &pixels_[static_cast<size_t>(flipY ? height_ - 1 - y : y) * width_];
            uint32_t* out = &flipped[static_cast<size_t>(y) * width_];
            // In a picture 4 wide flipped in x, column 0 takes column 3 and column 1 takes column
            // 2.
            for (int x = 0; x < width_; ++x) out[x] = row[flipX ? width_ - 1 - x : x];
        }
        SdlSurface::instance().beforeTextureChange(m.gpu);
        SDL_UpdateTexture(m.gpu, nullptr, flipped.data(), width_ * 4);
        updateRuns(m.runs, m.gpu, opaque_, flipped.data(), width_, height_);
        m.version = version_;
    }
    return m.gpu;
}

// The pointer leads into this texture, and a later upload rebuilds or clears what it points to.
const PixelRuns* Texture::runs(bool flipX, bool flipY) const {
    const PixelRuns& r = flipX || flipY ? mirrors_[(flipX ? 1 : 0) + (flipY ? 2 : 0) - 1].runs : runs_;
    return r.empty() ? nullptr : &r;
}

}  // namespace platform
