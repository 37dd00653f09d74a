#include "platform/Font.h"

#include <SDL_ttf.h>

#include <atomic>

#include "platform/Log.h"
#include "platform/Paths.h"

namespace platform {
namespace fs = std::filesystem;
namespace {
bool initTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::error(std::string("font engine init failed: ") + TTF_GetError());
        return false;
    }
    return true;
}

TTF_Font* openFile(const fs::path& file, int pixelSize) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nullptr;
    return TTF_OpenFont(file.c_str(), pixelSize);
}
}  // namespace

Font::Font(TTF_Font* ttf, int pixelSize, bool isFallback)
    : ttf_(ttf), pixelSize_(pixelSize), isFallback_(isFallback) {
    static std::atomic<int> nextId{1};
    id_ = nextId++;
}

Font::~Font() {
    if (ttf_ && TTF_WasInit() > 0) TTF_CloseFont(ttf_);
}

std::shared_ptr<Font> Font::loadFile(const fs::path& file, int pixelSize) {
    if (pixelSize <= 0 || !initTtf()) return nullptr;
    TTF_Font* ttf = openFile(file, pixelSize);
    return ttf ? std::shared_ptr<Font>(new Font(ttf, pixelSize, false)) : nullptr;
}

std::shared_ptr<Font> Font::load(const std::string& name, int pixelSize) {
    if (pixelSize <= 0 || !initTtf()) return nullptr;
    fs::path packaged = Paths::resolveResource(name);
    if (!packaged.empty()) {
        for (const fs::path& candidate : {packaged, fs::path(packaged.string() + ".ttf")}) {
            if (TTF_Font* ttf = openFile(candidate, pixelSize)) {
                return std::shared_ptr<Font>(new Font(ttf, pixelSize, false));
            }
        }
    }
    Log::warningOnce("missing font " + (packaged.empty() ? name : packaged.string()) +
                     "; a stand-in is used");
    TTF_Font* ttf = openFile(fallbackPath, pixelSize);
    if (!ttf) {
        Log::error("no font for " + name + " and no stand-in at " + fallbackPath);
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(ttf, pixelSize, true));
}

int Font::lineHeight() const {
    return TTF_FontLineSkip(ttf_);
}

int Font::measureHeight(const std::string& text) const {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(ttf_, text.c_str(), &w, &h) != 0) return 0;
    return h;
}

int Font::measure(const std::string& text) const {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(ttf_, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace platform
