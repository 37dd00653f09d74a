#include "assistant/TravelRunner.h"

#include "assistant/AutoTravel.h"

void TravelRunner::setTarget(int32_t mapId) {
    targetMapId = mapId;
    AutoTravel::isTravelling = true;
}

void TravelRunner::stop() {
    targetMapId = -1;
    AutoTravel::isTravelling = false;
}
