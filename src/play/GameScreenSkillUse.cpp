/*
 * Starts the flash transition in the form that ends without summoning the dragon, and tests the
 * bag for free slots.
 */
#include <algorithm>

#include "actors/Char.h"
#include "play/GameScreen.h"

void GameScreen::startFlashTransition() {
    flashToDragon = false;
    flashLiftCamera = false;
    flashOn = true;
}

bool GameScreen::isBagFull() const {
    const auto& bag = Char::getOwnCharacter()->bagItems;
    return std::all_of(bag.begin(), bag.end(), [](const ItemPtr& item) { return item != nullptr; });
}
