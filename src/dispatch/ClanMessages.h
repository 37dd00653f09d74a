#pragma once
#include "dispatch/MessagePtr.h"

// My clan, clan members and clan lists.
// Stub: each handler reads nothing until its work fills it.
class ClanMessages {
  public:
    static void onCommandMinus53(const MessagePtr& message);
    static void onCommandMinus52(const MessagePtr& message);
    static void onCommandMinus51(const MessagePtr& message);
    static void onCommandMinus50(const MessagePtr& message);
};
