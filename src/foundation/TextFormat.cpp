/*
 * Builds display texts for numbers, ages, dates and countdowns, replaces substrings and reads
 * length-prefixed byte arrays. The functions share no state, and the time texts cut off smaller
 * units instead of rounding.
 */
#include "foundation/TextFormat.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "foundation/ByteReader.h"
#include "foundation/RandomGen.h"

namespace {
std::string padded(int64_t v, size_t width) {
    std::string s = std::to_string(v);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

// Rounds down where plain division rounds toward zero: -1 by 60000 gives -1, so a moment before
// 1970 falls in the minute it belongs to.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}
}  // namespace

std::string TextFormat::formatNumber(int64_t amount) {
    if (amount < -999) return "";
    if (amount <= 999) return std::to_string(amount);
    std::string text;
    // Groups are taken from the right: 1234567 adds .567, then .234, and leaves 1 for the front.
    // The padding keeps 1005 as 1.005.
    while (amount > 999) {
        text = "." + padded(amount % 1000, 3) + text;
        amount /= 1000;
    }
    return std::to_string(amount) + text;
}

std::string TextFormat::formatAge(int32_t seconds) {
    const int32_t m = seconds > 60 ? seconds / 60 : 0;
    if (m <= 60) return std::to_string(m > 1 ? m : 1) + "ph";
    // Hours run on to 24h59', and days start at 1500 minutes with 1d1h.
    if (m < 1500) return std::to_string(m / 60) + "h" + std::to_string(m % 60) + "'";
    return std::to_string(m / 1440) + "d" + std::to_string(m / 60 % 24) + "h";
}

std::string TextFormat::formatDate(int32_t seconds) {
    using namespace std::chrono;
    const sys_seconds t{std::chrono::seconds{seconds}};
    // Rounding down keeps the hour within 0 to 23 before 1970 too: -1 gives 31/12/1969 23h, in
    // UTC.
    const auto day = floor<days>(t);
    const year_month_day date{day};
    const auto hour = duration_cast<hours>(t - day).count();
    return std::to_string(static_cast<unsigned>(date.day())) + "/" +
           std::to_string(static_cast<unsigned>(date.month())) + "/" +
           std::to_string(static_cast<int>(date.year())) + " " + std::to_string(hour) + "h";
}

std::string TextFormat::formatClock(int64_t millis) {
    // Whole minutes first, so the seven-hour shift cannot overflow.
    const int64_t minuteOfDay = ((floorDiv(millis, 60'000) + 7 * 60) % 1440 + 1440) % 1440;
    return std::to_string(minuteOfDay / 60) + "h" + std::to_string(minuteOfDay % 60) + "m";
}

std::string TextFormat::formatCountdown(int32_t s) {
    if (s < 60) return "00:" + padded(s, 2);
    // Minutes run past the hour here: 3659 gives 60:59, and 3660 is the first to give 1h1'.
    if (s <= 3659) return padded(s / 60, 2) + ":" + padded(s % 60, 2);
    if (s <= 89'999) return std::to_string(s / 3600) + "h" + std::to_string(s / 60 % 60) + "'";
    return std::to_string(s / 86'400) + "d" + std::to_string(s / 3600 % 24) + "h";
}

std::string TextFormat::replace(const std::string& text, const std::string& from, const std::string& to) {
    // An empty search text would match at pos without moving on, and the loop would never end.
    if (from.empty()) return text;
    std::string out;
    size_t pos = 0;
    // The search goes on behind the match in the source, so inserted text is not searched again:
    // replacing aa by a in aaa gives aa.
    for (size_t at; (at = text.find(from, pos)) != std::string::npos; pos = at + from.size()) {
        out.append(text, pos, at - pos).append(to);
    }
    return out.append(text, pos, std::string::npos);
}

int32_t TextFormat::randomInt(int32_t n) {
    return RandomGen().nextInt(n);
}

// An empty vector means a stored length of 0, while no value means the array could not be read.
// The reader is not moved back after a failure.
std::optional<std::vector<int8_t>> TextFormat::readByteArrayFrom(ByteReader& reader) {
    try {
        const int32_t length = reader.readInt();
        if (length < 0) return std::nullopt;
        // Checked before allocating: a length beyond the payload is a short read that uses up the rest.
        if (length > reader.available()) {
            std::vector<int8_t> rest(static_cast<size_t>(std::max(reader.available(), 0)));
            reader.readFully(rest);
            return std::nullopt;
        }
        std::vector<int8_t> data(static_cast<size_t>(length));
        reader.read(data);
        return data;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
