/*
 * Opens TrueType faces from memory through SDL_ttf and measures text with them. A load starts the
 * engine if needed, gets the file's bytes from a shared cache, opens the face over them and wraps
 * both in a Font. The engine keeps reading glyphs from those bytes while the face is open, so each
 * Font holds a share of them.
 */
#include "platform/Font.h"

#include <SDL_ttf.h>

#include <atomic>
#include <fstream>
#include <map>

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

// The bytes of a font file, shared by its sizes. Fonts are read from memory: from a file, the font engine
// seeks and reads for every glyph it loads, and measuring a text costs a system call per character.
std::shared_ptr<const std::vector<unsigned char>> bytesOf(const fs::path& file) {
    // Weak entries do not keep bytes alive: once the last Font of a file is gone, the next load
    // reads the file again.
    static std::map<fs::path, std::weak_ptr<const std::vector<unsigned char>>> loaded;
    auto& entry = loaded[file];
    if (auto bytes = entry.lock()) return bytes;
    // 64 << 20 is 67108864 bytes, which also fits the int that openFile passes to SDL.
    constexpr std::uintmax_t kMaxFontBytes = 64u << 20;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size == 0 || size > kMaxFontBytes) return nullptr;
    std::ifstream in(file, std::ios::binary);
    auto bytes = std::make_shared<std::vector<unsigned char>>(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size))) return nullptr;
    // Stored only after a full read, so a failed one leaves the entry empty and the next call
    // tries again.
    entry = bytes;
    return bytes;
}
}  // namespace

TTF_Font* Font::openFile(const fs::path& file, int pixelSize,
                         std::shared_ptr<const std::vector<unsigned char>>& bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nullptr;
    bytes = bytesOf(file);
    if (!bytes) return nullptr;
    SDL_RWops* memory = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 gives the memory stream to SDL_ttf, which closes it even when opening fails. The bytes
    // under it still belong to the caller.
    return memory ? TTF_OpenFontRW(memory, 1, pixelSize) : nullptr;
}

Font::Font(TTF_Font* ttf, std::shared_ptr<const std::vector<unsigned char>> bytes, int pixelSize, bool isFallback)
    : ttf_(ttf), bytes_(std::move(bytes)), pixelSize_(pixelSize), isFallback_(isFallback) {
    // Ids start at 1 and count Font objects, so loading the same file and size twice gives two
    // ids.
    static std::atomic<int> nextId{1};
    id_ = nextId++;
}

Font::~Font() {
    // Once the engine has been shut down, the face must not be passed to it any more.
    if (ttf_ && TTF_WasInit() > 0) TTF_CloseFont(ttf_);
}

std::shared_ptr<Font> Font::loadFile(const fs::path& file, int pixelSize) {
    if (pixelSize <= 0 || !initTtf()) return nullptr;
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    TTF_Font* ttf = openFile(file, pixelSize, bytes);
    // The constructor is private, so std::make_shared could not call it.
    return ttf ? std::shared_ptr<Font>(new Font(ttf, std::move(bytes), pixelSize, false)) : nullptr;
}

std::shared_ptr<Font> Font::load(const std::string& name, int pixelSize) {
    if (pixelSize <= 0 || !initTtf()) return nullptr;
    fs::path packaged = Paths::resolveResource(name);
    if (!packaged.empty()) {
        // The path is tried as given, then with the ending added: "a/b", then "a/b.ttf".
        for (const fs::path& candidate : {packaged, fs::path(packaged.string() + ".ttf")}) {
            std::shared_ptr<const std::vector<unsigned char>> bytes;
            if (TTF_Font* ttf = openFile(candidate, pixelSize, bytes)) {
                return std::shared_ptr<Font>(new Font(ttf, std::move(bytes), pixelSize, false));
            }
        }
    }
    Log::warningOnce("missing font " + (packaged.empty() ? name : packaged.string()) +
                     "; a stand-in is used");
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    TTF_Font* ttf = openFile(fallbackPath, pixelSize, bytes);
    if (!ttf) {
        Log::error("no font for " + name + " and no stand-in at " + fallbackPath);
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(ttf, std::move(bytes), pixelSize, true));
}

int Font::lineHeight() const {
    // The loaders build a Font only from an opened face, so ttf_ is not null here.
    return TTF_FontLineSkip(ttf_);
}

const std::string& Font::drawnText(const std::string& text, std::string& stripped) {
    // The game's own line breaks: '\b' breaks a line as '\n' does.
    constexpr const char* kBreaks = "\n\r\b";
    // The result refers to either text or stripped, so both must outlive its use.
    if (text.find_first_of(kBreaks) == std::string::npos) return text;
    stripped = text;
    // Breaks are removed without a space in their place: "ab\ncd" becomes "abcd".
    std::erase_if(stripped, [](char c) { return c == '\n' || c == '\r' || c == '\b'; });
    return stripped;
}

int Font::measureHeight(const std::string& text) const {
    int w = 0, h = 0;
    std::string stripped;
    const std::string& shown = drawnText(text, stripped);
    // Text that is empty, or holds only breaks, has height 0 and never reaches the engine.
    if (shown.empty() || TTF_SizeUTF8(ttf_, shown.c_str(), &w, &h) != 0) return 0;
    return h;
}

int Font::measure(const std::string& text) const {
    int w = 0, h = 0;
    std::string stripped;
    const std::string& shown = drawnText(text, stripped);
    if (shown.empty() || TTF_SizeUTF8(ttf_, shown.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace platform
