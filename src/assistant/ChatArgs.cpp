/*
 * Turns the tail of a typed line into whole numbers and reports bad text as an empty result.
 * convertWide does the digit work in 64 bits within a range its caller gives, and the convert
 * template narrows the result to the wanted type. valuesAfter feeds it one blank-separated piece
 * after another, and parseN turns a failed list into an exception.
 */
#include "assistant/ChatArgs.h"

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}
}  // namespace

std::optional<int64_t> ChatArgs::convertWide(std::string_view piece, int64_t low, int64_t high) {
    std::string_view s = trimmed(piece);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    // Summed unsigned against the magnitude the sign allows, so a 64-bit range cannot overflow.
    const uint64_t limit = negative ? 0 - static_cast<uint64_t>(low) : static_cast<uint64_t>(high);
    uint64_t magnitude = 0;
    for (const char c : s) {
        if (!isDigit(c)) return std::nullopt;
        const auto digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, so magnitude stays within limit. For int32_t the positive
        // limit is 2147483647: after 214748364 a 7 passes, since 2147483640 / 10 is 214748364, and
        // an 8 fails. The subtraction needs a limit of at least 9.
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative) return static_cast<int64_t>(magnitude);
    // Negated while still unsigned, because the lowest int64_t has no positive counterpart.
    return static_cast<int64_t>(0 - magnitude);
}

std::optional<std::vector<int32_t>> ChatArgs::valuesAfter(const std::string& text, const std::string& prefix,
                                                          size_t n) {
    if (text.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const std::string_view rest = std::string_view(text).substr(prefix.size());
    std::vector<int32_t> values;
    size_t start = 0;
    // Two blanks in a row make an empty piece, which fails the whole list; pieces past the n-th
    // are not looked at.
    while (values.size() < n) {
        const size_t blank = rest.find(' ', start);
        const auto piece =
            rest.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
        const auto value = convert<int32_t>(piece);
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    if (values.size() < n) return std::nullopt;
    return values;
}

std::vector<int32_t> ChatArgs::parseN(const std::string& text, const std::string& prefix, size_t n) {
    auto values = valuesAfter(text, prefix, n);
    if (!values) throw std::invalid_argument("too few numbers after " + prefix);
    return *values;
}
