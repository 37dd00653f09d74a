/*
 * Checks that CodePoints counts, finds and cuts UTF-8 text by code point while its offsets and
 * lengths are in bytes. One case walks texts with lengthAt and compares every step with byteOffset
 * and count, so the three must agree on where a code point begins, malformed input included. The
 * remaining cases cover the replacement of malformed bytes and lower-casing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CodePoints.h"

TEST(CodePoints, CountsIndexesAndCutsByCodePoint) {
    const std::string text = "Tiếng Việt";  // ế and ệ take three bytes each
    EXPECT_EQ(CodePoints::count(text), 10u);
    // T and i take one byte each and ế takes three, so code point 3 starts at byte 5. An index
    // past the end gives the text's size.
    EXPECT_EQ(CodePoints::byteOffset(text, 3), 5u);
    EXPECT_EQ(CodePoints::byteOffset(text, 99), text.size());
    EXPECT_EQ(CodePoints::cut(text, 0, 5), "Tiếng");
    EXPECT_EQ(CodePoints::cut(text, 6), "Việt");
    EXPECT_EQ(CodePoints::cut(text, 8, 100), "ệt");
    EXPECT_EQ(CodePoints::cut(text, 50, 2), "");
    EXPECT_EQ(CodePoints::count(""), 0u);
    EXPECT_EQ(CodePoints::count("a\xF0\x9F\x98\x80"), 2u);
}

TEST(CodePoints, AWalkByLengthsMeetsEveryCodePointsOffset) {
    // The literal is split before "b" because b is a hex digit and would otherwise join the \x80
    // escape.
    const std::vector<std::string> texts = {"", "Tiếng Việt", "Собери", "a\xF0\x9F\x98\x80" "b", "\xFF\xC3(\xE2\x82",
                                            "\xED\xA0\x80x", "\xF4\x90\x80\x80", "\xE0\x80\xAF."};
    for (const auto& text : texts) {
        size_t at = 0, index = 0;
        for (; at < text.size(); ++index) {
            EXPECT_EQ(at, CodePoints::byteOffset(text, index)) << text << " #" << index;
            const size_t length = CodePoints::lengthAt(text, at);
            // ASSERT and not EXPECT: a length of 0 would keep the loop from ever ending.
            ASSERT_GE(length, 1u);
            at += length;
        }
        EXPECT_EQ(at, text.size());
        EXPECT_EQ(index, CodePoints::count(text)) << text;
        EXPECT_EQ(CodePoints::lengthAt(text, text.size()), 0u);
    }
}

TEST(CodePoints, ReplacesMalformedSequences) {
    // A valid beginning that is cut short gives one U+FFFD, but the surrogate ED A0 80 gives one
    // for each of its three bytes. The last case passes an explicit length so that the text keeps
    // its inner NUL.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"abc", "abc"},
        {"\xC3\xA0", "\xC3\xA0"},
        {"\xFF", "\xEF\xBF\xBD"},
        {"\xE1\xBB", "\xEF\xBF\xBD"},  // truncated sequence: one replacement
        {"\xE1\xBBx", "\xEF\xBF\xBDx"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (auto& c : cases) EXPECT_EQ(CodePoints::toValidUtf8(c.in), c.out) << c.in;
}

TEST(CodePoints, LowersTheLettersOfTheGamesLanguages) {
    struct Case {
        const char* text;
        const char* lower;
    };
    // Characters without a lower case, such as × and digits, pass through, and so does a malformed
    // byte.
    const Case cases[] = {
        {"KHÔNG THỂ ĐỔI", "không thể đổi"},
        {"ƠƯĂĐĨŨ", "ơưăđĩũ"},
        {"Ẩn Phụ Kiện", "ẩn phụ kiện"},
        {"ÀÉÎ×Ø", "àéî×ø"},
        {"abc 123", "abc 123"},
        {"A\xFF\x42", "a\xFF\x62"},  // a stray byte between letters (B and b written as escapes)
    };
    for (const Case& c : cases) EXPECT_EQ(CodePoints::toLower(c.text), c.lower) << c.text;
}
