#include "actors/MapItem.h"

#include "app/MainCanvas.h"

const PicturePtr& MapItem::getFlarePicture() {
    // Pictures need the renderer, so the load waits for the first use instead of static start-up.
    if (!isLoaded) {
        isLoaded = true;
        if (!flarePicture) flarePicture = MainCanvas::loadImage("/mainImage/myTexture2dflare.png");
    }
    return flarePicture;
}
