#pragma once
#include <string>

#include "play/GameScreen.h"

class DrawContext;

// The pieces of the play screen's frame that its paint files share.
namespace paintsteps {

// Tells the paint-step hook which layer comes next.
inline void step(const std::string& name, const DrawContext& g) {
    if (GameScreen::onPaintStep) GameScreen::onPaintStep(name, g);
}

// World marks: map 120's bar and falling show, the light strip, the task arrow.
void paintMap120(DrawContext& g);
void paintLightStrip(DrawContext& g);
void paintTaskArrow(DrawContext& g);
// Everything in screen coordinates after the world.
void paintOverlays(GameScreen& screen, DrawContext& g);

}  // namespace paintsteps
