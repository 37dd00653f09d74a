/*
 * Turns draw calls into Commands, which run at once on SDL's renderer after beginFrame or are held
 * after beginRecordedFrame. While recording, each command is also mixed into a hash;
 * finishRecordedFrame sends nothing when that hash equals the last sent frame's. Otherwise
 * sendHeld replays the commands in order, leaving out what later opaque fills hide. A draw passes
 * through prepare, which adds the clip's offset, then fingerprint and issue, and ends in run. The
 * clip stack and the transform are read when a draw is issued, so a held command already has both
 * worked in.
 */
#include "platform/SdlSurface.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/Font.h"
#include "platform/Host.h"
#include "platform/PixelRuns.h"
#include "platform/Texture.h"

namespace platform {
namespace {
// Null stands for the SdlSurface instance; the pointer is borrowed, so an installed surface must
// outlive its use.
DrawSurface* installed = nullptr;

SDL_Color toSdl(const Color& c) {
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128, and anything from about 0.998 up
    // gives 255, which fillRect treats as opaque.
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

uint32_t packed(const SDL_Color& c) {
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}

SDL_Color unpacked(uint32_t rgba) {
    return SDL_Color{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
                     static_cast<Uint8>(rgba)};
}

// FNV-1a over whole values: cheap, and no padding byte ever reaches it.
void mix(uint64_t& hash, uint64_t value) {
    hash = (hash ^ value) * 0x100000001B3ull;
}
void mix(uint64_t& hash, float value) {
    // The bits are hashed, not the value, so 0.0 and -0.0 differ; that can cost a needless redraw
    // but cannot hide a change.
    mix(hash, uint64_t{std::bit_cast<uint32_t>(value)});
}
void mix(uint64_t& hash, const FRect& r) {
    for (float v : {r.x, r.y, r.w, r.h}) mix(hash, v);
}

// Names a label by what it shows, never by its texture, whose address a later label may reuse.
uint64_t labelContent(const std::string& text, const Font& font, const std::vector<LabelCache::Layer>& layers) {
    uint64_t hash = std::hash<std::string>{}(text);
    mix(hash, uint64_t{reinterpret_cast<uintptr_t>(&font)});
    for (const auto& layer : layers) {
        // Both offsets go through uint32_t before widening: a dy of -1 sign-extended to 64 bits
        // would overwrite the half that holds dx.
        mix(hash, uint64_t(static_cast<uint32_t>(layer.dx)) << 32 | static_cast<uint32_t>(layer.dy));
        for (float v : {layer.color.r, layer.color.g, layer.color.b, layer.color.a}) mix(hash, v);
    }
    return hash;
}

bool isWhole(float v) {
    return std::floor(v) == v;
}

// The pixels the software renderer draws on, when the frame may write them itself: the headless
// frame or a software window's surface, 32-bit and lock-free.
SDL_Surface* directTarget(SDL_Renderer* renderer) {
    // Host's own frame surface comes first. The window's surface is used only after the renderer
    // has proved to be a software one, since an accelerated renderer does not draw there.
    SDL_Surface* target = Host::frameSurface();
    if (!target) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        target = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (!target || target->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(target)) return nullptr;
    return target;
}

// A whole number that an int holds.
bool isWholeInt(float v) {
    // The bound lies far below an int's limit of about 2.1e9, so adding two such numbers cannot
    // overflow. NaN fails the first test.
    return std::floor(v) == v && std::fabs(v) < 1e8f;
}

// The whole pixels from (x1, y1) to (x2, y2), one more on every side unless all four are whole, as the
// renderer may round either way.
IRect pixelsBetween(float x1, float y1, float x2, float y2) {
    // Far enough off the target for any frame, near enough for an int.
    const auto at = [](float v) { return static_cast<int>(std::clamp(v, -1e7f, 1e7f)); };
    if (isWhole(x1) && isWhole(y1) && isWhole(x2) && isWhole(y2))
        return IRect{at(x1), at(y1), at(x2) - at(x1), at(y2) - at(y1)};
    // From 10.5 to 20.2 the left edge becomes 10 - 1 = 9 and the right edge 21 + 1 = 22, so the
    // width is 13.
    const int left = at(std::floor(x1)) - 1, top = at(std::floor(y1)) - 1;
    return IRect{left, top, at(std::ceil(x2)) + 1 - left, at(std::ceil(y2)) + 1 - top};
}

bool isWholeRect(const FRect& r) {
    return isWhole(r.x) && isWhole(r.y) && isWhole(r.w) && isWhole(r.h);
}

IRect pixelsOf(const FRect& r) {
    return pixelsBetween(r.x, r.y, r.x + r.w, r.y + r.h);
}

IRect cut(const IRect& a, const IRect& b) {
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    // Rectangles that do not meet give a zero or negative width or height, unlike intersect below,
    // which stops at zero.
    return IRect{x, y, std::min(a.x + a.w, b.x + b.w) - x, std::min(a.y + a.h, b.y + b.h) - y};
}

IRect wholeTarget() {
    return IRect{0, 0, Host::screenWidth(), Host::screenHeight()};
}

FRect intersect(const FRect& a, const FRect& b) {
    float x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
    float x2 = std::min(a.x + a.w, b.x + b.w), y2 = std::min(a.y + a.h, b.y + b.h);
    return FRect{x1, y1, std::max(0.0f, x2 - x1), std::max(0.0f, y2 - y1)};
}
}  // namespace

float Transform::angleDegrees() const {
    // Reads the angle from where the x axis ends up, which describes the whole transform only
    // while it is free of skew and mirroring.
    return std::atan2(b, a) * 180.0f / static_cast<float>(M_PI);
}

void Transform::apply(float x, float y, float& outX, float& outY) const {
    outX = a * x + c * y + tx;
    outY = b * x + d * y + ty;
}

// Returns a new transform that first does what this one does and then turns the result about (px,
// py). Starting from the identity, 90 degrees about (10, 0) gives an offset of (10, -10) and takes
// the point (20, 0) to (10, 10).
Transform Transform::rotatedAbout(float angleDegrees, float px, float py) const {
    float rad = angleDegrees * static_cast<float>(M_PI) / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    // R = translate(p) * rotate * translate(-p), applied after this transform.
    Transform r{cs, sn, -sn, cs, px - cs * px + sn * py, py - sn * px - cs * py};
    Transform out;
    out.a = r.a * a + r.c * b;
    out.b = r.b * a + r.d * b;
    out.c = r.a * c + r.c * d;
    out.d = r.b * c + r.d * d;
    out.tx = r.a * tx + r.c * ty + r.tx;
    out.ty = r.b * tx + r.d * ty + r.ty;
    return out;
}

DrawSurface& DrawSurface::current() {
    return installed ? *installed : SdlSurface::instance();
}
void DrawSurface::setCurrent(DrawSurface* surface) {
    installed = surface;
}

SdlSurface& SdlSurface::instance() {
    static SdlSurface surface;
    return surface;
}

// Starts a frame whose draws reach the renderer as they are made. The target is cleared at once,
// whereas a recorded frame puts its clear off until something is sent.
void SdlSurface::beginFrame() {
    clips_.clear();
    transform_ = Transform{};
    drew_ = false;
    recording_ = false;
    held_.clear();
    lastSentKnown_ = false;  // the target no longer shows the last held frame
    SDL_Renderer* r = Host::renderer();
    if (!r) return;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
}

void SdlSurface::beginRecordedFrame() {
    clips_.clear();
    transform_ = Transform{};
    drew_ = false;
    recording_ = true;
    // The clear waits for sendHeld, so a frame that turns out unchanged leaves the target
    // untouched.
    cleared_ = false;
    sentEarly_ = false;
    held_.clear();
    hash_ = 0xCBF29CE484222325ull;
    // Generation and size seed the hash, so when either changes the frame is sent even if its
    // draws are the same as before.
    mix(hash_, uint64_t{Host::rendererGeneration()});
    mix(hash_, uint64_t(static_cast<uint32_t>(Host::screenWidth())) << 32 | static_cast<uint32_t>(Host::screenHeight()));
}

// Returns whether commands were sent and the frame needs presenting. With force, an unchanged
// frame is sent too. A frame that was partly sent early never counts as unchanged, because the
// target has already been drawn on.
bool SdlSurface::finishRecordedFrame(bool force) {
    recording_ = false;
    const bool same = lastSentKnown_ && hash_ == lastSentHash_ && !sentEarly_;
    if (same && !force) {
        held_.clear();
        return false;
    }
    sendHeld();
    lastSentHash_ = hash_;
    lastSentKnown_ = true;
    return true;
}

void SdlSurface::dropRecordedFrame() {
    recording_ = false;
    held_.clear();
}

// Must be called before the texture's pixels change. A held copy keeps only the texture's pointer,
// so if it ran afterwards it would show the new pixels; the batch is therefore sent while the old
// ones are still there.
void SdlSurface::beforeTextureChange(SDL_Texture* texture) {
    if (!recording_ || !texture) return;
    const bool used = std::any_of(held_.begin(), held_.end(),
                                  [texture](const Command& c) { return c.texture == texture; });
    if (!used) return;
    sendHeld();
    sentEarly_ = true;  // what went out cannot be taken back: this frame is presented
}

bool SdlSurface::writesEveryPixel(const Command& c) {
    // A turned copy leaves the corners of its rectangle untouched, and an edge at a fraction of a
    // pixel may round either way, so neither can stand in for a clear.
    if (!c.opaque || c.angle != 0 || (c.kind != Command::Kind::Fill && c.kind != Command::Kind::Copy)) return false;
    const FRect& d = c.rect;
    return isWholeRect(d);
}

// Decides whether the clear can be skipped. It gathers the rectangles of the leading opaque draws
// and asks CoverList whether together they fill the target.
bool SdlSurface::startsCovered() {
    // The opaque draws the frame starts with, each inside the clip then in force, up to its first draw
    // that could blend with what the clear would have left.
    constexpr size_t kMostLeading = 64;
    leading_.clear();
    IRect clip = wholeTarget();
    for (const Command& c : held_) {
        if (c.kind == Command::Kind::Clip) {
            clip = c.noClip ? wholeTarget() : c.source;
            continue;
        }
        // The first draw that may let the background through ends the list, since what comes after
        // it cannot hide what it blended with. The size limit bounds the work handed to CoverList.
        if (!writesEveryPixel(c) || leading_.size() >= kMostLeading) break;
        const FRect& r = c.rect;
        leading_.push_back(cut(pixelsOf(r), clip));
    }
    return CoverList::holdTogether(leading_, wholeTarget());
}

void SdlSurface::sendHeld() {
    SDL_Renderer* r = Host::renderer();
    if (!r) {
        held_.clear();
        return;
    }
    // Only the first batch of a frame may clear; a batch that follows an early send has to keep
    // what is already drawn.
    if (!cleared_) {
        cleared_ = true;
        // The renderer still holds the clip the last frame ended with, while the commands before
        // this frame's first Clip count on the whole target.
        SDL_RenderSetClipRect(r, nullptr);
        if (startsCovered()) {
            ++skippedClears_;
        } else {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
    }
    // The covers of the whole batch must be known before the loop starts, because each draw is
    // tested against fills that come after it.
    findCovers();
    IRect clip = wholeTarget();
    for (size_t i = 0; i < held_.size(); ++i) {
        const Command& c = held_[i];
        // Clip commands are never dropped, even when the draws under them are, as later draws
        // depend on them.
        if (c.kind == Command::Kind::Clip) {
            clip = c.noClip ? wholeTarget() : c.source;
        } else if (!covers_.empty()) {
            if (isCoveredLater(i, c, clip)) {
                ++droppedDraws_;
                continue;
            }
            if (runTrimmed(i, c)) continue;
        }
        run(c);
    }
    held_.clear();
}

// Draws what trimLater leaves of a fill that later fills partly hide, and returns true when it has
// dealt with the fill, so the caller must not run it again. Of a fill at x 0 and width 100, a kept
// part with x 40 and width 60 is drawn alone; a kept width of zero draws nothing. Top and height
// stay as they were.
bool SdlSurface::runTrimmed(size_t position, const Command& c) {
    const FRect& r = c.rect;
    if (c.kind != Command::Kind::Fill || !isWholeRect(r)) return false;
    const IRect whole = pixelsOf(r);
    const IRect kept = covers_.trimLater(position, whole);
    if (kept.w == whole.w) return false;
    if (kept.w > 0) {
        // The held command is const and stays whole; only this copy is narrowed.
        Command trimmed = c;
        trimmed.rect.x = static_cast<float>(kept.x);
        trimmed.rect.w = static_cast<float>(kept.w);
        run(trimmed);
    }
    ++trimmedFills_;
    return true;
}

// Collects the opaque fills, each cut to the clip in force at its place, together with their
// positions in held_. A cover hides only draws made before it, which is why the position is kept.
// A fill that blends or has fractional edges is left out, as it may not hide all it touches.
void SdlSurface::findCovers() {
    covers_.clear();
    IRect clip = wholeTarget();
    for (size_t i = 0; i < held_.size(); ++i) {
        const Command& c = held_[i];
        if (c.kind == Command::Kind::Clip) clip = c.noClip ? wholeTarget() : c.source;
        if (c.kind != Command::Kind::Fill || !c.opaque) continue;
        const FRect& r = c.rect;
        if (!isWholeRect(r)) continue;
        covers_.add(i, cut(pixelsOf(r), clip));
    }
}

// Tells whether later covers hide all that a draw would show inside its clip. Its reach is
// estimated too large rather than too small, so a doubtful draw is kept.
bool SdlSurface::isCoveredLater(size_t position, const Command& c, const IRect& clip) {
    const FRect& r = c.rect;
    IRect reach;
    switch (c.kind) {
        case Command::Kind::Fill:
            reach = pixelsOf(r);
            break;
        case Command::Kind::Copy:
            // A turned copy's reach is not worth the working out.
            if (c.angle != 0) return false;
            reach = pixelsOf(r);
            break;
        // A line's rect holds its two end points, (x, y) and (w, h), in either order. From x 2 to
        // x 5 it reaches columns 2 to 5, so the right edge passed on is 6.
        case Command::Kind::Line:
            // Both end pixels are drawn.
            reach = pixelsBetween(std::min(r.x, r.w), std::min(r.y, r.h), std::max(r.x, r.w) + 1,
                                  std::max(r.y, r.h) + 1);
            break;
        default:
            return false;
    }
    const IRect shown = cut(reach, clip);
    // A draw that lies wholly outside its clip gives false and is simply run, which shows nothing.
    return shown.w > 0 && shown.h > 0 && covers_.coversLater(position, shown);
}

void SdlSurface::issue(const Command& command) {
    if (!recording_) {
        run(command);
        return;
    }
    held_.push_back(command);
}

// Mixes into the frame's hash what a command shows. The texture pointer is left out and content
// stands for it, so two pictures that share a content number would look the same to
// finishRecordedFrame.
void SdlSurface::fingerprint(const Command& c, uint64_t content) {
    if (!recording_) return;
    // Each part has its own bits: kind in the low 8, hasSource at 8, noClip at 9, flip from 16 and
    // the colour in the top 32.
    mix(hash_, uint64_t{static_cast<uint8_t>(c.kind)} | uint64_t{c.hasSource} << 8 | uint64_t{c.noClip} << 9 |
                   uint64_t(static_cast<uint32_t>(c.flip)) << 16 | uint64_t{c.rgba} << 32);
    mix(hash_, content);
    mix(hash_, uint64_t(static_cast<uint32_t>(c.source.x)) << 32 | static_cast<uint32_t>(c.source.y));
    mix(hash_, uint64_t(static_cast<uint32_t>(c.source.w)) << 32 | static_cast<uint32_t>(c.source.h));
    mix(hash_, c.rect);
    mix(hash_, std::bit_cast<uint64_t>(c.angle));
    if (c.kind == Command::Kind::Polygon)
        for (float v : c.corners) mix(hash_, v);
}

void SdlSurface::run(const Command& c) {
    SDL_Renderer* r = Host::renderer();
    if (!r) return;
    const SDL_Color color = unpacked(c.rgba);
    switch (c.kind) {
        case Command::Kind::Copy: {
            // copyDirectly handles neither turning nor flipping, and needs an opaque picture or
            // its runs. An empty PixelRuns must not arrive here, because drawRow would draw
            // nothing and the copy would still count as done.
            if (c.angle == 0 && c.flip == 0 && (c.opaque || c.runs) && copyDirectly(c)) return;
            const SDL_Rect src{c.source.x, c.source.y, c.source.w, c.source.h};
            const SDL_FRect d{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
            // The null centre makes SDL turn the copy about the middle of d; copy() relies on this
            // when it moves only the centre of the rectangle.
            SDL_RenderCopyExF(r, c.texture, c.hasSource ? &src : nullptr, &d, c.angle, nullptr,
                              static_cast<SDL_RendererFlip>(c.flip));
            return;
        }
        case Command::Kind::Fill: {
            // An opaque colour overwrites: no per-pixel blend needed.
            SDL_SetRenderDrawBlendMode(r, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
            const SDL_FRect f{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
            SDL_RenderFillRectF(r, &f);
            return;
        }
        case Command::Kind::Polygon: {
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i) {
                v[i].position = SDL_FPoint{c.corners[static_cast<size_t>(2 * i)], c.corners[static_cast<size_t>(2 * i + 1)]};
                v[i].color = color;
                v[i].tex_coord = SDL_FPoint{0, 0};
            }
            // Two triangles share the diagonal from corner 0 to corner 2, so the corners must come
            // in order around the shape.
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(r, nullptr, v, 4, indices, 6);
            return;
        }
        case Command::Kind::Line:
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
            SDL_RenderDrawLineF(r, c.rect.x, c.rect.y, c.rect.w, c.rect.h);
            return;
        case Command::Kind::Clip: {
            const SDL_Rect rect{c.source.x, c.source.y, c.source.w, c.source.h};
            SDL_RenderSetClipRect(r, c.noClip ? nullptr : &rect);
            return;
        }
    }
}

// Writes a copy straight into the frame's pixels. True means the copy is finished, also when none
// of it is visible; false means nothing was written and the renderer must do it.
bool SdlSurface::copyDirectly(const Command& c) {
    SDL_Renderer* r = Host::renderer();
    SDL_Surface* target = directTarget(r);
    const FRect& d = c.rect;
    if (!target || !isWholeInt(d.x) || !isWholeInt(d.y) || !isWholeInt(d.w) || !isWholeInt(d.h)) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th) != 0) return false;
    const SDL_Rect src = c.hasSource ? SDL_Rect{c.source.x, c.source.y, c.source.w, c.source.h} : SDL_Rect{0, 0, tw, th};
    // A source that leaves the texture, or a scaled copy, is the renderer's.
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > tw || src.y + src.h > th) return false;
    if (static_cast<int>(d.w) != src.w || static_cast<int>(d.h) != src.h) return false;
    // What the renderer's blit would write: the destination inside its clip and the frame.
    SDL_Rect area{0, 0, target->w, target->h};
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(r, &clip);
        // No overlap between the clip and the frame leaves nothing to show, so the copy is already
        // done.
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    const SDL_Rect dst{static_cast<int>(d.x), static_cast<int>(d.y), src.w, src.h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&dst, &area, &shown)) return true;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_RenderFlush(r);  // what the renderer still holds goes under this copy
    // SDL locks only streaming textures; any other fails here and goes to the renderer.
    if (SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) != 0) return false;
    // Skips the texels cut off at the left and top. With dst.x at -5 and shown.x at 0, copying
    // starts 5 texels into the source.
    const int sx = src.x + shown.x - dst.x, sy = src.y + shown.y - dst.y;
    for (int row = 0; row < shown.h; ++row) {
        // Both pitches count bytes, so rows are stepped through byte pointers before the cast to
        // pixels.
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                             static_cast<size_t>(sy + row) * static_cast<size_t>(pitch));
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                               static_cast<size_t>(shown.y + row) * static_cast<size_t>(target->pitch)) +
                   shown.x;
        if (c.opaque)
            std::memcpy(to, from + sx, static_cast<size_t>(shown.w) * sizeof(uint32_t));
        else
            c.runs->drawRow(sy + row, sx, shown.w, from, to);
    }
    SDL_UnlockTexture(c.texture);
    return true;
}

