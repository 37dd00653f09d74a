/*
 * Implements a character's queries and small state changes: skills, focus, waypoints, power level,
 * default parts, effects and binding. Two shared instances, my own character and the disciple, are
 * created on first request under a mutex. The last part refreshes the interface from my current
 * task: it clamps the step, shows its text, then sets the soft keys, the tutorial marks and the
 * main tabs. That refresh works on the shared own character, whichever object it is called on.
 */
#include "actors/Char.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <stdexcept>

#include "actors/BeanTreeNpc.h"
#include "actors/Effect.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/Skill.h"
#include "actors/SkillPaint.h"
#include "actors/Task.h"
#include "app/CommandMenu.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "assistant/InfoBar.h"
#include "foundation/RecordStore.h"
#include "foundation/SysUtil.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "foundation/Wrapping.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/CharFlagRecord.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"
#include "world/GuideHand.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {
// Assistant threads ask for my character too.
std::mutex ownCharMutex;
// Both pointers are read and written only while holding ownCharMutex. The lock covers the pointer,
// not the fields of the character it leads to.
CharPtr ownChar;
CharPtr ownDisciple;

constexpr std::array<int8_t, 8> kMountFrames{0, 0, 1, 1, 2, 2, 1, 1};
constexpr std::array<int32_t, 15> kSpriteMountFrames{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2};
constexpr std::array<int32_t, 34> kBlinkFramesA{-1, -1, -1, -1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0,  1,  1,  0,
                                                0,  1,  1,  0,  0, 1, 1, 0, 0, 1, 1, 0, 0, -1, -1, -1, -1};
constexpr std::array<int32_t, 23> kBlinkFramesB{-1, -1, -1, -1, 0, 0, 1, 1,  1,  0,  0, 1,
                                                1,  1,  0,  0,  1, 1, 1, -1, -1, -1, -1};

// Builds 30 entries: two of -1, then 24 alternating 0, 0, 1, 1, then two of 0 and two of -1. Index
// 25 is the last 1, so the zeros at 26 and 27 continue the rhythm.
std::array<int32_t, 30> redEyeSequence() {
    std::array<int32_t, 30> frames{};
    frames.fill(-1);
    for (int32_t i = 0; i < 24; ++i) frames[2 + i] = (i % 4) < 2 ? 0 : 1;
    frames[26] = frames[27] = 0;
    return frames;
}

// Multiplies as unsigned, because signed overflow is undefined while unsigned arithmetic wraps.
int64_t wrapMul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

int64_t truncDiv(int64_t a, int64_t b) {
    if (b == 0) return 0;
    // The lowest 64-bit value divided by -1 does not fit and would be undefined, so the negation
    // is done unsigned and wraps.
    if (b == -1) return static_cast<int64_t>(0u - static_cast<uint64_t>(a));
    return a / b;
}

bool inAnyRange(int32_t id) {
    return (id >= 0 && id <= 6) || (id >= 14 && id <= 20) || (id >= 28 && id <= 34) || (id >= 63 && id <= 69);
}
}  // namespace

Char::Char() {
    mountFrames = kMountFrames;
    spriteMountFrames = kSpriteMountFrames;
    const auto firstBlink = redEyeSequence();
    redEyeFrames.assign(firstBlink.begin(), firstBlink.end());
    blinkFramesA = kBlinkFramesA;
    blinkFramesB = kBlinkFramesB;
    state = 6;
}

// Returns a shared pointer, so a caller's character stays alive after clearOwnCharacter; the next
// call here then builds a fresh one. Code that keeps the old pointer would go on working with the
// former character.
CharPtr Char::getOwnCharacter() {
    std::lock_guard<std::mutex> lock(ownCharMutex);
    if (!ownChar) {
        ownChar = std::make_shared<Char>();
        ownChar->isMe = true;
        ownChar->isCameraTarget = true;
    }
    return ownChar;
}

void Char::clearOwnCharacter() {
    std::lock_guard<std::mutex> lock(ownCharMutex);
    ownChar.reset();
}

CharPtr Char::getOwnDisciple() {
    std::lock_guard<std::mutex> lock(ownCharMutex);
    // Unlike my own character, this one keeps isMe unset, and clearOwnCharacter leaves it in
    // place.
    if (!ownDisciple) ownDisciple = std::make_shared<Char>();
    return ownDisciple;
}

bool Char::isUsingSkill10Or11() const {
    if (isAirSkill || !currentSkill || !currentSkill->template_) return false;
    const int8_t templateId = currentSkill->template_->id;
    return templateId == 10 || templateId == 11;
}

