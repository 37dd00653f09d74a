#pragma once
#include <memory>

#include "app/Command.h"

// The chat text box. Stub: the state the screen base reads; its own work completes it.
class ChatInput {
  public:
    static inline std::shared_ptr<ChatInput> instance;
    static std::shared_ptr<ChatInput> getInstance() {
        if (!instance) instance = std::make_shared<ChatInput>();
        return instance;
    }
    bool isShown = false;
    CommandPtr left, center, right;
};
