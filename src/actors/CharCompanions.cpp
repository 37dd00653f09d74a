/*
 * Holds mostly independent helpers that work on the character's own fields and reach out to the
 * screen's lists, the effect manager or the server where needed. The follow, blink and head
 * routines advance one step per call, so their timers count calls, apart from the blink pause,
 * which runs on the clock. Fusion sets hold flags that stay on after the call until clearHoldFlags
 * or another routine lifts them. The chest is sorted in two passes, merging first and closing gaps
 * second.
 */
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "actors/Char.h"
#include "actors/ChatBubble.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/Item.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "foundation/CodePoints.h"
#include "foundation/GameMath.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

// The smaller behaviours of a character: its speech bubble and the disciple's spoken commands, the
// fusion, the summoned creature that follows it, name overlap, blinking heads, saved parts and the
// tidying of the chest and the task items.

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

}  // namespace

void Char::addChatBubble(const std::string& text) {
    const CharPtr me = getOwnCharacter();
    // With an own id of 57, the speaker -57 is listened to, while the speaker 12 only gets a
    // bubble.
    if (id < 0 || id == -me->id) {
        // Only the copy used for matching is trimmed and lower-cased; the bubble shows the text as
        // it came. A word counts anywhere in the message, so one message can trigger both actions.
        const std::string words = CodePoints::toLower(trimmed(text));
        if (contains(words, "đậu")) GameScreen::useHealingBean();
        if (contains(words, "đánh")) AutoAssistant::onDiscipleCallToFight();
    }
    if (!chatBubble) chatBubble = std::make_shared<ChatBubble>();
    chatBubble->addMessage(text, 0, nullptr, false);
}

void Char::setFlagMode(int8_t mode) {
    fusionHoldFrames = 0;
    if (mode == 4 || mode == 5) {
        // Only the own character reports to the server; for others the mode just shows its effect.
        if (isMe) RequestSender::getInstance().sendFusion(mode);
        EffectManager::addEffect(std::make_shared<Effect>(34, cx, cy + 12, 2, 1, -1));
    }
    // When the assistant's flag is set, the effect, the closing of the panel and the movement lock
    // are skipped, but the hold and isFused below are still set.
    if (!AutoAssistant::isFusionEffect && mode == 6) {
        EffectManager::addEffect(std::make_shared<Effect>(38, cx, cy + 12, 2, 1, -1));
        if (isMe) {
            if (MainCanvas::panel) MainCanvas::panel->hide();
            movementLocked = true;
        }
    }
    fusionHold = true;
    isFused = mode != 1;
}

void Char::followSummonedMob() {
    if (!summonedMob) return;
    // A summonTimer of 3 makes two calls wait; the third sets it to 0 and starts the movement.
    if (summonTimer > 1) {
        --summonTimer;
        return;
    }
    if (summonTimer == 1) summonTimer = 0;
    Mob& mob = *summonedMob;
    const int32_t targetX = dir == 1 ? cx - 30 : cx + 30;
    const int32_t targetY = cy - 60;
    // Each call covers a quarter of the remaining gap, which slows the creature as it arrives: a
    // gap of 100 shrinks by 25, then by 18. Integer division stops it up to 3 pixels short.
    mob.x += (targetX - mob.x) / 4;
    mob.y += (targetY - mob.y) / 4;
    mob.dir = dir;
}

void Char::updateNameOverlap() {
    if (isMe || id < 0) return;
    showName = true;
    for (const auto& other : GameScreen::chars) {
        if (!other || other.get() == this) continue;
        const int32_t dx = std::abs(other->cx - cx), rise = cy - other->cy;
        // y grows downward, so a positive rise means the other stands higher. At different heights
        // only the lower one loses its name; on the same height both do.
        if ((rise == 0 && dx < 35) || (rise >= 1 && rise <= 31 && dx <= 23)) {
            showName = false;
            return;
        }
    }
    for (const auto& npc : GameScreen::npcs) {
        if (npc && npc->cy == cy && std::abs(npc->cx - cx) <= 23) {
            showName = false;
            return;
        }
    }
}

