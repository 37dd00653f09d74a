#pragma once
#include "dispatch/MessagePtr.h"

// My character's counters, disciple information and skill cooldowns.
// Stub: each handler reads nothing until its work fills it.
class CounterMessages {
  public:
    static void onCommandMinus107(const MessagePtr& message);
    static void onCommandMinus97(const MessagePtr& message);
    static void onCommandMinus94(const MessagePtr& message);
    static void onCommandMinus79(const MessagePtr& message);
    static void onCommandMinus69(const MessagePtr& message);
    static void onCommandMinus68(const MessagePtr& message);
};
