#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FrameImage.h"
#include "foundation/ObjectMap.h"

class Picture;

// Pictures fetched from the server by name, kept in memory and in the record store.
class NamedImageCache {
  public:
    static constexpr int32_t kRetryCalls = 200;

    static inline ObjectMap<FrameImage> table;
    // Asks the server for a picture by name (the request sender's); none asks nothing.
    static inline std::function<void(const std::string&)> onRequestImage;

    static void put(const std::string& name, std::shared_ptr<Picture> picture, int8_t frameCount);
    static void store(const std::string& name, int8_t frameCount, const std::vector<int8_t>& bytes);
    static std::shared_ptr<FrameImage> loadFromRecord(const std::string& name);
    static std::shared_ptr<FrameImage> get(const std::string& name, ObjectMap<FrameImage>& table);
    static void purgeOld(ObjectMap<FrameImage>& table, int32_t minutes, bool all);
    static std::string recordKey(const std::string& name);
};
