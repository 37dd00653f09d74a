/*
 * Draws one icon and ages it: a paint on a check tick closes the gap that update() widens, and a
 * gap of 2 frees the slot.
 */
#include "app/SmallImage.h"

#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"

SmallImage::SmallImage(std::shared_ptr<Picture> img, int32_t id) : image(std::move(img)), id(id) {}

void SmallImage::update() {
    ++counter;
    // clearSlot() may drop the last reference to this object, so no member may be touched after
    // it.
    if (counter - stamp >= 2 && !(isPoseImage && isPoseImage(id))) SmallImageStore::clearSlot(id);
}

void SmallImage::markPainted() {
    if (MainCanvas::gameTick % 1000 != 0) return;
    ++stamp;
    counter = stamp;
}

void SmallImage::paint(DrawContext& g, int32_t transform, int32_t frame, int32_t x, int32_t y, int32_t w,
                       int32_t h, int32_t anchor) {
    // Returning before markPainted() lets the placeholder age out, after which a new draw requests
    // the icon again.
    if (!image || image->getWidth() <= 1) return;  // the placeholder
    g.drawRegion(image, 0, frame * w, w, h, transform, x, y, anchor);
    markPainted();
}

void SmallImage::paintWhole(DrawContext& g, int32_t transform, int32_t x, int32_t y, int32_t anchor) {
    if (!image) return;
    g.drawRegion(image, 0, 0, image->getWidth(), image->getHeight(), transform, x, y, anchor);
    markPainted();
}
