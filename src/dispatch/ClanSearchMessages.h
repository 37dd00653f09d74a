#pragma once
#include "dispatch/MessagePtr.h"

// Clan search results and clan emblems.
// Stub: each handler reads nothing until its work fills it.
class ClanSearchMessages {
  public:
    static void onCommandMinus47(const MessagePtr& message);
    static void onCommandMinus46(const MessagePtr& message);
};
