/*
 * Turns paint calls in logical pixels into fills, textures and text on the current draw surface.
 * Positions are multiplied by zoomLevel and then moved by the translation, which is already held
 * in device pixels. Colour, clip and translation stay in force from call to call, and setClip
 * records the translation of that moment, so translate has to come first if the clip is to move
 * with it. Fills, slanted lines and text clip through the surface, while picture regions are cut
 * to the clip by arithmetic. The colour textures are shared by all contexts.
 */
#include "foundation/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "foundation/GuiScale.h"
#include "foundation/Picture.h"
#include "foundation/ScreenMetrics.h"
#include "platform/Font.h"
#include "platform/Texture.h"

namespace {
// Checked before an insert, so the map can reach 401 entries; the next offer then empties it
// whole.
constexpr size_t cacheLimit = 400;

std::string colorKey(const char* prefix, float r, float g, float b) {
    return std::string(prefix) + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
}

// Painting sets the same few colours again and again: their keys are made once and kept, since four
// float conversions cost more than the fill they name.
const std::string& fillKey(float r, float g, float b, float a) {
    struct Entry {
        float r, g, b, a;
        std::string key;
    };
    // A ring of eight slots, the oldest overwritten first. The returned reference points into a
    // slot, so it must be used before later misses reuse that slot.
    static Entry entries[8];
    static size_t next = 0;
    for (const Entry& e : entries)
        if (!e.key.empty() && e.r == r && e.g == g && e.b == b && e.a == a) return e.key;
    Entry& e = entries[next];
    next = (next + 1) % std::size(entries);
    // The prefix keeps fills apart from the "dl" keys of lines in the same map, as a line's
    // texture is opaque and its key carries no alpha.
    e = Entry{r, g, b, a, "fr11" + colorKey("", r, g, b) + "," + std::to_string(a)};
    return e.key;
}

platform::DrawSurface& surface() {
    return platform::DrawSurface::current();
}

float fz(int32_t v) {
    return static_cast<float>(v);
}
}  // namespace

// Undoes byte / 256 exactly: 128 / 256 = 0.5 gives 128 again. A full 1.0 would give 256, which the
// clamp holds at 255 so that it cannot spill into the next channel when packed.
uint32_t DrawContext::channelByte(float component) {
    return static_cast<uint32_t>(std::clamp(component * 256.0f, 0.0f, 255.0f));
}

void DrawContext::setColor(int32_t rgb) {
    // 255 is far above the 0..1 scale, but colorTexture takes any alpha from 1 up as opaque.
    setColorAlpha(rgb, 255);
}

void DrawContext::setColorAlpha(int32_t rgb, float a) {
    platform::Color c = colorFromRgb(rgb);
    red = c.r;
    green = c.g;
    blue = c.b;
    alpha = a;
}

// Leaves the alpha as it was set before; c.a is not taken.
void DrawContext::setColorRgba(const platform::Color& c) {
    red = c.r;
    green = c.g;
    blue = c.b;
}

platform::FRect DrawContext::clipRect() const {
    // Adds the translation stored by setClip, not the current one, though the current isTranslate
    // decides whether it is added at all.
    float ox = fz(clipX + (isTranslate ? clipTranslateX : 0));
    float oy = fz(clipY + (isTranslate ? clipTranslateY : 0));
    return platform::FRect{ox, oy, fz(clipW), fz(clipH)};
}

void DrawContext::offerToCache(const std::string& key, const std::shared_ptr<platform::Texture>& texture) {
    // Textures still held elsewhere survive the clearing through their shared_ptr.
    if (textureCache.size() > cacheLimit) textureCache.clear();
    if (int64_t{texture->width()} * texture->height() <
        int64_t{ScreenMetrics::canvasW} * ScreenMetrics::canvasH)
        textureCache[key] = texture;
}

std::shared_ptr<platform::Texture> DrawContext::colorTexture(const std::string& key,
                                                             const platform::Color& c) {
    // A hit returns without looking at c, so the key must name everything that shapes the pixel,
    // alpha included where it varies.
    if (auto it = textureCache.find(key); it != textureCache.end()) return it->second;
    auto texture = std::make_shared<platform::Texture>(1, 1);
    uint32_t a = std::min(channelByte(c.a), 255u);
    if (c.a >= 1) a = 255;  // alpha 1 and above is opaque
    // The pixel is packed with alpha in the top byte, then red, green and blue; fillDevice unpacks
    // it with the same shifts.
    texture->setPixel(0, 0,
                      (a << 24) | (channelByte(c.r) << 16) | (channelByte(c.g) << 8) | channelByte(c.b));
    texture->apply();
    offerToCache(key, texture);
    return texture;
}

