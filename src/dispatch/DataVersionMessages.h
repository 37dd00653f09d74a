#pragma once
#include "dispatch/MessagePtr.h"

// Data versions and template downloads, selected by their sub-command byte.
// Stub: each handler reads nothing until its work fills it.
class DataVersionMessages {
  public:
    static void messageNotMap(const MessagePtr& message);
};
