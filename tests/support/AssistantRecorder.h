#pragma once
#include <string>
#include <vector>

#include "assistant/AutoAssistant.h"

namespace testsupport {

// Records, for its lifetime, the assistant's routines that are still stubs, in call order.
class AssistantRecorder {
  public:
    AssistantRecorder() {
        AutoAssistant::onStubCall = [this](const std::string& name) { calls.push_back(name); };
    }
    ~AssistantRecorder() { AutoAssistant::onStubCall = nullptr; }
    AssistantRecorder(const AssistantRecorder&) = delete;
    AssistantRecorder& operator=(const AssistantRecorder&) = delete;

    int count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c == name ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;
};

}  // namespace testsupport
