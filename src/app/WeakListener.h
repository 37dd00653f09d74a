#pragma once
#include <memory>

#include "app/ActionListener.h"

// Listener of commands that their own target owns: forwards while the target lives, so the target and
// its commands form no ownership cycle.
class WeakListener : public ActionListener {
  public:
    explicit WeakListener(std::weak_ptr<ActionListener> target) : target(std::move(target)) {}
    void perform(int32_t action, std::shared_ptr<void> p) override {
        if (auto t = target.lock()) t->perform(action, std::move(p));
    }

  private:
    std::weak_ptr<ActionListener> target;
};
