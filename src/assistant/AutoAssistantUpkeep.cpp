/*
 * Keeps the character and disciple supplied: revival, stat points, timed items, beans and the
 * change of disciple. The routines check their switch or list and their timer, and then send
 * requests based on the current bag, stats or messages. Items are found by template at the moment
 * of use, since bag places are not kept between runs. Several routines switch themselves off when
 * the quit key is held or their goal is met.
 */
#include <string>
#include <vector>

#include "actors/BeanTreeNpc.h"
#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/ItemTime.h"
#include "actors/PanelMessage.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantLines.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "platform/HeldKeys.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
constexpr int32_t kEarring = 921, kOldEarring = 454;
constexpr int32_t kGrapes = 212, kOldGrapes = 211;
constexpr int32_t kDiscipleChanger = 401;
constexpr int32_t kBeanType = 6;
constexpr int32_t kChestBeansWanted = 20, kBagBeansWanted = 10;

using assistantlines::addInfo;
using assistantlines::isQuitKeyHeld;

// "More than period ms" since the stamp: acts, and stamps, only once that much is exceeded.
bool isPast(int64_t& stamp, int64_t period) {
    const int64_t now = SysUtil::nowMillis();
    // In whole milliseconds a period of 699 acts from 700 on, and 29999 from 30000 on.
    if (now - stamp <= period) return false;
    stamp = now;
    return true;
}

// Uses the first bag item of one of the templates, in the order given; whether one was there.
bool useFirstOf(std::initializer_list<int32_t> templateIds) {
    // The order is a preference: a later template is tried only when the earlier ones are not in
    // the bag, and one call uses one item at most.
    for (const int32_t id : templateIds) {
        const int32_t index = AutoAssistant::bagIndexOfTemplate(id);
        if (index < 0) continue;
        RequestSender::getInstance().useItem(0, 1, index, -1);
        return true;
    }
    return false;
}

// One stat's step: the amounts the target must still be above the base for each count.
struct StatStep {
    int32_t stat;
    bool& toggle;
    const int32_t& target;
    int32_t Char::*base;
    std::vector<std::pair<int32_t, int32_t>> gapsAndCounts;
    const char* offLine;
};

void runStatStep(const StatStep& step) {
    if (isQuitKeyHeld()) {
        step.toggle = false;
        addInfo(step.offLine);
        return;
    }
    const auto me = Char::getOwnCharacter();
    // Widened to 64 bits before subtracting, so that a large target and a negative base cannot
    // overflow.
    const int64_t gap = int64_t{step.target} - (*me).*step.base;
    // The gap is not reduced between requests, so several may go out: with steps of 2000, 200 and
    // 20, a gap of 250 sends counts of 10 and 1. A gap below the smallest step sends nothing.
    for (const auto& [atLeast, count] : step.gapsAndCounts)
        if (gap >= atLeast) RequestSender::getInstance().addStatPoints(step.stat, count);
}

bool isItemOfType(const AutoAssistant::ItemPtr& item, int32_t type) {
    return item && item->template_ && item->template_->type == type;
}
}  // namespace

void AutoAssistant::autoRevive() {
    if (!isReviveWithGems) return;
    const auto me = Char::getOwnCharacter();
    const bool dead = me->hp <= 0 || me->awaitingRevive || me->state == 14;
    // isPast stands last because it stamps: a living or suspended character must not use up the
    // waiting time.
    if (!dead || me->isSuspended || !isPast(lastReviveMs, 699)) return;
    RequestSender::getInstance().requestReviveB();
}

void AutoAssistant::autoAddStats() {
    if (!isDue(lastStatAddMs, 1000)) return;
    if (isAutoAddHp) addHpStep();
    if (isAutoAddMp) addMpStep();
    if (isAutoAddDamage) addDamageStep();
    if (isAutoAddArmour) addArmourStep();
}

void AutoAssistant::addHpStep() {
    runStatStep(
        {0, isAutoAddHp, hpTarget, &Char::baseHp, {{2000, 100}, {200, 10}, {20, 1}}, "Auto Cộng HP Đã Tắt"});
}

void AutoAssistant::addMpStep() {
    runStatStep(
        {1, isAutoAddMp, mpTarget, &Char::baseMp, {{2000, 100}, {200, 10}, {20, 1}}, "Auto Cộng MP Đã Tắt"});
}

void AutoAssistant::addDamageStep() {
    runStatStep({2,
                 isAutoAddDamage,
                 damageTarget,
                 &Char::baseDamage,
                 {{100, 100}, {10, 10}, {1, 1}},
                 "Auto Cộng SĐ Đã Tắt"});
}

void AutoAssistant::addArmourStep() {
    // Armour has a single step, so it grows by at most one point per run.
    runStatStep({3, isAutoAddArmour, armourTarget, &Char::baseDefense, {{1, 1}}, "Auto Cộng Giáp Đã Tắt"});
}

