/*
 * Each tick counts down, asks the server for fresh state when the time is up, rewrites the info
 * bubble and, during a harvest, drops one bean. The tree does not add beans itself: the count, the
 * times and the harvest flags are fields set from outside, and refreshBubble must be set for the
 * bubble's lines to be rebuilt. Painting reads the same fields and places everything relative to
 * the bottom centre of the tree's image.
 */
#include "actors/BeanTreeNpc.h"

#include "app/Command.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "app/WeakListener.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/SoundEffects.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "world/AttachedEffect.h"

namespace {
constexpr int32_t kAskTree = 1, kTreeState = 2;
constexpr int32_t kRequestDelay = 20;
}  // namespace

BeanTreeNpc::BeanTreeNpc(int32_t npcIdIn, int32_t status, int32_t x, int32_t y, int32_t templateIdIn,
                         int32_t iconId)
    : Npc(npcIdIn, status, x, y, templateIdIn, iconId),
      bubble(std::make_shared<InfoBubble>("", 0, 0)) {
    if (!beanImage) beanImage = MainCanvas::loadImage("/mainImage/myTexture2dhatdau.png");
    InfoBubble::add(bubble);
}

// Runs from update and not from the constructor, because shared_from_this works only once a
// shared_ptr owns the tree. The listener goes in through a WeakListener, since tree, bubble and
// command would otherwise own each other in a circle.
void BeanTreeNpc::attachBubbleCommand() {
    if (bubble->command) return;
    const std::shared_ptr<ActionListener> self = std::dynamic_pointer_cast<BeanTreeNpc>(shared_from_this());
    bubble->command = std::make_shared<Command>("", std::make_shared<WeakListener>(self), kAskTree, nullptr);
}

void BeanTreeNpc::perform(int32_t action, std::shared_ptr<void>) {
    if (action == kAskTree) RequestSender::getInstance().sendByte34(kAskTree);
}

std::pair<int32_t, int32_t> BeanTreeNpc::imageSize() const {
    const auto& atlas = SmallImageStore::atlas;
    if (!atlas || imageId < 0 || imageId >= static_cast<int32_t>(atlas->size())) return {0, 0};
    const auto& entry = (*atlas)[static_cast<size_t>(imageId)];
    return {entry[3], entry[4]};
}

// ---- Tick

void BeanTreeNpc::updateRequest() {
    // Clearing growing makes the end of an upgrade raise one request here. A tree that still lacks
    // beans at zero seconds raises it again on later ticks.
    if (growing && secondsLeft == 0) {
        growing = false;
        requestPending = true;
    }
    if (!growing && beans < maxBeans && secondsLeft == 0) requestPending = true;
    if (!requestPending) return;
    // The request waits until the 20th pending tick, so a tree stuck at zero seconds asks once per
    // 20 ticks instead of on every tick.
    requestDelay += 1;
    if (requestDelay < kRequestDelay) return;
    requestDelay = 0;
    requestPending = false;
    RequestSender::getInstance().sendByte34(kTreeState);
}

void BeanTreeNpc::updateBubble() {
    const bool counting = secondsLeft >= 0 && (beans < maxBeans || growing);
    const std::string count = std::to_string(beans) + "/" + std::to_string(maxBeans);
    if (refreshBubble) {
        refreshBubble = false;
        std::vector<std::string> lines;
        if (counting || harvesting) {
            lines = {growing ? TextTable::upgradingText : count, TextFormat::formatCountdown(secondsLeft)};
        } else if (beans == maxBeans && !growing) {
            lines = {TextTable::canHarvestText, count};
        }
        if (!lines.empty()) bubble->setLines(lines, cx, cy - imageSize().second - 20);
    }
    // Between refreshes only the last line changes, which is where the countdown was put; the
    // layout from setLines stays.
    if (counting && !bubble->lines.empty()) bubble->lines.back() = TextFormat::formatCountdown(secondsLeft);
}

void BeanTreeNpc::harvestOne() {
    bubble->isShown = false;
    const auto [w, h] = imageSize();
    // A bean with no position drops without its effect.
    const int32_t last = beans - 1;
    // Beans leave from the end of the position lists: with 5 beans, the effect starts at index 4
    // and the count then falls to 4.
    if (last >= 0 && last < static_cast<int32_t>(beanXs.size()) && last < static_cast<int32_t>(beanYs.size())) {
        AttachedEffect::addToCharacter(98, cx + beanXs[static_cast<size_t>(last)] - w / 2,
                                       cy + beanYs[static_cast<size_t>(last)] - h, 1);
    }
    if (beans > 0) beans -= 1;
    if (MainCanvas::gameTick % 2 == 0) SoundEffects::playAt(cx, cy, 20, 0.5f);
    // A target at or above the beans, or an empty tree, ends the harvest too.
    if (beans <= harvestTarget || beans <= 0) {
        // Undoes the hiding at the top of this method. The new lines appear on the next tick, as
        // updateBubble has already run in this one.
        bubble->isShown = true;
        refreshBubble = true;
        harvesting = false;
    }
}

void BeanTreeNpc::update() {
    attachBubbleCommand();
    bubble->isShown = showBubble;
    countDown();
    updateRequest();
    const int32_t positions = static_cast<int32_t>(beanXs.size());
    // Scales the count to the number of positions, rounding down: 5 of 20 beans with 8 positions
    // gives slot 2. The test keeps a zero maxBeans out of the division.
    beanSlot = positions > 0 && maxBeans != 0 ? beans * positions / maxBeans : 0;
    updateBubble();
    if (harvesting) harvestOne();
    Npc::update();
}

// ---- Paint

void BeanTreeNpc::paintBeans(DrawContext& g, int32_t w, int32_t h) {
    if (!beanImage) return;
    // The shortest of the three bounds the loop, so position lists of unequal length or more beans
    // than positions cannot index past an end.
    const int32_t n = std::min({beans, static_cast<int32_t>(beanXs.size()), static_cast<int32_t>(beanYs.size())});
    for (int32_t i = 0; i < n; ++i)
        g.drawImage(beanImage, cx + beanXs[static_cast<size_t>(i)] - w / 2, cy + beanYs[static_cast<size_t>(i)] - h, 0);
}

void BeanTreeNpc::paint(DrawContext& g) {
    if (imageId == 0 || hidden) return;
    const auto [w, h] = imageSize();
    SmallImageStore::drawSmallImage(g, imageId, cx, cy, 0, DrawContext::ANCHOR_BOTTOM | DrawContext::ANCHOR_CENTER_X);
    int32_t offset = -17;
    if (isFocused()) {
        paintFocusMarker(g, cx, cy - h - 1);
        offset = -20;
    }
    if (!name.empty() && BitmapFont::tahoma_7b_white)
        BitmapFont::tahoma_7b_white->drawStringShadow(g, name, cx, cy + offset - h, BitmapFont::ALIGN_CENTER,
                                                      BitmapFont::tahoma_7_grey);
    paintBeans(g, w, h);
    paintTaskMark(g, cx + w / 2 + 5, cy - 15);
}