void DrawContext::fillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Widened to 64 bits before the zoom so that a large size cannot overflow and turn negative.
    const int64_t dw = int64_t{w} * zoomLevel, dh = int64_t{h} * zoomLevel;
    if (dw < 0 || dh < 0) return;
    const float px = deviceX(fz(x * zoomLevel)), py = deviceY(fz(y * zoomLevel));
    auto texture = colorTexture(fillKey(red, green, blue, alpha), color());
    const platform::FRect dst{px, py, static_cast<float>(dw), static_cast<float>(dh)};
    if (!isClip) {
        fillDevice(*texture, dst);
        return;
    }
    const platform::FRect clip = clipRect();
    surface().beginClip(clip);
    // Inside beginClip positions count from the clip's corner, hence the subtraction.
    fillDevice(*texture, platform::FRect{dst.x - clip.x, dst.y - clip.y, dst.w, dst.h});
    surface().endClip();
}

void DrawContext::fillDevice(platform::Texture& texture, const platform::FRect& dst) {
    // Stretching the colour's texture costs a scaled copy per pixel; the surface's own fill of
    // the very same bytes looks the same. Turned fills keep the texture, which turns with them.
    if (!surface().transform().isIdentity()) {
        surface().drawTexture(texture, dst);
        return;
    }
    // Reads the colour back from the pixel rather than from the fields, so both paths paint the
    // same rounded bytes.
    const uint32_t p = texture.getPixel(0, 0);
    auto unit = [p](int shift) { return static_cast<float>((p >> shift) & 0xFF) / 255.0f; };
    surface().fillRect(dst, platform::Color{unit(16), unit(8), unit(0), unit(24)});
}

void DrawContext::fillRectColor(int32_t x, int32_t y, int32_t w, int32_t h, int32_t rgb, int32_t) {
    // The new colour and alpha stay set after the call, so a later fill needs its own setColor.
    setColorAlpha(rgb, 0.5f);
    fillRect(x, y, w, h);
}

void DrawContext::fillShade(const PicturePtr&, int32_t x, int32_t y, int32_t w, int32_t h) {
    // Black at half alpha, and like fillRectColor it leaves that colour set. The picture plays no
    // part.
    setColorAlpha(0, 0.5f);
    fillRect(x, y, w, h);
}

void DrawContext::fillRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t, int32_t) {
    // The arc sizes are ignored and the corners come out square.
    fillRect(x, y, w, h);
}

void DrawContext::drawRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    // With w = 10 and h = 5 the right edge lies at x + 10 and is 6 high, and the bottom edge lies
    // at y + 5 and is 11 wide.
    fillRect(x, y, w, 1);
    fillRect(x, y, 1, h);
    fillRect(x + w, y, 1, h + 1);
    fillRect(x, y + h, w + 1, 1);
}

void DrawContext::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Straight lines become fills that leave out the far end: from x 2 to x 5 the columns 2, 3 and
    // 4 are painted, and two equal points paint nothing.
    if (y1 == y2) {
        fillRect(std::min(x1, x2), y1, std::abs(x2 - x1), 1);
        return;
    }
    if (x1 == x2) {
        fillRect(x1, std::min(y1, y2), 1, std::abs(y2 - y1));
        return;
    }
    const float sx = deviceX(fz(x1 * zoomLevel)), sy = deviceY(fz(y1 * zoomLevel));
    const float ex = deviceX(fz(x2 * zoomLevel)), ey = deviceY(fz(y2 * zoomLevel));
    // Slanted lines are opaque whatever the alpha.
    auto texture = colorTexture(colorKey("dl", red, green, blue), platform::Color{red, green, blue, 1});
    const float dx = ex - sx, dy = ey - sy;
    // dx is not 0 here, since vertical lines have returned. atan only covers -90 to 90 degrees, so
    // lines running left need half a turn more: dx = -10, dy = 10 gives -45 + 180 = 135.
    float angle = std::atan(dy / dx) * 57.29578f;
    if (dx < 0) angle += 180;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The line is a flat strip one device pixel high, turned about its start. The turn is undone
    // below, or everything painted later would be turned too.
    surface().rotateAroundPivot(angle, sx, sy);
    if (isClip) {
        const platform::FRect clip = clipRect();
        surface().beginClip(clip);
        surface().drawTexture(*texture, platform::FRect{sx - clip.x, sy - clip.y, length, 1});
        surface().endClip();
    } else {
        surface().drawTexture(*texture, platform::FRect{sx, sy, length, 1});
    }
    surface().rotateAroundPivot(-angle, sx, sy);
}

