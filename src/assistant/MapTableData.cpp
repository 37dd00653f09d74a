/*
 * Builds the static tables the map graph and the chooser start from: map names, link rows, chains
 * and groups. initTables runs the fill a single time. fillTables first copies the literal tables
 * and sizes the name list, then lays the resource file over them, then the fixed names, and last
 * replaces names still empty. That order matters, because loading writes by index into lists that
 * must already have their size, and an empty text is the mark of a missing name until
 * fillMissingNames runs.
 */
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "assistant/MapTable.h"
#include "assistant/TravelRunner.h"
#include "foundation/FileCheck.h"
#include "foundation/ReadError.h"
#include "foundation/TextTable.h"
#include "platform/Log.h"
#include "world/TileMap.h"

namespace {

// Names the code relies on, whatever the data file says.
const std::array<std::pair<int32_t, const char*>, 8> kFixedNames{{
    {24, "Trạm tàu vũ trụ"},
    {25, "Trạm tàu vũ trụ"},
    {26, "Trạm tàu vũ trụ"},
    {36, "Rừng đá"},
    {77, "Rừng đá"},
    {95, "95"},
    {101, "101"},
    {165, "Map boss"},
}};

// The groups whose titles come with the game data, by their number in the chooser.
constexpr std::array<int32_t, 7> kTitledGroups{2, 3, 4, 5, 6, 8, 10};
// The groups of a planet's home world, by their number in the chooser, and that planet.
constexpr std::array<std::pair<int32_t, int32_t>, 2> kHomeWorldGroups{{{2, 2}, {3, 1}}};

// Rows are plain int32_t lists, so the link type is stored in them as its number.
constexpr int32_t kNpcMenu = static_cast<int32_t>(MapLinkType::NpcMenu);
constexpr int32_t kNpcPanel = static_cast<int32_t>(MapLinkType::NpcPanel);

// A row holds the map left, the map reached, the link type and then the numbers for that link. Row
// length varies: {24, 25, ...} has two trailing numbers, {0, 149, ...} has three. The way back
// needs its own row, since its numbers can differ, as 10, 0 from 24 to 25 and 11, 0 from 25 to 24.
std::vector<std::vector<int32_t>> linkRows() {
    std::vector<std::vector<int32_t>> rows{
        {24, 25, kNpcMenu, 10, 0},  {25, 24, kNpcMenu, 11, 0},  {24, 26, kNpcMenu, 10, 1},
        {26, 24, kNpcMenu, 12, 0},  {25, 26, kNpcMenu, 11, 1},  {26, 25, kNpcMenu, 12, 1},
        {24, 84, kNpcMenu, 10, 2},  {25, 84, kNpcMenu, 11, 2},  {26, 84, kNpcMenu, 12, 2},
        {19, 68, kNpcMenu, 12, 1},  {68, 19, kNpcMenu, 12, 0},  {80, 131, kNpcMenu, 60, 0},
        {131, 80, kNpcMenu, 60, 1}, {27, 102, kNpcMenu, 38, 1}, {28, 102, kNpcMenu, 38, 1},
        {29, 102, kNpcMenu, 38, 1}, {102, 24, kNpcMenu, 38, 1}, {19, 126, kNpcMenu, 53, 0},
        {126, 19, kNpcMenu, 53, 0}, {24, 139, kNpcMenu, 63, 0}, {139, 24, kNpcMenu, 63, 0},
        {139, 25, kNpcMenu, 63, 1}, {139, 26, kNpcMenu, 63, 2}, {27, 53, kNpcMenu, 25, 0},
        {45, 48, kNpcMenu, 19, 3},  {50, 48, kNpcMenu, 44, 0},  {0, 149, kNpcMenu, 67, 3, 0},
        {52, 129, kNpcMenu, 23, 3}, {129, 52, kNpcMenu, 23, 3},
    };
    // The seven planets of the event, each reached from the three stations through the same character.
    for (int32_t planet = 0; planet < 7; ++planet) {
        for (int32_t station = 24; station <= 26; ++station) {
            // Station 25 and planet 2 give {25, 87, kNpcPanel, 29, 1, 2}, so the loops add 21 rows
            // leading to maps 85 to 91.
            rows.push_back({station, 85 + planet, kNpcPanel, 29, 1, planet});
        }
    }
    return rows;
}

// Rows follow their own order rather than the numeric one, as in 11, 12, 13, 10, and a map may
// stand in several rows: 3 is inside the first and opens the second.
std::vector<std::vector<int32_t>> chains() {
    return {
        {42, 0, 1, 2, 3, 4, 5, 6},
        {3, 27, 28, 29, 30},
        {2, 24},
        {1, 47},
        {5, 29},
        {47, 111},
        {43, 7, 8, 9, 11, 12, 13, 10},
        {11, 31, 32, 33, 34},
        {9, 25},
        {13, 33},
        {52, 44, 14, 15, 16, 17, 18, 20, 19},
        {17, 35, 36, 37, 38},
        {16, 26},
        {20, 37},
        {68, 69, 70, 71, 72, 64, 65, 63, 66, 67, 73, 74, 75, 76, 77, 81, 82, 83, 79, 80},
        {102, 92, 93, 94, 96, 97, 98, 99, 100, 103},
        {109, 108, 107, 110, 106},
        {109, 105},
        {109, 106},
        {106, 107},
        {108, 105},
        {131, 132, 133},
        {80, 105},
        {139, 140},
        {53, 58, 59, 60, 61, 62, 55, 56, 54, 57},
        {53, 27},
        {149, 147, 152, 151, 148},
    };
}

// The titled groups are untitled here: the game data names them, else untitledGroupName does.
std::vector<MapGroup> chooserGroups() {
    // Position is identity here: group number n sits at index n - 1, and both kTitledGroups and
    // kHomeWorldGroups rely on it. Inserting or moving a group means renumbering them too.
    return {
        {"Trái Đất", {42, 21, 0, 1, 2, 3, 4, 5, 6, 27, 28, 29, 30, 47, 24}},
        {"", {44, 23, 14, 15, 16, 17, 18, 20, 19, 35, 36, 37, 38, 26, 52, 84, 129}},
        {"", {43, 22, 7, 8, 9, 11, 12, 13, 10, 31, 32, 33, 34, 25}},
        {"", {68, 69, 70, 71, 72, 64, 65, 63, 66, 67, 73, 74, 75, 76, 77, 81, 82, 83, 79, 80, 131, 132, 133}},
        {"", {85, 86, 87, 88, 89, 90, 91}},
        {"", {109, 108, 107, 110, 106, 105}},
        {"Khí Gas", {149, 147, 152, 151, 148}},
        {"", {139, 140}},
        {"Doanh Trại", {53, 58, 59, 60, 61, 62, 55, 56, 54, 57}},
        {"", {131, 132, 133}},
        {"Tương Lai", {102, 92, 93, 94, 96, 97, 98, 99, 100, 103}},
    };
}

}  // namespace

