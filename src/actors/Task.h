#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// My current task: its steps, the current step and the progress of that step.
class Task {
  public:
    // The name and the detail are wrapped at the panel width less 20.
    Task(int16_t taskId, int8_t index, std::string name, std::string detail,
         std::vector<std::optional<std::string>> subNames, std::vector<int16_t> counts, int16_t count,
         std::vector<std::optional<std::string>> contentInfo);

    int16_t taskId;
    // The current step.
    int8_t index;
    // Carried for the panel; the constructor leaves it 0.
    int32_t value = 0;
    std::string name;
    std::string detail;
    std::vector<std::string> nameLines;
    std::vector<std::string> detailLines;
    // Per step; none for a step sent without a name.
    std::vector<std::optional<std::string>> subNames;
    // Per step; -1 when the server did not send it.
    std::vector<int16_t> counts;
    // Progress of the current step.
    int16_t count;
    std::vector<std::optional<std::string>> contentInfo;
};
using TaskPtr = std::shared_ptr<Task>;
