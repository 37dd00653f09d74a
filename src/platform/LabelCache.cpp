#include "platform/LabelCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/DrawSurface.h"
#include "platform/Font.h"
#include "platform/Host.h"

namespace platform {
namespace {
uint8_t channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

uint32_t packed(const Color& c) {
    return (uint32_t{channel(c.a)} << 24) | (uint32_t{channel(c.r)} << 16) | (uint32_t{channel(c.g)} << 8) |
           channel(c.b);
}
}  // namespace

LabelCache::~LabelCache() {
    clear();
}

void LabelCache::clear() {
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
}

LabelCache::Label LabelCache::get(const std::string& text, const Font& font, const Color& color) {
    SDL_Renderer* renderer = Host::renderer();
    if (!renderer || text.empty()) return {};
    if (generation_ != Host::rendererGeneration()) {
        forget();
        generation_ = Host::rendererGeneration();
    }
    // Font ids and colours are fixed-width prefixes, so no text can forge another key.
    std::string key = std::to_string(font.id()) + ":" + std::to_string(packed(color)) + ":" + text;
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->label;
    }
    SDL_Color sdlColor{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font.ttf(), text.c_str(), sdlColor);
    if (!surface) return {};
    Label label;
    label.texture = SDL_CreateTextureFromSurface(renderer, surface);
    label.width = surface->w;
    label.height = surface->h;
    SDL_FreeSurface(surface);
    if (!label.texture) return {};
    ++renderCount_;
    SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
    while (entries_.size() >= capacity_ && !entries_.empty()) {
        if (entries_.back().label.texture) SDL_DestroyTexture(entries_.back().label.texture);
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    entries_.push_front(Entry{key, label});
    index_[key] = entries_.begin();
    return label;
}

}  // namespace platform
