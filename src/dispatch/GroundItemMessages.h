#pragma once
#include "dispatch/MessagePtr.h"

// Items on the ground.
// Stub: each handler reads nothing until its work fills it.
class GroundItemMessages {
  public:
    static void onCommandMinus21(const MessagePtr& message);
    static void onCommandMinus20(const MessagePtr& message);
    static void onCommandMinus19(const MessagePtr& message);
    static void onCommandMinus18(const MessagePtr& message);
};
