/*
 * Checks how ChatArgs reads numbers that follow a command prefix in a chat line. A single value
 * goes through matches and parse, which depend on the integer type asked for; several values go
 * through matchesN and parseN, which are stricter about spaces; convert reads a bare number
 * without a prefix. The tests pair the yes-or-no answer with the parsed value, because a text that
 * does not match makes the parse functions throw.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "assistant/ChatArgs.h"

namespace {

// White space may surround the number, but not stand between the sign and the digits, and group
// separators are refused.
TEST(ChatArgsTest, ValuesConvertWithSignAndWhiteSpaceWithinTheirType) {
    struct Case {
        std::string text;
        // An empty optional means that the text does not fit that type. For example 200 fits 16
        // bits but not 8, whose range ends at 127.
        std::optional<int64_t> asInt, asShort, asSbyte;
    };
    const Case cases[] = {
        {"x5", 5, 5, 5},
        {"x 5 ", 5, 5, 5},
        {"x\t-12", -12, -12, -12},
        {"x+7", 7, 7, 7},
        {"x127", 127, 127, 127},
        {"x-128", -128, -128, -128},
        {"x200", 200, 200, std::nullopt},
        {"x-129", -129, -129, std::nullopt},
        {"x32767", 32767, 32767, std::nullopt},
        {"x32768", 32768, std::nullopt, std::nullopt},
        {"x2147483647", 2147483647, std::nullopt, std::nullopt},
        {"x-2147483648", -2147483648LL, std::nullopt, std::nullopt},
        {"x2147483648", std::nullopt, std::nullopt, std::nullopt},
        {"x99999999999999999999", std::nullopt, std::nullopt, std::nullopt},
        {"x1,000", std::nullopt, std::nullopt, std::nullopt},
        {"x1.000", std::nullopt, std::nullopt, std::nullopt},
        {"x1 000", std::nullopt, std::nullopt, std::nullopt},
        {"x- 5", std::nullopt, std::nullopt, std::nullopt},
        {"x", std::nullopt, std::nullopt, std::nullopt},
        {"x ", std::nullopt, std::nullopt, std::nullopt},
        {"x-", std::nullopt, std::nullopt, std::nullopt},
        {"x5a", std::nullopt, std::nullopt, std::nullopt},
        {"y5", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChatArgs::matches<int32_t>(c.text, "x"), c.asInt.has_value()) << c.text;
        EXPECT_EQ(ChatArgs::matches<int16_t>(c.text, "x"), c.asShort.has_value()) << c.text;
        EXPECT_EQ(ChatArgs::matches<int8_t>(c.text, "x"), c.asSbyte.has_value()) << c.text;
        // A value is parsed only where a match is expected.
        if (c.asInt) {
            EXPECT_EQ(ChatArgs::parse<int32_t>(c.text, "x"), *c.asInt) << c.text;
        }
        if (c.asShort) {
            EXPECT_EQ(ChatArgs::parse<int16_t>(c.text, "x"), *c.asShort) << c.text;
        }
        if (c.asSbyte) {
            EXPECT_EQ(ChatArgs::parse<int8_t>(c.text, "x"), *c.asSbyte) << c.text;
        }
        // A number that is too large throws the same invalid_argument as text that is no number:
        // "x2147483648", one past the int limit, ends up here just like "x5a".
        if (!c.asInt) {
            EXPECT_THROW(ChatArgs::parse<int32_t>(c.text, "x"), std::invalid_argument) << c.text;
        }
    }
}

// The first value must touch the prefix and a single space must part the two, so "abfts 30 40" and
// "abfts30  40" do not match. Whatever follows the second value is ignored, be it a number or not.
TEST(ChatArgsTest, SeveralValuesFollowThePrefixDirectly) {
    struct Case {
        std::string text;
        std::vector<int32_t> values;  // empty: no match for two values
    };
    const Case cases[] = {
        {"abfts30 40", {30, 40}}, {"abfts30 40 50", {30, 40}}, {"abfts30 40 x", {30, 40}},
        {"abfts-1 +2", {-1, 2}},  {"abfts 30 40", {}},         {"abfts30  40", {}},
        {"abfts30", {}},          {"abfts30 x", {}},           {"abft30 40", {}},
    };
    for (const auto& c : cases) {
        // A successful match holds two values, so an empty vector can stand for no match without
        // ambiguity.
        EXPECT_EQ(ChatArgs::matchesN(c.text, "abfts", 2), !c.values.empty()) << c.text;
        if (!c.values.empty()) {
            EXPECT_EQ(ChatArgs::parseN(c.text, "abfts", 2), c.values) << c.text;
        }
    }
    EXPECT_THROW(ChatArgs::parseN("abfts 1 2", "abfts", 2), std::invalid_argument);
}

TEST(ChatArgsTest, SixtyFourBitValuesReadToTheirLimits) {
    const std::vector<std::pair<std::string, std::optional<int64_t>>> cases = {
        {"x1000000", 1000000},
        {"x9223372036854775807", INT64_MAX},
        {"x-9223372036854775808", INT64_MIN},
        {"x9223372036854775808", std::nullopt},
        {"x-9223372036854775809", std::nullopt},
        {"x99999999999999999999", std::nullopt},
    };
    // convert takes no prefix, so the leading x is cut off first. It reports failure with an empty
    // optional instead of throwing.
    for (const auto& [text, value] : cases) EXPECT_EQ(ChatArgs::convert<int64_t>(text.substr(1)), value) << text;
}

}  // namespace
