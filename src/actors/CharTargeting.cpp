/*
 * Decides which players may be attacked and which map object holds the focus. Two paths write the
 * four focus pointers for mob, npc, player and item: rebuildFocusList() gathers candidates and
 * steps to the one after the current focus, while autoFocus() keeps a held focus in reach or else
 * takes the nearest candidate. Both use canAttackChar(), the first for its players-only mode and
 * the second to hold on to a hostile player. focusChanged links to the search: while it is set,
 * autoFocus() leaves a focus alone until keepsFocusOnScreen() finds none in view.
 */
#include <algorithm>
#include <array>
#include <cstdlib>

#include "actors/Char.h"
#include "actors/CharClass.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/Skill.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
bool isDeadState(int32_t state) {
    return state == 5 || state == 14;
}

struct Box {
    int32_t left, right, top, bottom;
    // Edges count as inside: a reach of 80 by 30 around (100, 50) holds x from 20 to 180 and y
    // from 20 to 80.
    bool holds(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool holds(const MapObject& o) const { return holds(o.getX(), o.getY()); }
};

Box boxAround(int32_t x, int32_t y, int32_t rx, int32_t ry) {
    return {x - rx, x + rx, y - ry, y + ry};
}

// Larger of the two axis distances.
int32_t distance(const Char& me, const MapObject& o) {
    return std::max(std::abs(o.getX() - me.cx), std::abs(o.getY() - me.cy));
}

// The closest candidate of one kind; ties keep the earlier one.
template <typename T>
struct Nearest {
    std::shared_ptr<T> best;
    // -1 means nothing was offered; autoFocus() tests for it before comparing kinds, since it
    // would otherwise beat every real distance.
    int32_t dist = -1;
    void offer(const std::shared_ptr<T>& candidate, int32_t d) {
        if (dist == -1 || d < dist) {
            best = candidate;
            dist = d;
        }
    }
};

// Extra reach upward of the automatic search, by class id.
int32_t classReachUp(const std::shared_ptr<CharClass>& c) {
    static constexpr std::array<int32_t, 6> reach{-60, -60, -20, -60, -20, -60};
    // Negative values reach up because y grows downward; a missing class or an id outside 0 to 5
    // gets the short reach.
    if (!c || c->classId < 0 || c->classId >= static_cast<int32_t>(reach.size())) return -20;
    return reach[static_cast<size_t>(c->classId)];
}

bool isPickable(const MapItem& item, bool goldOnly) {
    return !goldOnly || (item.template_ && item.template_->type == 9);
}

// While repeated fire runs with a full bag only gold counts.
bool goldOnlyPick() {
    const auto screen = GameScreen::instance;
    return GameScreen::autoFireTicks != 0 && screen && screen->isBagFull();
}
}  // namespace

// ---- Whom my character may hit

bool Char::canAttackChar(const CharPtr& other) const {
    if (!other || !currentSkill || !currentSkill->template_) return false;
    const int32_t type = currentSkill->template_->type;
    if (type == 2) return false;
    if (type == 4) return isDeadState(other->state);
    const bool partnerMap = isPartnerIgnoredMap();
    // One true line is enough. A typePk of 5 on either side suffices, while 1, 3 and 4 must match.
    // For flags, 3 against 5 is hostile and 3 against 3 is not, but 8 is hostile to any nonzero
    // flag, another 8 included.
    const bool hostile =
        (typePk == 3 && other->typePk == 3) || typePk == 5 || other->typePk == 5 ||
        (typePk == 1 && other->typePk == 1) || (typePk == 4 && other->typePk == 4) ||
        (fightPartnerId >= 0 && fightPartnerId == other->id) ||
        (duelPartnerId >= 0 && duelPartnerId == other->id && !partnerMap) ||
        (other->duelPartnerId >= 0 && other->duelPartnerId == id && !partnerMap) ||
        (flagId == 8 && other->flagId != 0) || (other->flagId == 8 && flagId != 0) ||
        (flagId != 0 && other->flagId != 0 && flagId != other->flagId);
    return hostile && !isDeadState(other->state);
}

bool Char::isFocusingAttackable() const {
    return mobFocus || (charFocus && canAttackChar(charFocus));
}

bool Char::isPartnerIgnoredMap() {
    static constexpr std::array<int32_t, 10> maps{1, 10, 17, 22, 27, 32, 38, 43, 48, 72};
    return std::find(maps.begin(), maps.end(), TileMap::mapId) != maps.end();
}

bool Char::isOutOfCameraX() const {
    return cx < GameScreen::cmx || cx > GameScreen::cmx + GameScreen::screenWidth;
}

// ---- The focus key

