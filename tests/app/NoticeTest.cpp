/*
 * Steps the marquee's static offset by hand through resting, scrolling out and gliding back.
 */
#include <gtest/gtest.h>

#include "app/MarqueeText.h"

TEST(MarqueeTextTest, FittingTextNeverMovesAndWiderTextRestsScrollsAndGlidesBack) {
    MarqueeText::lastText.clear();
    // A text exactly as wide as its box still counts as fitting.
    for (int i = 0; i < 200; ++i) MarqueeText::advance("fits", 50, 50);
    EXPECT_EQ(MarqueeText::offset, 0);

    for (int i = 0; i < 50; ++i) MarqueeText::advance("long", 51, 50);
    EXPECT_EQ(MarqueeText::offset, 0);
    MarqueeText::advance("long", 51, 50);
    EXPECT_EQ(MarqueeText::offset, 1);
    for (int i = 0; i < 50; ++i) MarqueeText::advance("long", 51, 50);
    EXPECT_TRUE(MarqueeText::isReturning);
    // The offset has reached the text width of 51, so the text re-enters at -20, right of its
    // resting place.
    EXPECT_EQ(MarqueeText::offset, 30 - 50);
    // The limit keeps a stuck offset from looping forever.
    int steps = 0;
    while (MarqueeText::offset < 0 && steps < 100) MarqueeText::advance("long", 51, 50), ++steps;
    EXPECT_EQ(MarqueeText::offset, 0);
    for (int i = 0; i < 50; ++i) MarqueeText::advance("long", 51, 50);
    EXPECT_FALSE(MarqueeText::isReturning);
}
