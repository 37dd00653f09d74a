/*
 * Walks UTF-8 text one code point at a time to count, index, cut, repair, lower-case or encode it.
 * The walks ask validSequenceLength how many bytes to move and differ in what they do when it
 * returns 0: counting and indexing step over one byte, toLower copies that byte, and toValidUtf8
 * writes U+FFFD and skips malformedLength bytes. No state is kept between calls.
 */
#include "foundation/CodePoints.h"

#include <cstdint>

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed sequence at `pos`, or 0 when it is malformed.
size_t validSequenceLength(std::string_view s, size_t pos) {
    // The caller must ensure pos < s.size(); only the later bytes are checked against the end.
    const auto c = static_cast<unsigned char>(s[pos]);
    if (c < 0x80) return 1;
    size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 are left out because they could only start overlong forms of values below 0x80.
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;  // no overlong forms
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (pos + 1 >= s.size()) return 0;
    const auto c1 = static_cast<unsigned char>(s[pos + 1]);
    if (c1 < lo || c1 > hi) return 0;
    for (size_t i = 2; i < len; ++i) {
        if (pos + i >= s.size() || !isContinuation(static_cast<unsigned char>(s[pos + i]))) return 0;
    }
    return len;
}

// Bytes that form the longest valid prefix of a sequence (replaced by one U+FFFD), at least 1.
size_t malformedLength(std::string_view s, size_t pos) {
    // Called only after validSequenceLength gave 0. For E2 82 41 the lead and 82 fit, so 2 is
    // returned and 41 is read afresh as 'A'; for ED A0 80 the second byte is out of range, so each
    // of the three bytes gets its own U+FFFD.
    const auto c = static_cast<unsigned char>(s[pos]);
    if (c < 0xC2 || c > 0xF4) return 1;
    unsigned char lo = 0x80, hi = 0xBF;
    size_t len = c <= 0xDF ? 2 : (c <= 0xEF ? 3 : 4);
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
    size_t n = 1;
    if (pos + 1 < s.size()) {
        const auto c1 = static_cast<unsigned char>(s[pos + 1]);
        if (c1 >= lo && c1 <= hi) {
            n = 2;
            while (n < len && pos + n < s.size() && isContinuation(static_cast<unsigned char>(s[pos + n])))
                ++n;
        }
    }
    return n;
}

// Never 0, so the loops that add it always move on. Malformed bytes count singly here: E2 82 41 is
// three code points, yet two after toValidUtf8.
size_t stepLength(std::string_view s, size_t pos) {
    size_t len = validSequenceLength(s, pos);
    return len ? len : 1;
}
}  // namespace

size_t CodePoints::count(std::string_view text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); pos += stepLength(text, pos)) ++n;
    return n;
}

// Linear in index, so calling it for every index of a text is quadratic.
size_t CodePoints::byteOffset(std::string_view text, size_t index) {
    size_t pos = 0;
    for (size_t i = 0; i < index && pos < text.size(); ++i) pos += stepLength(text, pos);
    return pos;
}

size_t CodePoints::lengthAt(std::string_view text, size_t pos) {
    return pos < text.size() ? stepLength(text, pos) : 0;
}

std::string CodePoints::cut(std::string_view text, size_t start, size_t length) {
    // from is at most text.size(), so substr cannot throw. With bytes 61 C3 A9 62, start 1 and
    // length 1, from is 1, to is 2 and the result is C3 A9.
    const size_t from = byteOffset(text, start);
    std::string_view rest = text.substr(from);
    const size_t to = length == std::string::npos ? rest.size() : byteOffset(rest, length);
    return std::string(rest.substr(0, to));
}

std::string CodePoints::toValidUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t pos = 0;
    while (pos < bytes.size()) {
        if (size_t len = validSequenceLength(bytes, pos)) {
            out.append(bytes.substr(pos, len));
            pos += len;
        } else {
            out.append(kReplacement);
            pos += malformedLength(bytes, pos);
        }
    }
    return out;
}

namespace {
// Needs a len from validSequenceLength, as nothing is checked here. C3 89 gives 3 << 6 | 9 = 0xC9.
uint32_t decodeAt(std::string_view s, size_t pos, size_t len) {
    const auto c = static_cast<unsigned char>(s[pos]);
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
    return cp;
}

void encode(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

uint32_t lowerOf(uint32_t cp) {
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) return cp + 0x20;
    // Pairs of capital (even) and small (odd) letters; U+0130 and U+0138..U+0149 follow other rules.
    const bool evenPair = (cp >= 0x100 && cp <= 0x137 && cp != 0x130) || (cp >= 0x14A && cp <= 0x177) ||
                          (cp >= 0x1E00 && cp <= 0x1E95) || (cp >= 0x1EA0 && cp <= 0x1EFF);
    if (evenPair && cp % 2 == 0) return cp + 1;
    // U+01AF is an odd capital, so the even rule above cannot cover it.
    if (cp == 0x1A0 || cp == 0x1AF) return cp + 1;
    return cp;
}
}  // namespace

std::string CodePoints::toLower(std::string_view text) {
    std::string out;
    // Each mapping in lowerOf keeps its encoded length, so the result is exactly as long as text.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t len = validSequenceLength(text, pos);
        if (len == 0) {
            out += text[pos++];
            continue;
        }
        encode(lowerOf(decodeAt(text, pos, len)), out);
        pos += len;
    }
    return out;
}

std::string CodePoints::fromCodePoint(uint32_t codePoint) {
    // encode does no checking of its own and would write these values as ill-formed UTF-8.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
    std::string out;
    encode(codePoint, out);
    return out;
}
