#pragma once
#include <cstdint>
#include <memory>
#include <string>

// A countdown the server starts for my character. Thin holder; the timed-items work adds its
// update, lookups and paint.
class ItemTime {
  public:
    ItemTime() = default;
    virtual ~ItemTime() = default;
    ItemTime(int16_t idIcon, int32_t s) : idIcon(idIcon), seconds(s % 60), minutes(s / 60) {}

    int16_t idIcon = 0;
    int32_t seconds = 0;
    int32_t minutes = 0;
    int64_t lastRead = 0;
    int64_t lastStep = 0;
    bool isTextTimer = false;
    bool endless = false;
    std::string text;

    // One tick of the countdown. Stub: the timed-items work counts it down.
    virtual void update() {}
};
using ItemTimePtr = std::shared_ptr<ItemTime>;
