/*
 * Checks how the host turns SDL events into GUI events. Each case opens a headless 320 by 240
 * window, and runFrame runs the real loop with a FrameRecorder that pushes the SDL events on its
 * first tick, collects what comes back and quits on the repaint. A result therefore ends with one
 * Repaint event, with the input events before it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Host.h"
#include "platform/HostListener.h"

using platform::GuiEvent;
using platform::Key;

namespace {
// Pushes the SDL events of one frame on the first tick, records the GUI events the host makes of them, and
// quits on the frame's repaint.
class FrameRecorder : public platform::HostListener {
  public:
    explicit FrameRecorder(std::vector<SDL_Event> frame) : frame_(std::move(frame)) {}
    void startUp() override {}
    void tick() override {
        // The loop may tick more than once before the repaint; a second push would double the
        // input.
        if (pushed_) return;
        pushed_ = true;
        for (SDL_Event e : frame_) SDL_PushEvent(&e);
    }
    void paintFrame(const GuiEvent& event) override {
        // Frames painted before the push are ignored, since a repaint among them would end the run
        // before the input arrived.
        if (!pushed_ || event.type == GuiEvent::Type::Layout) return;
        events.push_back(event);
        if (event.type == GuiEvent::Type::Repaint) platform::Host::requestQuit();
    }
    void onPause(bool) override {}
    void onQuit() override {}
    std::vector<GuiEvent> events;

  private:
    std::vector<SDL_Event> frame_;
    bool pushed_ = false;
};

SDL_Event key(Uint32 type, SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event wheel(float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // Fractions survive only in preciseY: a wheel of 1.5 has a whole-number y of 1.
    e.wheel.preciseY = y;
    e.wheel.y = static_cast<Sint32>(y);
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

std::vector<GuiEvent> runFrame(std::vector<SDL_Event> frame) {
    EXPECT_TRUE(platform::Host::openHeadless(320, 240));
    // Drops the events that opening the window queued, so that only the pushed ones reach the
    // recorder.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    FrameRecorder recorder(std::move(frame));
    platform::Host::setListener(&recorder);
    platform::Host::setAutoLayout(false);
    platform::Host::run();
    // The recorder lives on this stack frame, so the host must let go of it before the function
    // returns.
    platform::Host::setListener(nullptr);
    platform::Host::close();
    return recorder.events;
}
}  // namespace

TEST(HostEvents, KeysCarryTheirShiftState) {
    struct Case {
        SDL_Event event;
        GuiEvent::Type type;
        Key key;
        bool shift;
    };
    const Case cases[] = {
        {key(SDL_KEYDOWN, SDLK_2, KMOD_LSHIFT), GuiEvent::Type::KeyDown, Key::Num2, true},  // the at sign
        {key(SDL_KEYDOWN, SDLK_MINUS, KMOD_RSHIFT), GuiEvent::Type::KeyDown, Key::Minus, true},
        {key(SDL_KEYDOWN, SDLK_2), GuiEvent::Type::KeyDown, Key::Num2, false},
        {key(SDL_KEYUP, SDLK_a), GuiEvent::Type::KeyUp, Key::A, false},
    };
    for (const Case& c : cases) {
        const auto events = runFrame({c.event});
        // One event for the key and one for the repaint; the assertion stops the test before the
        // indexing below could run past the end.
        ASSERT_EQ(events.size(), 2u) << static_cast<int>(c.key);
        EXPECT_EQ(events[0].type, c.type) << static_cast<int>(c.key);
        EXPECT_EQ(events[0].key, c.key);
        EXPECT_EQ(events[0].input.shiftHeld, c.shift) << static_cast<int>(c.key);
        EXPECT_EQ(events[1].type, GuiEvent::Type::Repaint);
    }
}

TEST(HostEvents, PrimaryButtonAndWheelBecomeMouseEventsWithTheFlippedPointer) {
    auto events = runFrame({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40)});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, GuiEvent::Type::Mouse);
    EXPECT_TRUE(events[0].input.buttonDown);
    EXPECT_TRUE(events[0].input.buttonHeld);
    EXPECT_EQ(events[0].input.pointerX, 30.f);
    // The pointer's y is measured up from the bottom of the 240 pixel window: 240 - 40 = 200, and
    // 240 - 41 = 199 for the release below.
    EXPECT_EQ(events[0].input.pointerY, 200.f);  // from the bottom

    events = runFrame({button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 41)});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].input.buttonUp);
    EXPECT_FALSE(events[0].input.buttonHeld);
    EXPECT_EQ(events[0].input.pointerY, 199.f);

    // Other buttons are no input; a move changes only the pointer.
    events = runFrame({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), motion(10, 20)});
    // Neither event gets a GUI event of its own, so only the repaint is left, and it carries the
    // moved pointer: 240 - 20 = 220.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].input.buttonDown);
    EXPECT_EQ(events[0].input.pointerX, 10.f);
    EXPECT_EQ(events[0].input.pointerY, 220.f);

    events = runFrame({wheel(1.0f), wheel(1.5f)});
    // Two wheel events and the repaint. The first already holds the total of the frame: (1.0 +
    // 1.5) * 0.1 = 0.25.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_FLOAT_EQ(events[0].input.wheel, 0.25f);  // a tenth per notch, summed over the frame
}
