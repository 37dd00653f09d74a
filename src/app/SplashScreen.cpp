/*
 * Fills the whole canvas with one colour, then lets ScreenBase draw the soft-key bar.
 */
#include "app/SplashScreen.h"

#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"

void SplashScreen::paint(DrawContext& g) {
    g.setColor(backgroundColor);
    g.fillRect(0, 0, MainCanvas::w, MainCanvas::h);
    ScreenBase::paint(g);
}
