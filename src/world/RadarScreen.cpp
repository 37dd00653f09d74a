#include "world/RadarScreen.h"

std::shared_ptr<RadarScreen> RadarScreen::getInstance() {
    if (!instance) instance = std::make_shared<RadarScreen>();
    return instance;
}

void RadarScreen::setCards(const ObjectList<RadarCard>& list, int32_t owned, int32_t total) {
    allCards = list;
    setCounts(owned, total);
    refreshUsed();
}

void RadarScreen::setCounts(int32_t owned, int32_t total) {
    ownedCount = owned;
    totalCount = total;
}

void RadarScreen::refreshUsed() {
    usedCards.clear();
    for (const auto& card : allCards) {
        if (card && card->inUse == 1) usedCards.add(card);
    }
}
