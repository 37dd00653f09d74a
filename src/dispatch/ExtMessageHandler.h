#pragma once
#include "dispatch/MessagePtr.h"

// The second dispatcher, asked first for every message: it handles its own forty commands and leaves
// every other message unread.
class ExtMessageHandler {
  public:
    // Never lets an error out: a failing handler ends only its own message.
    static void onMessage(const MessagePtr& message);
};
