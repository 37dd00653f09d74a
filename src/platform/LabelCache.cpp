/*
 * Turns text into textures and keeps them for reuse, so that a label drawn every frame is rendered
 * once. get() and getLayered() both build a key, look it up, and on a miss render with SDL_ttf,
 * upload the result and insert it. A list ordered by last use and an index of iterators into it
 * always change together, and bytes_ follows the list. The cache owns the textures: a returned
 * Label only borrows its texture, which goes when the entry is evicted, the cache is cleared or
 * the renderer is replaced.
 */
#include "platform/LabelCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/DrawSurface.h"
#include "platform/Font.h"
#include "platform/Host.h"
#include "platform/SdlSurface.h"

namespace platform {
namespace {
uint8_t channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Packs as 0xAARRGGBB, opaque red being 0xFFFF0000. Colours that round to the same four bytes
// share one label.
uint32_t packed(const Color& c) {
    return (uint32_t{channel(c.a)} << 24) | (uint32_t{channel(c.r)} << 16) | (uint32_t{channel(c.g)} << 8) |
           channel(c.b);
}
}  // namespace

LabelCache::~LabelCache() {
    clear();
}

void LabelCache::clear() {
    // Textures of an earlier generation were destroyed with their renderer, so destroying them
    // again would touch freed memory; then only the entries are dropped.
    if (generation_ == Host::rendererGeneration()) {
        for (auto& e : entries_) {
            if (e.label.texture) SDL_DestroyTexture(e.label.texture);
        }
    }
    forget();
}

void LabelCache::forget() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

bool LabelCache::ready() {
    if (!Host::renderer()) return false;
    // Checked before each lookup, so a hit never returns a texture of a renderer that has been
    // replaced.
    if (generation_ != Host::rendererGeneration()) {
        forget();
        generation_ = Host::rendererGeneration();
    }
    return true;
}

LabelCache::Label* LabelCache::find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Splicing moves the entry to the front without copying it, and the iterator in index_ stays
    // valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->label;
}

// The key must not be in the cache yet and the texture must not be null; both callers see to that
// before they get here.
void LabelCache::insert(const std::string& key, const Label& label) {
    ++renderCount_;
    SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
    const size_t size = bytesOf(label);
    // Room is made before the entry is added. A label larger than the whole byte limit empties the
    // cache and is then still stored, because the loop ends when nothing is left to evict.
    while (!entries_.empty() && (entries_.size() >= capacity_ || bytes_ + size > byteCapacity_))
        evictOldest();
    entries_.push_front(Entry{key, label});
    index_[key] = entries_.begin();
    bytes_ += size;
}

void LabelCache::evictOldest() {
    if (SDL_Texture* t = entries_.back().label.texture) {
        // A held frame may still draw the evicted label.
        SdlSurface::instance().beforeTextureChange(t);
        SDL_DestroyTexture(t);
    }
    // The size and the index key are read from the entry, so both lines come before pop_back().
    bytes_ -= bytesOf(entries_.back().label);
    index_.erase(entries_.back().key);
    entries_.pop_back();
}

size_t LabelCache::bytesOf(const Label& label) {
    // Four bytes a pixel: a label of 200 by 20 counts 16000. Insertion and eviction both use this
    // figure, which brings bytes_ back to zero when the last entry goes.
    return static_cast<size_t>(std::max(label.width, 0)) * static_cast<size_t>(std::max(label.height, 0)) * 4;
}

namespace {
SDL_Surface* renderText(const std::string& text, const Font& font, const Color& color) {
    SDL_Color sdlColor{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font.ttf(), text.c_str(), sdlColor);
    if (!rendered) return nullptr;
    // pixelAt() and LayerCanvas read alpha from the top byte and red, green and blue below it, so
    // the surface is brought to that format whatever SDL_ttf returned. The caller frees the
    // result.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    return argb;
}

uint32_t pixelAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             static_cast<size_t>(y) * s->pitch)[x];
}

