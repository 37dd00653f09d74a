/*
 * Reads a boss announcement into names and a time, then draws it as one row of text. The
 * constructor cuts the text at its fixed phrases, and parse hands out the result only when that
 * worked. Age, map id and colour are worked out anew at each paint, so a row changes as time
 * passes and the player moves.
 */
#include "assistant/BossNotice.h"

#include <string_view>
#include <vector>

#include "actors/Char.h"
#include "assistant/AutoAssistant.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "foundation/GameMath.h"
#include "foundation/SysUtil.h"
#include "foundation/TextFormat.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {

constexpr size_t kPrefixLength = 5;

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    // "  ab " has its first character at 2 and its last at 3, so two are kept. The test above
    // ensures that the last one exists.
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

std::string trimmedLower(std::string_view text) { return CodePoints::toLower(trimmed(text)); }

}  // namespace

BossNotice::BossNotice(const std::string& text) : seenAt(SysUtil::nowMillis()) {
    if (CodePoints::count(text) < kPrefixLength) return;
    // The five opening characters and both phrases become bars: "BOSS Kuku vừa xuất hiện tại Aru
    // khu vực 3" turns into "|Kuku| Aru| 3". Part 0 is the empty piece before the first bar, so
    // the boss is part 1 and the map part 2; the zone is not kept.
    std::string marked = TextFormat::replace(text, CodePoints::cut(text, 0, kPrefixLength), "|");
    marked = TextFormat::replace(marked, " vừa xuất hiện tại", "|");
    marked = TextFormat::replace(marked, " khu vực", "|");
    const std::vector<std::string> parts = GameMath::split(marked, "|", 0);
    if (parts.size() < 3) return;
    isWellFormed_ = true;
    bossName = trimmed(parts[1]);
    mapName = trimmed(parts[2]);
    mapId = AutoAssistant::findMapByName(mapName);
}

std::shared_ptr<BossNotice> BossNotice::parse(const std::string& text) {
    auto notice = std::make_shared<BossNotice>(text);
    // The constructor cannot report failure, so the flag it sets last decides between the notice
    // and null.
    return notice->isWellFormed_ ? notice : nullptr;
}

std::string BossNotice::rowText() const {
    const int64_t seconds = (SysUtil::nowMillis() - seenAt) / 1000;
    // Whole division drops the rest: 125 seconds show as "2p". There is no hour step, so 3600
    // seconds show as "60p".
    const std::string age = seconds < 60 ? std::to_string(seconds) + "s" : std::to_string(seconds / 60) + "p";
    // Looks the map up again instead of using mapId, which stays as found at construction, perhaps
    // before the names had arrived.
    return bossName + " - " + mapName + " [" + std::to_string(AutoAssistant::findMapByName(mapName)) + "] - " +
           age + " trước <<<";
}

FontPtr BossNotice::rowFont() const {
    // Map names are compared without case or outer blanks, but the boss's name below must match
    // exactly.
    if (trimmedLower(TileMap::mapName) != trimmedLower(mapName)) return BitmapFont::tahoma_7_yellow;
    for (const auto& character : GameScreen::chars) {
        if (character && character->name == bossName) return BitmapFont::tahoma_7b_red;
    }
    return BitmapFont::tahoma_7_red;
}

void BossNotice::paint(DrawContext& g, int32_t x, int32_t y, int32_t align) const {
    if (const FontPtr font = rowFont()) font->drawString(g, rowText(), x, y, align);
}
