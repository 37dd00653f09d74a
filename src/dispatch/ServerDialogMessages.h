/*
 * Declares static message handlers that share one signature. The class has no data members, so
 * whatever a handler has to keep between messages goes into the screens, dialogs and stores it
 * works on.
 */
#pragma once
#include "dispatch/MessagePtr.h"

// Dialogs, requests and screen events from the server.
class ServerDialogMessages {
  public:
    static void onCommandMinus98(const MessagePtr& message);
    static void onCommandMinus92(const MessagePtr& message);
    static void onCommandMinus91(const MessagePtr& message);
    static void onCommandMinus88(const MessagePtr& message);
    static void onCommandMinus85(const MessagePtr& message);
    static void onCommandMinus83(const MessagePtr& message);
    static void onCommandMinus70(const MessagePtr& message);
    static void onCommandMinus59(const MessagePtr& message);
    static void onCommandMinus57(const MessagePtr& message);
};
