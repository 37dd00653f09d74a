#pragma once
#include "dispatch/MessagePtr.h"

// The server's error and information texts.
// Stub: each handler reads nothing until its work fills it.
class ServerTextMessages {
  public:
    static void onCommandMinus26(const MessagePtr& message);
    static void onCommandMinus25(const MessagePtr& message);
};
