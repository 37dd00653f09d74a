#pragma once
#include "dispatch/MessagePtr.h"

// Other players on the map.
// Stub: each handler reads nothing until its work fills it.
class PlayerMessages {
  public:
    static void onCommandMinus14(const MessagePtr& message);
    static void onCommandMinus8(const MessagePtr& message);
    static void onCommandMinus7(const MessagePtr& message);
    static void onCommandMinus6(const MessagePtr& message);
    static void onCommandMinus5(const MessagePtr& message);
    static void onCommandMinus4(const MessagePtr& message);
    static void onCommand18(const MessagePtr& message);
    static void onCommand54(const MessagePtr& message);
    static void onCommand58(const MessagePtr& message);
};