// Gives the offset a draw must add to its coordinates and tells whether it should go on. drew_ is
// set once there is a renderer, even if an empty clip then stops the draw.
bool SdlSurface::prepare(float& offsetX, float& offsetY) {
    offsetX = offsetY = 0;
    if (!Host::renderer()) return false;
    drew_ = true;
    if (clips_.empty()) return true;
    if (clips_.back().isEmpty) return false;
    offsetX = clips_.back().origin.x;
    offsetY = clips_.back().origin.y;
    return true;
}

void SdlSurface::applyClip() {
    if (!Host::renderer()) return;
    Command c;
    c.kind = Command::Kind::Clip;
    // An empty clip removes SDL's clip instead of setting one of zero size; nothing spills out,
    // because prepare refuses draws until that clip ends.
    c.noClip = clips_.empty() || clips_.back().isEmpty;
    if (!c.noClip) {
        const FRect& v = clips_.back().visible;
        c.source = IRect{static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)),
                         static_cast<int>(std::ceil(v.w)), static_cast<int>(std::ceil(v.h))};
    }
    fingerprint(c, 0);
    issue(c);
}

// Keeps two rectangles for each level: origin, which places the draws, and visible, which limits
// them. Inside a clip at x 100 and width 200, a nested one at x 150 and width 100 has its origin
// at 250 but shows only columns 250 to 300. Pushing a clip obliges the caller to call endClip.
void SdlSurface::beginClip(const FRect& rect) {
    Clip clip;
    float ox = clips_.empty() ? 0 : clips_.back().origin.x;
    float oy = clips_.empty() ? 0 : clips_.back().origin.y;
    clip.origin = FRect{rect.x + ox, rect.y + oy, rect.w, rect.h};
    clip.visible = clips_.empty() ? clip.origin : intersect(clips_.back().visible, clip.origin);
    // Emptiness is inherited, so a clip nested in an empty one stays empty.
    clip.isEmpty = clip.visible.w <= 0 || clip.visible.h <= 0 || (!clips_.empty() && clips_.back().isEmpty);
    clips_.push_back(clip);
    applyClip();
}