void Char::updateBlink() {
    if (head != 934) return;
    const int64_t now = SysUtil::nowMillis();
    if (now <= redEyeTime) {
        redEyeStep = 0;
        return;
    }
    // An empty redEyeFrames ends the run at once, so the first pass after redEyeTime only picks a
    // sequence and sets the next pause.
    if (++redEyeStep < static_cast<int32_t>(redEyeFrames.size())) return;
    redEyeStep = 0;
    redEyeTime = now + GameMath::randomRange(2000, 3500);
    if (GameMath::randomRange(0, 2) == 0)
        redEyeFrames.assign(blinkFramesA.begin(), blinkFramesA.end());
    else
        redEyeFrames.assign(blinkFramesB.begin(), blinkFramesB.end());
}

void Char::updateAnimatedHead() {
    const bool animated = std::any_of(animatedHeads.begin(), animatedHeads.end(),
                                      [&](const std::vector<int32_t>& row) { return !row.empty() && row[0] == head; });
    // The tick falls back to 0 as soon as the head is not the first entry of some row, so an
    // animated head starts from the beginning.
    headAnimTick = animated ? (headAnimTick >= 10000 ? 0 : headAnimTick + 1) : 0;
}

void Char::setParts(int32_t newHead, int32_t newBody, int32_t newLeg, int32_t newBag) {
    if (newHead != -1) head = newHead;
    if (newBody != -1) body = newBody;
    if (newLeg != -1) leg = newLeg;
    if (newBag != -1) bag = newBag;
}

void Char::restoreParts() {
    const auto restore = [](int32_t& part, int32_t& saved) {
        // -1 means nothing was saved. Each saved part is used up when restored, so a second call
        // changes nothing.
        if (saved == -1) return;
        part = saved;
        saved = -1;
    };
    restore(head, savedHead);
    restore(body, savedBody);
    restore(leg, savedLeg);
    restore(bag, savedBag);
}

// Merges unlocked stackable items with the same template and the same bound flag into the earliest
// slot, then closes the gaps. Stacks of 5, 3 and 2 become one of 10.
void Char::boxSort() {
    try {
        std::vector<size_t> stackable;
        for (size_t k = 0; k < boxItems.size(); ++k) {
            const auto& item = boxItems[k];
            if (item && item->template_ && item->template_->isUpToUp && !item->isLocked) stackable.push_back(k);
        }
        for (size_t a = 0; a < stackable.size(); ++a) {
            const ItemPtr& first = boxItems.at(stackable[a]);
            // The slot may have been emptied by a merge into an earlier stack.
            if (!first) continue;
            for (size_t b = a + 1; b < stackable.size(); ++b) {
                ItemPtr& later = boxItems.at(stackable[b]);
                if (!later || later->template_->templateID != first->template_->templateID ||
                    later->isBound != first->isBound)
                    continue;
                // The sum is taken in 64 bits and capped, since two large stacks could overflow an
                // int.
                first->quantity = static_cast<int32_t>(
                    std::clamp<int64_t>(int64_t{first->quantity} + later->quantity, INT32_MIN, INT32_MAX));
                later.reset();
            }
        }
    } catch (const std::exception&) {
        // What was merged stays; the chest is not packed.
        return;
    }
    size_t free = 0;
    for (size_t k = 0; k < boxItems.size(); ++k) {
        if (!boxItems[k]) continue;
        // free never passes k, so the target slot is already empty and the order is kept. The
        // index must follow the move: a chest of A, empty, B ends as A, B, empty, with B at index
        // 1.
        if (k != free) boxItems[free] = std::move(boxItems[k]);
        boxItems[free]->index = static_cast<int32_t>(free);
        ++free;
    }
}

void Char::clearTaskItems() {
    if (!isMe) return;
    task.reset();
    for (auto& item : bagItems) {
        // The slot is emptied but the bag is not packed, so the other items keep their positions.
        if (item && item->template_ && item->template_->type == 8) item.reset();
    }
    Npc::clearTaskMarks();
}

std::shared_ptr<Effect> Char::findEffect(int32_t effectId) const {
    for (const auto& effect : effects) {
        if (effect && effect->id == effectId) return effect;
    }
    return nullptr;
}