void DrawContext::drawRegion(const PicturePtr& picture, int32_t srcX, int32_t srcY, int32_t w, int32_t h,
                             int32_t transform, int32_t x, int32_t y, int32_t anchor) {
    if (!picture) return;
    const int32_t z = zoomLevel;
    // The last argument drops fractions of the anchor offset: a width of 5 centred shifts by -2
    // here, but by -2.5 through drawRegionF.
    drawRegionDevice(*picture, fz(srcX * z), fz(srcY * z), fz(w * z), fz(h * z), transform, fz(x * z),
                     fz(y * z), anchor, true);
}

void DrawContext::drawRegionF(const PicturePtr& picture, int32_t srcX, int32_t srcY, int32_t w, int32_t h,
                              int32_t transform, float x, float y, int32_t anchor) {
    if (!picture) return;
    const int32_t z = zoomLevel;
    const float zf = fz(z);
    drawRegionDevice(*picture, fz(srcX * z), fz(srcY * z), fz(w * z), fz(h * z), transform, x * zf, y * zf,
                     anchor, false);
}

void DrawContext::drawRegionFlag(const PicturePtr& picture, int32_t srcX, int32_t srcY, int32_t w, int32_t h,
                                 int32_t transform, int32_t x, int32_t y, int32_t anchor, bool) {
    drawRegion(picture, srcX, srcY, w, h, transform, x, y, anchor);
}

void DrawContext::drawImage(const PicturePtr& picture, int32_t x, int32_t y, int32_t anchor) {
    if (!picture) return;
    // The size is passed in logical pixels, because drawRegion multiplies it by zoomLevel.
    drawRegion(picture, 0, 0, picture->getWidth(), picture->getHeight(), 0, x, y, anchor);
}

void DrawContext::drawImageTopLeft(const PicturePtr& picture, int32_t x, int32_t y) {
    drawImage(picture, x, y, ANCHOR_TOP | ANCHOR_LEFT);
}

void DrawContext::drawImageF(const PicturePtr& picture, float x, float y, int32_t anchor) {
    if (!picture) return;
    drawRegionF(picture, 0, 0, picture->getWidth(), picture->getHeight(), 0, x, y, anchor);
}

void DrawContext::drawImageFull(const PicturePtr& picture, int32_t x, int32_t y, int32_t anchor) {
    if (!picture) return;
    drawRegion(picture, 0, 0, picture->texture->width(), picture->texture->height(), 0, x, y, anchor);
}

namespace {
// Mirroring is done on the destination rectangle and the turn on the surface, so transform 4 is
// mirrored first and then turned by 270 degrees.
struct TransformRule {
    bool flipX, flipY, mirrorShift;
    float angle;
};
// By transform 0..7: which destination sides are mirrored, whether the source shifts for a
// clipped mirror, and the clockwise turn.
constexpr TransformRule transformRules[8] = {
    {false, false, false, 0},   {false, true, false, 0},   {true, false, true, 0},
    {true, true, false, 0},     {true, false, true, 270},  {false, false, false, 90},
    {false, false, false, 270}, {false, true, false, 270},
};
}  // namespace

