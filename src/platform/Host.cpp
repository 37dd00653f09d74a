/*
 * Keeps the process-wide window or headless surface, its renderer and the loop that drives a
 * listener. All state sits in one static HostState, so opening a host closes the one before. run()
 * turns elapsed clock time into ticks, reads SDL events into a FrameInput, passes the GUI events
 * on and ends each frame with a repaint; headless callers make the same steps themselves. Opening
 * resets frame rate, time scale and auto layout, so these are to be set afterwards. Replacing or
 * closing the renderer raises a generation number, by which holders of textures notice that theirs
 * are gone.
 */
#include "platform/Host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/RendererChoice.h"
#include "platform/SdlKeys.h"
#include "platform/SdlSurface.h"

namespace platform {
namespace {
struct HostState {
    // Either window or surface goes with the renderer, not both: a non-null surface means a
    // headless frame, and the size and pixel queries branch on it.
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless frame
    bool headless = false;
    // Borrowed: it is never deleted here, and it stays set through close() and a new open.
    HostListener* listener = nullptr;
    uint32_t generation = 0;
    int frameRate = 40;
    float timeScale = 1.0f;
    bool autoLayout = true;
    bool runInBackground = false;
    // Set from any thread; the quit step itself runs on the thread that opened the host.
    std::atomic<bool> quitRequested{false};
    bool quitNotified = false;
    // Until a host is opened this id matches no running thread, so requestQuit() then only sets
    // the flag.
    std::thread::id owner;
    int presented = 0;
    // The pointer where the last mouse event put it, in window pixels from the top left.
    float pointerX = 0;
    float pointerY = 0;
    bool painted = false;  // the listener painted in the current repaint
};
HostState host;

bool initVideo() {
    // SDL counts the starts of a subsystem. Returning early keeps repeated opens from adding to
    // that count, so the single SDL_QuitSubSystem in hasDisplay() undoes the start made here.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    IMG_Init(IMG_INIT_PNG);
    return true;
}

// A window nobody sees would wait for ever on dialogs nobody answers, so a desktop run without a
// display ends at once.
bool hasDisplay() {
    const bool started = initVideo();
    const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
    // SDL answers this hint from the environment variable of the same name when the program has
    // not set it, so both ways of asking for a driver count.
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver && !Host::isUnaskedOffscreenDriver(driver, requested ? requested : "")) return true;
    // Without this the refused driver would stay up, and a later initVideo() would accept it as
    // already started instead of letting SDL choose again.
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Log::error("no display: set DISPLAY, or SDL_VIDEODRIVER for a headless run");
    return false;
}

std::string lowerCase(std::string text) {
    // std::tolower is undefined for negative values, which a plain char can hold for bytes above
    // 127; hence the cast to unsigned char first.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Builds the new surface and renderer completely before touching the old pair, so a failure
// returns false with the previous target still usable and the generation unchanged.
bool makeHeadlessTarget(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return false;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return false;
    }
    // The renderer goes before its surface because a software renderer draws into that surface's
    // memory.
    if (host.renderer) SDL_DestroyRenderer(host.renderer);
    if (host.surface) SDL_FreeSurface(host.surface);
    host.surface = surface;
    host.renderer = renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    ++host.generation;
    return true;
}

void resetRunState() {
    host.owner = std::this_thread::get_id();
    host.quitRequested = false;
    host.quitNotified = false;
    host.presented = 0;
    host.autoLayout = true;
    host.frameRate = 40;
    host.timeScale = 1.0f;
}

// The listener's quit step, once, on the host's own thread.
void runQuitStep() {
    if (host.quitNotified) return;
    // Set before the call, so that a listener calling requestQuit() from inside onQuit() returns
    // at once instead of entering the step again.
    host.quitNotified = true;
    if (host.listener) host.listener->onQuit();
}

GuiEvent eventOf(GuiEvent::Type type, const FrameInput& input, Key key = Key::Unknown) {
    GuiEvent e;
    e.type = type;
    e.key = key;
    e.input = input;
    return e;
}

// Reads the pending SDL events into this frame's input and its list of GUI events.
void pumpEvents(FrameInput& input, std::vector<GuiEvent>& events) {
    // Press, release and wheel belong to one frame and start afresh. buttonHeld is not cleared: it
    // carries over in the caller's FrameInput until a release arrives, which is why run() keeps
    // one input for the whole loop.
    input.buttonDown = false;
    input.buttonUp = false;
    input.wheel = 0;
    // Only type and key are kept while polling, since the input they go out with is complete only
    // after the last pending event.
    std::vector<std::pair<GuiEvent::Type, Key>> queued;
    // The starting value serves frames without a key event; each key event then replaces it with
    // the modifiers it carries.
    bool shiftHeld = (SDL_GetModState() & KMOD_SHIFT) != 0;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                Host::requestQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Host::notifyPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Host::notifyPause(false);
                break;
            case SDL_KEYDOWN:
                shiftHeld = (ev.key.keysym.mod & KMOD_SHIFT) != 0;
                queued.emplace_back(GuiEvent::Type::KeyDown, keyFromSdl(ev.key.keysym.sym));
                break;
            case SDL_KEYUP:
                shiftHeld = (ev.key.keysym.mod & KMOD_SHIFT) != 0;
                queued.emplace_back(GuiEvent::Type::KeyUp, keyFromSdl(ev.key.keysym.sym));
                break;
            case SDL_MOUSEMOTION:
                // Motion alone queues no GUI event; the listener sees the new position with the
                // next event or repaint.
                host.pointerX = static_cast<float>(ev.motion.x);
                host.pointerY = static_cast<float>(ev.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                host.pointerX = static_cast<float>(ev.button.x);
                host.pointerY = static_cast<float>(ev.button.y);
                if (ev.button.button == SDL_BUTTON_LEFT) {
                    input.buttonDown = true;
                    input.buttonHeld = true;
                    queued.emplace_back(GuiEvent::Type::Mouse, Key::Unknown);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                host.pointerX = static_cast<float>(ev.button.x);
                host.pointerY = static_cast<float>(ev.button.y);
                if (ev.button.button == SDL_BUTTON_LEFT) {
                    input.buttonUp = true;
                    input.buttonHeld = false;
                    queued.emplace_back(GuiEvent::Type::Mouse, Key::Unknown);
                }
                break;
            case SDL_MOUSEWHEEL:
                // Adds up over the frame: two events of 1.0 each give 0.2.
                input.wheel += ev.wheel.preciseY * 0.1f;
                queued.emplace_back(GuiEvent::Type::Mouse, Key::Unknown);
                break;
            default:
                break;
        }
    }
    // Positions and modifiers come from the events themselves, as they were when the event happened.
    input.pointerX = host.pointerX;
    // SDL counts y downwards from the top, the input upwards from the bottom. In a frame 600 high,
    // a mouse y of 10 becomes 590.
    input.pointerY = static_cast<float>(Host::screenHeight()) - host.pointerY;
    input.shiftHeld = shiftHeld;
    // Every event of the pump gets the same finished input. A press and release polled together
    // therefore arrive as two Mouse events that both have buttonDown and buttonUp set and
    // buttonHeld false.
    for (const auto& [type, key] : queued) events.push_back(eventOf(type, input, key));
}
}  // namespace

