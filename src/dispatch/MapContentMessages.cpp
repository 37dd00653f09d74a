#include "dispatch/MapContentMessages.h"

#include <exception>

void MapContentMessages::onNamedImage(const MessagePtr& /*message*/) {}
void MapContentMessages::loadMapInfo(const MessagePtr& /*message*/) {}
void MapContentMessages::finishMapLoad(int8_t /*arrivalKind*/) {}

PicturePtr MapContentMessages::createImageFromBytes(const std::vector<int8_t>& bytes) {
    try {
        return Picture::createImage(bytes, 0, static_cast<int32_t>(bytes.size()));
    } catch (const std::exception&) {
        return nullptr;
    }
}
