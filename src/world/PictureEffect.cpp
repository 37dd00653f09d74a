#include "world/PictureEffect.h"

#include <string>

#include "app/MainCanvas.h"

PicturePtr PictureEffect::loadPicture(int32_t id) {
    if (id < 0) return nullptr;
    return MainCanvas::loadImage("/e/e_" + std::to_string(id) + ".png");
}
