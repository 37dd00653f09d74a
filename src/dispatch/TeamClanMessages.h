#pragma once
#include "dispatch/MessagePtr.h"

// Team match and small setting messages.
// Stub: each handler reads nothing until its work fills it.
class TeamClanMessages {
  public:
    static void onCommand20(const MessagePtr& message);
    static void onCommand24(const MessagePtr& message);
    static void onCommand90(const MessagePtr& message);
};
