#pragma once
#include <string>

// Receiver of what the chat box delivers.
class ChatListener {
  public:
    virtual ~ChatListener() = default;
    virtual void onChatText(const std::string& text, const std::string& caption) = 0;
    virtual void onChatCancel() = 0;
};