void SdlSurface::endClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    // The enclosing clip has to be set again, since SDL holds one clip and no stack. A surplus
    // endClip returns earlier and changes nothing.
    applyClip();
}

// Builds the Copy command for textures and labels alike. dst already has the clip's offset and a
// positive size; content names the picture for the hash. texture and runs are kept as bare
// pointers, so both must live until the command has run.
void SdlSurface::copy(SDL_Texture* texture, const SDL_Rect* src, FRect dst, bool flipX, bool flipY,
                      uint64_t content, bool opaque, const PixelRuns* runs) {
    SDL_Renderer* r = Host::renderer();
    if (!r || !texture) return;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    double angle = 0;
    if (!transform_.isIdentity()) {
        // A rigid transform moves the rectangle's centre and turns it about that centre.
        float cx, cy;
        transform_.apply(dst.x + dst.w / 2, dst.y + dst.h / 2, cx, cy);
        dst.x = cx - dst.w / 2;
        dst.y = cy - dst.h / 2;
        angle = transform_.angleDegrees();
    }
    Command c;
    c.kind = Command::Kind::Copy;
    c.texture = texture;
    c.hasSource = src != nullptr;
    if (src) c.source = IRect{src->x, src->y, src->w, src->h};
    c.rect = dst;
    c.angle = angle;
    c.flip = flip;
    c.opaque = opaque;
    c.runs = runs;
    fingerprint(c, content);
    issue(c);
}

