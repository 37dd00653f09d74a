#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The value of a typed command after its prefix: a decimal number with an optional sign and white
// space around it, no group separators, within the range of the value's type.
class ChatArgs {
  public:
    template <class T>
    static bool matches(const std::string& text, const std::string& prefix) {
        return valueAfter<T>(text, prefix).has_value();
    }
    // Throws std::invalid_argument when the rest is no value (callers test with matches first).
    template <class T>
    static T parse(const std::string& text, const std::string& prefix);
    // The first n pieces of the rest, split at every single blank, are ints; the first piece starts
    // right after the prefix.
    static bool matchesN(const std::string& text, const std::string& prefix, size_t n) {
        return valuesAfter(text, prefix, n).has_value();
    }
    static std::vector<int32_t> parseN(const std::string& text, const std::string& prefix, size_t n);

    // The conversion itself, for one piece; none when it fails.
    template <class T>
    static std::optional<T> convert(std::string_view piece);

  private:
    static std::optional<int64_t> convertWide(std::string_view piece, int64_t low, int64_t high);
    template <class T>
    static std::optional<T> valueAfter(const std::string& text, const std::string& prefix);
    static std::optional<std::vector<int32_t>> valuesAfter(const std::string& text, const std::string& prefix,
                                                           size_t n);
};

template <class T>
std::optional<T> ChatArgs::convert(std::string_view piece) {
    const auto value = convertWide(piece, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    if (!value) return std::nullopt;
    return static_cast<T>(*value);
}

template <class T>
std::optional<T> ChatArgs::valueAfter(const std::string& text, const std::string& prefix) {
    if (text.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    return convert<T>(std::string_view(text).substr(prefix.size()));
}

template <class T>
T ChatArgs::parse(const std::string& text, const std::string& prefix) {
    const auto value = valueAfter<T>(text, prefix);
    if (!value) throw std::invalid_argument("no number after " + prefix);
    return *value;
}
