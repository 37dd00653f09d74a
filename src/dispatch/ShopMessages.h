#pragma once
#include "dispatch/MessagePtr.h"

// Shop lists and item confirmations.
// Stub: each handler reads nothing until its work fills it.
class ShopMessages {
  public:
    static void onCommandMinus44(const MessagePtr& message);
    static void onCommandMinus43(const MessagePtr& message);
};
