#pragma once
#include "dispatch/MessagePtr.h"

// The creation screen the server opens after login, a monster template's frames and picture, the zone
// list, global timers, items put on the map for a player, and one message without effect.
class WorldMessages {
  public:
    static void onCommand2(const MessagePtr& message);
    static void onCommand11(const MessagePtr& message);
    static void onCommand29(const MessagePtr& message);
    static void onCommand39(const MessagePtr& message);
    static void onCommand65(const MessagePtr& message);
    static void onCommand68(const MessagePtr& message);
};
