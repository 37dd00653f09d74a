/*
 * Runs the assistant's dealings with gold, items and NPC menus. The long jobs are coroutines that
 * wait between requests and look at their switches and the quit key again after waiting; the short
 * ones are timed steps called from the tick. The upgrade and intrinsic loops call the gold loops
 * as sub-steps when money runs low, handing over their own switch by reference so that turning it
 * off also ends the sub-step. Menu answers depend on the menu currently shown, which is why
 * requests, waits and closing follow a set order.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/Npc.h"
#include "app/ChatInput.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantLines.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "assistant/InfoBar.h"
#include "assistant/TravelRunner.h"
#include "foundation/CodePoints.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "platform/HeldKeys.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
using Kind = AssistantTasks::Kind;

constexpr int32_t kUpgradeMap = 5, kUpgradeNpc = 21, kItemMenuNpc = 5, kSellNpc = 39;
constexpr int32_t kGoldBarTemplate = 457, kFirstBallTemplate = 13;
constexpr int64_t kClaimGoldCeiling = 2'000'000'000, kSellGoldCeiling = 1'500'000'000;
constexpr int64_t kOrvessaSellBelow = 40'000'000;

using assistantlines::addInfo;
using assistantlines::isQuitKeyHeld;
using assistantlines::trimmedLower;

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool isMenuShown() {
    return MainCanvas::menu && MainCanvas::menu->isShown;
}

void closeMenu() {
    if (MainCanvas::menu) MainCanvas::menu->close();
}

int64_t myGold() {
    return Char::getOwnCharacter()->gold;
}

// The bag places of the main panel's combine items, as the combine button sends them.
RequestSender::OptionalIds combineIndexes() {
    RequestSender::OptionalIds indexes;
    if (!MainCanvas::panel) return indexes;
    // An empty place still adds an entry, 0, so that the items after it keep their positions.
    // Without a panel the list is empty.
    for (const auto& item : MainCanvas::panel->combineItems) indexes.emplace_back(item ? item->index & 0xFF : 0);
    return indexes;
}

bool isGoldCaption(const std::string& caption) {
    // Expects lower-case text, as captionAt supplies it, because the search compares bytes
    // exactly. One hit is enough.
    for (std::string_view word : {"vàng", "500", "m", "tỉ", "tỷ"})
        if (contains(caption, word)) return true;
    return false;
}

// Only a shown menu's commands: a closed one keeps those of the last menu.
std::string captionAt(int32_t index) {
    const auto command = isMenuShown() ? MainCanvas::menu->commands.at(index) : nullptr;
    // No shown menu and an empty entry both give an empty string, which matches none of the words
    // searched for.
    return command ? trimmedLower(command->caption) : std::string();
}

int32_t menuSize() {
    return isMenuShown() ? MainCanvas::menu->commands.size() : 0;
}

bool isVillage(int32_t mapId) {
    return mapId == 0 || mapId == 7 || mapId == 14;
}

// A gold loop that sees neither my gold, my gold bars nor my map change for this long gets nothing from
// the server: it ends rather than keep its busy flag set for good.
constexpr int64_t kGoldStallMillis = 30'000;

// Watches a gold loop for lack of progress. A change is noticed only when isStalled is called, so
// the loops must ask regularly: if the last change was seen at 10 s, the answer turns true at 40
// s. The map is part of the state so that a long journey with several map changes does not count
// as a stall.
class GoldProgress {
  public:
    GoldProgress() : last_(now()), since_(SysUtil::nowMillis()) {}
    bool isStalled() {
        const State current = now();
        if (current != last_) {
            last_ = current;
            since_ = SysUtil::nowMillis();
        }
        return SysUtil::nowMillis() - since_ >= kGoldStallMillis;
    }

  private:
    struct State {
        int64_t gold, bars;
        int32_t mapId;
        bool operator!=(const State& other) const {
            return gold != other.gold || bars != other.bars || mapId != other.mapId;
        }
    };
    static State now() { return {myGold(), AutoAssistant::goldBarCount(), TileMap::mapId}; }
    State last_;
    int64_t since_;
};
}  // namespace

// Repeats one upgrade round while the switch is on: get to the map, check the star target, then
// either combine or raise gold. The paths that repeat the loop pass through a wait, so other tasks
// get their turn.
AssistantTask AutoAssistant::upgradeThread() {
    auto& sender = RequestSender::getInstance();
    while (isAutoUpgrade) {
        // The quit key drops the item and its target but leaves the switch on, so the loop idles
        // until a new item is added.
        if (isQuitKeyHeld()) {
            addInfo("Đồ để đập đã reset hãy add đồ");
            upgradeTargetStars = -1;
            upgradeItem = nullptr;
        }
        if (TileMap::mapId != kUpgradeMap) {
            // A journey already under way is not replaced; the loop below waits for it and then
            // checks where it ended.
            if (!AutoTravel::isTravelling) TravelRunner::setTarget(kUpgradeMap);
            while (TileMap::mapId != kUpgradeMap && AutoTravel::isTravelling && !isQuitKeyHeld() && isAutoUpgrade)
                co_await AssistantTasks::wait(100);
            // A journey that stopped short or "q": start over.
            if (TileMap::mapId != kUpgradeMap) {
                co_await AssistantTasks::wait(100);
                continue;
            }
        }
        // upgradeItemStars comes from the tick. With a target of 7, an item at 7 or more ends the
        // job, while -1, no item found, does not.
        if (upgradeItem && upgradeItemStars >= 0 && upgradeTargetStars > 0 && upgradeItemStars >= upgradeTargetStars) {
            assistantlines::playAlert();
            addInfo("Đồ Cần Đập Đã Đạt Số Sao Yêu Cầu");
            upgradeTargetStars = -1;
            upgradeItem = nullptr;
        }
        if (myGold() > goldLowLimit) {
            goToNpc(kUpgradeNpc);
            if (upgradeItem && upgradeTargetStars > 0) {
                // The combine request is repeated every 500 ms until its menu appears. Switching
                // off also ends the wait, and the check after the loop then keeps a confirmation
                // from going out without a menu.
                while (!isMenuShown() && isAutoUpgrade) {
                    sender.sendCombine(1, combineIndexes());
                    co_await AssistantTasks::wait(500);
                }
                if (!isMenuShown()) continue;
                MainCanvas::menu->selected = 0;
                co_await AssistantTasks::wait(500);
                // Two confirmations go out in this order, first to the upgrade NPC and then to the
                // item menu, each for the first option.
                sender.confirmMenu(kUpgradeNpc, 0);
                sender.confirmMenu(kItemMenuNpc, 0);
                co_await AssistantTasks::wait(100);
                closeMenu();
                if (const auto& panel = MainCanvas::panel) {
                    panel->infoItem = nullptr;
                    if (panel->inputBox) panel->inputBox->isShown = false;
                }
            }
        } else if (upgradeItem) {
            if (isClaimGold) {
                closeMenu();
                co_await AssistantTasks::wait(500);
                co_await AssistantTasks::subStep(Kind::ClaimGold, claimGoldLoop(isAutoUpgrade));
            } else {
                co_await AssistantTasks::subStep(Kind::SellGold, sellGoldLoop(isAutoUpgrade));
            }
            co_await AssistantTasks::wait(1000);
        }
        co_await AssistantTasks::wait(100);
    }
}

// startedBy must refer to a switch that outlives the coroutine, because it is read again after
// each wait. A copy would never show the switch going off.
AssistantTask AutoAssistant::claimGoldLoop(const bool& startedBy) {
    auto& sender = RequestSender::getInstance();
    GoldProgress progress;
    // The switch that started the loop went off, or the server gives nothing: the loop ends.
    auto isOver = [&] {
        if (!startedBy || isQuitKeyHeld()) return true;
        if (!progress.isStalled()) return false;
        addInfo("Không nhận được vàng trong 30 giây: dừng nhận vàng");
        return true;
    };
    if (!GameScreen::findNpcByTemplateId(goldNpcId)) {
        // Without the gold NPC nearby the way leads to the home map, 21 plus the planet number:
        // planet 2 gives map 23.
        const int32_t home = 21 + Char::getOwnCharacter()->planet;
        if (TileMap::mapId != home && !AutoTravel::isTravelling) TravelRunner::setTarget(home);
        while (TileMap::mapId != home) {
            // A journey that ended elsewhere, the switch, the quit key or a stall gives up here,
            // before a menu is opened.
            if (!AutoTravel::isTravelling || isOver()) co_return;
            co_await AssistantTasks::wait(100);
        }
    }
    const int32_t npc = GameScreen::findNpcByTemplateId(goldNpcId) ? goldNpcId : goldNpcTemplateId();
    closeMenu();
    co_await AssistantTasks::wait(1000);
    while (myGold() < kClaimGoldCeiling && !isOver()) {
        // The gold before the request tells whether a claim arrived: the inner loop keeps
        // answering menus until the amount differs, the menu closes or the loop is over.
        const int64_t before = myGold();
        goToNpc(npc);
        sender.openNpcMenu(npc);
        co_await AssistantTasks::wait(1000);
        while (myGold() == before && isMenuShown() && !isOver()) {
            // First pass: confirm the first caption that speaks of gold, then stop. menuSize is
            // asked again each time because the menu can change or close during a wait, and a
            // closed one counts 0 and ends the pass.
            for (int32_t i = 0; i < menuSize(); ++i) {
                co_await AssistantTasks::wait(i == 0 ? 1000 : 500);
                if (!isGoldCaption(captionAt(i))) continue;
                sender.confirmMenu(npc, i);
                break;
            }
            // Second pass, over the menu that is shown by now: each caption with "nhận" is
            // confirmed, without stopping at the first.
            for (int32_t i = 0; i < menuSize(); ++i) {
                if (contains(captionAt(i), "nhận")) sender.confirmMenu(npc, i);
                co_await AssistantTasks::wait(500);
            }
        }
        co_await AssistantTasks::wait(500);
    }
    co_await AssistantTasks::wait(500);
    closeMenu();
}

// Picks an NPC by exclusion: names with "rương" or "đậu" are passed over and the last one left
// wins. If none is left, the planet number is the answer.
int16_t AutoAssistant::goldNpcTemplateId() {
    int16_t found = static_cast<int16_t>(Char::getOwnCharacter()->planet);
    for (const auto& npc : GameScreen::npcs) {
        if (!npc || !npc->npcTemplate) continue;
        const std::string name = trimmedLower(npc->npcTemplate->name);
        if (!contains(name, "rương") && !contains(name, "đậu"))
            found = static_cast<int16_t>(npc->npcTemplate->npcTemplateId);
    }
    return found;
}

AssistantTask AutoAssistant::sellGoldLoop(const bool& startedBy) {
    // The stall clock starts before the journey, so the time spent travelling counts too, though
    // each map change restarts it.
    GoldProgress progress;
    auto isStalled = [&] {
        if (!progress.isStalled()) return false;
        addInfo("Không bán được vàng trong 30 giây: dừng bán vàng");
        return true;
    };
    if (TileMap::mapId != kUpgradeMap) {
        TravelRunner::setTarget(kUpgradeMap);
        // The loop below gives up as soon as isTravelling is false, so the journey gets a second
        // to start first.
        co_await AssistantTasks::wait(1000);
    }
    while (TileMap::mapId != kUpgradeMap) {
        if (!AutoTravel::isTravelling || isQuitKeyHeld() || !startedBy || isStalled()) co_return;
        co_await AssistantTasks::wait(500);
    }
    if (isQuitKeyHeld()) {
        addInfo("Dừng bán vàng");
        co_return;
    }
    goToNpc(kSellNpc);
    while (myGold() <= kSellGoldCeiling && !isQuitKeyHeld()) {
        // The switch that started the loop went off, or the sales bring nothing.
        if (!startedBy || isStalled()) co_return;
        // Looked up anew for each sale, because a sale can change the place of the item in the
        // bag.
        const int32_t index = bagIndexOfTemplate(sellItemId);
        // Nothing to sell is the same as no gold left.
        if (goldBarCount() == 0 || index < 0) {
            addInfo("Hết vàng");
            // With nothing left to sell, upgradeThread would come back here at once for want of
            // gold, so its switch goes off as well.
            if (isAutoUpgrade) {
                isAutoUpgrade = false;
                addInfo("Đập đồ đã tắt do bạn quá nghèo :v");
            }
            co_return;
        }
        RequestSender::getInstance().sendByteByteShort7(1, 1, index);
        co_await AssistantTasks::wait(1000);
    }
    addInfo("Đã bán xong");
    co_await AssistantTasks::wait(500);
}

// Opens intrinsics until the wanted one shows with a high enough percent. Leaving by break reports
// a message and clears the switch; when the switch is already off, the loop ends silently.
AssistantTask AutoAssistant::intrinsicThread() {
    auto& sender = RequestSender::getInstance();
    co_await AssistantTasks::wait(1000);
    std::string message;
    while (true) {
        if (!isAutoOpenIntrinsic) co_return;
        if (intrinsicTargetPercent == 0) {
            message = "Chưa set up chỉ số nội tại";
            break;
        }
        // Checked before a new request goes out, so a hit is not rolled away. The text must
        // contain the wanted name and the percent reach the target: with a target of 15, 14 goes
        // on and 15 stops.
        if (wantedIntrinsic && contains(TabPanel::intrinsicText, *wantedIntrinsic) &&
            intrinsicPercent >= intrinsicTargetPercent) {
            message = "Đã Ra Nội Tại Cần Mở";
            break;
        }
        if (isQuitKeyHeld()) {
            message = "Auto Mở Nội Tại Đã Tắt";
            break;
        }
        // On this server a pass first needs more than 40,000,000 gold and sends three extra rounds
        // of confirmations, about 2.1 seconds, before the common request.
        if (contains(trimmedLower(extraServerEntry()), "orvessa")) {
            if (myGold() <= kOrvessaSellBelow) {
                co_await AssistantTasks::subStep(Kind::SellGold, sellGoldLoop(isAutoOpenIntrinsic));
                // Starting over repeats the stop checks after the sale, since switches and the
                // quit key may have changed meanwhile.
                continue;
            }
            sender.sendByte112(0);
            for (int32_t k = 0; k < 3; ++k) {
                sender.confirmMenu(kItemMenuNpc, 1);
                sender.confirmMenu(kItemMenuNpc, 0);
                co_await AssistantTasks::wait(700);
            }
        }
        sender.sendByte112(0);
        sender.confirmMenu(kItemMenuNpc, 2);
        sender.confirmMenu(kItemMenuNpc, 0);
        // Leaves time for the reply, which the checks at the top of the next pass judge through
        // the panel text.
        co_await AssistantTasks::wait(700);
    }
    addInfo(message);
    isAutoOpenIntrinsic = false;
}

// Counts code points, not bytes, so Vietnamese letters are not split. Bounds are clamped, with the
// end never before the start: from 2 to 10 in "Giáp" becomes 2 to 4 and gives "áp", and from 3 to
// 1 gives an empty string.
std::string AutoAssistant::substringOf(int32_t from, int32_t to, const std::string& text) {
    const int32_t length = static_cast<int32_t>(CodePoints::count(text));
    const int32_t start = std::clamp(from, 0, length), end = std::clamp(to, start, length);
    return CodePoints::cut(text, static_cast<size_t>(start), static_cast<size_t>(end - start));
}

void AutoAssistant::autoBuy() {
    if (!buyItem || buyCount <= 0 || !isDue(lastBuyMs, 750)) return;
    if (isQuitKeyHeld()) {
        buyCount = 0;
        buyItem = nullptr;
        addInfo("Dừng Mua Item");
        return;
    }
    if (!buyItem->template_) return;
    RequestSender::getInstance().sendShorts6(buyMoneyType(), buyItem->template_->templateID, 0);
    // One request goes out per run: a buyCount of 3 takes three runs, and the third brings it to
    // 0, reports and clears the item.
    if (--buyCount > 0) return;
    addInfo("Đã Mua Xong !");
    buyItem = nullptr;
}

// The first price above zero decides, in the order gold, gem, potential: a gold price of 0 and a
// gem price of 5 give 1. No item, or no price, gives -1.
int8_t AutoAssistant::buyMoneyType() {
    const auto item = MainCanvas::panel ? MainCanvas::panel->infoItem : nullptr;
    if (!item) return -1;
    if (item->goldPrice > 0) return 0;
    if (item->gemPrice > 0) return 1;
    if (item->potentialPrice > 0) return 3;
    return -1;
}

void AutoAssistant::autoMergeBalls() {
    if (!isAutoMergeBalls || !isDue(lastMergeBallsMs, 750)) return;
    const auto& panel = MainCanvas::panel;
    const auto placed = panel ? panel->combineItems.at(0) : nullptr;
    // The first combine place only names the kind of ball; the quantity is taken from the bag.
    const auto ball =
        placed && placed->template_ ? findBagItemByTemplate(placed->template_->templateID) : nullptr;
    if (!ball) return;
    if (isQuitKeyHeld()) {
        addInfo("Tắt Auto Nhập Vrl");
        isAutoMergeBalls = false;
        return;
    }
    // At least 7 balls must be in the bag: 6 still stops here, with the switch left on.
    if (!GameScreen::findNpcByTemplateId(kUpgradeNpc) || ball->quantity <= 6) return;
    auto& sender = RequestSender::getInstance();
    sender.sendCombine(1, combineIndexes());
    sender.confirmMenu(kUpgradeNpc, 0);
}

void AutoAssistant::autoCallDragon() {
    if (!isAutoCallDragon || !isDue(lastCallDragonMs, 600)) return;
    if (isQuitKeyHeld()) {
        addInfo("Auto gọi rồng đã tắt");
        isAutoCallDragon = false;
        return;
    }
    if (!isVillage(TileMap::mapId)) {
        addInfo("Auto gọi rồng đã tắt do không đứng ở làng");
        isAutoCallDragon = false;
        return;
    }
    // Only 1 to 3 stars can summon; another number is cleared along with the switch, so the
    // message appears once.
    if (summonBallStars < 1 || summonBallStars > 3) {
        addInfo("Không thể gọi rồng " + std::to_string(summonBallStars) + " sao");
        summonBallStars = 0;
        isAutoCallDragon = false;
        return;
    }
    if (GameScreen::flashToDragon) return;
    // The ball's template is the star count plus 13, so 1, 2 and 3 stars look for templates 14, 15
    // and 16.
    const int32_t index = bagIndexOfTemplate(summonBallStars + kFirstBallTemplate);
    // Without the ball there is nothing to use, and the dragon's menu would not come.
    if (index < 0) return;
    RequestSender::getInstance().useItem(0, 1, index, -1);
    chooseMenuOption(kItemMenuNpc, "sao");
    closeDialogs();
}

void AutoAssistant::autoConsign() {
    if (!isAutoConsign || !isDue(lastConsignMs, 750)) return;
    // Repeats the last consignment with the same values. A quantity of 0 means there is none to
    // repeat, so the player must make one by hand first.
    if (RequestSender::lastConsignQuantity != 0) {
        RequestSender::getInstance().sendConsignment(
            RequestSender::lastConsignAction, RequestSender::lastConsignItemId,
            RequestSender::lastConsignKind, RequestSender::lastConsignPrice,
            RequestSender::lastConsignQuantity);
        return;
    }
    addInfo("Kí gửi trước 1 lần đã");
    addInfo("Auto kí gửi đã tắt");
    isAutoConsign = false;
}

// Adds up all stacks of the gold bar template; the sell loop and the stall check both rely on this
// sum.
int64_t AutoAssistant::goldBarCount() {
    // The server's quantities may add up past 32 bits.
    int64_t count = 0;
    for (const auto& item : Char::getOwnCharacter()->bagItems)
        if (item && item->template_ && item->template_->templateID == kGoldBarTemplate)
            count += item->quantity;
    return count;
}