bool Char::isBusyAttacking() const {
    const auto* frames = getCurrentSkillAnimation();
    return skillPaint || arrow || homingDart || (frames && !frames->empty());
}

void Char::rebuildFocusList() {
    if (isBusyAttacking() && focusList.size() == 0) return;
    focusList.clear();
    const int32_t after = addFocusCandidates();
    if (focusList.size() == 0) {
        mobFocus.reset();
        npcFocus.reset();
        charFocus.reset();
        itemFocus.reset();
        focusChanged = false;
        return;
    }
    // after is one past the current focus, so repeated calls walk the list. With 5 entries and the
    // last one focused, after is 5 and the walk wraps to 0; a focus that is not listed also gives
    // 0.
    setFocus(focusList.at(after < focusList.size() ? after : 0));
}

int32_t Char::addFocusCandidates() {
    const int32_t cmx = GameScreen::cmx, cmy = GameScreen::cmy;
    const Box window{cmx + 10, cmx + GameScreen::screenWidth - 10, cmy + 10, cmy + GameScreen::heightLess120};
    const bool playersOnly = AutoAssistant::isKillPlayers;
    int32_t after = 0;
    auto add = [this, &after](const std::shared_ptr<MapObject>& o, bool isFocus) {
        focusList.add(o);
        if (isFocus) after = focusList.size();
    };
    const bool hideChars = TileMap::mapId == 129 && cy <= 264;
    for (const auto& c : GameScreen::chars) {
        if (!c || c->state == 15 || c->isInvisible || c->id == -114 || hideChars) continue;
        // In players-only mode hostility replaces the window test, so players off screen are
        // listed too.
        if (playersOnly ? !canAttackChar(c) : !window.holds(*c)) continue;
        add(c, c == charFocus);
    }
    if (playersOnly) return after;
    if (isInTeamType()) {
        for (const auto& mob : GameScreen::mobs) {
            if (!mob) continue;
            // Team mode lists mobs without a window test and takes the focus off a mob that cannot
            // be attacked.
            if (!GameScreen::canAttackMob(mob)) {
                if (mob == mobFocus) mobFocus.reset();
                continue;
            }
            add(mob, mob == mobFocus);
        }
        npcFocus.reset();
        itemFocus.reset();
        return after;
    }
    for (const auto& item : GameScreen::items) {
        if (item && window.holds(*item)) add(item, item == itemFocus);
    }
    for (const auto& mob : GameScreen::mobs) {
        if (mob && mob->status > 1 && window.holds(*mob)) add(mob, mob == mobFocus);
    }
    for (const auto& npc : GameScreen::npcs) {
        if (npc && npc->state != 15 && window.holds(*npc)) add(npc, npc == npcFocus);
    }
    return after;
}

// ---- The automatic search

bool Char::keepsFocusOnScreen() {
    const int32_t cmx = GameScreen::cmx, cmy = GameScreen::cmy;
    const Box window{cmx - 10, cmx + GameScreen::screenWidth + 10, cmy,
                     cmy + GameScreen::screenHeight - GameScreen::bottomBarHeight + 10};
    if (mobFocus && mobFocus->status > 1 && window.holds(*mobFocus)) return true;
    if (npcFocus && window.holds(*npcFocus)) return true;
    if (charFocus && window.holds(*charFocus)) return true;
    if (itemFocus && window.holds(*itemFocus)) return true;
    // Clearing the flag lets autoFocus() go on searching, in this call and in later ones.
    focusChanged = false;
    return false;
}

