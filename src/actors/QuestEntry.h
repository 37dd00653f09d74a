#pragma once
#include <cstdint>
#include <string>

// One achievement quest; its reward can be asked for once it is done and not yet rewarded.
class QuestEntry {
  public:
    std::string title;
    std::string description;
    int32_t reward = 0;
    bool isDone = false;
    bool isRewarded = false;
};
