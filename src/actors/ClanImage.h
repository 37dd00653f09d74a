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

    // Asked for or known.
    static inline std::vector<std::shared_ptr<ClanImage>> requested;
    // Entries by id, filled by the dispatcher from the server's answers.
    static inline std::map<int32_t, std::shared_ptr<ClanImage>> bagImageSets;

    // Asks the server for the picture and remembers it as asked for.
    static void request(const std::shared_ptr<ClanImage>& ci);
    static bool isKnown(int32_t id);
    // The first asked-for entry of that id, or none.
    static std::shared_ptr<ClanImage> find(int8_t id);
};
