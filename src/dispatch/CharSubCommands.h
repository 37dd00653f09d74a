#pragma once
#include "dispatch/MessagePtr.h"

// The character message family, selected by its sub-command byte.
// Stub: each handler reads nothing until its work fills it.
class CharSubCommands {
  public:
    static void messageSubCommand(const MessagePtr& message);
};
