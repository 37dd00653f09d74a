#pragma once
#include <cstdint>
#include <string>

#include "platform/GuiEvent.h"
#include "platform/HostListener.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// Runs the client: a window with a fixed-step tick, an event pump and one repaint per rendered
// frame, or a headless off-screen surface that tests drive step by step.
class Host {
  public:
    static constexpr int tickMillis = 25;  // 40 ticks a second

    // Refuses, with one line in the log, when there is no display: video cannot start, or SDL fell
    // back to an off-screen driver that nobody asked for.
    static bool openWindow(const std::string& title, int width, int height);
    // Whether `driver` is an off-screen one that the SDL_VIDEODRIVER list `requested` does not name.
    static bool isUnaskedOffscreenDriver(const std::string& driver, const std::string& requested);
    // Software renderer into an RGB888 surface; needs no display.
    static bool openHeadless(int width, int height);
    static void close();
    static bool isOpen();
    static bool isHeadless();

    static void setListener(HostListener* listener);
    // The window loop: start, then ticks and frames until a quit. Returns when the quit step ran.
    static void run();

    // Steps of the loop, for headless use.
    static void stepStart();
    static void stepTick();
    // One GUI event; with the layout pass on, a layout event goes first.
    static void stepEvent(const GuiEvent& event);
    // The repaint event of a frame: clears, lets the listener paint, presents what it drew.
    static void stepRepaint(const FrameInput& input);
    // The listener painted this repaint's frame, even if it drew nothing: the frame is presented.
    static void markFramePainted();
    // Number of frames presented (tests count painted frames with it).
    static int presentedFrames();

    // Screen and application settings.
    static int screenWidth();
    static int screenHeight();
    static void setResolution(int width, int height, bool fullScreen);
    static void setFullScreen(bool fullScreen);
    static void setTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();
    // How fast the game runs: 40 × scale ticks a second, 1 at normal speed; the clock is not scaled.
    // A scale that is not a positive number is refused.
    static void setTimeScale(float scale);
    static float timeScale();
    // Clock milliseconds between two ticks at the current scale.
    static double tickInterval();
    static void setAutoLayout(bool on);
    static void setRunInBackground(bool on);
    static void disableScreenSleep();
    static void setLandscapeLeft();

    // Runs the listener's quit step once and ends the loop.
    static void requestQuit();
    static bool isQuitRequested();
    // A suspend or resume of the application (phones); desktop focus changes never call it.
    static void notifyPause(bool paused);

    // Rendering internals of the platform layer.
    static SDL_Renderer* renderer();
    // Changes whenever the renderer is replaced, so textures of an old one are remade.
    static uint32_t rendererGeneration();
    // The headless frame (RGB888), nullptr for a window.
    static SDL_Surface* frameSurface();
    // 0xRRGGBB of a pixel of the headless frame; 0 outside it.
    static uint32_t framePixel(int x, int y);
    static bool saveFramePng(const std::string& path);
    // Saves what the window or surface shows now.
    static bool saveScreenshot(const std::string& path);
};

}  // namespace platform