bool Char::isCurrentSkillSupport() const {
    return currentSkill && currentSkill->template_ && currentSkill->template_->type == 2;
}

bool Char::isCurrentSkillBuff() const {
    return currentSkill && currentSkill->template_ && currentSkill->template_->type == 3;
}

bool Char::isSkillPaintInList() const {
    return skillPaint && inAnyRange(skillPaint->id);
}

// The result points into skillPaintData and owns nothing, so it must not be kept after that data
// is replaced. Null means no skill animation is set.
const std::vector<FrameRect>* Char::getCurrentSkillAnimation() const {
    if (!skillPaint || !skillPaintData) return nullptr;
    return skillPaintVariant == 0 ? &skillPaintData->frames : &skillPaintData->framesAlt;
}

std::shared_ptr<Skill> Char::findSkillByTemplate(const std::shared_ptr<SkillTemplate>& t) const {
    if (!t) return nullptr;
    for (const auto& skill : skills) {
        // Compares ids and not pointers, so a separate template object with the same id also
        // matches.
        if (skill && skill->template_ && skill->template_->id == t->id) return skill;
    }
    return nullptr;
}

bool Char::hasFlagEntry(int8_t flag) const {
    const auto& table = GameScreen::flagTable;
    // With no table loaded, every flag counts as present.
    if (table.empty()) return true;
    return std::any_of(table.begin(), table.end(),
                       [flag](const auto& entry) { return entry && entry->flag == flag; });
}

int32_t Char::getAvatarIcon() const {
    for (size_t i = 0; i < headIconIds.size(); ++i) {
        if (headIconIds[i] != head) continue;
        // The two lists are matched by position. A head whose value is missing gives -1, the same
        // as an unknown head.
        return i < headIconValues.size() ? headIconValues[i] : -1;
    }
    return -1;
}

std::shared_ptr<Waypoint> Char::isStandingOnWaypointA() const {
    return standingOn(true);
}

std::shared_ptr<Waypoint> Char::isStandingOnWaypointB() const {
    return standingOn(false);
}

std::shared_ptr<Waypoint> Char::standingOn(bool offline) const {
    // The first steps of the first task keep the player on the map.
    const auto myTask = getOwnCharacter()->task;
    if (myTask && myTask->taskId == 0 && myTask->index <= 5) return nullptr;
    const auto& waypoints = TileMap::waypoints;
    for (size_t i = 0; i < waypoints.size(); ++i) {
        if (isWaypointBubbleHidden(i)) return nullptr;
        const auto& waypoint = waypoints[i];
        if (!waypoint) continue;
        const bool holdsMe =
            cx >= waypoint->minX && cx <= waypoint->maxX && cy >= waypoint->minY && cy <= waypoint->maxY;
        // The bounds are inclusive, and an entrance of the other offline kind is passed over,
        // which is what separates the two public queries.
        if (holdsMe && waypoint->isEnter && waypoint->isOffline == offline) return waypoint;
    }
    return nullptr;
}

std::string Char::getPowerLevelText() const {
    // The percentage is stored in hundredths: 1205 becomes whole 12 and fraction 5, and the
    // padding turns that into "12.05%". Without the added zero it would read 12.5.
    const int64_t whole = powerLevelPercent / 100;
    const int64_t fraction = std::llabs(powerLevelPercent % 100);
    const std::string digits = (fraction < 10 ? "0" : "") + std::to_string(fraction);
    return powerLevelNames.at(static_cast<size_t>(powerLevel)) + "+" + std::to_string(whole) + "." + digits +
           "%";
}

// Finds the highest threshold not above the power and measures progress toward the next one in
// hundredths of a percent. With thresholds 1000 and 3000, a power of 1500 gives 500 * 10000 / 2000
// = 2500, shown as 25.00%.
void Char::updatePowerLevel() {
    const auto& thresholds = GameScreen::powerLevelThresholds;
    for (size_t i = thresholds.size(); i-- > 0;) {
        if (thresholds[i] > power) continue;
        const bool last = i + 1 == thresholds.size();
        // The last level has no next threshold, so its width is 1 and each point above it counts
        // as 100%: 5 points give 50000, shown as 500.00%.
        const int64_t width = last ? 1 : Wrapping::sub(thresholds[i + 1], thresholds[i]);
        const int64_t percent = truncDiv(wrapMul(Wrapping::sub(power, thresholds[i]), 10000), width);
        powerLevel = static_cast<int32_t>(i);
        powerLevelPercent = static_cast<int32_t>(percent);
        return;
    }
    powerLevel = 0;
    powerLevelPercent = 0;
}

