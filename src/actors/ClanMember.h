#pragma once
#include <cstdint>
#include <memory>
#include <string>

// One row of a clan's member list.
class ClanMember {
  public:
    int32_t id = 0;
    int16_t head = 0, leg = 0, body = 0;
    // -1 draws the head part instead.
    int16_t headIcon = -1;
    std::string name;
    // 0 leader, 1 co-leader, 2 member.
    int8_t role = 0;
    std::string powerText;
    int32_t clanCapsules = 0;
    int32_t personalCapsules = 0;
    int32_t beansGiven = 0;
    int32_t beansReceived = 0;
    std::string joinDateText;

    // The role's caption in the current language; empty for an unknown role.
    static std::string getRoleText(int32_t role);
};
using ClanMemberPtr = std::shared_ptr<ClanMember>;
