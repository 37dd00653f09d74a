#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PixelRuns.h"

struct SDL_Texture;

namespace platform {

// A picture's pixels: a CPU copy (0xAARRGGBB, rows from the top) that reads and writes work on,
// and a GPU texture that "apply" refreshes from it. SDL textures cannot be read back.
class Texture {
  public:
    static constexpr int maxPngSide = 4096;

    // Transparent black; a side above maxPngSide (or not positive) gives an empty texture.
    Texture(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // PNG bytes to a texture; none when the bytes are not a PNG, fail to decode, or the header
    // announces a side above maxPngSide (refused before decoding).
    static std::shared_ptr<Texture> decodePng(const std::vector<uint8_t>& bytes);
    // A packaged PNG under the resource folder; none when missing or unreadable.
    static std::shared_ptr<Texture> loadResource(const std::string& name);
    std::optional<std::vector<uint8_t>> encodePng() const;

    int width() const { return width_; }
    int height() const { return height_; }
    // Out-of-range reads give 0 and writes do nothing.
    uint32_t getPixel(int x, int y) const;
    int32_t getRGB(int x, int y) const { return static_cast<int32_t>(getPixel(x, y) & 0xFFFFFF); }
    void setPixel(int x, int y, uint32_t argb);
    // Block of w x h pixels, rows from the top; pixels outside the texture read as 0.
    std::vector<uint32_t> getPixels(int x, int y, int w, int h) const;
    void setPixels(int x, int y, int w, int h, const std::vector<uint32_t>& pixels);
    std::vector<uint32_t>& pixels() { return pixels_; }
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    void copyRegion(const Texture& src, int sx, int sy, int w, int h, int dx, int dy);
    // Uploads the CPU copy on the next draw.
    void apply() {
        dirty_ = true;
        ++version_;
    }
    // No pixel lets the background through.
    bool isOpaque() const;

    // The renderer's texture, (re)made and uploaded when needed; nullptr without a renderer.
    SDL_Texture* sdlTexture();
    // Names the pixels of the last upload: two uploads never share one, whatever the texture.
    uint64_t contentId() const { return contentId_; }
    // The last upload had no pixel that lets the background through.
    bool uploadedOpaque() const { return opaque_; }
    // The same pixels mirrored left to right and/or top to bottom, made on first use: a plain copy
    // of it is much cheaper than the renderer's flipped copy.
    SDL_Texture* sdlTextureMirrored(bool flipX, bool flipY);
    // The runs of the last upload of the picture or of its mirror, when the frame can copy them
    // itself (a picture with some transparency on the software renderer); nullptr otherwise.
    const PixelRuns* runs(bool flipX = false, bool flipY = false) const;

  private:
    SDL_Texture* makeGpu() const;
    void dropGpu();
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
    SDL_Texture* gpu_ = nullptr;
    uint32_t gpuGeneration_ = 0;
    bool dirty_ = true;
    bool opaque_ = false;   // of the last upload: sets the renderer texture's format and blending
    uint32_t version_ = 0;  // counts applies, so mirrors know when they are stale
    uint64_t contentId_ = 0;
    PixelRuns runs_;
    struct Mirror {
        SDL_Texture* gpu = nullptr;
        uint32_t version = 0;
        PixelRuns runs;
    };
    std::array<Mirror, 3> mirrors_;  // by flipX + 2 * flipY - 1
};

}  // namespace platform
