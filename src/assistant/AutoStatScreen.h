#pragma once
#include <cstdint>
#include <memory>

#include "app/ActionListener.h"

// The assistant's prompts for stat targets and for the shop's buy-many count.
class AutoStatScreen : public ActionListener {
  public:
    static std::shared_ptr<AutoStatScreen> getInstance();
    // Stub: the stat-target work completes it (action 5 takes the main panel's item and asks the count).
    void perform(int32_t action, std::shared_ptr<void> p) override;
};