// Keeps at most one kind of focus on my own character by clearing the other three. The Npc test
// comes before the Char test, so an object that is both is taken as an NPC. A null target sets
// focusChanged but leaves the current focus as it was.
void Char::setFocus(const std::shared_ptr<MapObject>& target) {
    focusChanged = true;
    if (auto mob = std::dynamic_pointer_cast<Mob>(target)) {
        mobFocus = mob;
        clearNpcFocus();
        charFocus.reset();
        itemFocus.reset();
    } else if (auto npc = std::dynamic_pointer_cast<Npc>(target)) {
        mobFocus.reset();
        clearNpcFocus();
        npcFocus = npc;
        charFocus.reset();
        itemFocus.reset();
    } else if (auto character = std::dynamic_pointer_cast<Char>(target)) {
        charFocus = character;
        mobFocus.reset();
        clearNpcFocus();
        itemFocus.reset();
    } else if (auto item = std::dynamic_pointer_cast<MapItem>(target)) {
        itemFocus = item;
        mobFocus.reset();
        clearNpcFocus();
        charFocus.reset();
    }
}

void Char::clearFocus(int32_t keep) {
    // 0 keeps the monster, 1 the NPC, 2 the character and 3 the item; any other number changes
    // nothing. The NPC is dropped here directly, without the bubble handling of clearNpcFocus.
    if (keep < 0 || keep > 3) return;
    if (keep != 0) mobFocus.reset();
    if (keep != 1) npcFocus.reset();
    if (keep != 2) charFocus.reset();
    if (keep != 3) itemFocus.reset();
}

void Char::clearNpcFocus() {
    // For other characters this does nothing, so their npcFocus survives a call.
    if (!isMe || !npcFocus) return;
    const bool menuShown = MainCanvas::menu && MainCanvas::menu->isShown;
    // An open menu keeps the bubble, though the focus itself is still dropped.
    if (!menuShown) npcBubble.reset();
    npcFocus.reset();
}

void Char::stopAttackState() {
    isCharging = false;
    isAirSkill = false;
    isChargeB = false;
    isCasting = false;
    // States 5 and 14 keep the movement lock even though the attack flags are cleared.
    if (isMe && state != 5 && state != 14) isMoveLocked = false;
    GameScreen::autoFireTicks = 0;
}

bool Char::useHealItemFromBag() {
    for (const auto& item : bagItems) {
        if (!item || !item->template_ || item->template_->type != 6) continue;
        // Only the first matching item is requested. The true result means that a request was
        // sent, not that the server accepted it.
        RequestSender::getInstance().useItem(0, 1, 255, item->template_->templateID);
        return true;
    }
    return false;
}

void Char::resetDefaultBody() {
    setDefaultBodyPart();
    setDefaultLegPart();
}

// Planets 0 and 2 share a part, and any other planet number except 1 leaves the current one. The
// leg method follows the same rule.
void Char::setDefaultBodyPart() {
    if (planet == 0 || planet == 2) body = 57;
    if (planet == 1) body = 59;
}

void Char::setDefaultLegPart() {
    if (planet == 0 || planet == 2) leg = 58;
    if (planet == 1) leg = 60;
}

void Char::saveParts() {
    savedHead = head;
    savedBody = body;
    savedLeg = leg;
    savedBag = bag;
}

void Char::bindChar(const CharPtr& target) {
    if (!target) return;
    bindTargetChar = target;
    isBinding = true;
    // Turns to face the target; at equal x the character faces left.
    dir = cx < target->cx ? 1 : -1;
}

void Char::bindMob(const std::shared_ptr<Mob>& target) {
    if (!target) return;
    bindTargetMob = target;
    isBinding = true;
    dir = cx < target->x ? 1 : -1;
}

void Char::clearShield() {
    hasShield = false;
    shieldEffect.reset();
}

void Char::setTimedTitle(const std::string& t, int16_t a, int16_t b, int16_t seconds) {
    titleText = t;
    titleA = a;
    titleB = b;
    titleSeconds = seconds;
    // Both times come from one clock reading, so the first tick is measured exactly from the
    // start.
    titleStart = titleLastTick = SysUtil::nowMillis();
}

void Char::playHitShake() {
    GameScreen::hitShake = {1, 0, 1, 0};
    hurtFrames = 6;
    // weak_from_this().lock() yields null for a character not owned by a shared_ptr, where
    // shared_from_this would throw.
    AttachedEffect::addToCharacter(8, weak_from_this().lock(), 1);
    hitHold = true;
    hitHoldFrames = 0;
}

