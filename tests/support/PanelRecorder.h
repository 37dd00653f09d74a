#pragma once
#include <string>
#include <vector>

#include "panel/TabPanel.h"

namespace testsupport {

// Records the panel operations that are still stubs (show, init, refresh and the kinds), per panel,
// for its lifetime.
class PanelRecorder {
  public:
    struct Call {
        const TabPanel* panel;
        std::string name;
    };

    PanelRecorder() {
        TabPanel::onCallNoted = [this](const TabPanel& panel, const std::string& name) {
            calls.push_back({&panel, name});
        };
    }
    ~PanelRecorder() { TabPanel::onCallNoted = nullptr; }
    PanelRecorder(const PanelRecorder&) = delete;
    PanelRecorder& operator=(const PanelRecorder&) = delete;

    // The names recorded on one panel, in order.
    std::vector<std::string> on(const TabPanel* panel) const {
        std::vector<std::string> names;
        for (const Call& c : calls)
            if (c.panel == panel) names.push_back(c.name);
        return names;
    }

    std::vector<Call> calls;
};

}  // namespace testsupport
