#pragma once
#include "dispatch/MessagePtr.h"

// Trade, item combining and achievement quests.
// Stub: each handler reads nothing until its work fills it.
class TradeMessages {
  public:
    static void onCommandMinus86(const MessagePtr& message);
    static void onCommandMinus81(const MessagePtr& message);
    static void onCommandMinus76(const MessagePtr& message);
};
