#pragma once
#include <memory>

#include "app/ActionListener.h"

// The listener a screen gives its commands from its constructor, before shared_from_this works.
// Commands may outlive the screen (a dialog keeps them), so the screen detaches it when it goes.
class ScreenListener : public ActionListener {
  public:
    explicit ScreenListener(ActionListener* target) : target(target) {}
    void detach() { target = nullptr; }
    void perform(int32_t action, std::shared_ptr<void> p) override {
        if (target) target->perform(action, std::move(p));
    }

  private:
    ActionListener* target;  // not owning: the screen that made this listener, or none once it is gone
};
