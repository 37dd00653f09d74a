#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace platform {

class Font;
struct Color;

// Rendered text labels of the current renderer, keyed by text, font and colour. Bounded: the
// least recently used label goes when a new one would pass the limit.
class LabelCache {
  public:
    static constexpr size_t defaultCapacity = 1024;  // outlined texts need two labels each
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    explicit LabelCache(size_t capacity = defaultCapacity) : capacity_(capacity) {}
    ~LabelCache();
    LabelCache(const LabelCache&) = delete;
    LabelCache& operator=(const LabelCache&) = delete;

    // The label, rendered on a miss; an empty label when the text cannot be rendered.
    Label get(const std::string& text, const Font& font, const Color& color);
    size_t size() const { return entries_.size(); }
    void clear();
    // The renderer went away with its textures: drop the entries without destroying them.
    void forget();

  private:
    struct Entry {
        std::string key;
        Label label;
    };
    size_t capacity_;
    uint32_t generation_ = 0;
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace platform