void Char::addEffect(const std::shared_ptr<Effect>& e) {
    if (!e) return;
    // Removing first keeps one effect per id, so adding it again replaces the old one and moves it
    // to the end.
    removeEffect(0, e->id);
    effects.add(e);
}

void Char::removeEffect(int32_t kind, int32_t effectId) {
    // Kind -1 clears the whole list and ignores the id. Any other kind removes the first effect
    // with that id, so the 0 passed by addEffect has no meaning of its own.
    if (kind == -1) {
        effects.clear();
        return;
    }
    for (int32_t i = 0; i < effects.size(); ++i) {
        const auto effect = effects.at(i);
        if (effect && effect->id == effectId) {
            effects.removeAt(i);
            return;
        }
    }
}

namespace {
// The guide avatar of my planet, shown on the temporary speaker of a step text.
int32_t guideAvatar(int32_t planet) {
    const auto& bar = GameScreen::infoBar;
    if (!bar || planet < 0 || planet > 2) return 0;
    return bar->faceIcons[planet][2];
}

void showStepText(const std::string& text, bool showInfo, int32_t planet) {
    // A leading "#" marks text to be spoken through a temporary NPC placed off at (-100, -100). If
    // the game screen is not the current one, that text is dropped and does not fall back to the
    // info bar.
    if (text.rfind("#", 0) == 0) {
        const std::string plain = TextFormat::replace(text, "#", "");
        auto speaker = std::make_shared<Npc>(5, 0, -100, -100, 5, guideAvatar(planet));
        if (MainCanvas::currentScreen && MainCanvas::currentScreen == GameScreen::instance) {
            NpcTextBubble::showTalk(plain, 100000, speaker);
        }
    } else if (showInfo && GameScreen::infoBar) {
        GameScreen::infoBar->addInfo(text, 0);
    }
}

void updateSoftKeys(int32_t taskId, int32_t step) {
    const auto screen = GameScreen::getInstance();
    screen->left.reset();
    // During task 0 the keys are withheld and return in stages: steps 0 to 3 hide the bean bubble,
    // step 4 shows it with the arrow, and later steps restore the right key. The left key stays
    // empty until a later task.
    if (taskId == 0) {
        GuideHand::world = false;
        screen->right.reset();
        GameScreen::isTaskMarkShown = false;
        screen->left.reset();
        if (step >= 0 && step <= 3) {
            BeanTreeNpc::showBubble = false;
            GameScreen::tutorialArrow = -1;
        } else if (step == 4) {
            GameScreen::tutorialArrow = 1;
            BeanTreeNpc::showBubble = true;
        } else if (step > 4) {
            screen->right = GameScreen::savedRightCommand;
        }
    }
    if (taskId == 1) GameScreen::isTaskMarkShown = true;
    if (taskId > 0) {
        screen->right = GameScreen::savedRightCommand;
        screen->left = screen->menuCommand;
    }
}

void updateMainTabs(int32_t taskId) {
    const auto& panel = MainCanvas::panel;
    if (!panel) return;
    // Tasks below 12 use the captions without the clan tab.
    const auto& grid = taskId < 12 ? TextTable::mainTabCaptions : TextTable::mainClanTabCaptions;
    if (!grid) return;
    const auto& captions = *grid;
    // The shown tabs keep their labels until the next setPosition, which sizes the per-tab state with them.
    panel->mainTabNames = captions;
    panel->kindTabNames[0] = captions;
}
}  // namespace

void Char::updateTaskStep(bool showInfo) {
    const auto me = getOwnCharacter();
    const auto task = me->task;
    if (!task) return;
    const int32_t last = static_cast<int32_t>(task->subNames.size()) - 1;
    // A step past the end falls back to the last one. With no steps at all, last is -1, so the
    // index becomes -1 and the check below throws before any key or tab is changed.
    if (task->index > last) task->index = static_cast<int8_t>(last);
    // A task without steps, or a negative step, has no text: the refresh ends here.
    if (task->index < 0) throw std::out_of_range("task step outside its steps");
    const auto& text = task->subNames.at(static_cast<size_t>(task->index));
    if (text && !text->empty()) showStepText(*text, showInfo, me->planet);
    // Must come before updateSoftKeys, which turns the mark off again during task 0.
    GameScreen::isTaskMarkShown = true;
    me->tutorialDone = task->taskId > 2;
    updateSoftKeys(task->taskId, task->index);
    TabPanel::isMapAllowed = task->taskId >= 0;
    updateMainTabs(task->taskId);
    if (task->taskId > 10) RecordStore::saveString("fake", "aa");
}

