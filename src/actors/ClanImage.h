#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ObjectMap.h"

// A clan icon the server offers. Stub: the fields the clan icon dialog reads; the game-data work
// completes it.
class ClanImage {
  public:
    int32_t id = 0;
    std::string name;
    std::vector<int16_t> idImage;  // small-image ids; the first is the list icon
    int32_t coinPrice = 0;
    int32_t gemPrice = 0;

    static inline std::vector<std::shared_ptr<ClanImage>> requested;
    // Back-item picture sets by the decimal text of the back item id.
    static inline ObjectMap<ClanImage> bagImageSets;
};
