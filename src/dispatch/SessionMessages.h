#pragma once
#include "dispatch/MessagePtr.h"

// Messages that steer the account and the connection: time marks, data kept for the server, a guest
// account, a re-login, a move to another server and the identity form.
// Stub: each handler reads nothing until its work fills it.
class SessionMessages {
  public:
    static void onCommandMinus121(const MessagePtr& message);
    static void onCommandMinus120(const MessagePtr& message);
    static void onCommandMinus111(const MessagePtr& message);
    static void onCommandMinus110(const MessagePtr& message);
    static void onCommandMinus102(const MessagePtr& message);
    static void onCommandMinus101(const MessagePtr& message);
    static void onCommand42(const MessagePtr& message);
    static void onCommand48(const MessagePtr& message);
    static void onCommand114(const MessagePtr& message);
    static void onCommand121(const MessagePtr& message);
    static void onCommand122(const MessagePtr& message);
};
