#pragma once
#include "dispatch/MessagePtr.h"

// Friend, enemy and top lists.
// Stub: each handler reads nothing until its work fills it.
class FriendListMessages {
  public:
    static void onCommandMinus99(const MessagePtr& message);
    static void onCommandMinus96(const MessagePtr& message);
    static void onCommandMinus80(const MessagePtr& message);
};
