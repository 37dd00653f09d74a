#include "assistant/TravelRunner.h"

#include "assistant/AutoTravel.h"

void TravelRunner::setTarget(int32_t mapId) {
    // A name that matched no map starts nothing.
    if (mapId < 0) return;
    targetMapId = mapId;
    AutoTravel::isTravelling = true;
}

void TravelRunner::stop() {
    targetMapId = -1;
    AutoTravel::isTravelling = false;
}

void TravelRunner::useSpecialCapsuleItem() {
    AutoTravel::isTransportListReady = false;
    ++specialCapsuleUses;
}

void TravelRunner::useNormalCapsuleItem() {
    AutoTravel::isTransportListReady = false;
    ++normalCapsuleUses;
}
