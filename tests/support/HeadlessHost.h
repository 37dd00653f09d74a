#pragma once
#include <cstdint>
#include <functional>

#include "app/Main.h"
#include "platform/GuiEvent.h"
#include "platform/Key.h"
#include "support/FakeClock.h"

namespace testsupport {

// Runs the client on the platform's headless host, one step at a time, with scripted input.
// Construction forgets all client state of earlier tests; destruction closes the host.
class HeadlessHost {
  public:
    explicit HeadlessHost(int width = 1024, int height = 600);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Main& main() { return main_; }
    void start();
    void tick(int count = 1);
    // The host loop's pace over millis of the fake clock: one tick per tick interval of the current time
    // scale, the clock set to each tick's time. The number of ticks run.
    int runFor(FakeClock& clock, int64_t millis);
    // Ticks while the condition does not hold, at most the given number of ticks; whether it held.
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 10000);
    // Start and the ten warm-up ticks, so the set-up has run.
    void warmUp();

    // Input of the current frame; each sends its GUI event at once. Pointer positions are
    // screen pixels from the top left, as a window reports them.
    void keyDown(platform::Key key, bool shift = false);
    void keyUp(platform::Key key, bool shift = false);
    void pointerDown(float x, float y);
    void pointerDrag(float x, float y);
    void pointerUp(float x, float y);
    void wheel(float axis);
    // The frame's repaint event; then the per-frame input flags end.
    void repaint();
    void endFrame();

    // Forgets the statics of Main and the shell between tests.
    static void resetClientState();

  private:
    void send(platform::GuiEvent::Type type, platform::Key key = platform::Key::Unknown);
    void setPointer(float x, float y);
    Main main_;
    platform::FrameInput input_;
};

}  // namespace testsupport
