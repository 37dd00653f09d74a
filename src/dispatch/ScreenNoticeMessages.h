#pragma once
#include "dispatch/MessagePtr.h"

// Items, panels, screens and map notices.
// Stub: each handler reads nothing until its work fills it.
class ScreenNoticeMessages {
  public:
    static void onCommandMinus127(const MessagePtr& message);
    static void onCommandMinus126(const MessagePtr& message);
    static void onCommandMinus125(const MessagePtr& message);
    static void onCommandMinus122(const MessagePtr& message);
    static void onCommandMinus117(const MessagePtr& message);
    static void onCommandMinus116(const MessagePtr& message);
    static void onCommandMinus113(const MessagePtr& message);
    static void onCommandMinus105(const MessagePtr& message);
    static void onCommandMinus103(const MessagePtr& message);
    static void onCommandMinus100(const MessagePtr& message);
    static void onCommandMinus89(const MessagePtr& message);
    static void onCommand93(const MessagePtr& message);
    static void onCommand100(const MessagePtr& message);
    static void onCommand124(const MessagePtr& message);
    static void onCommand127(const MessagePtr& message);
};
