/*
 * Runs the state and input of the card screen: which list is shown, which page and slot are
 * chosen, and how far the info text is open and scrolled. update resolves the chosen slot to a
 * card and computes the bar sizes for painting; updateKey then turns keys and touches into
 * selection, page, scroll or button actions. Slots hold card ids, so fillPage has to run after a
 * change of list or page. The height of the info text is static, which lets RadarCard read it
 * without an instance.
 */
#include "world/RadarScreen.h"

#include <algorithm>
#include <exception>

#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "foundation/DrawContext.h"
#include "foundation/SoundEffects.h"
#include "net/RequestSender.h"
#include "platform/Log.h"
#include "play/GameScreen.h"

namespace {
int32_t keyIndex(int32_t pc, int32_t phone) {
    return Main::isPC ? pc : phone;
}
}  // namespace

int32_t RadarScreen::panelX() {
    return MainCanvas::w / 2 - 120;
}

int32_t RadarScreen::panelY() {
    return MainCanvas::h / 2 - 109;
}

std::shared_ptr<RadarScreen> RadarScreen::getInstance() {
    if (!instance) instance = std::make_shared<RadarScreen>();
    return instance;
}

void RadarScreen::switchToMe() {
    GameScreen::hideHud = true;
    ScreenBase::switchToMe();
}

void RadarScreen::setCounts(int32_t owned, int32_t total) {
    ownedCount = owned;
    totalCount = total;
}

// Builds the list anew from allCards, so it must run again after a card's inUse changes. Both
// lists share the same card objects.
void RadarScreen::refreshUsed() {
    usedCards = ObjectList<RadarCard>();
    for (const auto& card : allCards) {
        if (card && card->inUse == 1) usedCards.add(card);
    }
}

void RadarScreen::setCards(const ObjectList<RadarCard>& list, int32_t owned, int32_t total) {
    allCards = list;
    setCounts(owned, total);
    page = 1;
    selectedSlot = 2;
    fillPage();
    showAll = true;
    refreshUsed();
    countPages();
}

void RadarScreen::countPages() {
    const int32_t size = shownList().size();
    // Rounds up: 11 cards give 2 full pages and 1 more. An empty list gives 0 pages, while page
    // stays at 1 or above.
    pageCount = size / slotsPerPage + (size % slotsPerPage > 0 ? 1 : 0);
}

void RadarScreen::fillPage() {
    const auto& list = shownList();
    for (int32_t i = 0; i < slotsPerPage; ++i) {
        // Page 3 covers list places 10 to 14. A slot without a card is stored as -1, which the
        // lookup by id then turns into an empty slot.
        const auto card = list.at((page - 1) * slotsPerPage + i);
        pageCardIds[static_cast<size_t>(i)] = card ? card->id : -1;
    }
    // Closes the info text, which update then opens again step by step from the top.
    infoScroll = 0;
    infoHeight = 0;
    SoundEffects::getInstance().playRadarSound();
    countPages();
}

// The action numbers match the button indices in touchButtons. Action 1 just sends the chosen
// card's id; the card's inUse is not changed here.
void RadarScreen::act(int32_t action) {
    if (action == 0) {
        showAll = !showAll;
        page = 1;
        selectedSlot = 0;
        countPages();
        fillPage();
    } else if (action == 1) {
        if (selectedCard) RequestSender::getInstance().sendByteShort127(1, selectedCard->id);
    } else if (action == 2) {
        GameScreen::getInstance()->switchToMe();
    }
    SoundEffects::getInstance().playRadarResetSound();
}

// Crosses page edges: left from slot 0 of page 2 lands on slot 4 of page 1, and right from slot 4
// opens the next page at slot 0. At the outer ends the slot stays and the info text keeps its
// scroll and height.
void RadarScreen::stepSelection(bool left) {
    int32_t s = selectedSlot + (left ? -1 : 1);
    const int32_t oldPage = page;
    if (s < 0) {
        s = 0;
        if (page > 1) {
            s = slotsPerPage - 1;
            --page;
        }
    } else if (s >= slotsPerPage) {
        if (page < pageCount) {
            s = 0;
            ++page;
        } else {
            s = slotsPerPage - 1;
        }
    }
    if (s != selectedSlot) {
        infoScroll = 0;
        infoHeight = 0;
    }
    selectedSlot = s;
    if (page != oldPage) fillPage();
}

void RadarScreen::stepPage(bool next) {
    // The shown list may have changed since the last count, so the limit is refreshed before the
    // step.
    countPages();
    const int32_t oldPage = page;
    if (next && page < pageCount) ++page;
    if (!next && page > 1) --page;
    if (page != oldPage) fillPage();
}

