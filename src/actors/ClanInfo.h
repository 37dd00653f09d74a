#pragma once
#include <cstdint>
#include <memory>
#include <string>

// A clan record: my own clan, or a row of the clan search. Thin holder; the clan work fills it.
class ClanInfo {
  public:
    int32_t clanId = 0;
    int32_t imageId = 0;
    std::string name;
    std::string slogan;
    std::string powerText;
    std::string leaderName;
    int32_t memberCount = 0;
    int32_t maxMembers = 50;
    int32_t level = 0;
    int32_t clanCapsules = 0;
    int32_t foundedAt = 0;
};
using ClanInfoPtr = std::shared_ptr<ClanInfo>;
