#include "world/TravelShipScreen.h"

std::shared_ptr<TravelShipScreen> TravelShipScreen::getInstance() {
    if (!instance) instance = std::make_shared<TravelShipScreen>();
    return instance;
}
