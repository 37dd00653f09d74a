/*
 * Does integer trigonometry from quarter-circle tables, with square roots, distances, random
 * numbers, text splitting and short money texts beside it. sin folds an angle into 0..90 and reads
 * sinTable; cos, atanIndex and angle read tables that initTables derives from it, so initTables
 * must run first. Sines, cosines and tangents are scaled, with 1024 standing for 1.0.
 */
#include "foundation/GameMath.h"

#include <cmath>
#include <stdexcept>

#include "foundation/TextTable.h"
#include "foundation/Wrapping.h"

namespace {
std::array<int16_t, 91> makeSinTable() {
    std::array<int16_t, 91> table{};
    for (int d = 0; d <= 90; ++d)
        table[d] = static_cast<int16_t>(std::lround(1024.0 * std::sin(d * M_PI / 180.0)));
    return table;
}

// One subtraction or addition of 360, then any remaining angle modulo 360.
int32_t reduce(int32_t a) {
    if (a > 359) a -= 360;
    if (a < 0) a += 360;
    // The remainder keeps the sign of a negative angle, hence the added 360: -800 becomes -440
    // above, then -80 + 360 = 280.
    if (a < 0 || a > 359) a = ((a % 360) + 360) % 360;
    return a;
}
}  // namespace

const std::array<int16_t, 91> GameMath::sinTable = makeSinTable();

void GameMath::initTables() {
    for (int d = 0; d <= 90; ++d) cosTable[d] = sinTable[90 - d];
    // Stops at 89 because cosTable[90] is 0. Entry 90 gets the largest int32 instead, so atanIndex
    // finds a match for every value once the table is built.
    for (int d = 0; d < 90; ++d) tanTable[d] = sinTable[d] * 1024 / cosTable[d];
    tanTable[90] = INT32_MAX;
}

int32_t GameMath::sin(int32_t angle) {
    const int32_t a = reduce(angle);
    // The table covers one quarter and the others mirror it: 150 reads entry 30 and gives 512, 210
    // reads the same entry and gives -512.
    if (a < 90) return sinTable[a];
    if (a < 180) return sinTable[180 - a];
    if (a < 270) return -sinTable[a - 180];
    return -sinTable[360 - a];
}

int32_t GameMath::cos(int32_t angle) {
    const int32_t a = reduce(angle);
    if (a < 90) return cosTable[a];
    if (a < 180) return -cosTable[180 - a];
    if (a < 270) return -cosTable[a - 180];
    return cosTable[360 - a];
}

int32_t GameMath::fixAngle(int32_t angle) {
    // Corrects by one turn at most, so the result lies in 0..359 only for inputs from -360 to 719.
    if (angle >= 360) angle -= 360;
    if (angle < 0) angle += 360;
    return angle;
}

int32_t GameMath::atanIndex(int32_t value) {
    // Takes the first degree whose tangent reaches the value, which rounds up between entries:
    // 1000 lies between entry 44 (987) and entry 45 (1024) and gives 45.
    for (int d = 0; d <= 90; ++d) {
        if (tanTable[d] >= value) return d;
    }
    return 0;
}

int32_t GameMath::angle(int32_t dx, int32_t dy) {
    // A vertical direction has no slope, so it is settled before the division; two equal points
    // also land here and give 270.
    if (dx == 0) return dy <= 0 ? 270 : 90;
    // The size of the slope picks an angle in 0..90, then the signs of dx and dy choose the
    // quarter: (-10, 10) has slope -1024, so t is 45 and the result 180 - 45 = 135.
    const int32_t t = atanIndex(Wrapping::abs(Wrapping::div(Wrapping::mul(dy, 1024), dx)));
    if (dx > 0) return dy >= 0 ? t : 360 - t;
    return dy >= 0 ? 180 - t : 180 + t;
}

