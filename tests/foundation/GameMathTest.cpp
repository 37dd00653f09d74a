/*
 * Compares GameMath with worked literals: table-driven trigonometry, square root and distance,
 * rectangle tests, random draws, splitting and money texts. Sines, cosines and tangents are whole
 * numbers scaled by 1024, so 512 stands for 0.5, and angles are whole degrees. The fixture fills
 * the shared lookup tables before each test, which the angle functions rely on. Many literals pin
 * the exact rounding, so a more precise formula can fail here.
 */
#include <gtest/gtest.h>

#include "foundation/GameMath.h"
#include "foundation/TextTable.h"

namespace {
class GameMathTest : public ::testing::Test {
  protected:
    void SetUp() override { GameMath::initTables(); }
};
}  // namespace

TEST_F(GameMathTest, Tables) {
    // Table values are rounded to nearest: 1024 * sin 1° is 17.87 and gives 18, while 1024 * sin
    // 4° is 71.43 and gives 71.
    const int16_t first[] = {0, 18, 36, 54, 71, 89, 107, 125, 143, 160, 178};
    for (int d = 0; d <= 10; ++d) EXPECT_EQ(GameMath::sinTable[d], first[d]) << d;
    EXPECT_EQ(GameMath::sinTable[30], 512);
    EXPECT_EQ(GameMath::sinTable[45], 724);
    EXPECT_EQ(GameMath::sinTable[60], 887);
    EXPECT_EQ(GameMath::sinTable[80], 1008);
    EXPECT_EQ(GameMath::sinTable[87], 1023);
    EXPECT_EQ(GameMath::sinTable[88], 1023);
    EXPECT_EQ(GameMath::sinTable[89], 1024);
    EXPECT_EQ(GameMath::sinTable[90], 1024);
    EXPECT_EQ(GameMath::cosTable[0], 1024);
    // 987 agrees with dividing the rounded table entries, 711 * 1024 / 737 = 987.87, cut. Rounding
    // the true tangent would give 989.
    EXPECT_EQ(GameMath::tanTable[44], 987);
    EXPECT_EQ(GameMath::tanTable[45], 1024);
    // A right angle has no finite tangent, so the largest int32 closes the table;
    // atanIndex(INT32_MAX) then finds 90.
    EXPECT_EQ(GameMath::tanTable[90], INT32_MAX);
}

TEST_F(GameMathTest, SineAndCosine) {
    // Angles outside 0..359 are folded first: 1000 becomes 280, whose sine is -1008 and cosine
    // 178.
    struct Case {
        int32_t angle, sin, cos;
    } cases[] = {
        {0, 0, 1024},     {30, 512, 887},   {90, 1024, 0},   {180, 0, -1024},    {270, -1024, 0},
        {-90, -1024, 0},  {450, 1024, 0},   {360, 0, 1024},  {135, 724, -724},   {225, -724, -724},
        {315, -724, 724}, {719, -18, 1024}, {-360, 0, 1024}, {1000, -1008, 178},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameMath::sin(c.angle), c.sin) << c.angle;
        EXPECT_EQ(GameMath::cos(c.angle), c.cos) << c.angle;
    }
    EXPECT_EQ(GameMath::fixAngle(360), 0);
    // The C++ remainder of -1 is -1, so a negative angle needs a full turn added.
    EXPECT_EQ(GameMath::fixAngle(-1), 359);
    EXPECT_EQ(GameMath::fixAngle(359), 359);
}