void SdlSurface::drawTexture(Texture& texture, const FRect& dst) {
    float ox, oy;
    if (!prepare(ox, oy)) return;
    FRect d{dst.x + ox, dst.y + oy, dst.w, dst.h};
    bool flipX = d.w < 0, flipY = d.h < 0;
    // A negative size means a mirrored picture: x 50 with width -20 becomes x 30 with width 20 and
    // flipX set.
    if (flipX) d.x += d.w, d.w = -d.w;
    if (flipY) d.y += d.h, d.h = -d.h;
    // Fetched in its own statement because C++ leaves the order of evaluating arguments open; this
    // way sdlTexture() runs before the other questions to the texture.
    SDL_Texture* t = texture.sdlTexture();
    copy(t, nullptr, d, flipX, flipY, texture.contentId(), texture.uploadedOpaque(), texture.runs());
}

void SdlSurface::copyRegion(Texture& texture, const SDL_Rect& region, const FRect& dst, bool flipX,
                            bool flipY) {
    SDL_Rect src = region;
    // Unscaled and unturned, a flipped copy is a plain copy of the mirrored picture, pixel for pixel.
    const bool plainMirror = (flipX || flipY) && transform_.isIdentity() &&
                             dst.w == static_cast<float>(src.w) && dst.h == static_cast<float>(src.h);
    if (!plainMirror) {
        SDL_Texture* t = texture.sdlTexture();
        copy(t, &src, dst, flipX, flipY, texture.contentId(), texture.uploadedOpaque(), texture.runs());
        return;
    }
    // In the mirrored picture the region lies at the same distance from the opposite edge: in a
    // texture 100 wide, x 10 with width 20 becomes 100 - 10 - 20 = 70.
    if (flipX) src.x = texture.width() - src.x - src.w;
    if (flipY) src.y = texture.height() - src.y - src.h;
    SDL_Texture* mirrored = texture.sdlTextureMirrored(flipX, flipY);
    // The mirror's own flags tell it apart from the plain picture.
    copy(mirrored, &src, dst, false, false, texture.contentId() | uint64_t{flipX} << 62 | uint64_t{flipY} << 63,
         texture.uploadedOpaque(), texture.runs(flipX, flipY));
}

