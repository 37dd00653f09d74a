#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Texture;

#include "platform/CoverList.h"
#include "platform/DrawSurface.h"
#include "platform/LabelCache.h"

namespace platform {

class PixelRuns;

// The drawing surface on the host's renderer.
class SdlSurface : public DrawSurface {
  public:
    static SdlSurface& instance();

    void drawTexture(Texture& texture, const FRect& dst) override;
    void drawTextureRegion(Texture& texture, const FRect& dst, const FRect& uv) override;
    void fillRect(const FRect& rect, const Color& color) override;
    void drawLine(float x1, float y1, float x2, float y2, const Color& color) override;
    void drawText(const std::string& text, const FRect& rect, const TextStyle& style) override;
    // Layers of one font, alignment and width at whole-pixel offsets are drawn as one cached label.
    void drawTextLayers(const std::string& text, const std::vector<TextLayer>& layers) override;
    void beginClip(const FRect& rect) override;
    void endClip() override;
    Transform transform() const override { return transform_; }
    void setTransform(const Transform& t) override { transform_ = t; }

    // Clears the frame and forgets clips and transform left over from the last one; draws go straight
    // to the renderer.
    void beginFrame();
    // The same, but the frame's draws are held and fingerprinted until finishRecordedFrame.
    void beginRecordedFrame();
    // Sends the held frame to the renderer unless it matches the last one sent and nothing forces it;
    // whether it was sent (and so needs presenting). Draws that an opaque fill later in the frame
    // covers whole are left out. A frame whose first draws cover the whole target with opaque pixels
    // is sent without the clear.
    bool finishRecordedFrame(bool force);
    // Forgets a held frame that is not to be shown; the target keeps what it had.
    void dropRecordedFrame();
    // A renderer texture is about to be rewritten or destroyed: held draws that use it go first.
    void beforeTextureChange(SDL_Texture* texture);
    bool drewSinceBeginFrame() const { return drew_; }
    // Clears skipped because the frame covered the target itself (tests and benchmarks).
    int skippedClears() const { return skippedClears_; }
    // Held draws left out because an opaque fill later in their frame covered them whole.
    int64_t droppedDraws() const { return droppedDraws_; }
    // Held fills cut at their sides because opaque fills later in their frame cover those parts.
    int64_t trimmedFills() const { return trimmedFills_; }
    const LabelCache& labels() const { return labels_; }
    // The host's renderer is about to go away.
    void forgetRenderer() { labels_.forget(); }

  private:
    // One renderer call of a held frame.
    struct Command {
        enum class Kind : uint8_t { Copy, Fill, Polygon, Line, Clip };
        Kind kind = Kind::Fill;
        SDL_Texture* texture = nullptr;
        const PixelRuns* runs = nullptr;  // of the texture's pixels, when it has some transparency
        bool hasSource = false;
        bool opaque = false;  // a copy that writes every pixel of its rectangle, or an opaque fill
        bool noClip = false;
        IRect source;
        FRect rect;  // destination; a line's ends as (x, y) and (w, h); a clip's rectangle
        double angle = 0;
        int flip = 0;
        uint32_t rgba = 0;
        std::array<float, 8> corners{};  // a turned fill
    };
    struct Clip {
        FRect origin;   // the group's own rectangle, absolute: inner coordinates start at its corner
        FRect visible;  // what is left of it inside the enclosing groups
        bool isEmpty = false;
    };
    // Offset of the innermost clipping group; false when the group clips everything away.
    bool prepare(float& offsetX, float& offsetY);
    void applyClip();
    // `content` names what the texture shows, so that equal frames fingerprint alike.
    void copy(SDL_Texture* texture, const SDL_Rect* src, FRect dst, bool flipX, bool flipY, uint64_t content,
              bool opaque, const PixelRuns* runs = nullptr);
    // Runs an unscaled, unturned copy of an opaque picture or of one with runs by writing the software
    // renderer's pixels itself, as SDL's blit would; false leaves the copy to the renderer.
    bool copyDirectly(const Command& command);
    void copyRegion(Texture& texture, const SDL_Rect& region, const FRect& dst, bool flipX, bool flipY);
    void issue(const Command& command);
    void run(const Command& command);
    void fingerprint(const Command& command, uint64_t content);
    // Sends the held draws, after the clear unless the first of them cover the target opaquely.
    void sendHeld();
    // An opaque fill or copy, unturned, on whole pixels.
    static bool writesEveryPixel(const Command& command);
    // Whether the opaque draws the held frame starts with cover the whole target, inside the clips then
    // in force.
    bool startsCovered();
    // Finds the frame's large opaque fills, for the draws they cover whole to be left out.
    void findCovers();
    // Whether a fill later in the frame writes every pixel the held draw at that position could.
    bool isCoveredLater(size_t position, const Command& command, const IRect& clip);
    // Runs a fill cut to what later fills leave of it; false when they leave it whole.
    bool runTrimmed(size_t position, const Command& command);

    std::vector<Clip> clips_;
    Transform transform_;
    LabelCache labels_;
    bool drew_ = false;
    // Read by texture releases, which may run on another thread; only the host's thread records.
    std::atomic<bool> recording_{false};
    bool cleared_ = false;  // the held frame's clear (or its covering first draw) has been sent
    bool sentEarly_ = false;
    std::vector<Command> held_;
    CoverList covers_;
    std::vector<IRect> leading_;  // what the frame's first opaque draws cover
    uint64_t hash_ = 0;
    uint64_t lastSentHash_ = 0;
    bool lastSentKnown_ = false;
    int skippedClears_ = 0;
    int64_t droppedDraws_ = 0;
    int64_t trimmedFills_ = 0;
};

}  // namespace platform
