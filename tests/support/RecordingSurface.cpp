/*
 * Stands in for the real drawing surface and appends one Call for each draw or clip operation, in
 * paint order. The overrides all go through record(), which adds the transform in force, so a test
 * can check both place and sequence. Nothing is drawn or cut: a clip is just another entry in the
 * list.
 */
#include "support/RecordingSurface.h"

#include "platform/Texture.h"

namespace testsupport {
using platform::FRect;

RecordingSurface::RecordingSurface() {
    platform::DrawSurface::setCurrent(this);
}
RecordingSurface::~RecordingSurface() {
    // Leaves no current surface rather than putting an earlier one back, so two recorders should
    // not overlap in lifetime.
    platform::DrawSurface::setCurrent(nullptr);
}

std::vector<RecordingSurface::Call> RecordingSurface::callsOf(Kind kind) const {
    std::vector<Call> out;
    for (const auto& c : calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

void RecordingSurface::record(Kind kind, const FRect& rect, const platform::Color& color,
                              const std::string& text, const FRect& uv, const platform::Texture* texture) {
    // transform_ is copied, so later changes leave this entry alone. The texture is kept as a bare
    // pointer and must outlive any use of it through the call.
    calls.push_back(Call{kind, rect, uv, color, text, transform_, texture});
}

void RecordingSurface::drawTexture(platform::Texture& texture, const FRect& dst) {
    // The colour of a fill's 1 x 1 texture.
    uint32_t p = texture.getPixel(0, 0);
    // The pixel holds alpha in its top byte, then red, green and blue: 0x80FF0000 becomes red 1,
    // green 0, blue 0 and alpha 128/255, about 0.5.
    platform::Color c{static_cast<float>((p >> 16) & 0xFF) / 255.0f,
                      static_cast<float>((p >> 8) & 0xFF) / 255.0f, static_cast<float>(p & 0xFF) / 255.0f,
                      static_cast<float>(p >> 24) / 255.0f};
    record(Kind::Texture, dst, c, {}, {}, &texture);
}
void RecordingSurface::drawTextureRegion(platform::Texture& texture, const FRect& dst, const FRect& uv) {
    record(Kind::TextureRegion, dst, {}, {}, uv, &texture);
}
void RecordingSurface::fillRect(const FRect& rect, const platform::Color& color) {
    record(Kind::Fill, rect, color);
}
void RecordingSurface::drawLine(float x1, float y1, float x2, float y2, const platform::Color& color) {
    // The rectangle carries the two end points here, not a position and size.
    record(Kind::Line, FRect{x1, y1, x2, y2}, color);
}
void RecordingSurface::drawText(const std::string& text, const FRect& rect,
                                const platform::TextStyle& style) {
    record(Kind::Text, rect, style.color, text);
}
void RecordingSurface::beginClip(const FRect& rect) {
    record(Kind::BeginClip, rect);
}
void RecordingSurface::endClip() {
    record(Kind::EndClip, {});
}

}  // namespace testsupport
