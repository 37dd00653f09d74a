#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// A TrueType face at one pixel size. Packaged fonts live under the resource folder; when one is
// missing, DejaVu Sans stands in so text always shows (it also covers Vietnamese).
class Font {
  public:
    static constexpr const char* fallbackPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // name is a resource path such as "FontSys/x2/chelthm" (".ttf" is tried too).
    // None only when neither the packaged font nor the stand-in can be opened.
    static std::shared_ptr<Font> load(const std::string& name, int pixelSize);
    static std::shared_ptr<Font> loadFile(const std::filesystem::path& file, int pixelSize);

    int id() const { return id_; }
    int pixelSize() const { return pixelSize_; }
    bool isFallback() const { return isFallback_; }
    int lineHeight() const;
    // What a one-line label shows of the text: line breaks draw nothing, where the face would draw a
    // missing-glyph box for them. The text itself when it holds none (no copy on the common path), else
    // `stripped`, filled here.
    static const std::string& drawnText(const std::string& text, std::string& stripped);
    // Width in pixels of the rendered UTF-8 text.
    int measure(const std::string& text) const;
    // Height in pixels of the rendered UTF-8 text; 0 when it cannot be measured.
    int measureHeight(const std::string& text) const;
    TTF_Font* ttf() const { return ttf_; }

  private:
    Font(TTF_Font* ttf, std::shared_ptr<const std::vector<unsigned char>> bytes, int pixelSize, bool isFallback);
    // Opens the file from memory; bytes keeps what the opened font reads.
    static TTF_Font* openFile(const std::filesystem::path& file, int pixelSize,
                              std::shared_ptr<const std::vector<unsigned char>>& bytes);
    TTF_Font* ttf_;
    // What ttf_ reads; released after the destructor has closed ttf_.
    std::shared_ptr<const std::vector<unsigned char>> bytes_;
    int id_;
    int pixelSize_;
    bool isFallback_;
};

}  // namespace platform