// Premultiplied layers over each other ("over"), then back to plain ARGB.
class LayerCanvas {
  public:
    LayerCanvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}
    // The layer has to lie wholly inside the canvas, as positions are not checked here;
    // getLayered() sizes the canvas to fit.
    void add(const SDL_Surface* s, int atX, int atY) {
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                const uint32_t p = pixelAt(s, x, y);
                const float a = static_cast<float>(p >> 24) / 255.0f;
                if (a == 0) continue;
                float* out = &px_[(static_cast<size_t>(y + atY) * w_ + x + atX) * 4];
                for (int c = 0; c < 3; ++c) {
                    const float v = static_cast<float>((p >> (16 - 8 * c)) & 0xFF) / 255.0f;
                    // Half-transparent red over opaque blue gives 0.5 red, 0.5 blue and alpha 0.5
                    // + 1 × 0.5 = 1. A later layer covers an earlier one, so the order of the
                    // calls matters.
                    out[c] = v * a + out[c] * (1 - a);
                }
                out[3] = a + out[3] * (1 - a);
            }
        }
    }
    std::vector<uint32_t> pixels() const {
        std::vector<uint32_t> out(static_cast<size_t>(w_) * h_);
        for (size_t i = 0; i < out.size(); ++i) {
            const float* p = &px_[i * 4];
            // Fully transparent pixels stay 0, which also avoids dividing by a zero alpha below.
            if (p[3] <= 0) continue;
            auto byte = [](float v) {
                return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            out[i] = byte(p[3]) << 24 | byte(p[0] / p[3]) << 16 | byte(p[1] / p[3]) << 8 | byte(p[2] / p[3]);
        }
        return out;
    }

  private:
    int w_, h_;
    std::vector<float> px_;
};
}  // namespace

LabelCache::Label LabelCache::get(const std::string& labelText, const Font& font, const Color& color) {
    std::string stripped;
    const std::string& text = Font::drawnText(labelText, stripped);
    if (text.empty() || !ready()) return {};
    // Font ids and colours are fixed-width prefixes, so no text can forge another key.
    std::string key = std::to_string(font.id()) + ":" + std::to_string(packed(color)) + ":" + text;
    if (const Label* known = find(key)) return *known;
    SDL_Surface* surface = renderText(text, font, color);
    // Failures are not stored, so the next call with the same text tries again.
    if (!surface) return {};
    Label label;
    label.texture = SDL_CreateTextureFromSurface(Host::renderer(), surface);
    label.width = label.layerWidth = surface->w;
    label.height = surface->h;
    SDL_FreeSurface(surface);
    if (!label.texture) return {};
    insert(key, label);
    return label;
}

LabelCache::Label LabelCache::getLayered(const std::string& labelText, const Font& font,
                                         const std::vector<Layer>& layers) {
    std::string stripped;
    const std::string& text = Font::drawnText(labelText, stripped);
    if (text.empty() || layers.empty() || !ready()) return {};
    // The layer count fixes the length of the binary part, so no text can forge another key.
    std::string key = "L" + std::to_string(font.id()) + ":" + std::to_string(layers.size()) + ":";
    for (const Layer& layer : layers) {
        const int32_t fields[3] = {layer.dx, layer.dy, static_cast<int32_t>(packed(layer.color))};
        key.append(reinterpret_cast<const char*>(fields), sizeof fields);
    }
    key += text;
    if (const Label* known = find(key)) return *known;

    // Each colour is rendered once however many layers use it: eight black outline layers and a
    // white one need two renderings, not nine.
    std::unordered_map<uint32_t, SDL_Surface*> byColor;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Layer& layer : layers) {
        auto& s = byColor[packed(layer.color)];
        if (!s) s = renderText(text, font, layer.color);
        minX = std::min(minX, layer.dx), maxX = std::max(maxX, layer.dx);
        minY = std::min(minY, layer.dy), maxY = std::max(maxY, layer.dy);
    }
    auto freeAll = [&] {
        for (auto& [color, s] : byColor) SDL_FreeSurface(s);
    };
    const SDL_Surface* first = byColor[packed(layers.front().color)];
    for (const auto& [color, s] : byColor) {
        // One size for all layers is what the canvas size below relies on. A failed rendering
        // shows up here as null, which SDL_FreeSurface accepts.
        if (!s || !first || s->w != first->w || s->h != first->h) {
            freeAll();
            return {};
        }
    }
    Label label;
    label.layerWidth = first->w;
    // With a text 50 wide and dx of 0, -1 and 1, minX is -1 and maxX is 1: the label is 52 wide,
    // firstX is 1, and the layers are drawn at 1, 0 and 2.
    label.width = first->w + maxX - minX;
    label.height = first->h + maxY - minY;
    label.firstX = -minX;
    label.firstY = -minY;
    LayerCanvas canvas(label.width, label.height);
    for (const Layer& layer : layers)
        canvas.add(byColor[packed(layer.color)], layer.dx - minX, layer.dy - minY);
    freeAll();
    std::vector<uint32_t> pixels = canvas.pixels();
    // This surface uses the memory of pixels without copying it, so the vector has to outlive it;
    // the texture made next holds its own copy.
    SDL_Surface* composed = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), label.width, label.height, 32,
                                                               label.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!composed) return {};
    label.texture = SDL_CreateTextureFromSurface(Host::renderer(), composed);
    SDL_FreeSurface(composed);
    if (!label.texture) return {};
    insert(key, label);
    return label;
}

}  // namespace platform
