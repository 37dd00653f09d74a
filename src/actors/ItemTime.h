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

    // Makes this a text timer of s seconds (-1: never runs out).
    void init(int32_t id, const std::string& label, int32_t s);
    // The first text timer of the play screen with that id, or null.
    static std::shared_ptr<ItemTime> findGlobal(int32_t id);
    static bool isGlobalActive(int32_t id) { return findGlobal(id) != nullptr; }
};
using ItemTimePtr = std::shared_ptr<ItemTime>;
