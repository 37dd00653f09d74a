#pragma once
#include "dispatch/MessagePtr.h"

// World map at login, monster pictures, dropped items, timers and the rest.
// Stub: each handler but the text timer (65) reads nothing until its work fills it.
class WorldMessages {
  public:
    static void onCommand2(const MessagePtr& message);
    static void onCommand11(const MessagePtr& message);
    static void onCommand29(const MessagePtr& message);
    static void onCommand39(const MessagePtr& message);
    // A text timer: started, restarted, or removed by 0 seconds.
    static void onCommand65(const MessagePtr& message);
    static void onCommand68(const MessagePtr& message);
};
