#pragma once
#include <cstdint>
#include <vector>

#include "dispatch/MessagePtr.h"
#include "foundation/Picture.h"

// Map contents, arrival and named pictures.
// Stub: each operation reads and does nothing until its work fills it.
class MapContentMessages {
  public:
    static void onNamedImage(const MessagePtr& message);
    // Reads the map body at the reader's position and applies it.
    static void loadMapInfo(const MessagePtr& message);
    // The last step of every map load.
    static void finishMapLoad(int8_t arrivalKind);
    // A picture decoded from the whole byte array; null instead of failing.
    static PicturePtr createImageFromBytes(const std::vector<int8_t>& bytes);
};
