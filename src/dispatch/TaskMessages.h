#pragma once
#include "dispatch/MessagePtr.h"

// Task messages.
// Stub: each handler reads nothing until its work fills it.
class TaskMessages {
  public:
    static void onCommand40(const MessagePtr& message);
    static void onCommand41(const MessagePtr& message);
    static void onCommand43(const MessagePtr& message);
    static void onCommand96(const MessagePtr& message);
    static void onCommand97(const MessagePtr& message);
};
