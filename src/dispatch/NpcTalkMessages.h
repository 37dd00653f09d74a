/*
 * Declares static handlers named by command number that take a message pointer and return nothing,
 * so what they do shows only in state outside the class. The class has no fields and needs no
 * instance. Command 112 has two further handlers for its kinds 0 and 1, which receive the message
 * itself and not a bare reader.
 */
#pragma once
#include "dispatch/MessagePtr.h"

// Npc talk, server menus, dialogs and chat lines.
class NpcTalkMessages {
  public:
    static void onCommand1(const MessagePtr& message);
    static void onCommand7(const MessagePtr& message);
    static void onCommand27(const MessagePtr& message);
    static void onCommand32(const MessagePtr& message);
    static void onCommand33(const MessagePtr& message);
    static void onCommand38(const MessagePtr& message);
    static void onCommand44(const MessagePtr& message);
    static void onCommand50(const MessagePtr& message);
    static void onCommand57(const MessagePtr& message);
    static void onCommand69(const MessagePtr& message);
    static void onCommand88(const MessagePtr& message);
    static void onCommand92(const MessagePtr& message);
    static void onCommand94(const MessagePtr& message);
    // Panel data: a kind byte; only kinds 0 and 1 read on.
    static void onCommand112(const MessagePtr& message);
    static void onCommand112Kind0(const MessagePtr& message);
    static void onCommand112Kind1(const MessagePtr& message);
};
