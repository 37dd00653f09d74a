#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Unicode code points of UTF-8 texts: where the game counts, indexes or cuts "characters".
// The input is expected to be valid UTF-8 (see toValidUtf8); a stray byte counts as one code point.
class CodePoints {
  public:
    // Number of code points.
    static size_t count(std::string_view text);
    // Byte offset of code point `index`; text.size() when index is at or past the end.
    static size_t byteOffset(std::string_view text, size_t index);
    // Bytes of the code point that starts at byte `pos` (0 at or past the end), for linear walks.
    static size_t lengthAt(std::string_view text, size_t pos);
    // Code points [start, start + length), clamped to the text.
    static std::string cut(std::string_view text, size_t start, size_t length = std::string::npos);
    // Standard UTF-8 decoding with every malformed sequence replaced by U+FFFD.
    static std::string toValidUtf8(std::string_view bytes);
    // Lower case of the Latin letters the game's languages use (ASCII, Latin-1, Latin Extended-A, the
    // Vietnamese horned letters and Latin Extended Additional); every other byte stays as it is.
    static std::string toLower(std::string_view text);
    // The UTF-8 form of one code point; a value that is no Unicode scalar value becomes U+FFFD.
    static std::string fromCodePoint(uint32_t codePoint);
};
