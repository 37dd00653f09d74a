/*
 * Sizes, places and paints small text boxes over points of the map, and draws the popup frames
 * other screens use. Both ways of setting the text end in placeBox, which derives the box from the
 * line count and keeps it inside the map width. Each update refreshes the hidden flag and counts
 * down a press, and paint reads both results.
 */
#include "app/InfoBubble.h"

#include <algorithm>

#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "foundation/DrawContext.h"

namespace {

int32_t roundUpTo10(int32_t value) {
    // 62 becomes 70, while 60 stays 60.
    return value % 10 == 0 ? value : value + (10 - value % 10);
}

// Number of 10-pixel edge tiles along a side of the framed box; 11 to 19 pixels still get one.
int32_t edgeTiles(int32_t side) {
    // Rounds up what the two 10-pixel corners leave open: a side of 45 leaves 25 pixels and gets 3
    // tiles, the last overlapping the corner.
    if (side >= 20) return (side - 20 + 9) / 10;
    return side > 10 ? 1 : 0;
}

}  // namespace

InfoBubble::InfoBubble(const std::string& info, int32_t anchorX, int32_t anchorY) {
    // The limit counts code points, not bytes, so accented letters do not widen a short text.
    textWidth = CodePoints::count(info) <= 9 ? 60 : 100;
    if (MainCanvas::w == 128) textWidth = 128;
    // Without its font the text cannot be measured, so it stays one line.
    const auto& font = BitmapFont::tahoma_7b_brown;
    lines = font ? font->splitFontArray(info, textWidth - 10) : std::vector<std::string>{info};
    placeBox(anchorX, anchorY, textWidth + 2);
}

void InfoBubble::setLines(const std::vector<std::string>& newLines, int32_t anchorX, int32_t anchorY) {
    lines = newLines;
    int32_t widest = 0;
    if (const auto& font = BitmapFont::tahoma_7b_brown) {
        for (const std::string& line : lines) widest = std::max(widest, font->getWidth(line));
    }
    textWidth = widest + 20;
    placeBox(anchorX, anchorY, widest + 22);
}

void InfoBubble::placeBox(int32_t anchorX, int32_t anchorY, int32_t boxW) {
    const int32_t count = static_cast<int32_t>(lines.size());
    // With a 60-pixel text width and one line, the box starts 31 pixels left of the anchor and 30
    // above it. Its raw size of 62 by 25 is rounded to 70 by 30, so its bottom edge meets the
    // anchor.
    x = anchorX - textWidth / 2 - 1;
    y = anchorY - 12 * count - 18;
    w = roundUpTo10(boxW);
    h = roundUpTo10(12 * count + 13);
    const int32_t mapW = mapWidth ? mapWidth() : 0;
    // An anchor within 24 pixels of a map edge pushes the box inward: at anchor 10 with w 70, x
    // goes from -21 to 44.
    if (anchorX >= 0 && anchorX <= 24) x += w / 2 + 30;
    if (anchorX >= mapW - 24 && anchorX <= mapW) x -= w / 2 + 6;
    while (x <= 30) x += 2;
    while (x + w >= mapW - 30) x -= 2;
}

void InfoBubble::add(std::shared_ptr<InfoBubble> bubble) {
    bubbles.add(std::move(bubble));
}

void InfoBubble::updateAll() {
    for (const auto& bubble : bubbles) {
        if (bubble) bubble->update();
    }
}

void InfoBubble::paintAll(DrawContext& g) {
    for (const auto& bubble : bubbles) {
        if (bubble) bubble->paint(g);
    }
}

void InfoBubble::update() {
    updateVisibility();
    if (pressTimer > 0) {
        --pressTimer;
        // The command runs once, on the update that brings the timer to zero; until then paint
        // shows the pressed colours.
        if (pressTimer == 0 && command) command->perform();
    }
    if (autoShow) updateAutoShow();
}

