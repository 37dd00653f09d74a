#pragma once
#include "dispatch/MessagePtr.h"

// The bean tree.
// Stub: each handler reads nothing until its work fills it.
class BeanTreeMessages {
  public:
    static void onCommandMinus34(const MessagePtr& message);
};