void MapTable::initTables() {
    if (isTablesFilled) return;
    // Set before the fill, so a nested call during it returns at once.
    isTablesFilled = true;
    fillTables();
}

void MapTable::fillTables() {
    MAP_LINK_ROWS = linkRows();
    MAP_CHAINS = chains();
    MAP_GROUPS = chooserGroups();
    mapNames.assign(kMapCount, "");
    loadGameData();
    // Written after the file so that these names win over it, and before the scan below so that
    // they never count as missing.
    for (const auto& [id, name] : kFixedNames) mapNames[static_cast<size_t>(id)] = name;
    missingNames_.clear();
    for (int32_t id = 0; id < kMapCount; ++id) {
        if (mapNames[static_cast<size_t>(id)].empty()) missingNames_.push_back(id);
    }
    fillMissingNames();
}

void MapTable::loadGameData() {
    auto reader = FileCheck::open(kNamesPath);
    if (!reader) {
        platform::Log::warningOnce(std::string("map names: no ") + kNamesPath + " in the resources");
        return;
    }
    try {
        const int32_t count = reader->readShort();
        // Names past kMapCount are still read and then dropped, because the titles can only be
        // found by reading through every name before them.
        for (int32_t id = 0; id < count; ++id) {
            std::string name = reader->readUTF();
            if (id < kMapCount) mapNames[static_cast<size_t>(id)] = std::move(name);
        }
        const int32_t titles = reader->readUnsignedByte();
        for (int32_t i = 0; i < titles; ++i) {
            std::string title = reader->readUTF();
            if (i >= static_cast<int32_t>(kTitledGroups.size()) || title.empty()) continue;
            // The sixth title (i = 5) belongs to group 8 and so lands at index 7. Every number in
            // kTitledGroups must have a group, since at() throws std::out_of_range otherwise and
            // the catch below takes only ReadError.
            MAP_GROUPS.at(static_cast<size_t>(kTitledGroups[static_cast<size_t>(i)] - 1)).nameGroup =
                std::move(title);
        }
    } catch (const ReadError& e) {
        // What was read stays; the rest is filled as missing.
        platform::Log::warning(std::string("map names: ") + kNamesPath + " is cut short: " + e.what());
    }
}

// Works from missingNames_, so names from the file or the fixed list are not touched. A name taken
// from the server leaves the list, while one that falls back to its id stays on it, which lets a
// later call replace "90" with the server's name.
void MapTable::fillMissingNames() {
    std::vector<int32_t> stillMissing;
    for (const int32_t id : missingNames_) {
        const auto index = static_cast<size_t>(id);
        if (index < TileMap::mapNames.size() && !TileMap::mapNames[index].empty()) {
            mapNames[index] = TileMap::mapNames[index];
        } else {
            mapNames[index] = std::to_string(id);
            stillMissing.push_back(id);
        }
    }
    missingNames_ = std::move(stillMissing);
    // Copied on every call because the names from map 85 on may just have changed. The index is
    // unchecked, so 85 plus the length of planetNames must not exceed kMapCount.
    for (size_t i = 0; i < TravelRunner::planetNames.size(); ++i)
        TravelRunner::planetNames[i] = mapNames[85 + i];
}

std::string MapTable::untitledGroupName(size_t index, const MapGroup& group) {
    // The index counts from zero and the group numbers from one: index 1 is group 2 and takes
    // planet 2, index 2 is group 3 and takes planet 1. Without a planet name the search falls
    // through to the first map.
    for (const auto& [number, planet] : kHomeWorldGroups) {
        const auto& names = TextTable::planetNames;
        const auto at = static_cast<size_t>(planet);
        if (static_cast<size_t>(number - 1) == index && names && at < names->size() && !(*names)[at].empty())
            return (*names)[at];
    }
    if (group.idMaps.empty()) return std::to_string(index + 1);
    const auto first = static_cast<size_t>(group.idMaps.front());
    if (first < TileMap::mapNames.size() && !TileMap::mapNames[first].empty())
        return TileMap::mapNames[first];
    // The last resort is our own table, which may itself hold the id as text.
    return first < mapNames.size() ? mapNames[first] : std::to_string(first);
}