void DrawContext::drawRegionDevice(Picture& picture, float sx, float sy, float w, float h, int32_t transform,
                                   float x, float y, int32_t anchor, bool truncateOffsets) {
    // x, y and the sizes arrive already zoomed; only the translation is still to be added.
    x = deviceX(x);
    y = deviceY(y);
    float offX = 0, offY = 0;
    // ANCHOR_TOP and ANCHOR_LEFT need no branch, as an offset of 0 already puts the top left
    // corner at the point.
    if (anchor & ANCHOR_CENTER_Y) offY = -h / 2;
    if (anchor & ANCHOR_BOTTOM) offY -= h;
    if (anchor & ANCHOR_CENTER_X) offX = -w / 2;
    if (anchor & ANCHOR_RIGHT) offX -= w;
    if (truncateOffsets) offX = std::trunc(offX), offY = std::trunc(offY);
    x += offX;
    y += offY;

    float dx = 0, dy = 0, vw = w, vh = h, shift = 0;
    // A transform outside 0..7 is drawn plain instead of reading past the table.
    const TransformRule& rule = transformRules[transform >= 0 && transform < 8 ? transform : 0];
    if (isClip) {
        const platform::FRect clip = clipRect();
        // dx and dy are the parts hidden at the left and top, vw and vh the visible size in whole
        // pixels. With x = 10, w = 20 and a clip from 15 to 40, left is 15, vw is 15 and dx is 5.
        const float left = std::max(x, clip.x), top = std::max(y, clip.y);
        vw = std::trunc(std::min(x + w, clip.x + clip.w) - left);
        vh = std::trunc(std::min(y + h, clip.y + clip.h) - top);
        if (vw <= 0 || vh <= 0) return;
        dx = left - x;
        dy = top - y;
        // A mirrored region shows, at its visible left, the source columns that end where the
        // cut-off right part begins: its columns [w - dx - vw, w - dx) counted from the left.
        if (rule.mirrorShift) shift = (w - dx - vw) - dx;
    }
    const float texW = static_cast<float>(picture.texture->width());
    const float texH = static_cast<float>(picture.texture->height());
    // An empty texture would make the divisions for uv divide by zero.
    if (texW <= 0 || texH <= 0) return;

    platform::FRect dst{x + dx, y + dy, vw, vh};
    // A negative size measured from the opposite edge mirrors the side: x 15 with width 15 becomes
    // x 30 with width -15.
    if (rule.flipX) dst.x += vw, dst.w = -vw;
    if (rule.flipY) dst.y += vh, dst.h = -vh;
    // The vertical coordinate counts from the texture's bottom: with texH = 100, sy = 10, vh = 20
    // and nothing cut, it starts at 0.7 and spans 0.2.
    const platform::FRect uv{(sx + dx + shift) / texW, (texH - vh - (sy + dy)) / texH, vw / texW, vh / texH};

    if (rule.angle == 0) {
        surface().drawTextureRegion(*picture.texture, dst, uv);
        return;
    }
    // Saved so that the transform in force before can be put back exactly after the turn.
    savedMatrix = surface().transform();
    pivotSizeX = w;
    pivotSizeY = h;
    pivotPositionX = x;
    pivotPositionY = y;
    // The pivot is the centre of the whole region, not of its visible part, so clipping does not
    // move the turned picture.
    pivotCentreX = pivotX = x + w / 2;
    pivotCentreY = pivotY = y + h / 2;
    pivotRect = platform::FRect{pivotCentreX - w / 2, pivotCentreY - h / 2, w, h};
    surface().rotateAroundPivot(rule.angle, pivotX, pivotY);
    surface().drawTextureRegion(*picture.texture, dst, uv);
    surface().setTransform(savedMatrix);
}

void DrawContext::drawString(const std::string& text, int32_t x, int32_t y,
                             const platform::TextStyle& style) {
    drawStrings(text, {TextAt{x, y, style}});
}

namespace {
// Every layer lies wholly above or below a clip of that height (positions relative to the clip).
bool isOutsideClip(const std::vector<platform::TextLayer>& layers, float clipHeight) {
    for (const auto& layer : layers) {
        // Two lines: room for the tallest glyphs.
        const float height =
            layer.style.font ? 2.0f * static_cast<float>(layer.style.font->lineHeight()) : 100.0f;
        // Only the vertical extent counts. With a line height of 12 a layer at -24 is outside, one
        // at -23 is not, and one starting exactly at clipHeight is outside.
        if (layer.rect.y < clipHeight && layer.rect.y + height > 0) return false;
    }
    return true;
}
}  // namespace