namespace {
// One run of source texels along an axis: texels [texel, texel + count) of the texture shown
// over the part [from, from + length) of the requested source range (in texels).
struct Run {
    int texel, count;
    float from, length;
};

// A requested range that leaves the texture repeats its edge texel there (clamped edges).
int clampedRuns(int start, int size, int textureSize, Run out[3]) {
    int n = 0;
    const int end = start + size;
    const int inStart = std::clamp(start, 0, textureSize), inEnd = std::clamp(end, 0, textureSize);
    // The min is for a range that ends before the texture: start -5 and size 2 give one run of
    // length 2.
    if (start < 0) out[n++] = Run{0, 1, 0, static_cast<float>(std::min(end, 0) - start)};
    if (inEnd > inStart)
        out[n++] = Run{inStart, inEnd - inStart, static_cast<float>(inStart - start),
                       static_cast<float>(inEnd - inStart)};
    if (end > textureSize) {
        int from = std::max(start, textureSize);
        out[n++] = Run{textureSize - 1, 1, static_cast<float>(from - start), static_cast<float>(end - from)};
    }
    return n;
}
}  // namespace

void SdlSurface::drawTextureRegion(Texture& texture, const FRect& dst, const FRect& uv) {
    float ox, oy;
    if (!prepare(ox, oy)) return;
    const int tw = texture.width(), th = texture.height();
    // Must come before clampedRuns, which takes textureSize - 1 as its last texel.
    if (tw <= 0 || th <= 0) return;
    // v runs upward: the region's top row is at 1 - (v + height).
    SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)),
                 static_cast<int>(std::lround((1 - uv.y - uv.h) * th)),
                 static_cast<int>(std::lround(uv.w * tw)), static_cast<int>(std::lround(uv.h * th))};
    // A region that rounds to no texels draws nothing, and the scale below would otherwise divide
    // by zero.
    if (src.w <= 0 || src.h <= 0) return;
    FRect d{dst.x + ox, dst.y + oy, dst.w, dst.h};
    bool flipX = d.w < 0, flipY = d.h < 0;
    if (flipX) d.x += d.w, d.w = -d.w;
    if (flipY) d.y += d.h, d.h = -d.h;
    // A region inside the texture needs no repeated edges and goes out as one copy.
    if (src.x >= 0 && src.y >= 0 && src.x + src.w <= tw && src.y + src.h <= th) {
        copyRegion(texture, src, d, flipX, flipY);
        return;
    }
    Run columns[3], rows[3];
    const int nc = clampedRuns(src.x, src.w, tw, columns), nr = clampedRuns(src.y, src.h, th, rows);
    const float scaleX = d.w / static_cast<float>(src.w), scaleY = d.h / static_cast<float>(src.h);
    for (int i = 0; i < nc; ++i) {
        for (int j = 0; j < nr; ++j) {
            SDL_Rect part{columns[i].texel, rows[j].texel, columns[i].count, rows[j].count};
            float w = columns[i].length * scaleX, h = rows[j].length * scaleY;
            // When flipped, the parts are laid out from the far edge and each is flipped itself.
            // With d.x 0, d.w 60 and a scale of 10, a first part of length 2 is 20 wide and starts
            // at 60 - 0 - 20 = 40.
            float x = flipX ? d.x + d.w - columns[i].from * scaleX - w : d.x + columns[i].from * scaleX;
            float y = flipY ? d.y + d.h - rows[j].from * scaleY - h : d.y + rows[j].from * scaleY;
            copyRegion(texture, part, FRect{x, y, w, h}, flipX, flipY);
        }
    }
}

