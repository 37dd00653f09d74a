/*
 * Checks the text helpers: grouped numbers, ages, countdowns, dates, clock times, replacement,
 * random integers and length-prefixed byte arrays. Tables of input and result hold values on both
 * sides of a change of format. Byte arrays are read from both a NetMessage and a ByteReader, and a
 * message that cannot supply its announced length gives no value.
 */
#include <gtest/gtest.h>

#include "foundation/ByteReader.h"
#include "foundation/TextFormat.h"
#include "net/NetMessage.h"

// Groups after the first keep their zeros, so 1005 is 1.005. Negative values are expected as plain
// digits down to -999, and -1000 as empty text.
TEST(TextFormat, FormatNumberGroupsThousands) {
    struct Case {
        int64_t n;
        const char* expected;
    } cases[] = {
        {-1000, ""},
        {-999, "-999"},
        {-5, "-5"},
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {1005, "1.005"},
        {1050, "1.050"},
        {1500, "1.500"},
        {1'000'001, "1.000.001"},
        {1'234'567, "1.234.567"},
        {10'000'000'000, "10.000.000.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFormat::formatNumber(c.n), c.expected) << c.n;
}

// Ages count whole minutes, at least 1, and change to hours only above 60 minutes: 3600 s stays
// 60ph and 3660 s becomes 1h1'. Countdowns show minutes and seconds up to 60:59 and change to days
// at 25 hours, so 89'999 s is still 24h59'.
TEST(TextFormat, AgeDateClockAndCountdown) {
    struct Case {
        int32_t s;
        const char* expected;
    };
    for (const auto& c :
         {Case{0, "1ph"}, Case{60, "1ph"}, Case{119, "1ph"}, Case{121, "2ph"}, Case{3600, "60ph"},
          Case{3660, "1h1'"}, Case{125 * 60, "2h5'"}, Case{1500 * 60, "1d1h"}, Case{3000 * 60, "2d2h"}}) {
        EXPECT_EQ(TextFormat::formatAge(c.s), c.expected) << c.s;
    }
    for (const auto& c : {Case{0, "00:00"}, Case{5, "00:05"}, Case{59, "00:59"}, Case{60, "01:00"},
                          Case{61, "01:01"}, Case{600, "10:00"}, Case{3659, "60:59"}, Case{3660, "1h1'"},
                          Case{89'999, "24h59'"}, Case{90'000, "1d1h"}}) {
        EXPECT_EQ(TextFormat::formatCountdown(c.s), c.expected) << c.s;
    }
    // Dates are in UTC and cut to the hour; -3600 s has to fall back into 1969.
    for (const auto& c : {Case{0, "1/1/1970 0h"}, Case{1'700'000'000, "14/11/2023 22h"},
                          Case{951'825'600, "29/2/2000 12h"}, Case{-3600, "31/12/1969 23h"}}) {
        EXPECT_EQ(TextFormat::formatDate(c.s), c.expected) << c.s;
    }
    struct ClockCase {
        int64_t ms;
        const char* expected;
    };
    // Clock times are UTC plus seven hours, wrapped at 24: 61'200'000 ms is 17 h, so 17 + 7 = 24
    // shows as 0h. INT64_MAX leaves no room to add those hours in milliseconds before reducing the
    // value.
    for (const auto& c : {ClockCase{0, "7h0m"}, ClockCase{3'900'000, "8h5m"}, ClockCase{61'200'000, "0h0m"},
                          ClockCase{-60'000, "6h59m"}, ClockCase{INT64_MAX, "14h12m"}}) {
        EXPECT_EQ(TextFormat::formatClock(c.ms), c.expected) << c.ms;
    }
}

TEST(TextFormat, ReplaceScansLeftToRightWithoutRescanning) {
    EXPECT_EQ(TextFormat::replace("a-b-c", "-", "--"), "a--b--c");
    // The first two letters become one a and the scan goes on behind it; scanning that a again
    // would give a instead of aa.
    EXPECT_EQ(TextFormat::replace("aaa", "aa", "a"), "aa");
    EXPECT_EQ(TextFormat::replace("Chào bạn", "bạn", "%s"), "Chào %s");
    EXPECT_EQ(TextFormat::replace("abc", "x", "y"), "abc");
}

TEST(TextFormat, RandomIntStaysInRange) {
    for (int i = 0; i < 200; ++i) {
        const int32_t v = TextFormat::randomInt(3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
    }
    EXPECT_EQ(TextFormat::randomInt(0), 0);
}

TEST(TextFormat, ReadByteArray) {
    struct Case {
        std::vector<int8_t> payload;
        std::optional<std::vector<int8_t>> expected;
    } cases[] = {
        {{0, 0, 0, 0}, std::vector<int8_t>{}},
        {{0, 0, 0, 2, 5, -6, 7}, std::vector<int8_t>{5, -6}},
        {{0, 0, 0, 3, 5, 6}, std::nullopt},     // longer than the payload
        {{0x7F, -1, -1, -1, 5}, std::nullopt},  // huge length: refused before allocating
        {{-1, -1, -1, -1, 5}, std::nullopt},    // negative length
        {{0, 0}, std::nullopt},                 // short length field
    };
    for (auto& c : cases) {
        NetMessage message(int8_t{-74}, c.payload);
        EXPECT_EQ(TextFormat::readByteArray(message), c.expected);
    }
    // Two arrays in a row, 4 + 1 and 4 + 0 bytes: the reader must stop exactly behind the first
    // for the second length to be read correctly.
    ByteReader reader({0, 0, 0, 1, 9, 0, 0, 0, 0});
    EXPECT_EQ(TextFormat::readByteArrayFrom(reader), (std::vector<int8_t>{9}));
    EXPECT_EQ(TextFormat::readByteArrayFrom(reader), std::vector<int8_t>{});
    EXPECT_EQ(reader.available(), 0);
}
