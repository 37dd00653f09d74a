/*
 * Moves a small sprite smoothly toward targetX and targetY and steps through its animation. update
 * eases the position on every call and changes the picture on every third canvas tick; paint and
 * paintArrow use the resulting position with the same bob, so the effect meets the sprite.
 * setItems switches from the default 32 by 32 pictures to another frame list and size.
 */
#include "actors/ChatPopup.h"

#include "actors/ChatBubble.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "world/AttachedEffect.h"

ChatPopup::ChatPopup(int16_t imageId)
    : imageId(imageId), frame(GameMath::randomRange(0, 3)), bubble(std::make_shared<ChatBubble>()) {}

void ChatPopup::setItems(int32_t count, std::vector<int32_t> newFrames, int32_t w, int32_t h) {
    if (count <= 0 || newFrames.empty()) return;
    frames = std::move(newFrames);
    frameSetCount = count;
    frameW = w;
    frameH = h;
}

// Covers a quarter of the distance per call, counted in sixteenths of a pixel. From 0 to 10, a is
// 40: the position moves 2 and 8 sixteenths are kept. Without that remainder the last pixels would
// never be covered. Going back, the shift rounds down and the mask stays positive, so the two
// still add up.
void ChatPopup::easeAxis(int32_t& position, int32_t target, int32_t& fraction) {
    if (target == position) return;
    const int32_t a = fraction + (target - position) * 4;
    position += a >> 4;
    fraction = a & 15;
}

void ChatPopup::ease() {
    easeAxis(y, targetY, fractionY);
    easeAxis(x, targetX, fractionX);
}

void ChatPopup::update() {
    ease();
    if (MainCanvas::gameTick % 3 != 0 || frames.empty()) return;
    // setItems may have put in a shorter list while frameIndex pointed past its end.
    if (frameIndex < 0 || static_cast<size_t>(frameIndex) >= frames.size()) frameIndex = 0;
    frame = frames[frameIndex];
    if (static_cast<size_t>(++frameIndex) >= frames.size()) frameIndex = 0;
}

int32_t ChatPopup::bob() const {
    // The sprite sits one pixel lower on ticks whose last digit is 6 to 9; a frame set given
    // through setItems does not bob.
    return frameSetCount <= 0 && MainCanvas::gameTick % 10 > 5 ? 1 : 0;
}

void ChatPopup::paint(DrawContext& g) {
    const bool ownFrames = frameSetCount > 0;
    SmallImageStore::drawSmallImageFrame(g, imageId, frame, x, y + 3 + bob(), ownFrames ? frameW : 32,
                                         ownFrames ? frameH : 32, direction == 1 ? 0 : 2,
                                         DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
}

void ChatPopup::paintArrow() {
    AttachedEffect::addToCharacter(60, x, y + 3 + bob(), 1);
}
