#pragma once
#include "dispatch/MessagePtr.h"

// Fights, summoned creatures and changes of actors on the map.
// Stub: each handler reads nothing until its work fills it.
class FightMessages {
  public:
    static void onCommandMinus112(const MessagePtr& message);
    static void onCommandMinus95(const MessagePtr& message);
    static void onCommandMinus90(const MessagePtr& message);
    static void onCommandMinus84(const MessagePtr& message);
    static void onCommandMinus75(const MessagePtr& message);
    static void onCommandMinus73(const MessagePtr& message);
    static void onCommandMinus65(const MessagePtr& message);
    static void onCommandMinus64(const MessagePtr& message);
    static void onCommandMinus61(const MessagePtr& message);
    static void onCommandMinus60(const MessagePtr& message);
};
