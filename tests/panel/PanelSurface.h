#pragma once
#include <algorithm>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/DrawContext.h"
#include "app/MainCanvas.h"
#include "foundation/Picture.h"
#include "support/RecordingSurface.h"

namespace paneltest {

using testsupport::RecordingSurface;
using SurfaceKind = RecordingSurface::Kind;

// Whether a fill of that colour covers that rectangle, in screen units. The surface gets device
// pixels, and a fill inside a clip relative to the clip's corner.
inline bool hasFill(const RecordingSurface& surface, int32_t rgb, float x, float y, float w, float h) {
    const auto zoom = static_cast<float>(DrawContext::zoomLevel);
    float originX = 0, originY = 0;
    for (const auto& call : surface.calls) {
        if (call.kind == SurfaceKind::BeginClip) originX = call.rect.x, originY = call.rect.y;
        if (call.kind == SurfaceKind::EndClip) originX = originY = 0;
        if (call.kind != SurfaceKind::Fill || DrawContext::toRgb(call.color) != rgb) continue;
        const platform::FRect r{(call.rect.x + originX) / zoom, (call.rect.y + originY) / zoom, call.rect.w / zoom,
                                call.rect.h / zoom};
        if (r.x == x && r.y == y && r.w == w && r.h == h) return true;
    }
    return false;
}
// Fills of that colour, anywhere.
inline size_t fillsOf(const RecordingSurface& surface, int32_t rgb) {
    const auto fills = surface.callsOf(SurfaceKind::Fill);
    return static_cast<size_t>(std::count_if(fills.begin(), fills.end(),
                                             [&](const auto& c) { return DrawContext::toRgb(c.color) == rgb; }));
}
inline std::optional<RecordingSurface::Call> textCall(const RecordingSurface& surface, const std::string& text) {
    for (const auto& call : surface.callsOf(SurfaceKind::Text))
        if (call.text == text) return call;
    return std::nullopt;
}
// A text's label box and the clip it was drawn in, both in device pixels of the screen (a call inside a
// clip is recorded relative to the clip's corner); the clip is the whole surface when none was set. The
// box starts at a left-aligned text and ends at a right-aligned one.
struct PlacedText {
    platform::FRect rect, clip;
};
inline std::optional<PlacedText> placedText(const RecordingSurface& surface, const std::string& text) {
    platform::FRect clip{0, 0, 1e6f, 1e6f};
    for (const auto& call : surface.calls) {
        if (call.kind == SurfaceKind::BeginClip) clip = call.rect;
        if (call.kind == SurfaceKind::EndClip) clip = {0, 0, 1e6f, 1e6f};
        if (call.kind != SurfaceKind::Text || call.text != text) continue;
        const bool clipped = clip.w < 1e6f;
        const float ox = clipped ? clip.x : 0, oy = clipped ? clip.y : 0;
        return PlacedText{{call.rect.x + ox, call.rect.y + oy, call.rect.w, call.rect.h}, clip};
    }
    return std::nullopt;
}
inline bool hasText(const RecordingSurface& surface, const std::string& text) {
    return textCall(surface, text).has_value();
}
inline size_t drawsOf(const RecordingSurface& surface, const PicturePtr& picture) {
    size_t n = 0;
    for (const auto& call : surface.calls)
        if (picture && call.texture == picture->texture.get()) ++n;
    return n;
}

// Draws of the picture in one paint at that frame counter.
inline size_t drawsAtTick(RecordingSurface& surface, const PicturePtr& picture, int32_t tick,
                          const std::function<void(DrawContext&)>& paint) {
    surface.clear();
    MainCanvas::gameTick = tick;
    DrawContext g;
    paint(g);
    return drawsOf(surface, picture);
}

}  // namespace paneltest
