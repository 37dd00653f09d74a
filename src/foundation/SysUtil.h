#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Picture.h"

class DrawContext;
class FrameStrip;

// Shared static helpers: the millisecond clock, compact number and time texts, and the connection
// callbacks through which the sessions' connect results reach the main thread.
class SysUtil {
  public:
    // The client kind as the interface code sees it (4 desktop, 2 phones; replaced from the stored record).
    static inline int32_t clientType = 4;
    static inline int8_t serverListKind = 0;
    // Text of the device request; nothing sets it, so that request sends nothing.
    static inline std::optional<std::string> deviceText;

    // The canvas's tick count and time of the current tick: the storage behind MainCanvas::gameTick and
    // timeNow, so that code below the shell reads them without reaching up.
    static inline int32_t canvasTick = 0;
    static inline int64_t canvasTime = 0;

    // UTC milliseconds since 1970 (through platform::Clock, so tests can fake it).
    static int64_t nowMillis();
    static std::string formatShortNumber(int64_t amount);
    static std::string formatTimeLeft(int64_t endTime, int32_t extraSeconds, bool secondsOnly, bool compact);
    // Resources are reference-counted and go when the last holder drops them, so nothing is left to do.
    static void freeMemory() {}
    // A pending mark of the start screen; showing the start menu clears it.
    static inline int8_t pendingFlag = 0;
    static void clearPendingFlag() { pendingFlag = 0; }
    static std::vector<int8_t> toSBytes(const std::vector<uint8_t>& data);

    // The canvas's packaged-picture loader.
    static PicturePtr createImage(const std::string& path);
    // The loader createImage uses (the canvas's); none loads nothing.
    static inline std::function<PicturePtr(const std::string&)> onCreateImage;
    // The named picture of the cache as a frame strip; null while the picture is not known.
    static std::shared_ptr<FrameStrip> createFrameImage(const std::string& path);
    // The game's web page, a setting of the build (RPG_WEB_SITE).
    static std::string webSite;
    // Opens webSite in the system browser; like every address, only a plain web address is opened.
    static void openWebSite();
    // Opens an address for openWebSite (the application's platform request); none opens nothing.
    static inline std::function<void(const std::string&)> onOpenUrl;
    // Black at half opacity over (x, y, w + 10, h).
    static void fillTranslucentRect(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    // The play screen's fly texts that lie in the camera.
    static void paintMapEffects(DrawContext& g);
    // Paints them for paintMapEffects (the play screen's painter); none paints nothing.
    static inline std::function<void(DrawContext&)> onPaintMapEffects;

    // Called on session threads; they only raise the dispatcher's flags.
    static void setMessageFlagB();  // connected
    static void setMessageFlagA();  // connect failed
    static void setMessageFlagC();  // connection lost
    // The storage behind MessageDispatcher's pending flags, which the calls above raise.
    static inline std::atomic<bool> connectOKPending{false};
    static inline std::atomic<bool> connectFailPending{false};
    static inline std::atomic<bool> disconnectedPending{false};
};
