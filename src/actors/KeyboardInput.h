#pragma once
#include <cstdint>
#include <string>

#include "app/Command.h"

// Bridge from the native keyboard to a waiting command. Stub: its own work completes it.
class KeyboardInput {
  public:
    static void update() {}
    // Opens the phone's keyboard; its final text goes to command's setText. Phones only.
    static void open(const std::string& title, int32_t type, const std::string& text,
                     const CommandPtr& command) {
        (void)title, (void)type, (void)text, (void)command;
    }
};
