#pragma once
#include "dispatch/MessagePtr.h"

// Monsters hit, attacking, dying and coming back.
// Stub: each handler reads nothing until its work fills it.
class MobMessages {
  public:
    static void onCommandMinus13(const MessagePtr& message);
    static void onCommandMinus12(const MessagePtr& message);
    static void onCommandMinus11(const MessagePtr& message);
    static void onCommandMinus10(const MessagePtr& message);
    static void onCommandMinus9(const MessagePtr& message);
    static void onCommand45(const MessagePtr& message);
    static void onCommand74(const MessagePtr& message);
    static void onCommand81(const MessagePtr& message);
    static void onCommand82(const MessagePtr& message);
    static void onCommand83(const MessagePtr& message);
    static void onCommand85(const MessagePtr& message);
    static void onCommand86(const MessagePtr& message);
    static void onCommand87(const MessagePtr& message);
};