// Compares whole names without regard to case. Driver "dummy" with the request "x11,Dummy" gives
// false, because the list names it; "offscreen" with an empty request gives true, because the loop
// finds no item. Any other driver gives false whatever was requested.
bool Host::isUnaskedOffscreenDriver(const std::string& driver, const std::string& requested) {
    const std::string name = lowerCase(driver);
    if (name != "offscreen" && name != "dummy") return false;
    // The request may name several drivers, separated by commas.
    std::stringstream list(lowerCase(requested));
    for (std::string item; std::getline(list, item, ',');)
        if (item == name) return false;
    return true;
}

bool Host::openWindow(const std::string& title, int width, int height) {
    // The old host goes first, so a failed open leaves nothing open rather than the previous
    // window.
    close();
    if (!hasDisplay()) return false;
    host.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_SHOWN);
    if (!host.window) {
        Log::error(std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    host.renderer = RendererChoice::create(host.window);
    if (!host.renderer) {
        // Logged before close(), whose own SDL calls could replace the error text.
        Log::error(std::string("cannot create a renderer: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(host.renderer, SDL_BLENDMODE_BLEND);
    ++host.generation;
    host.headless = false;
    resetRunState();
    return true;
}

bool Host::openHeadless(int width, int height) {
    close();
    if (!initVideo()) {
        Log::error(std::string("SDL video init failed: ") + SDL_GetError());
        return false;
    }
    if (!makeHeadlessTarget(width, height)) {
        Log::error(std::string("cannot create the off-screen surface: ") + SDL_GetError());
        return false;
    }
    host.headless = true;
    resetRunState();
    return true;
}

// Can be called with nothing open, as both open functions do. The listener, the run settings and
// SDL's video subsystem are left as they are.
void Host::close() {
    // SdlSurface has to let go while the renderer still exists. After that the renderer is
    // destroyed before the surface or window it draws to.
    SdlSurface::instance().forgetRenderer();
    if (host.renderer) SDL_DestroyRenderer(host.renderer);
    if (host.surface) SDL_FreeSurface(host.surface);
    if (host.window) SDL_DestroyWindow(host.window);
    host.renderer = nullptr;
    host.surface = nullptr;
    host.window = nullptr;
    host.headless = false;
    ++host.generation;
}

bool Host::isOpen() {
    return host.renderer != nullptr;
}
bool Host::isHeadless() {
    return host.headless;
}
void Host::setListener(HostListener* listener) {
    host.listener = listener;
}

void Host::stepStart() {
    if (host.listener) host.listener->startUp();
}

void Host::stepTick() {
    // Ticks stop as soon as a quit is requested, also for a headless caller that goes on stepping.
    if (host.listener && !host.quitRequested) host.listener->tick();
}

void Host::stepEvent(const GuiEvent& event) {
    if (!host.listener) return;
    // A Layout event passed in by the caller gets no second layout pass before it.
    if (host.autoLayout && event.type != GuiEvent::Type::Layout) {
        host.listener->paintFrame(eventOf(GuiEvent::Type::Layout, event.input));
    }
    host.listener->paintFrame(event);
}

void Host::stepRepaint(const FrameInput& input) {
    SdlSurface& surface = SdlSurface::instance();
    surface.beginFrame();
    // Cleared before the listener runs, so a markFramePainted() call counts for the repaint in
    // progress only.
    host.painted = false;
    stepEvent(eventOf(GuiEvent::Type::Repaint, input));
    // A frame the client painted is shown even when nothing was in it (a closed dialog must go); a
    // repaint the client skipped keeps the previous frame on screen.
    if (host.painted || surface.drewSinceBeginFrame()) {
        // Headless frames are counted too, though there is no window to present them to.
        ++host.presented;
        if (host.renderer && !host.headless) SDL_RenderPresent(host.renderer);
    }
}

void Host::markFramePainted() {
    host.painted = true;
}

int Host::presentedFrames() {
    return host.presented;
}

void Host::run() {
    stepStart();
    FrameInput input;
    uint64_t last = SDL_GetTicks64();
    double lag = 0;
    while (!host.quitRequested) {
        uint64_t frameStart = SDL_GetTicks64();
        // lag is clock time not yet spent on ticks. What is left below one interval carries into
        // the next frame, so the tick rate holds on average whatever the frame rate.
        lag += static_cast<double>(frameStart - last);
        last = frameStart;
        // Catch up at most a few ticks so a stall does not freeze the window; none once quit is asked.
        const double interval = tickInterval();
        for (int n = 0; lag >= interval && n < 5 && !host.quitRequested; ++n) {
            stepTick();
            lag -= interval;
        }
        // At an interval of 25 ms, a stall of 200 ms runs 5 ticks and keeps 75 ms, worth 3 ticks
        // in the next frame. After 400 ms, 275 ms would remain, more than 125, so the backlog is
        // dropped.
        if (lag > interval * 5) lag = 0;
        std::vector<GuiEvent> events;
        pumpEvents(input, events);
        for (const auto& e : events) {
            // A listener may ask to quit while handling an event; the remaining events and the
            // repaint are then skipped.
            if (host.quitRequested) break;
            stepEvent(e);
        }
        if (host.quitRequested) break;
        stepRepaint(input);
        // A rate of zero or less falls back to 40, which avoids dividing by zero and gives 25 ms a
        // frame. Above 1000 the whole-number division gives 0 and the loop does not wait.
        uint64_t frameMillis = 1000 / static_cast<uint64_t>(host.frameRate > 0 ? host.frameRate : 40);
        uint64_t spent = SDL_GetTicks64() - frameStart;
        if (spent < frameMillis) SDL_Delay(static_cast<uint32_t>(frameMillis - spent));
    }
    // A quit asked on another thread has its step here.
    runQuitStep();
}

int Host::screenWidth() {
    // The surface answers first; a window is asked through its renderer, and with nothing open the
    // size is 0.
    if (host.surface) return host.surface->w;
    int w = 0, h = 0;
    if (host.renderer) SDL_GetRendererOutputSize(host.renderer, &w, &h);
    return w;
}

int Host::screenHeight() {
    if (host.surface) return host.surface->h;
    int w = 0, h = 0;
    if (host.renderer) SDL_GetRendererOutputSize(host.renderer, &w, &h);
    return h;
}

void Host::setResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) return;
    if (host.headless) {
        // An unchanged size keeps the surface and its renderer, and so the textures made for them.
        // A new size replaces both, and the new frame does not take over the old picture.
        if (width != screenWidth() || height != screenHeight()) makeHeadlessTarget(width, height);
        return;
    }
    if (!host.window) return;
    setFullScreen(fullScreen);
    SDL_SetWindowSize(host.window, width, height);
    SDL_SetWindowPosition(host.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Host::setFullScreen(bool fullScreen) {
    if (host.window) SDL_SetWindowFullscreen(host.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Host::setTargetFrameRate(int framesPerSecond) {
    // Stored as given, so targetFrameRate() returns even zero or a negative value; run() applies
    // the fallback.
    host.frameRate = framesPerSecond;
}
int Host::targetFrameRate() {
    return host.frameRate;
}
void Host::setTimeScale(float scale) {
    // tickInterval() divides by the scale, so zero, negative, infinite and NaN values leave the
    // old one in place.
    if (std::isfinite(scale) && scale > 0) host.timeScale = scale;
}
float Host::timeScale() {
    return host.timeScale;
}
double Host::tickInterval() {
    // At scale 2 a tick is due every 12.5 ms, at 0.5 every 50 ms.
    return tickMillis / static_cast<double>(host.timeScale);
}
void Host::setAutoLayout(bool on) {
    host.autoLayout = on;
}
// A desktop window keeps running when it loses focus anyway; the flag is kept for phones.
void Host::setRunInBackground(bool on) {
    host.runInBackground = on;
}
void Host::disableScreenSleep() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();
}
// Orientation is a phone setting; a desktop window is always landscape.
void Host::setLandscapeLeft() {}

void Host::requestQuit() {
    host.quitRequested = true;
    // On the host's own thread the listener's onQuit() runs inside this call, possibly in the
    // middle of a tick or event. From another thread only the flag is set, and run() makes the
    // step after its loop.
    if (std::this_thread::get_id() == host.owner) runQuitStep();
}

bool Host::isQuitRequested() {
    return host.quitRequested;
}

void Host::notifyPause(bool paused) {
    if (host.listener) host.listener->onPause(paused);
}

SDL_Renderer* Host::renderer() {
    return host.renderer;
}
uint32_t Host::rendererGeneration() {
    return host.generation;
}
SDL_Surface* Host::frameSurface() {
    return host.surface;
}

uint32_t Host::framePixel(int x, int y) {
    SDL_Surface* s = host.surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    // Rows are pitch bytes apart, which can be more than four times the width, so the row is found
    // in bytes before x counts in 32-bit pixels.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    uint32_t raw = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t r, g, b;
    SDL_GetRGB(raw, s->format, &r, &g, &b);
    return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

bool Host::saveFramePng(const std::string& path) {
    return host.surface && IMG_SavePNG(host.surface, path.c_str()) == 0;
}

bool Host::saveScreenshot(const std::string& path) {
    if (host.surface) return saveFramePng(path);
    if (!host.renderer) return false;
    int w = screenWidth(), h = screenHeight();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!shot) return false;
    // A failed read stops at the &&, so no file is written from an unfilled surface; the surface
    // is freed either way.
    bool ok = SDL_RenderReadPixels(host.renderer, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace platform
