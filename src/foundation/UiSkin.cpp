/*
 * Loads the six pictures numbered 1 to 6 through the canvas; painting the command bar draws
 * nothing.
 */
#include "foundation/UiSkin.h"

#include <string>

#include "app/MainCanvas.h"

void UiSkin::loadTextures() {
    for (int i = 1; i <= 6; ++i)
        MainCanvas::loadImage("/mainImage/myTexture2dgoc" + std::to_string(i) + ".png");
}

void UiSkin::paintCommandBar(DrawContext&, const CommandPtr&, const CommandPtr&, const CommandPtr&) {}
