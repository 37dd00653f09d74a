#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A clan picture the server offers, and the list of those already asked for.
class ClanImage {
  public:
    int32_t id = 0;
    std::string name;
    std::vector<int16_t> idImage;  // small-image ids; the first is the list icon
    int32_t coinPrice = 0;
    int32_t gemPrice = 0;

    static inline std::vector<std::shared_ptr<ClanImage>> requested;
    // Back item image sets by back item id as decimal text.
    static inline std::map<std::string, std::shared_ptr<ClanImage>> bagImageSets;

    // The first requested set whose id equals id taken as an unsigned byte (as the sets are listed),
    // or null.
    static std::shared_ptr<ClanImage> find(int32_t id) {
        for (const auto& image : requested)
            if (image && image->id == static_cast<uint8_t>(id)) return image;
        return nullptr;
    }
    // Asks the server for the picture and remembers it as asked for.
    static void request(const std::shared_ptr<ClanImage>& ci);
    // Whether a picture of that id was asked for or is known.
    static bool isKnown(int32_t id);
};
