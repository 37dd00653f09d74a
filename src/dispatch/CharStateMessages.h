#pragma once
#include "dispatch/MessagePtr.h"

// Character states and effects.
// Stub: each handler but the icon timer (-106) reads nothing until its work fills it.
class CharStateMessages {
  public:
    static void onCommandMinus128(const MessagePtr& message);
    static void onCommandMinus124(const MessagePtr& message);
    static void onCommandMinus123(const MessagePtr& message);
    static void onCommandMinus119(const MessagePtr& message);
    static void onCommandMinus115(const MessagePtr& message);
    // An icon timer of mine: restarted when one of that icon runs, else added.
    static void onCommandMinus106(const MessagePtr& message);
    static void onCommand31(const MessagePtr& message);
    static void onCommand51(const MessagePtr& message);
    static void onCommand52(const MessagePtr& message);
    static void onCommand113(const MessagePtr& message);
    static void onCommand123(const MessagePtr& message);
    static void onCommand125(const MessagePtr& message);
};