// Without a transform this is a Fill, which can hide earlier draws or replace the clear when its
// alpha is 255. With a transform it becomes a Polygon, which takes part in neither.
void SdlSurface::fillRect(const FRect& rect, const Color& color) {
    float ox, oy;
    if (!prepare(ox, oy) || rect.w <= 0 || rect.h <= 0) return;
    const SDL_Color sdlColor = toSdl(color);
    float x = rect.x + ox, y = rect.y + oy;
    Command c;
    c.rgba = packed(sdlColor);
    if (transform_.isIdentity()) {
        c.kind = Command::Kind::Fill;
        c.rect = FRect{x, y, rect.w, rect.h};
        c.opaque = sdlColor.a == 255;
    } else {
        c.kind = Command::Kind::Polygon;
        // The corners go around the rectangle, as the two triangles in run expect.
        const float corners[4][2] = {{x, y}, {x + rect.w, y}, {x + rect.w, y + rect.h}, {x, y + rect.h}};
        for (size_t i = 0; i < 4; ++i)
            transform_.apply(corners[i][0], corners[i][1], c.corners[2 * i], c.corners[2 * i + 1]);
    }
    fingerprint(c, 0);
    issue(c);
}

void SdlSurface::drawLine(float x1, float y1, float x2, float y2, const Color& color) {
    float ox, oy;
    if (!prepare(ox, oy)) return;
    Command c;
    c.kind = Command::Kind::Line;
    c.rgba = packed(toSdl(color));
    // The transform is applied to the end points themselves, with rect.w and rect.h taking the
    // second point rather than a size.
    transform_.apply(x1 + ox, y1 + oy, c.rect.x, c.rect.y);
    transform_.apply(x2 + ox, y2 + oy, c.rect.w, c.rect.h);
    fingerprint(c, 0);
    issue(c);
}

