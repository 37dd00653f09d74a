#pragma once
#include "dispatch/MessagePtr.h"

// My worn items, bag and chest.
// Stub: each handler reads nothing until its work fills it.
class BagMessages {
  public:
    static void onCommandMinus37(const MessagePtr& message);
    static void onCommandMinus36(const MessagePtr& message);
    static void onCommandMinus35(const MessagePtr& message);
};
