/*
 * Carries the values of one side task as given; count is not checked against maxCount.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

// A small side task with its progress.
class TaskRecord {
  public:
    // The strings come by value and are moved in. In the initialisers, the names in brackets mean
    // the parameters, not the members.
    TaskRecord(int8_t taskId, int16_t count, int16_t maxCount, std::string name, std::string description,
               int8_t killId, int8_t mapId)
        : taskId(taskId),
          count(count),
          maxCount(maxCount),
          name(std::move(name)),
          description(std::move(description)),
          killId(killId),
          mapId(mapId) {}

    int8_t taskId;
    int16_t count;
    int16_t maxCount;
    std::string name;
    std::string description;
    int8_t killId;
    int8_t mapId;
};
using TaskRecordPtr = std::shared_ptr<TaskRecord>;
