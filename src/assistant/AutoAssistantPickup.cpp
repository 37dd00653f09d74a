/*
 * Picks up items from the ground and throws listed items out of the bag. autoPick, autoPickNearest
 * and autoDropItems first check their switch and their own timer, so they can be called often;
 * pickDiscipleDrops has neither and acts whenever it is called. The two far pickers share
 * pickThereAndBack, while autoPick sends requests from where the character stands. The attempt
 * counter lives on the item itself and is used while AutoTrainConfig::isAutoAttackMobs is set.
 */
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/MapItem.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTrainConfig.h"
#include "assistant/ChatArgs.h"
#include "assistant/InfoBar.h"
#include "net/RequestSender.h"
#include "platform/HeldKeys.h"
#include "play/GameScreen.h"

namespace {

constexpr int32_t kPickBand = 150;
constexpr int32_t kGemIcons[] = {7743, 932};
constexpr int32_t kListPeriodMs = 2000;

// Judges by the template's icon; an item without a template is no gem, so the gems-only mode
// passes it over.
bool isGem(const MapItem& item) {
    if (!item.template_) return false;
    for (const int32_t icon : kGemIcons)
        if (item.template_->iconID == icon) return true;
    return false;
}

// The template ids of the drop list; parts that are no whole number are skipped.
std::vector<int32_t> dropIds(std::string_view list) {
    std::vector<int32_t> ids;
    // For "12,x,34" the result is 12 and 34. A trailing comma leaves an empty rest, which ends the
    // loop without adding an id.
    while (!list.empty()) {
        const auto comma = list.find(',');
        const auto part = list.substr(0, comma);
        if (const auto id = ChatArgs::convert<int32_t>(part)) ids.push_back(*id);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return ids;
}

bool isListed(const std::vector<int32_t>& ids, int32_t id) {
    for (const int32_t listed : ids)
        if (listed == id) return true;
    return false;
}

void pickThereAndBack(const MapItem& item, int32_t backX, int32_t backY) {
    // The request goes out between the two teleports, so it is sent while the character stands at
    // the item.
    AutoAssistant::teleportTo(item.x, item.y);
    RequestSender::getInstance().pickUpItem(item.itemMapID);
    AutoAssistant::teleportTo(backX, backY);
}

}  // namespace

void AutoAssistant::autoPick() {
    if (!isPickAll || !isDue(lastPickMs, pickDelayMs)) return;
    const auto me = Char::getOwnCharacter();
    const bool isCounting = AutoTrainConfig::isAutoAttackMobs;
    // Works on a copy of the list, so a change to GameScreen::items during the loop cannot
    // invalidate the iteration.
    std::vector<std::shared_ptr<MapItem>> items(GameScreen::items.begin(), GameScreen::items.end());
    for (const auto& item : items) {
        if (!item || item->itemMapID < 0) continue;
        // Measures the horizontal distance alone: 149 is in reach, 150 is not, and height plays no
        // part.
        if (std::abs(item->x - me->cx) >= kPickBand) {
            // Leaving the band gives the item its tries back.
            if (isCounting) item->pickTries = 0;
            continue;
        }
        if (isPickGemsOnly && !isGem(*item)) continue;
        // The test comes before the increment, so a pickLimit of 3 lets four requests through, at
        // 0, 1, 2 and 3 tries.
        if (item->pickTries > AutoTrainConfig::pickLimit) continue;
        RequestSender::getInstance().pickUpItem(item->itemMapID);
        if (isCounting) {
            ++item->pickTries;
        } else {
            me->setFocus(item);
        }
        // A drop that belongs to us ends the pass after its request; the remaining items wait for
        // the next due call.
        if (item->playerId == me->id) return;
    }
}

void AutoAssistant::pickDiscipleDrops() {
    const auto me = Char::getOwnCharacter();
    const int32_t backX = me->cx, backY = me->cy;
    for (const auto& item : GameScreen::items) {
        // Accepts our own drops and those with playerId -1, and handles a single one per call
        // before returning to the starting point.
        if (!item || (item->playerId != me->id && item->playerId != -1)) continue;
        pickThereAndBack(*item, backX, backY);
        return;
    }
}

void AutoAssistant::autoPickNearest() {
    if (!isFarPick || !isDue(lastFarPickMs, kListPeriodMs)) return;
    for (const auto& item : GameScreen::items) {
        if (!item) continue;
        // Takes the first item in list order without comparing distances, then returns to the
        // stored far-pick point, not to where the character stood.
        pickThereAndBack(*item, farPickX, farPickY);
        return;
    }
}

void AutoAssistant::autoDropItems() {
    if (!isAutoDropItems || dropList.empty() || !isDue(lastDropMs, kListPeriodMs)) return;
    if (platform::HeldKeys::isHeld(platform::Key::Q)) {
        isAutoDropItems = false;
        if (const auto& bar = GameScreen::infoBar) bar->addInfo("Auto vứt đồ đã tắt", 0);
        return;
    }
    const auto ids = dropIds(dropList);
    std::optional<int32_t> choice;
    for (const auto& item : Char::getOwnCharacter()->bagItems) {
        // Later matches overwrite earlier ones: with matches at index 4 and 9, the item at 9 is
        // dropped and the other waits for a later call.
        if (item && item->template_ && isListed(ids, item->template_->templateID)) choice = item->index;
    }
    if (!choice) return;
    auto& sender = RequestSender::getInstance();
    // Both requests carry the same bag index and differ in the first argument; 2 must go out
    // before 3.
    sender.useItem(2, 1, *choice, -1);
    sender.useItem(3, 1, *choice, -1);
}