namespace {
// Left edge of a label of the given width inside its rectangle.
float alignedX(const FRect& rect, const TextStyle& style, int width) {
    // A label wider than its rectangle sticks out evenly on both sides: width 120 in 100 starts 10
    // to the left.
    if (style.align == TextStyle::Align::UpperCenter)
        return rect.x + (rect.w - static_cast<float>(width)) / 2;
    if (style.align == TextStyle::Align::UpperRight) return rect.x + rect.w - static_cast<float>(width);
    return rect.x;
}

// Whole-pixel offset of b from a, when there is one.
bool wholeOffset(float a, float b, int& out) {
    const float d = b - a;
    // out is written even when the answer is false, so it may be used only after true. The
    // tolerance absorbs float error, so an offset of 2.0004 counts as 2.
    out = static_cast<int>(std::lround(d));
    return std::fabs(d - static_cast<float>(out)) < 1e-3f;
}
}  // namespace

// Draws a cached label at its own size, aligned across rect and starting at its top; the height of
// rect plays no part. The content hash is built as for a single layer without an offset.
void SdlSurface::drawText(const std::string& text, const FRect& rect, const TextStyle& style) {
    float ox, oy;
    if (!style.font || !prepare(ox, oy)) return;
    LabelCache::Label label = labels_.get(text, *style.font, style.color);
    if (!label.texture) return;
    copy(label.texture, nullptr,
         FRect{alignedX(rect, style, label.width) + ox, rect.y + oy, static_cast<float>(label.width),
               static_cast<float>(label.height)},
         false, false, labelContent(text, *style.font, {LabelCache::Layer{0, 0, style.color}}), false);
}

