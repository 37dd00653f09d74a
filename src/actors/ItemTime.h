#pragma once
#include <cstdint>
#include <memory>
#include <string>

class DrawContext;

// A countdown the server starts for my character: an icon timer (in Char::itemTimes) or a text timer
// (in GameScreen::smallTimers). It leaves its list once its minutes fall below 0.
class ItemTime {
  public:
    ItemTime() = default;
    virtual ~ItemTime() = default;
    // An icon timer of s seconds.
    ItemTime(int16_t idIcon, int32_t s);

    int16_t idIcon = 0;
    int32_t seconds = 0;
    // Below 0: run out.
    int32_t minutes = 0;
    int64_t lastRead = 0;
    int64_t lastStep = 0;
    bool isTextTimer = false;
    // A text timer started with -1 seconds: never removed.
    bool endless = false;
    std::string text;

    // Makes this a text timer of s seconds.
    void init(int32_t id, const std::string& label, int32_t s);
    void setSeconds(int32_t s);
    // The one-second countdown, once per tick.
    virtual void update();

    static std::shared_ptr<ItemTime> findMine(int32_t id);
    static bool isMineActive(int32_t id);
    static std::shared_ptr<ItemTime> findGlobal(int32_t id);
    static bool isGlobalActive(int32_t id);

    // The label and the time left on one line, left-aligned at (x, y).
    void paint(DrawContext& g, int32_t x, int32_t y) const;
    // The icon centred at (x, y) with the time left under it.
    void paintSmall(DrawContext& g, int32_t x, int32_t y) const;

  private:
    void restart(int32_t s);
    void removeFromList();
};
using ItemTimePtr = std::shared_ptr<ItemTime>;