int32_t GameMath::sqrt(int32_t n) {
    if (n <= 0) return 0;
    // 64-bit steps: (n + 1) and 2a would overflow 32 bits for the largest inputs.
    int64_t a = (int64_t{n} + 1) / 2;
    while (true) {
        // Newton's step, repeated until two values differ by at most 1: for n = 100 it goes 50,
        // 26, 14, 10, 10.
        const int64_t r = n / (2 * a) + a / 2;
        if (std::llabs(a - r) <= 1) return static_cast<int32_t>(r);
        a = r;
    }
}

int32_t GameMath::distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t dx = Wrapping::sub(x1, x2);
    const int32_t dy = Wrapping::sub(y1, y2);
    return sqrt(Wrapping::add(Wrapping::mul(dx, dx), Wrapping::mul(dy, dy)));
}

int32_t GameMath::abs(int32_t value) {
    return Wrapping::abs(value);
}

bool GameMath::inRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t px, int32_t py) {
    // Summed in 64 bits so that a rectangle near the int32 limit cannot overflow. All four edges
    // count as inside, so a width of 10 spans 11 columns.
    const int64_t right = int64_t{x} + w, bottom = int64_t{y} + h;
    return x <= px && px <= right && y <= py && py <= bottom;
}

int32_t GameMath::random(int32_t n) {
    return generator.nextInt(n);
}

int32_t GameMath::randomRange(int32_t from, int32_t to) {
    // Equal bounds leave a span of 0, so they are answered without the generator.
    if (from == to) return from;
    return from + generator.nextInt(to - from);
}

int32_t GameMath::randomNonZero(int32_t n) {
    while (true) {
        int32_t v = generator.nextInt();
        if (n != 0) v %= n;
        if (v != 0) return v;
    }
}

std::vector<std::string> GameMath::split(const std::string& text, const std::string& separator,
                                         int32_t index) {
    // An empty separator would match without advancing, and the loop below would never end.
    if (separator.empty()) throw std::invalid_argument("split with an empty separator");
    if (index < 0) throw std::out_of_range("split start index");
    // The first index entries stay empty: splitting "a,b" at "," with index 1 gives "", "a", "b".
    std::vector<std::string> pieces(static_cast<size_t>(index));
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size()) {
        pieces.push_back(text.substr(from, at - from));
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

namespace {
// Integer part, and a one-decimal part when the remainder reaches a tenth of the divisor.
std::string oneDecimal(int64_t amount, int64_t divisor, const std::string& unit) {
    const int64_t rest = amount % divisor;
    std::string text = std::to_string(amount / divisor);
    // Truncates, never rounds: 1,250,000 in millions gives "1,2" and the unit, while 1,050,000
    // gives just "1" and the unit.
    if (rest >= divisor / 10) text += "," + std::to_string(rest / (divisor / 10));
    return text + unit;
}
}  // namespace

std::string GameMath::formatMoney(int64_t amount) {
    if (amount > 999'999'999) return oneDecimal(amount, 1'000'000'000, TextTable::milliardText);
    // Negative amounts also end here and are written in full.
    if (amount < 1'000'000) return std::to_string(amount);
    return oneDecimal(amount, 1'000'000, TextTable::millionText);
}

std::string GameMath::formatNumberShort(int64_t amount) {
    int64_t divisor;
    std::string unit;
    if (amount > 999'999'999) {
        divisor = 1'000'000'000;
        unit = TextTable::milliardText;
    } else if (amount > 999'999) {
        divisor = 1'000'000;
        unit = TextTable::millionText;
    } else if (amount >= 10'000) {
        divisor = 1000;
        unit = "k";
    } else {
        return std::to_string(amount);
    }
    const int64_t i = amount / divisor;
    // Hundredths, 0 to 99, cut off without rounding. 12,340 gives 34 and "12,34k"; 12,500 gives
    // 50, shortened to "12,5k"; 12,050 gives 5, which needs the leading zero of "12,05k".
    const int64_t d = amount % divisor / (divisor / 100);
    std::string text = std::to_string(i);
    if (d >= 10) {
        text += "," + std::to_string(d % 10 == 0 ? d / 10 : d);
    } else if (d >= 1) {
        text += ",0" + std::to_string(d);
    }
    return text + unit;
}