void AutoAssistant::autoEarring() {
    // The delay is widened before the multiplication, so a large number of seconds cannot overflow
    // 32 bits.
    if (!isAutoEarring || !isDue(lastEarringMs, int64_t{earringDelaySeconds} * 1000)) return;
    useEarring();
    // A character that is fused at this point uses the earring a second time in the same run.
    if (Char::getOwnCharacter()->isFused) useEarring();
}

void AutoAssistant::useEarring() {
    if (!useFirstOf({kEarring, kOldEarring})) {
        addInfo("Đéo có bông tai");
        return;
    }
    // Sent only after an earring was used; without one the mode request would stand alone.
    RequestSender::getInstance().sendByte108(discipleMode);
}

void AutoAssistant::eatGrapes() {
    if (!useFirstOf({kGrapes, kOldGrapes})) addInfo("Không có nho trong balo");
}

void AutoAssistant::useAutoItems() {
    if (autoItemList.empty()) return;
    for (const auto& item : Char::getOwnCharacter()->bagItems) {
        if (!item || !item->template_) continue;
        for (const AutoItemEntry& entry : autoItemList) {
            // Both icon and template id must match, as one icon may belong to several templates.
            // The timer check below goes by the icon alone.
            if (entry.iconID != item->template_->iconID || entry.id != item->template_->templateID) continue;
            if (ItemTime::isMineActive(entry.iconID)) continue;
            RequestSender::getInstance().useItem(0, 1, bagIndexOfTemplate(entry.id), -1);
            break;
        }
    }
}

void AutoAssistant::harvestBeans() {
    if (TileMap::mapId < 21 || TileMap::mapId > 23) return;
    const auto me = Char::getOwnCharacter();
    int64_t inChest = 0;
    for (const auto& item : me->boxItems)
        if (isItemOfType(item, kBeanType)) inChest += item->quantity;
    // 19 beans in the chest count as low, 20 do not. A low chest allows both the move from the bag
    // and a harvest with beans still in hand.
    const bool chestLow = inChest < kChestBeansWanted;
    auto& sender = RequestSender::getInstance();
    if (chestLow && MainCanvas::gameTick % 200 == 0) {
        for (const auto& item : me->bagItems)
            if (isItemOfType(item, kBeanType)) sender.sendItemMove(1, item->index);
    }
    const auto& tree = GameScreen::beanTree;
    // Needs beans on the tree and fewer than 10 in beanCount, so a well-stocked player leaves them
    // hanging.
    const bool treeReady = tree && tree->beans > 0 && GameScreen::beanCount < kBagBeansWanted;
    if (treeReady || (chestLow && MainCanvas::gameTick % 100 == 0)) {
        sender.openNpcMenu(4);
        sender.confirmMenu(4, 0);
    }
}

void AutoAssistant::askBeans() {
    if (!isAskBeans || !isPast(lastAskBeansMs, 29999)) return;
    RequestSender::getInstance().sendClanChannel(1, "", -1);
}

void AutoAssistant::giveBeans() {
    if (!isGiveBeans || !isDue(lastGiveBeansMs, 750)) return;
    const std::string& myName = Char::getOwnCharacter()->name;
    for (const auto& message : PanelMessage::messages) {
        if (!message || message->maxCount == 0 || message->title == myName) continue;
        // A message already filled, one without a maximum and the player's own are passed over.
        // The return after an answer limits this to one gift per run.
        if (message->count == message->maxCount) continue;
        RequestSender::getInstance().answerClanMessage(message->id);
        return;
    }
}

void AutoAssistant::autoChangeDisciple() {
    if (!isAutoChangeDisciple || !isPast(lastChangeDiscipleMs, 999)) return;
    // Planet 0 is a valid choice, so only a negative one counts as unset, while the three stats
    // must be above 0.
    const bool unset =
        discipleHpTarget <= 0 || discipleMpTarget <= 0 || discipleDamageTarget <= 0 || disciplePlanet < 0;
    if (isQuitKeyHeld() || unset) {
        isAutoChangeDisciple = false;
        addInfo("Auto Đổi Đệ Tử Đã Tắt");
        return;
    }
    const auto disciple = Char::getOwnDisciple();
    const bool strongEnough = disciple->maxHp >= discipleHpTarget && disciple->maxMp >= discipleMpTarget &&
                              disciple->damage >= discipleDamageTarget;
    // The stats alone do not finish the job: the disciple must also be on the map and from the
    // wanted planet.
    if (strongEnough && findMyDiscipleInMap() && disciple->planet == disciplePlanet) {
        isAutoChangeDisciple = false;
        // Setting all four to -1 makes them unset, so switching on again without new targets ends
        // at once.
        discipleHpTarget = discipleMpTarget = discipleDamageTarget = disciplePlanet = -1;
        addInfo("Đệ Tử Đã Đạt Chỉ Số Yêu Cầu");
        return;
    }
    // Without the item there is nothing to use: no request with index -1.
    if (!useFirstOf({kDiscipleChanger})) return;
    RequestSender::getInstance().confirmMenu(5, 0);
}
