#pragma once
#include "dispatch/MessagePtr.h"

// The server's error and information texts.
class ServerTextMessages {
  public:
    // An error text at login: shown, and from the login screen back to the server choice.
    static void onCommandMinus26(const MessagePtr& message);
    // A line for the play screen's information bar.
    static void onCommandMinus25(const MessagePtr& message);
};
