#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/MainCanvas.h"
#include "app/ScreenBase.h"

namespace canvastest {

// A screen that writes what reaches it into a shared trace.
class SpyScreen : public ScreenBase {
  public:
    explicit SpyScreen(std::vector<std::string>& trace) : trace(trace) {}
    std::vector<std::string>& trace;
    void update() override { trace.push_back("screen.update"); }
    void updateKey() override { trace.push_back("screen.updateKey"); }
};

// A listener that counts the actions it receives.
class CountingListener : public ActionListener {
  public:
    std::vector<int32_t> actions;
    void perform(int32_t action, std::shared_ptr<void>) override { actions.push_back(action); }
};

}  // namespace canvastest
