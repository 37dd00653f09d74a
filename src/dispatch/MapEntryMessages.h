#pragma once
#include "dispatch/MessagePtr.h"

// Map entry and map decorations.
// Stub: each handler reads nothing until its work fills it.
class MapEntryMessages {
  public:
    static void onCommandMinus32(const MessagePtr& message);
    static void onCommandMinus31(const MessagePtr& message);
    static void onCommandMinus24(const MessagePtr& message);
    static void onCommandMinus22(const MessagePtr& message);
};
