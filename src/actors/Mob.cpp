/*
 * Sets monsters up from a template id, shares one sprite sheet among the monsters of a template,
 * and starts the states that update() then plays out. The sheet lives in the static templates
 * table, so forgetting it there affects every monster of that template, and update() calls
 * loadData again when it finds the sheet gone. The attack, hurt and death entry points do no
 * animation themselves. They set status and prime the shared counters stateCounter, stepCounter
 * and attackMode, whose meaning depends on that status. The lookups at the end search the map's
 * monster list by class.
 */
#include "actors/Mob.h"

#include <algorithm>
#include <cstdlib>

#include "actors/BigMob.h"
#include "actors/BossMonster.h"
#include "actors/Char.h"
#include "actors/GiantMob.h"
#include "actors/TwoFormBoss.h"
#include "app/MainCanvas.h"
#include "assistant/AutoTrainConfig.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/FileCheck.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"

namespace {

using Seq = std::vector<int32_t>;

// The frame rows of a template: stand, move, small move, attack 1, attack 2.
struct SequenceRow {
    Seq stand, move, moveSmall, attack1, attack2;
};

const Seq kDefaultStand{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};

// Picks the row by template id and returns a reference to a function static, which stays valid for
// the rest of the run. Id 76 is tested before the open-ended test for 73 and up, which would
// otherwise take it. Ids 66 and 69 to 72 match no test and get the defaults.
const SequenceRow& rowOf(int32_t templateId) {
    static const SequenceRow defaults{kDefaultStand,
                                      {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2},
                                      {1, 1, 2, 2, 3, 3, 2},
                                      {4, 5, 6},
                                      {7, 8, 9}};
    static const SequenceRow row58{kDefaultStand,
                                   {2, 2, 3, 3, 2, 2, 4, 4, 2, 2, 3, 3, 2, 2, 4, 4},
                                   {2, 2, 3, 3, 2, 2, 4, 4},
                                   {5, 6, 7, 8, 9, 10, 11, 12},
                                   {5, 12, 13, 14}};
    static const SequenceRow row73{kDefaultStand,
                                   {1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 3, 3, 3, 3},
                                   {1, 1, 2, 2, 1, 1, 3, 3},
                                   {4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6},
                                   {7, 7, 7, 8, 8, 8, 9, 9, 9, 9, 9}};
    static const Seq stand76{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
    static const Seq attack76{3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
    static const SequenceRow row76{stand76, stand76, stand76, attack76, attack76};
    if (templateId == 76) return row76;
    if ((templateId >= 58 && templateId <= 65) || templateId == 67 || templateId == 68) return row58;
    if (templateId >= 73) return row73;
    return defaults;
}

std::string idText(int32_t templateId) {
    return std::to_string(templateId);
}

}  // namespace

Mob::Mob() {
    applyTemplateSequences();
}

Mob::Mob(int32_t mobId, bool isDisable, bool isDontMove, bool isFire, bool isIce, bool isWind,
         int32_t templateId, int32_t sys, int32_t hp, int8_t level, int32_t maxp, int16_t pointx,
         int16_t pointy, int8_t status, int8_t levelBoss)
    : Mob() {
    this->mobId = mobId;
    this->pointy = pointy;
    this->templateId = templateId;
    needFrameTable = true;
    this->isDisable = isDisable;
    this->isDontMove = isDontMove;
    this->isFire = isFire;
    this->isIce = isIce;
    this->isWind = isWind;
    this->sys = sys;
    this->hp = hp;
    this->level = level;
    this->pointx = pointx;
    x = xFirst = pointx;
    y = yFirst = pointy;
    this->status = status;
    // The two-form boss draws itself from effect data; its placed holder needs no sheet.
    if (templateId != 70) {
        // Room is made before loading: the other way round, the sheet just loaded could be dropped
        // with the rest.
        dropSheetsWhenFull();
        loadData();
    }
    if (!isTemplateInUse(idText(templateId)))
        inUseTemplateIds.add(std::make_shared<std::string>(idText(templateId)));
    vanishNow = false;
    maxHp = maxp;
    this->levelBoss = levelBoss;
    xSd = pointx;
    ySd = pointy;
    // The delegated constructor chose the rows while templateId was still 0, so they are chosen
    // again for the real id.
    applyTemplateSequences();
}

void Mob::applyTemplateSequences() {
    const SequenceRow& row = rowOf(templateId);
    standSeq = row.stand;
    moveSeq = row.move;
    moveSmallSeq = row.moveSmall;
    attackSeq1 = row.attack1;
    attackSeq2 = row.attack2;
    hurtSeq = {0};
}

MobTemplatePtr Mob::getTemplate() const {
    if (templateId < 0 || static_cast<size_t>(templateId) >= templates.size()) return nullptr;
    return templates[static_cast<size_t>(templateId)];
}

SpriteSheetPtr Mob::sheetOfTemplate() const {
    const MobTemplatePtr t = getTemplate();
    return t ? t->spriteSheet : nullptr;
}

// With a sheet already in the table this copies just its size, which startAttack uses for its
// reach. Otherwise it creates one, fills it from the package (for id 7, /Mob/7/data and
// /Mob/7/img.png) or asks the server, leaving w and h as they were in that case.
void Mob::loadData() {
    const MobTemplatePtr t = getTemplate();
    if (!t) return;
    if (t->spriteSheet) {
        w = t->spriteSheet->width;
        h = t->spriteSheet->height;
        return;
    }
    // Stored at once, so a second monster of the template does not start a second load.
    auto sheet = std::make_shared<SpriteSheet>();
    t->spriteSheet = sheet;
    const std::string path = "/Mob/" + idText(templateId);
    if (auto data = FileCheck::open(path + "/data")) {
        sheet->readData(data->reader);
        sheet->image = MainCanvas::loadImage(path + "/img.png");
        w = sheet->width;
        h = sheet->height;
    } else {
        RequestSender::getInstance().requestMonsterTemplate(templateId);
    }
    // Recorded for packaged and requested sheets alike, because dropUnusedSheets looks through
    // this list and not through the whole table.
    loadedTemplateIds.add(std::make_shared<std::string>(idText(templateId)));
}

void Mob::dropSheetsWhenFull() {
    const auto loaded = std::count_if(templates.begin(), templates.end(),
                                      [](const MobTemplatePtr& t) { return t && t->spriteSheet; });
    // Nine loaded sheets pass; at ten the whole table is cleared, sheets in use included. Monsters
    // still on the map get theirs back through update().
    if (loaded < 10) return;
    for (const MobTemplatePtr& t : templates) {
        if (t) t->spriteSheet.reset();
    }
}

// Ids still in use move to a new list that replaces the old one, so nothing is removed while
// iterating. A repeated id is harmless, since resetting an empty pointer does nothing.
// inUseTemplateIds must already hold the new map's ids.
void Mob::dropUnusedSheets() {
    ObjectList<std::string> kept;
    for (const auto& id : loadedTemplateIds) {
        if (id && isTemplateInUse(*id)) {
            kept.add(id);
            continue;
        }
        if (!id) continue;
        const long templateId = std::strtol(id->c_str(), nullptr, 10);
        if (templateId >= 0 && static_cast<size_t>(templateId) < templates.size() && templates[templateId])
            templates[templateId]->spriteSheet.reset();
    }
    loadedTemplateIds = kept;
}

bool Mob::isTemplateInUse(const std::string& key) {
    return inUseTemplateIds.contains(std::make_shared<std::string>(key));
}

void Mob::loadFrameTable() {
    if (!needFrameTable) return;
    const SpriteSheetPtr sheet = sheetOfTemplate();
    if (!sheet || sheet->frameKind != 2) return;
    const auto table = MessageDispatcher::mobTemplateImages.get(idText(templateId));
    // Missing: tried again next tick. Short or empty rows keep the sequence they would replace.
    if (!table) return;
    // The order of this array is the row order of the server's table. A table of three rows
    // replaces stand, move and small move, and leaves both attacks and hurt alone.
    std::vector<int32_t>* targets[] = {&standSeq,   &moveSeq,    &moveSmallSeq,
                                       &attackSeq1, &attackSeq2, &hurtSeq};
    for (size_t row = 0; row < std::size(targets); ++row) {
        if (row < table->size() && !(*table)[row].empty()) *targets[row] = (*table)[row];
    }
    needFrameTable = false;
}

bool Mob::isServerFramed() const {
    const SpriteSheetPtr sheet = sheetOfTemplate();
    return sheet && sheet->frameKind == 2;
}

void Mob::onTargeted() {
    if (status != STATUS_MOVE) return;
    // updateStand counts this down and holds the standing state until it reaches 0.
    pauseTicks = 50;
    status = STATUS_STAND;
    stateCounter = stepCounter = attackMode = 0;
}

void Mob::setAttack(const std::shared_ptr<Char>& target) {
    if (!target) return;
    // One target at a time: the character is looked at first when the hit lands, so each setter
    // clears the other kind. A null character returns earlier and leaves the previous target in
    // place.
    targetMob.reset();
    targetChar = target;
    startAttack(target->cx, target->cy);
}

void Mob::setAttackMob(const std::shared_ptr<Mob>& target) {
    targetChar.reset();
    targetMob = target;
    // An absent monster still starts the attack, so that the next hit the server sends lands at once.
    if (target) {
        startAttack(target->x, target->y);
        return;
    }
    enterAttackState();
    // Must follow enterAttackState, which clears the flag. While it is set, updateAttack keeps an
    // attack without targets going instead of ending it.
    awaitsServerHit = true;
}

void Mob::onHitLandedAtOnce() {
    if (!awaitsServerHit) return;
    awaitsServerHit = false;
    // Without this, update() would see a hit still owed outside the attack state and deliver it.
    injurePending = false;
    status = STATUS_STAND;
    stepCounter = stateCounter = frameIndex = 0;
}

void Mob::enterAttackState() {
    awaitsServerHit = false;
    stepCounter = 0;
    // The hit is now owed. landAttackHit settles it, or update() does on a later tick if the
    // monster leaves the attack state first.
    injurePending = true;
    status = STATUS_ATTACK;
    stateCounter = 0;
    frameIndex = 0;
}

void Mob::startAttack(int32_t tx, int32_t ty) {
    enterAttackState();
    // Taken before the jump, which lands on the side the monster came from, so it still faces the
    // target.
    dir = x < tx ? 1 : -1;
    // Close enough: it jumps beside the target and strikes; otherwise it throws a dart from where it is.
    if (std::abs(tx - x) < 2 * w && std::abs(ty - y) < 2 * h) {
        // With w 40 and a target at 150, a monster at 100 is 50 away, under 80, and lands at 110.
        // The height must be within reach too. A sheet size still at 0 fails the test, so the
        // monster throws a dart.
        x = x < tx ? tx - w : tx + w;
        attackMode = 0;
    } else {
        attackMode = 1;
    }
}

void Mob::setInjure() {
    // An attack is not interrupted by a hurt, and a monster without hit points does not flinch.
    if (hp <= 0 || status == STATUS_ATTACK) return;
    hurtTimer = 4;
    status = STATUS_HURT;
    const MobTemplatePtr t = getTemplate();
    // Pushes it 10 back from where it faces, but just within 30 of home. Facing left at home + 29
    // it goes to home + 39, and further hits leave it there. Type 0 stays put.
    if (t && t->type != 0 && std::abs(x - xFirst) < 30) x -= dir * 10;
}

void Mob::startDie() {
    // Called while hp still holds its value from before the death.
    AutoTrainConfig::onMobDeath(*this);
    hp = 0;
    isKilled = true;
    status = STATUS_DYING;
    attackMode = 0;
    // For updateDying these are speeds per tick: 3 upward at first, and 1 sideways, away from
    // where the monster faces. attackMode 0 means that the countdown to vanishing has not begun.
    stateCounter = -3;
    stepCounter = -dir;
}

bool Mob::isSpecialKind(const std::shared_ptr<Mob>& mob) {
    return std::dynamic_pointer_cast<GiantMob>(mob) || std::dynamic_pointer_cast<BossMonster>(mob) ||
           std::dynamic_pointer_cast<TwoFormBoss>(mob) || std::dynamic_pointer_cast<BigMob>(mob);
}

namespace {

// The first match in list order, or null. The cast also accepts classes derived from Kind.
template <class Kind>
std::shared_ptr<Kind> firstOfKind() {
    for (const MobPtr& mob : GameScreen::mobs) {
        if (auto kind = std::dynamic_pointer_cast<Kind>(mob)) return kind;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<BossMonster> Mob::findBossMonster() {
    return firstOfKind<BossMonster>();
}
std::shared_ptr<TwoFormBoss> Mob::findTwoFormBoss() {
    return firstOfKind<TwoFormBoss>();
}
std::shared_ptr<GiantMob> Mob::findGiantMob() {
    return firstOfKind<GiantMob>();
}

std::shared_ptr<BigMob> Mob::getBigMob(int8_t index) {
    // Null when the entry at that index is of another kind.
    return std::dynamic_pointer_cast<BigMob>(GameScreen::mobs.at(index));
}