void RadarScreen::update() {
    try {
        // From 0 the text is fully open after 20 updates.
        infoHeight = std::min(infoHeight + 4, 80);
        // The card is looked up by id on each update, so a replaced list takes effect here; the
        // result is null for an empty slot.
        selectedCard = RadarCard::findById(&shownList(), pageCardIds.at(static_cast<size_t>(selectedSlot)));
        if (const auto game = GameScreen::instance) {
            // The play screen takes the right soft key for a new target; here it is our back key, which
            // updateKey reads after this update.
            auto& back = MainCanvas::isKeyPressed.at(13);
            const bool isBackPressed = back;
            game->update();
            back = back || isBackPressed;
        }
        // In each ten ticks the offset goes to -1, -2 and -3 at ticks 0, 2 and 4, then ticks 6 to
        // 9 hold it at 0, which makes the chosen slot hop.
        if (MainCanvas::gameTick % 10 > 5) {
            bounce = 0;
        } else if (MainCanvas::gameTick % 2 == 0) {
            --bounce;
        }
        if (!selectedCard) return;
        // Multiplying by 100 before the integer division keeps the fraction: 3 of 5 gives 60, and
        // a picture 50 pixels high then fills 30. A maximum of 0 counts as no progress.
        const int32_t percent =
            selectedCard->progressMax == 0 ? 0 : selectedCard->progress * 100 / selectedCard->progressMax;
        progressHeight = DrawContext::getImageHeight(picture(19)) * percent / 100;
        const int32_t owned = allCards.size() == 0 ? 0 : ownedCount * 100 / allCards.size();
        collectionWidth = DrawContext::getImageWidth(picture(21)) * owned / 100;
    } catch (const std::exception& e) {
        platform::Log::info(std::string("-upd-radaScr-null: ") + e.what());
    }
}

void RadarScreen::scrollInfo(int32_t delta) {
    // Without a card the limit is 0, so the scroll returns to the top.
    const int32_t limit = selectedCard ? selectedCard->infoScrollLimit : 0;
    infoScroll = std::clamp(infoScroll + delta, 0, limit);
}

void RadarScreen::updateKey() {
    if (WaitInfo::isShown) return;
    const bool chatOpen = ChatInput::instance && ChatInput::instance->isShown;
    const bool menuShown = MainCanvas::menu && MainCanvas::menu->isShown;
    if (MainCanvas::isTouch && !chatOpen && !menuShown) handleTouch();
    auto& keys = MainCanvas::isKeyPressed;
    if (keys.at(keyIndex(22, 8))) scrollInfo(12);
    if (keys.at(keyIndex(21, 2))) scrollInfo(-12);
    if (keys.at(keyIndex(23, 4))) stepSelection(true);
    if (keys.at(keyIndex(24, 6))) stepSelection(false);
    if (keys.at(keyIndex(25, 5))) act(1);
    if (keys.at(12)) act(0);
    if (keys.at(13)) act(2);
    // Clearing at the end makes a press act once. While WaitInfo is shown, the early return leaves
    // the keys as they are.
    MainCanvas::clearKeyPressed();
}

void RadarScreen::handleTouch() {
    if (!MainCanvas::isPointerClick) {
        buttonPress = {};
        arrowPress = {};
    } else {
        touchSlots();
        touchArrows();
        touchButtons();
    }
    const int32_t x = infoX(), y = infoY();
    if (MainCanvas::isPointerDown && MainCanvas::isPointerHoldIn(x, 0, 120, y + infoHeight)) {
        // lastDragY must be stored after this use, as the step is the distance from the former
        // position: moving up from 100 to 90 scrolls the text by 10.
        if (MainCanvas::isPointerMove) scrollInfo(lastDragY - MainCanvas::py);
        lastDragY = MainCanvas::py;
    }
}

void RadarScreen::touchSlots() {
    if (!MainCanvas::isPointerJustRelease) return;
    for (int32_t i = 0; i < slotsPerPage; ++i) {
        const auto& offset = slotOffsets[static_cast<size_t>(i)];
        if (!MainCanvas::isPointerHoldIn(panelX() + offset[0], panelY() + offset[1], 30, 30)) continue;
        if (i != selectedSlot) {
            selectedSlot = i;
            // The page's ids stay the same here; the call serves to reset the info text for the
            // new card and to play the sound.
            fillPage();
        }
    }
}

void RadarScreen::touchArrows() {
    const std::array<int32_t, 2> xs{panelX() + 34, panelX() + 159};
    for (size_t i = 0; i < xs.size(); ++i) {
        // The touch area is 20 by 20 and begins 5 pixels left of and above the arrow's drawing
        // position.
        if (!MainCanvas::isPointerHoldIn(xs[i] - 5, panelY() + 177 - 5, 20, 20)) continue;
        if (MainCanvas::isPointerJustRelease) {
            stepPage(i == 1);
            arrowPress[i] = 0;
        } else {
            arrowPress[i] = 1;
        }
    }
}

void RadarScreen::touchButtons() {
    const std::array<int32_t, 3> xs{panelX() + 12, panelX() + 92, panelX() + 172};
    for (size_t i = 0; i < xs.size(); ++i) {
        if (!MainCanvas::isPointerHoldIn(xs[i] - 5, panelY() + 197 - 5, 20, 20)) continue;
        if (MainCanvas::isPointerJustRelease) {
            buttonPress[i] = 0;
            act(static_cast<int32_t>(i));
        } else {
            buttonPress[i] = 1;
        }
    }
}
