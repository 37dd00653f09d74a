#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// My current task: its steps, the current step and the progress of that step.
class Task {
  public:
    Task(int16_t taskId, int8_t index, std::string name, std::string detail,
         std::vector<std::optional<std::string>> subNames, std::vector<int16_t> counts, int16_t count,
         std::vector<std::optional<std::string>> contentInfo)
        : taskId(taskId),
          index(index),
          name(std::move(name)),
          detail(std::move(detail)),
          subNames(std::move(subNames)),
          counts(std::move(counts)),
          count(count),
          contentInfo(std::move(contentInfo)) {}

    int16_t taskId;
    // The current step.
    int8_t index;
    std::string name;
    std::string detail;
    // Per step; none for a step sent without a name.
    std::vector<std::optional<std::string>> subNames;
    // Per step; -1 when the server did not send it.
    std::vector<int16_t> counts;
    // Progress of the current step.
    int16_t count;
    std::vector<std::optional<std::string>> contentInfo;
};
using TaskPtr = std::shared_ptr<Task>;