// The kinds are handled in turn, npc, item, mob, player: a held focus still in reach ends the
// call, otherwise it is dropped and the nearest of that kind is noted. The last step compares the
// four winners, so with nothing in reach no focus remains.
void Char::autoFocus() {
    if (skillPaint || arrow || homingDart) {
        // Renewed on every call during the attack, so the search resumes only after 200 further
        // calls have counted it down.
        autoFocusPause = 200;
        return;
    }
    if (autoFocusPause > 0) {
        --autoFocusPause;
        return;
    }
    if (focusChanged && charFocus && (charFocus->state == 15 || charFocus->isInvisible)) charFocus.reset();
    // Searches on odd ticks only, and leaves the focus on a player who can be attacked, however
    // far away.
    if (MainCanvas::gameTick % 2 == 0 || canAttackChar(charFocus)) return;
    if (focusChanged && keepsFocusOnScreen()) return;

    Box box = boxAround(cx, cy, 80, 30);
    if (npcFocus && box.holds(*npcFocus)) {
        mobFocus.reset();
        charFocus.reset();
        itemFocus.reset();
        return;
    }
    npcFocus.reset();
    Nearest<Npc> npc;
    for (const auto& n : GameScreen::npcs) {
        if (n && n->state != 15 && box.holds(*n)) npc.offer(n, distance(*this, *n));
    }

    if (itemFocus && box.holds(*itemFocus)) {
        clearFocus(3);
        return;
    }
    // An item focus that has just left the box makes this one search use 80 by 30 instead of 48 by
    // 48.
    const Box itemBox = itemFocus ? box : boxAround(cx, cy, 48, 48);
    itemFocus.reset();
    Nearest<MapItem> item;
    const bool goldOnly = goldOnlyPick();
    for (const auto& i : GameScreen::items) {
        if (i && itemBox.holds(*i) && isPickable(*i, goldOnly)) item.offer(i, distance(*this, *i));
    }

    const int32_t rangeX = currentSkill ? currentSkill->rangeX : 0;
    const int32_t rangeY = currentSkill ? currentSkill->rangeY : 0;
    // At (300, 200) with ranges 50 and 40 and class id 0, x runs from 240 to 360 and y from 100 to
    // 230; the downward reach is capped at 30.
    const Box reach{cx - rangeX - 10, cx + rangeX + 10, cy + classReachUp(charClass) - rangeY,
                    std::min(cy + rangeY + 20, cy + 30)};
    if (mobFocus && mobFocus->status > 1 && reach.holds(*mobFocus)) {
        clearFocus(0);
        return;
    }
    mobFocus.reset();
    Nearest<Mob> mob;
    for (const auto& m : GameScreen::mobs) {
        if (m && reach.holds(*m)) mob.offer(m, distance(*this, *m));
    }

    if (charFocus && charFocus->state != 15 && !charFocus->isInvisible && reach.holds(*charFocus)) {
        clearFocus(2);
        return;
    }
    charFocus.reset();
    Nearest<Char> other;
    const bool deathPending = pendingMoveX != 0 || pendingMoveY != 0;
    for (const auto& c : GameScreen::chars) {
        // While a position waits in pendingMoveX and pendingMoveY no player is offered, so
        // other.dist stays -1.
        if (deathPending) break;
        if (c && c->state != 15 && !c->isInvisible && reach.holds(*c)) other.offer(c, distance(*this, *c));
    }

    // The order matches the kind numbers given to clearFocus(): 0 mob, 1 npc, 2 player, 3 item.
    // Distances of -1, 40, 40 and 25 pick kind 1 first, then 3; on a tie the lower number stays.
    const std::array<int32_t, 4> dists{mob.dist, npc.dist, other.dist, item.dist};
    int32_t kind = -1;
    for (int32_t k = 0; k < 4; ++k) {
        if (dists[k] != -1 && (kind == -1 || dists[k] < dists[kind])) kind = k;
    }
    if (kind >= 0) {
        mobFocus = mob.best;
        npcFocus = npc.best;
        charFocus = other.best;
        itemFocus = item.best;
        clearFocus(kind);
    }
    if (isInTeamType()) {
        if (mobFocus && !mobFocus->isSummoned) mobFocus.reset();
        npcFocus.reset();
        itemFocus.reset();
    }
}

void Char::pickNearestItem() {
    if (itemFocus) return;
    const Box box = boxAround(cx, cy, 48, 48);
    const bool goldOnly = goldOnlyPick();
    Nearest<MapItem> item;
    for (const auto& i : GameScreen::items) {
        if (i && box.holds(*i) && isPickable(*i, goldOnly)) item.offer(i, distance(*this, *i));
    }
    if (item.best) setFocus(item.best);
}

// ---- The "Menu" button over a player close by

bool Char::menuButtonAllowed() const {
    if (!charFocus || charFocus->id < 0) return false;
    if (charFocus->cx < 101 || charFocus->cx >= TileMap::pixelWidth() - 100) return false;
    if (isStandingOnWaypointA() || isStandingOnWaypointB()) return false;
    if (isInTeamType() || TileMap::mapId == 51 || TileMap::mapId == 52) return false;
    if (!MainCanvas::panel || MainCanvas::panel->playerMenuCommands.empty()) return false;
    return std::abs(charFocus->cx - cx) <= 59 && std::abs(charFocus->cy - cy) <= 39;
}

void Char::updateMenuButton() {
    if (!MainCanvas::isTouch) return;
    if (!menuButtonAllowed()) {
        menuButton.reset();
        return;
    }
    if (!menuButton) menuButton = std::make_shared<Command>(TextTable::menuCaption, 11111);
    // charFocus is set here, as menuButtonAllowed() has checked it. Subtracting the camera turns
    // the map position into a screen position, redone on each call because both can move.
    menuButton->x = charFocus->cx - GameScreen::cmx;
    menuButton->y = charFocus->cy - GameScreen::cmy - charFocus->height - 30;
}
