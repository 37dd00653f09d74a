/*
 * Declares static entry points that take a whole message, and private steps that mostly take its
 * ByteReader by reference, so a step reads on from the position its caller left and advances it
 * for whatever follows.
 */
#pragma once
#include <cstdint>

#include "dispatch/MessagePtr.h"

class ByteReader;

// Trade, item combining and achievement quests.
class TradeMessages {
  public:
    static void onCommandMinus86(const MessagePtr& message);
    static void onCommandMinus81(const MessagePtr& message);
    static void onCommandMinus76(const MessagePtr& message);

  private:
    static void openTrade(ByteReader& reader);
    static void withdrawMyOffer(ByteReader& reader);
    static void readPartnerOffer(ByteReader& reader);
    static void endTrade();
    static void showCombineInfo(ByteReader& reader);
    static void placeCombineItems(ByteReader& reader);
    static void pointAtCombineNpc(ByteReader& reader);
    static void readAchievements(ByteReader& reader);
};
