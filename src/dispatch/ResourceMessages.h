#pragma once
#include "dispatch/MessagePtr.h"

// Resource download, pictures and data tables.
// Stub: each handler reads nothing until its work fills it.
class ResourceMessages {
  public:
    static void onCommandMinus93(const MessagePtr& message);
    static void onCommandMinus87(const MessagePtr& message);
    static void onCommandMinus82(const MessagePtr& message);
    static void onCommandMinus77(const MessagePtr& message);
    static void onCommandMinus74(const MessagePtr& message);
    static void onCommandMinus67(const MessagePtr& message);
    static void onCommandMinus66(const MessagePtr& message);
    static void onCommandMinus63(const MessagePtr& message);
    static void onCommandMinus62(const MessagePtr& message);
};
