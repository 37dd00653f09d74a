#include "support/RecordingSurface.h"

namespace testsupport {
using platform::FRect;

RecordingSurface::RecordingSurface() {
    platform::DrawSurface::setCurrent(this);
}
RecordingSurface::~RecordingSurface() {
    platform::DrawSurface::setCurrent(nullptr);
}

std::vector<RecordingSurface::Call> RecordingSurface::callsOf(Kind kind) const {
    std::vector<Call> out;
    for (const auto& c : calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

void RecordingSurface::record(Kind kind, const FRect& rect, const platform::Color& color,
                              const std::string& text, const FRect& uv) {
    calls.push_back(Call{kind, rect, uv, color, text, transform_});
}

void RecordingSurface::drawTexture(platform::Texture&, const FRect& dst) {
    record(Kind::Texture, dst);
}
void RecordingSurface::drawTextureRegion(platform::Texture&, const FRect& dst, const FRect& uv) {
    record(Kind::TextureRegion, dst, {}, {}, uv);
}
void RecordingSurface::fillRect(const FRect& rect, const platform::Color& color) {
    record(Kind::Fill, rect, color);
}
void RecordingSurface::drawLine(float x1, float y1, float x2, float y2, const platform::Color& color) {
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