// Draws the same text several times with small shifts, as one composed label where possible. That
// needs a common font, alignment and width, whole-pixel offsets from the first layer and no
// transform; otherwise the base class takes over.
void SdlSurface::drawTextLayers(const std::string& text, const std::vector<TextLayer>& layers) {
    if (layers.empty()) return;
    const TextLayer& first = layers.front();
    std::vector<LabelCache::Layer> offsets;
    offsets.reserve(layers.size());
    bool composable = layers.size() > 1 && first.style.font && transform_.isIdentity();
    // The loop stops at the first layer that does not fit, leaving offsets incomplete; they are
    // used only when all layers fit.
    for (size_t i = 0; composable && i < layers.size(); ++i) {
        const TextLayer& layer = layers[i];
        LabelCache::Layer offset{0, 0, layer.style.color};
        composable = layer.style.font == first.style.font && layer.style.align == first.style.align &&
                     layer.rect.w == first.rect.w && wholeOffset(first.rect.x, layer.rect.x, offset.dx) &&
                     wholeOffset(first.rect.y, layer.rect.y, offset.dy);
        offsets.push_back(offset);
    }
    if (!composable) {
        DrawSurface::drawTextLayers(text, layers);
        return;
    }
    // Nine labels blended one by one cost nine times one.
    float ox, oy;
    if (!prepare(ox, oy)) return;
    LabelCache::Label label = labels_.getLayered(text, *first.style.font, offsets);
    if (!label.texture) return;
    // Alignment goes by the width of one layer, not of the composed label, which the shifts make
    // wider. The first layer's place inside the label is then taken off: a layer 40 wide centred
    // in 100 starts at 30, and with firstX 1 the label starts at 29.
    const float x =
        alignedX(first.rect, first.style, label.layerWidth) + ox - static_cast<float>(label.firstX);
    const float y = first.rect.y + oy - static_cast<float>(label.firstY);
    copy(label.texture, nullptr,
         FRect{x, y, static_cast<float>(label.width), static_cast<float>(label.height)}, false, false,
         labelContent(text, *first.style.font, offsets), false);
}

}  // namespace platform