TEST_F(GameMathTest, AngleOfADirection) {
    // The results agree with taking |dy| * 1024 / |dx|, cut, and the first degree whose tangent
    // reaches it. For (10, -1) that is 102; tan 5 is 89 and tan 6 is 107, hence 360 - 6 = 354. For
    // (2000, -1) it is 0, and the result stays 360 rather than becoming 0.
    struct Case {
        int32_t dx, dy, angle;
    } cases[] = {
        {10, 10, 45},   {-10, 10, 135},  {-10, -10, 225},
        {0, 5, 90},     {0, -5, 270},    {0, 0, 270},
        {-10, 0, 180},  {10, 0, 0},      {10, -1, 354},
        {100, -1, 359}, {2000, -1, 360}, {-1, INT32_MIN / 1024, 180},  // the product wraps in 32 bits
    };
    for (const auto& c : cases) EXPECT_EQ(GameMath::angle(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
    EXPECT_EQ(GameMath::atanIndex(INT32_MAX), 90);
    EXPECT_EQ(GameMath::atanIndex(0), 0);
}

TEST_F(GameMathTest, SquareRootAndDistance) {
    // The exact results matter, not the nearest root: 16 gives 3 and 24 gives 5. Negative input
    // gives 0.
    struct Case {
        int32_t n, root;
    } cases[] = {
        {-4, 0}, {0, 0},  {1, 0},  {2, 1},  {3, 1},  {4, 2},
        {9, 3},  {10, 2}, {16, 3}, {24, 5}, {25, 5}, {100, 10},
    };
    for (const auto& c : cases) EXPECT_EQ(GameMath::sqrt(c.n), c.root) << c.n;
    EXPECT_NEAR(GameMath::sqrt(INT32_MAX), 46341, 1);
    EXPECT_EQ(GameMath::distance(0, 0, 3, 4), 5);
    EXPECT_EQ(GameMath::distance(3, 4, 0, 0), 5);
    EXPECT_EQ(GameMath::distance(0, 0, 0, 0), 0);
    GameMath::distance(INT32_MIN, 0, INT32_MAX, 0);  // wraps, no overflow
    EXPECT_EQ(GameMath::abs(-5), 5);
    // The positive counterpart does not fit in 32 bits, so abs can return a negative number.
    EXPECT_EQ(GameMath::abs(INT32_MIN), INT32_MIN);
}

TEST_F(GameMathTest, InRectIncludesAllEdges) {
    // The far edges count as inside, so a width of 10 accepts x from 0 to 10, eleven values.
    EXPECT_TRUE(GameMath::inRect(0, 0, 10, 10, 10, 10));
    EXPECT_TRUE(GameMath::inRect(0, 0, 10, 10, 0, 0));
    EXPECT_FALSE(GameMath::inRect(0, 0, 10, 10, 11, 5));
    EXPECT_FALSE(GameMath::inRect(0, 0, 10, 10, 5, -1));
}

TEST_F(GameMathTest, RandomRanges) {
    // The upper bound is excluded, except that an empty range gives its lower bound.
    EXPECT_EQ(GameMath::randomRange(5, 5), 5);
    EXPECT_EQ(GameMath::random(0), 0);
    for (int i = 0; i < 200; ++i) {
        const int32_t r = GameMath::random(4);
        EXPECT_TRUE(r >= 0 && r < 4);
        const int32_t range = GameMath::randomRange(-3, 2);
        EXPECT_TRUE(range >= -3 && range < 2);
        const int32_t nonZero = GameMath::randomNonZero(4);
        EXPECT_TRUE(nonZero >= 1 && nonZero <= 3);
    }
    // No non-zero value lies below a bound of 0, yet the result must still differ from 0.
    EXPECT_NE(GameMath::randomNonZero(0), 0);
}

TEST_F(GameMathTest, Split) {
    using V = std::vector<std::string>;
    EXPECT_EQ(GameMath::split("a,,b,", ",", 0), (V{"a", "", "b", ""}));
    EXPECT_EQ(GameMath::split("abc", ",", 0), (V{"abc"}));
    EXPECT_EQ(GameMath::split("a::b", "::", 0), (V{"a", "b"}));
    // The third argument puts that many empty strings in front of the parts.
    EXPECT_EQ(GameMath::split("a,b", ",", 2), (V{"", "", "a", "b"}));
}

TEST_F(GameMathTest, ShortAmounts) {
    // The unit names come from the static text table, so they are set here without loading a
    // language and cleared at the end.
    TextTable::millionText = "Tr";
    TextTable::milliardText = "Tỉ";
    // Digits are cut, not rounded: formatMoney keeps one decimal, so 1,250,000 gives "1,2Tr", and
    // formatNumberShort keeps two, so 999,999 gives "999,99k". Zeros at the end are dropped, which
    // turns 1,099,999 into "1Tr" for money.
    struct Case {
        int64_t amount;
        const char* money;
        const char* shortForm;
    } cases[] = {
        {-5'000'000, "-5000000", "-5000000"}, {9'999, "9999", "9999"},        {12'345, "12345", "12,34k"},
        {12'300, "12300", "12,3k"},           {12'050, "12050", "12,05k"},    {12'005, "12005", "12k"},
        {999'999, "999999", "999,99k"},       {1'000'000, "1Tr", "1Tr"},      {1'099'999, "1Tr", "1,09Tr"},
        {1'100'000, "1,1Tr", "1,1Tr"},        {1'250'000, "1,2Tr", "1,25Tr"}, {2'000'000'000, "2Tỉ", "2Tỉ"},
        {2'150'000'000, "2,1Tỉ", "2,15Tỉ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameMath::formatMoney(c.amount), c.money) << c.amount;
        EXPECT_EQ(GameMath::formatNumberShort(c.amount), c.shortForm) << c.amount;
    }
    EXPECT_EQ(GameMath::filterText("x y"), "x y");
    TextTable::millionText.clear();
    TextTable::milliardText.clear();
}
