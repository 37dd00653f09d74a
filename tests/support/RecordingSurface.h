#pragma once
#include <string>
#include <vector>

#include "platform/DrawSurface.h"

namespace testsupport {

// Records what a paint draws instead of drawing it; installed as the current surface while alive.
class RecordingSurface : public platform::DrawSurface {
  public:
    enum class Kind { Texture, TextureRegion, Fill, Line, Text, BeginClip, EndClip };
    struct Call {
        Kind kind;
        platform::FRect rect;   // destination (for a line: x1, y1, x2, y2)
        platform::FRect uv;     // texture region
        platform::Color color;  // for a texture: its first pixel
        std::string text;
        platform::Transform transform;  // in force when drawn
        const platform::Texture* texture = nullptr;  // the texture drawn, to tell pictures apart
    };

    RecordingSurface();
    ~RecordingSurface() override;
    RecordingSurface(const RecordingSurface&) = delete;
    RecordingSurface& operator=(const RecordingSurface&) = delete;

    std::vector<Call> calls;
    std::vector<Call> callsOf(Kind kind) const;
    void clear() { calls.clear(); }

    void drawTexture(platform::Texture& texture, const platform::FRect& dst) override;
    void drawTextureRegion(platform::Texture& texture, const platform::FRect& dst,
                           const platform::FRect& uv) override;
    void fillRect(const platform::FRect& rect, const platform::Color& color) override;
    void drawLine(float x1, float y1, float x2, float y2, const platform::Color& color) override;
    void drawText(const std::string& text, const platform::FRect& rect,
                  const platform::TextStyle& style) override;
    void beginClip(const platform::FRect& rect) override;
    void endClip() override;
    platform::Transform transform() const override { return transform_; }
    void setTransform(const platform::Transform& t) override { transform_ = t; }

  private:
    void record(Kind kind, const platform::FRect& rect, const platform::Color& color = {},
                const std::string& text = {}, const platform::FRect& uv = {},
                const platform::Texture* texture = nullptr);
    platform::Transform transform_;
};

}  // namespace testsupport
