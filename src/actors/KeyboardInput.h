#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/Command.h"

class TouchKeyboard;

// Bridge from the on-screen keyboard to a waiting command.
class KeyboardInput {
  public:
    static constexpr int32_t TEXT_LAYOUT = 1;
    static constexpr int32_t NUMBER_LAYOUT = 2;

    // Receives the typed text.
    static inline CommandPtr command;
    // The open keyboard, or none (always none where there is no on-screen keyboard).
    static inline std::shared_ptr<TouchKeyboard> keyboard;

    // Kind 2 opens a secure text keyboard; a kind with any other bit set opens the number layout.
    static void open(const std::string& placeholder, int32_t kind, const std::string& text,
                     const CommandPtr& command);
    // Once the keyboard is done, hands its text to the command and closes it.
    static void update();
};
