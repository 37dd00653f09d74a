#pragma once
#include "platform/GuiEvent.h"

namespace platform {

// The five calls a host makes into the client.
class HostListener {
  public:
    virtual ~HostListener() = default;
    virtual void startUp() = 0;
    virtual void tick() = 0;
    virtual void paintFrame(const GuiEvent& event) = 0;
    virtual void onPause(bool paused) = 0;
    virtual void onQuit() = 0;
};

}  // namespace platform
