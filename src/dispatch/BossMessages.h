#pragma once
#include "dispatch/MessagePtr.h"

// Big monster actions.
// Stub: each handler reads nothing until its work fills it.
class BossMessages {
  public:
    static void onCommand101(const MessagePtr& message);
    static void onCommand102(const MessagePtr& message);
};
