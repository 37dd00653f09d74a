#pragma once
#include <functional>
#include <memory>

#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "foundation/BitmapFont.h"
#include "support/HeadlessHost.h"

namespace testsupport {

// A screen that runs a test's per-tick step, so widgets are driven by the host's real tick and input.
class HostedScreen : public ScreenBase {
  public:
    std::function<void()> onUpdate;
    std::function<void(int32_t)> onKey;
    std::function<void(DrawContext&)> onPaint;
    void update() override {
        if (onUpdate) onUpdate();
    }
    void keyPress(int32_t code) override {
        if (onKey) onKey(code);
    }
    void paint(DrawContext& g) override {
        if (onPaint) onPaint(g);
    }

    // Warms the host up and makes a hosted screen current; canvas units are half the screen pixels.
    static std::shared_ptr<HostedScreen> install(HeadlessHost& host, std::function<void()> onUpdate) {
        host.warmUp();
        BitmapFont::init();
        auto screen = std::make_shared<HostedScreen>();
        screen->onUpdate = std::move(onUpdate);
        MainCanvas::currentScreen = screen;
        return screen;
    }
};

}  // namespace testsupport
