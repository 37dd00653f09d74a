#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DrawSurface.h"

struct SDL_Texture;

namespace platform {

class Font;

// Rendered text labels of the current renderer, keyed by text, font and colour. Bounded by count and by
// pixel bytes, so that long texts from a server cannot park much memory in textures: the least recently
// used labels go when a new one would pass either limit.
class LabelCache {
  public:
    static constexpr size_t defaultCapacity = 1024;  // outlined texts need two labels each
    static constexpr size_t defaultByteCapacity = size_t{32} << 20;
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // Of a layered label: where its first layer starts inside it, and one layer's width.
        int firstX = 0, firstY = 0, layerWidth = 0;
    };
    // One layer of a layered label, placed relative to the first layer.
    struct Layer {
        int dx, dy;
        Color color;
    };

    explicit LabelCache(size_t capacity = defaultCapacity, size_t byteCapacity = defaultByteCapacity)
        : capacity_(capacity), byteCapacity_(byteCapacity) {}
    ~LabelCache();
    LabelCache(const LabelCache&) = delete;
    LabelCache& operator=(const LabelCache&) = delete;

    // The label, rendered on a miss; an empty label when the text cannot be rendered.
    Label get(const std::string& text, const Font& font, const Color& color);
    // The layers of one text composed, in order, into one label; rendered on a miss.
    Label getLayered(const std::string& text, const Font& font, const std::vector<Layer>& layers);
    size_t size() const { return entries_.size(); }
    // Pixel bytes of the labels held (four a pixel).
    size_t bytes() const { return bytes_; }
    // Labels rendered so far (misses); a hit renders nothing.
    size_t renderCount() const { return renderCount_; }
    void clear();
    // The renderer went away with its textures: drop the entries without destroying them.
    void forget();

  private:
    // False without a renderer; forgets the labels of a renderer that went away.
    bool ready();
    Label* find(const std::string& key);
    void insert(const std::string& key, const Label& label);
    void evictOldest();
    static size_t bytesOf(const Label& label);
    struct Entry {
        std::string key;
        Label label;
    };
    size_t capacity_;
    size_t byteCapacity_;
    size_t bytes_ = 0;
    size_t renderCount_ = 0;
    uint32_t generation_ = 0;
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace platform
