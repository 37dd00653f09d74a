#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/ScreenBase.h"

class CommandMenu;
class Dialog;
class DrawContext;
class Picture;
class TabPanel;

// The hub of the user interface. Stub: the state and entry points Main and the screen base use,
// with the input state kept as the canvas keeps it; the canvas's own work completes it.
class MainCanvas {
  public:
    MainCanvas();

    static inline std::weak_ptr<MainCanvas> instance;
    static inline int32_t w = 0, h = 0, hw = 0, hh = 0;
    static inline ScreenPtr currentScreen;
    static inline std::shared_ptr<Dialog> currentDialog;
    static inline std::shared_ptr<CommandMenu> menu;
    static inline std::shared_ptr<TabPanel> panel, panel2;

    static inline std::array<bool, 30> isKeyPressed{};
    static inline std::array<bool, 30> isKeyHold{};
    static inline int32_t px = 0, py = 0, pxPress = 0, pyPress = 0, pxMouse = 0, pyMouse = 0;
    static inline bool isPointerDown = false, isPointerClick = false, isPointerJustRelease = false,
                       isPointerMove = false, isPointerDownEvent = false;
    static inline int64_t lastInputTime = 0;
    static inline int32_t lastChar = 0;

    // Canvas updates counted from 0, wrapping to 0 after 10000.
    static inline int32_t gameTick = 0;
    // SysUtil::nowMillis sampled every fifth tick.
    static inline int64_t timeNow = 0;
    // Vertical lift of layered drawing, set by the background loader (12, 8 or 7).
    static inline int32_t groundOffset = 0;
    static inline bool isLowGraphic = false;

    // Test hook: sees every picture path the canvas's loader is asked for.
    static inline std::function<void(const std::string&)> onLoadImage;

    void init();
    void start() {}
    void update();
    void paint(DrawContext& g);

    static void pointerPressed(int32_t x, int32_t y);
    static void pointerDragged(int32_t x, int32_t y);
    static void pointerReleased(int32_t x, int32_t y);
    static void pointerMove(int32_t x, int32_t y);
    static void scrollWheel(int32_t delta);
    static void keyPressed(int32_t keyCode);
    static void keyReleased(int32_t keyCode);

    static bool isPointerHoldIn(int32_t x, int32_t y, int32_t w, int32_t h);
    static void clearKeyPressed();
    static void clearKeyHold();
    static void clearPointerEvents();
    static bool isBlockingWait();
    // A packaged picture of the zoom level's folder ("/x" + zoom + path), or none when missing.
    static std::shared_ptr<Picture> loadImage(const std::string& path);
    // The packaged picture, else the stored record of the same name.
    static std::shared_ptr<Picture> loadImageOrRecord(const std::string& path);
    // Connects the second session to GameApp.host2:port2 unless it is connected.
    static void connectSecondSession();

    static inline bool isTouch = false;
    // Connects the main session to GameApp.host:port unless it is connected or connecting.
    static void connect();
    static std::string getPlatformInfo() { return "Pc platform xxx"; }
};
