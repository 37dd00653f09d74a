#pragma once
#include <vector>

struct SDL_Rect;
struct SDL_Texture;

#include "platform/DrawSurface.h"
#include "platform/LabelCache.h"

namespace platform {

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

    // Clears the frame and forgets clips and transform left over from the last one.
    void beginFrame();
    bool drewSinceBeginFrame() const { return drew_; }
    const LabelCache& labels() const { return labels_; }
    // The host's renderer is about to go away.
    void forgetRenderer() { labels_.forget(); }

  private:
    struct Clip {
        FRect origin;   // the group's own rectangle, absolute: inner coordinates start at its corner
        FRect visible;  // what is left of it inside the enclosing groups
        bool isEmpty = false;
    };
    // Offset of the innermost clipping group; false when the group clips everything away.
    bool prepare(float& offsetX, float& offsetY);
    void applyClip();
    void copy(SDL_Texture* texture, const SDL_Rect* src, FRect dst, bool flipX, bool flipY);
    void copyRegion(Texture& texture, const SDL_Rect& region, const FRect& dst, bool flipX, bool flipY);

    std::vector<Clip> clips_;
    Transform transform_;
    LabelCache labels_;
    bool drew_ = false;
};

}  // namespace platform