void DrawContext::drawStrings(const std::string& text, const std::vector<TextAt>& labels) {
    // Without a clip the default rectangle is subtracted below, which relies on its origin being
    // 0.
    const platform::FRect clip = isClip ? clipRect() : platform::FRect{};
    std::vector<platform::TextLayer> layers;
    layers.reserve(labels.size());
    for (const TextAt& at : labels) {
        const float px = deviceX(fz(at.x * zoomLevel)), py = deviceY(fz(at.y * zoomLevel));
        layers.push_back(platform::TextLayer{
            platform::FRect{px - clip.x, py - clip.y, GuiScale::screenWidth, 100}, at.style});
    }
    // Rows of a long list scrolled out of their box make no label: a still list keeps its labels.
    if (isClip && isOutsideClip(layers, clip.h)) return;
    if (isClip) surface().beginClip(clip);
    surface().drawTextLayers(text, layers);
    if (isClip) surface().endClip();
}

void DrawContext::setClip(int32_t x, int32_t y, int32_t w, int32_t h) {
    clipX = x * zoomLevel;
    clipY = y * zoomLevel;
    clipW = w * zoomLevel;
    clipH = h * zoomLevel;
    // Kept apart from clipX and clipY so that later translate calls do not alter the stored
    // offset.
    clipTranslateX = translateX;
    clipTranslateY = translateY;
    isClip = true;
}

void DrawContext::translate(int32_t dx, int32_t dy) {
    translateX += dx * zoomLevel;
    translateY += dy * zoomLevel;
    // Steps add up and may cancel: 5 followed by -5 turns the translation off again.
    isTranslate = translateX != 0 || translateY != 0;
}

// The colour stays as it is, and the old clip numbers are harmless since setClip rewrites them
// all.
void DrawContext::reset() {
    isClip = false;
    isTranslate = false;
    translateX = 0;
    translateY = 0;
}

int32_t DrawContext::getImageWidth(const PicturePtr& picture) {
    return picture ? picture->getWidth() : 0;
}

int32_t DrawContext::getImageHeight(const PicturePtr& picture) {
    return picture ? picture->getHeight() : 0;
}

PicturePtr DrawContext::blendImage(const PicturePtr& picture, float factor, int32_t rgb) {
    if (!picture) return nullptr;
    const platform::Color target = colorFromRgb(rgb);
    const platform::Texture& source = *picture->texture;
    std::vector<uint32_t> pixels = source.pixels();
    // Moves a channel toward its target by factor: byte 64 is 0.25, and with a target of 0.75 and
    // factor 0.5 it becomes 0.5, or 128.
    auto blend = [&](uint32_t byte, float to) {
        float c = static_cast<float>(byte) / 256.0f;
        return channelByte(std::max(0.0f, c + factor * (to - c)));
    };
    for (uint32_t& p : pixels) {
        // Fully transparent black and white stay as they are.
        if (p == 0x00000000u || p == 0x00FFFFFFu) continue;
        p = (p & 0xFF000000u) | (blend((p >> 16) & 0xFF, target.r) << 16) |
            (blend((p >> 8) & 0xFF, target.g) << 8) | blend(p & 0xFF, target.b);
    }
    auto tinted = Picture::createBlank(source.width(), source.height());
    tinted->texture->pixels() = std::move(pixels);
    // The pixel buffer must match the new picture's own width and height, whatever size the
    // source's copy had.
    if (tinted->texture->pixels().size() != static_cast<size_t>(tinted->width) * tinted->height)
        tinted->texture->pixels().resize(static_cast<size_t>(tinted->width) * tinted->height);
    Picture::setTextureParams(*tinted->texture);
    tinted->texture->apply();
    return tinted;
}

int32_t DrawContext::blendChannel(float factor, int32_t rgb1, int32_t rgb2) {
    const float b1 = static_cast<float>(rgb1 & 0xFF) / 256.0f;
    const float b2 = static_cast<float>(rgb2 & 0xFF) / 256.0f;
    const float v = std::clamp(b1 + (255.0f * b2 + b1) * factor, 0.0f, 255.0f);
    return static_cast<int32_t>(v) & 0xFF;
}

platform::Color DrawContext::colorFromRgb(int32_t rgb) {
    return Picture::colorFromRgb(rgb);
}

int32_t DrawContext::toRgb(const platform::Color& c) {
    // Each component is masked to eight bits so that it cannot spill into its neighbour; alpha is
    // left out.
    auto byte = [](float v) { return static_cast<int32_t>(v * 255.0f) & 0xFF; };
    return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}
