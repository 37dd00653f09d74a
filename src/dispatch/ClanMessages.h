#pragma once
#include <memory>

#include "dispatch/MessagePtr.h"

class ByteReader;
class ClanMember;

// My clan, clan members and clan lists.
class ClanMessages {
  public:
    // My clan, its members and its messages; clan -1: no clan.
    static void onCommandMinus53(const MessagePtr& message);
    // A member joins, leaves or changes.
    static void onCommandMinus52(const MessagePtr& message);
    // One new clan message.
    static void onCommandMinus51(const MessagePtr& message);
    // The members of a clan I look at.
    static void onCommandMinus50(const MessagePtr& message);
    // A member row; the long layout also carries the personal capsules.
    static std::shared_ptr<ClanMember> readClanMember(ByteReader& reader, bool isLong);

  private:
    static void leaveClan();
    static void readMyClan(ByteReader& reader, int32_t clanId);
    static void removeMember(ByteReader& reader);
    static void replaceMember(ByteReader& reader);
};
