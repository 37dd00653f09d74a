#include "dispatch/MapContentMessages.h"

void MapContentMessages::onNamedImage(const MessagePtr& /*message*/) {}
void MapContentMessages::loadMapInfo(const MessagePtr& /*message*/) {}
void MapContentMessages::finishMapLoad(int8_t /*arrivalKind*/) {}