void InfoBubble::updateVisibility() {
    isHidden = isOutOfSight && isOutOfSight(*this);
}

void InfoBubble::updateAutoShow() {
    if (onAutoShow) onAutoShow(*this);
}

void InfoBubble::paint(DrawContext& g) {
    if (!isShown || lines.empty() || isHidden || MainCanvas::npcTalk) return;
    const int32_t shift = MainCanvas::backgroundOffsetY;
    const bool pressed = pressTimer != 0;
    g.fillRectColor(x, y - shift, w, h, pressed ? 0xFFFFFF : 0x000000, pressed ? 90 : 77);
    const auto& font = pressed ? BitmapFont::tahoma_7b_green2 : BitmapFont::tahoma_7b_white;
    if (!font) return;
    const int32_t count = static_cast<int32_t>(lines.size());
    for (int32_t i = 0; i < count; ++i) {
        // Lines are 12 pixels apart and centred as a block: two lines in a box 40 high start at y
        // + 8 and y + 20.
        font->drawString(g, lines[i], x + w / 2, y + h / 2 - count * 12 / 2 + 12 * i - shift,
                         BitmapFont::ALIGN_CENTER);
    }
}

void InfoBubble::loadImages() {
    if (!cornerPicture) cornerPicture = MainCanvas::loadImage("/mainImage/myTexture2dbd3.png");
    if (!popupPicture) popupPicture = MainCanvas::loadImage("/mainImage/myTexture2dimgPopup.png");
    if (!popupPicture2) popupPicture2 = MainCanvas::loadImage("/mainImage/myTexture2dimgPopup2.png");
}

void InfoBubble::paintPopupFrame(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour,
                                 bool framed) {
    // The unframed form lays the colour one pixel inside a black shape, which leaves a black
    // outline, then covers the corners with one picture in four orientations.
    if (!framed) {
        g.setColor(0x000000);
        g.fillRect(x + 6, y, w - 13, h);
        g.fillRect(x, y + 6, w, h - 11);
        g.setColor(colour);
        g.fillRect(x + 6, y + 1, w - 12, h - 2);
        g.fillRect(x + 1, y + 6, w - 2, h - 12);
        g.drawRegion(cornerPicture, 0, 0, 7, 6, 0, x, y, 0);
        g.drawRegion(cornerPicture, 0, 0, 7, 6, 2, x + w - 7, y, 0);
        g.drawRegion(cornerPicture, 0, 0, 7, 6, 1, x, y + h - 6, 0);
        g.drawRegion(cornerPicture, 0, 0, 7, 6, 3, x + w - 7, y + h - 6, 0);
        return;
    }
    // In the framed form colour is a choice, not a shade: 1 takes the second strip and its
    // matching fill, any other value, such as the -1 of the input form, the first.
    const auto& strip = colour == 1 ? popupPicture2 : popupPicture;
    const auto tile = [&](int32_t srcY, int32_t tx, int32_t ty) {
        g.drawRegion(strip, 0, srcY, 10, 10, 0, tx, ty, 0);
    };
    // The strip stacks eight 10-pixel tiles: the top row at 0 to 20, the sides at 30 and 40, the
    // bottom row at 50 to 70.
    tile(0, x, y);
    tile(20, x + w - 10, y);
    tile(50, x, y + h - 10);
    tile(70, x + w - 10, y + h - 10);
    for (int32_t k = 0; k < edgeTiles(w); ++k) {
        tile(10, x + 10 + 10 * k, y);
        tile(60, x + 10 + 10 * k, y + h - 10);
    }
    for (int32_t k = 0; k < edgeTiles(h); ++k) {
        tile(30, x, y + 10 + 10 * k);
        tile(40, x + w - 10, y + 10 + 10 * k);
    }
    g.setColor(colour == 1 ? 0xB7E8B0 : 0xFFE5C7);
    g.fillRect(x + 10, y + 10, w - 20, h - 20);
}
