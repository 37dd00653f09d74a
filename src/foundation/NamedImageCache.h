#pragma once
#include <memory>
#include <string>

#include "foundation/FrameImage.h"
#include "foundation/ObjectMap.h"

// Pictures fetched from the server by name. Stub: the lookup the picture shortcuts use; its own
// work completes it (record store, purge, the version list).
class NamedImageCache {
  public:
    static inline ObjectMap<FrameImage> table;
    // The entry of the name, made when missing; asks the server while it has no picture. Never null.
    static std::shared_ptr<FrameImage> get(const std::string& name, ObjectMap<FrameImage>& table);
};
