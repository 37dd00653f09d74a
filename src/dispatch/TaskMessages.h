/*
 * Declares the handlers for my character's task and task records; messages 41 and 43 need a task
 * that is already set.
 */
#pragma once
#include "dispatch/MessagePtr.h"

class Task;

// Task messages.
class TaskMessages {
  public:
    static void onCommand40(const MessagePtr& message);
    static void onCommand41(const MessagePtr& message);
    static void onCommand43(const MessagePtr& message);
    static void onCommand96(const MessagePtr& message);
    static void onCommand97(const MessagePtr& message);

  private:
    // My current task; throws without one.
    static Task& myTask();
};
