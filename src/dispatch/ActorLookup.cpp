/*
 * Resolves the ids and indexes that arrive in messages to live characters and monsters, and
 * applies the small visible effects that several handlers need. It keeps no state of its own: it
 * works on my character and on the lists and tables of GameScreen.
 */
#include "dispatch/ActorLookup.h"

#include <cstdlib>
#include <stdexcept>

#include "actors/MapItem.h"
#include "actors/SkillPaint.h"
#include "foundation/TextTable.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

CharPtr ActorLookup::charOrMe(int32_t charId) {
    const auto me = Char::getOwnCharacter();
    return charId == me->id ? me : GameScreen::findCharInMap(charId);
}

MobPtr ActorLookup::mobAt(int32_t index) {
    return GameScreen::mobs.at(index);
}

void ActorLookup::startSkill(Char& c, int32_t skillPaintId) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    const auto& paints = GameScreen::skillPaints;
    if (skillPaintId < 0 || static_cast<size_t>(skillPaintId) >= paints.size())
        throw std::out_of_range("skill animation id beyond the table");
    const int32_t flag = (TileMap::tileFlagsAt(c.cx, c.cy) & 2) != 0 ? 0 : 1;
    c.useSkill(paints[static_cast<size_t>(skillPaintId)], flag);
}

void ActorLookup::mobFlyText(const Mob& mob, const std::string& text, int32_t colour) {
    GameScreen::startFlyText(text, mob.x, mob.y - mob.h, 0, -2, colour);
}

void ActorLookup::showMobDamage(Mob& mob, int32_t damage) {
    if (damage != 0) {
        mobFlyText(mob, "-" + std::to_string(damage), 5);
        return;
    }
    mob.x = mob.xFirst;
    mob.y = mob.yFirst;
    mobFlyText(mob, TextTable::missText, 4);
}

void ActorLookup::dropFocusNearMe(const MapItem& item) {
    const auto me = Char::getOwnCharacter();
    // Both distances must fit, so the area is a square: 23 across and 23 down still clears the
    // focus, 24 in either direction does not.
    if (std::abs(item.x - me->cx) <= 23 && std::abs(item.y - me->cy) <= 23) me->charFocus = nullptr;
}

std::string ActorLookup::signedAmount(int64_t amount) {
    // to_string already writes the minus sign, so -5 gives "-5" and 0 gives "0".
    return amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount);
}
