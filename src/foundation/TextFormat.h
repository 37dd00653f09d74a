#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ByteReader;
class NetMessage;

// Stateless text helpers: grouped amounts, ages, dates, clock times, countdowns, replacement,
// and length-prefixed byte arrays from messages.
class TextFormat {
  public:
    static std::string formatNumber(int64_t amount);
    static std::string formatAge(int32_t seconds);
    static std::string formatDate(int32_t seconds);
    // Hour and minute in the game's time zone, UTC+7.
    static std::string formatClock(int64_t millis);
    static std::string formatCountdown(int32_t seconds);
    static std::string replace(const std::string& text, const std::string& from, const std::string& to);
    static int32_t randomInt(int32_t n);
    // A 32-bit length, then that many bytes; none when the read fails. Defined beside NetMessage,
    // which this layer does not see.
    static std::optional<std::vector<int8_t>> readByteArray(NetMessage& message);
    static std::optional<std::vector<int8_t>> readByteArrayFrom(ByteReader& reader);
};
