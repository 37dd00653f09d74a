#pragma once
#include <cstdint>
#include <string>

#include "dispatch/MessagePtr.h"

// Death, hits, revival, duels, power and gold.
class DeathMessages {
  public:
    static void onCommandMinus17(const MessagePtr& message);
    static void onCommandMinus16(const MessagePtr& message);
    static void onCommandMinus3(const MessagePtr& message);
    static void onCommandMinus2(const MessagePtr& message);
    static void onCommandMinus1(const MessagePtr& message);
    static void onCommand6(const MessagePtr& message);
    static void onCommand19(const MessagePtr& message);
    static void onCommand46(const MessagePtr& message);
    static void onCommand47(const MessagePtr& message);
    static void onCommand56(const MessagePtr& message);
    static void onCommand62(const MessagePtr& message);
    static void onCommand63(const MessagePtr& message);
    static void onCommand64(const MessagePtr& message);
    static void onCommand84(const MessagePtr& message);
    static void onCommand95(const MessagePtr& message);

  private:
    // A gold text high over my character.
    static void showGoldText(const std::string& text);
    // Every focus of my character but the character one is dropped.
    static void clearFocusButChar();
};
