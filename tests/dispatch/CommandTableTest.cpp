/*
 * Checks the command table against independently written lists, over all 256 values a command byte
 * can take. Ranges are expanded into sets, one for each of the routes ext, main and second; 112
 * has a route of its own and the rest must have none. For each value the test compares the route
 * and then makes sure that the handler lookup on the other side is empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "dispatch/CommandTable.h"

namespace {
using Route = CommandTable::Route;

// Command lists written as (first, last) ranges.
std::set<int32_t> commands(std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    // Both ends belong to the range, so a single command is written as a pair of equal numbers:
    // {31, 31} gives just 31.
    std::set<int32_t> out;
    for (auto [first, last] : ranges)
        for (int32_t c = first; c <= last; ++c) out.insert(c);
    return out;
}
}  // namespace

TEST(CommandTable, EveryCommandByteHasTheRouteOfItsList) {
    const auto ext = commands({{-128, -119},
                               {-117, -115},
                               {-113, -113},
                               {-111, -110},
                               {-106, -105},
                               {-103, -100},
                               {-89, -89},
                               {31, 31},
                               {42, 42},
                               {48, 48},
                               {51, 52},
                               {93, 93},
                               {100, 102},
                               {113, 114},
                               {121, 125},
                               {127, 127}});
    const auto main = commands({{-112, -112}, {-107, -107}, {-99, -90}, {-88, -79}, {-77, -76}, {-74, -74},
                                {-70, -59},   {-57, -57},   {-53, -50}, {-47, -41}, {-37, -34}, {-32, -28},
                                {-26, -24},   {-22, -18},   {-14, -14}, {-4, -4},   {1, 2},     {6, 7},
                                {11, 11},     {20, 20},     {24, 24},   {27, 27},   {29, 29},   {32, 33},
                                {38, 41},     {43, 43},     {46, 47},   {50, 50},   {54, 54},   {56, 58},
                                {62, 66},     {68, 69},     {81, 88},   {90, 90},   {92, 92},   {94, 94}});
    const auto second = commands(
        {{-75, -75}, {-73, -73}, {-17, -16}, {-13, -5}, {-3, -1}, {18, 19}, {44, 45}, {74, 74}, {95, 97}});
    // Guards the lists themselves against a mistyped range. Together with 112 and the 82 unhandled
    // values counted at the end, 40 + 109 + 24 + 1 + 82 makes 256, which works out only if no
    // command is in two lists. A new command therefore needs its range, the size of its list and
    // the unhandled count changed together.
    ASSERT_EQ(ext.size(), 40u);
    ASSERT_EQ(main.size(), 109u);
    ASSERT_EQ(second.size(), 24u);
    int unhandled = 0;
    // The counter is wider than the command on purpose: an int8_t is never above 127, so the loop
    // would not end.
    for (int32_t c = -128; c <= 127; ++c) {
        const auto command = static_cast<int8_t>(c);
        Route expected = Route::none;
        if (ext.count(c))
            expected = Route::ext;
        else if (main.count(c))
            expected = Route::main;
        else if (second.count(c))
            expected = Route::second;
        else if (c == 112)
            expected = Route::own112;
        else
            ++unhandled;
        EXPECT_EQ(CommandTable::routeOf(command), expected) << "command " << c;
        // One handler per command: an ext command has no slot in the dispatcher's own selection.
        if (expected == Route::ext) {
            // Handlers are looked up in two places, and a command found in both would have two.
            // Commands without a route also take the else branch, so they must have no ext handler
            // either.
            EXPECT_EQ(CommandTable::ownHandler(command), nullptr) << c;
        } else {
            EXPECT_EQ(CommandTable::extHandler(command), nullptr) << c;
        }
    }
    EXPECT_EQ(unhandled, 82);
}
