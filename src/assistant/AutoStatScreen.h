#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/ActionListener.h"
#include "app/ChatListener.h"

// The assistant's prompts for stat targets and for the shop's buy-many count. It is never the current
// screen: it only listens to its commands and to the chat box while one of its prompts is open, so it
// needs no screen of its own.
class AutoStatScreen : public ActionListener, public ChatListener {
  public:
    static std::shared_ptr<AutoStatScreen> getInstance();
    // 1 to 4 and 6 open their prompt in the chat box; 5 takes the main panel's item and asks the count.
    void perform(int32_t action, std::shared_ptr<void> p) override;
    // The answer of the prompt the chat box shows; the box then goes back to the play screen.
    void onChatText(const std::string& text, const std::string& caption) override;
    void onChatCancel() override;

  private:
    static void setStatTarget(int32_t& target, const std::string& label, const std::string& text);
    static void setDiscipleTargets(const std::string& text);
    static void returnChatBox();
};
