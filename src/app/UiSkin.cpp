/*
 * Paints panels, boxes and the command bar straight from the coordinates it is given, with
 * pictures held in static members. loadTextures fills the corner pictures that paintFrame draws,
 * while paintBox borrows its corner from MainCanvas. paintCommandBar decides for each command
 * whether it paints itself or goes to paintSoftKey.
 */
#include "app/UiSkin.h"

#include <string>

#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/LayoutConst.h"

// File numbers 1 to 6 land in slots 0 to 5, which paintFrame uses as top left, bottom left, top
// right, bottom right, top centre and bottom centre.
void UiSkin::loadTextures() {
    for (int i = 0; i < 6; ++i)
        cornerPictures[static_cast<size_t>(i)] =
            MainCanvas::loadImage("/mainImage/myTexture2dgoc" + std::to_string(i + 1) + ".png");
}

void UiSkin::paintFrame(int32_t x, int32_t y, int32_t w, int32_t h, DrawContext& g) {
    // The outline is two upright tabs over a wide body. For w 200, a is 82: the left tab spans x +
    // 18 to x + 68 and the right one x + 132 to x + 192, leaving a gap around the centre picture
    // at x + 100. Below a width of 100, a - 32 turns negative.
    const int32_t a = (w - 36) / 2, x2 = x + 18, x3 = x + a + 50, b = y + h;
    g.setColor(0x8E855B);
    g.drawRect(x2, y, a - 32, h);
    g.drawRect(x3, y, a - 22, h);
    g.drawRect(x, y + 8, w, h - 17);
    g.setColor(frameFillColor);
    g.fillRect(x2, y + 3, a - 32, h - 4);
    g.fillRect(x + a + 49, y + 3, (w - 38) / 2 - 22, h - 4);
    g.fillRect(x + 1, y + 6, w - 1, h - 11);
    g.setColor(0xDFD08F);
    g.fillRect(x2, y + 1, a - 32, 2);
    // As wide as the right tab: any wider and its end sticks out past the frame's top-right corner.
    g.fillRect(x3, y + 1, a - 22, 2);
    g.fillRect(x2, b - 2, a - 31, 2);
    g.fillRect(x3, b - 2, a - 31, 2);
    g.fillRect(x + 1, y + 11, 2, h - 18);
    g.fillRect(x + w - 2, y + 11, 2, h - 18);
    // The pictures go last so that they cover the places where the lines meet.
    g.drawImage(cornerPictures[0], x - 3, y - 2, LayoutConst::TOP_LEFT);
    g.drawImage(cornerPictures[2], x + w + 3, y - 2, LayoutConst::TOP_RIGHT);
    g.drawImage(cornerPictures[1], x - 3, b + 3, LayoutConst::BOTTOM_LEFT);
    g.drawImage(cornerPictures[3], x + w + 4, b + 2, LayoutConst::BOTTOM_RIGHT);
    g.drawImage(cornerPictures[4], x + w / 2, y, LayoutConst::TOP_CENTER);
    g.drawImage(cornerPictures[5], x + w / 2, b + 1, LayoutConst::BOTTOM_CENTER);
}

void UiSkin::paintBox(int32_t x, int32_t y, int32_t w, int32_t h, DrawContext& g) {
    g.setColor(0xCE5E0C);
    g.drawRect(x + 6, y, w - 12, h);
    g.drawRect(x, y + 6, w, h - 12);
    g.drawRect(x + 7, y + 1, w - 14, h - 2);
    g.drawRect(x + 1, y + 7, w - 2, h - 14);
    g.setColor(0xDAC9B4);
    g.fillRect(x + 8, y + 2, w - 16, h - 3);
    g.fillRect(x + 2, y + 8, w - 3, h - 14);
    const PicturePtr& corner = MainCanvas::borderImages[2];
    g.drawImage(corner, x, y, LayoutConst::TOP_LEFT);
    // The other three corners reuse the same 16 by 16 picture with a different transform.
    g.drawRegion(corner, 0, 0, 16, 16, 2, x + w + 1, y, LayoutConst::TOP_RIGHT);
    g.drawRegion(corner, 0, 0, 16, 16, 1, x, y + h + 1, LayoutConst::BOTTOM_LEFT);
    g.drawRegion(corner, 0, 0, 16, 16, 3, x + w + 1, y + h + 1, LayoutConst::BOTTOM_RIGHT);
}

void UiSkin::paintPlainBox(int32_t x, int32_t y, int32_t w, int32_t h, DrawContext& g) {
    g.setColor(0x664400);
    g.fillRect(x, y, w, h);
    g.setColor(0xDAC9B4);
    g.fillRect(x + 1, y + 1, w - 2, h - 2);
}

// slot indexes the arrays below and must be 0, 1 or 2. At width 320 the buttons start at x 1, 125
// and 249.
void UiSkin::paintSoftKey(DrawContext& g, const Command& command, int32_t slot) {
    const int32_t barTop = MainCanvas::h - ScreenBase::cmdH;
    const int32_t buttonX[3] = {1, MainCanvas::w / 2 - 35, MainCanvas::w - 71};
    const int32_t captionX[3] = {35, MainCanvas::w / 2, MainCanvas::w - 35};
    const bool focused = ScreenBase::focusedKey == slot;
    g.drawImage(focused ? softKeyFocusPicture : softKeyPicture, buttonX[slot], barTop - 1, 0);
    if (BitmapFont::tahoma_7b_brown)
        BitmapFont::tahoma_7b_brown->drawString(g, command.caption, captionX[slot], barTop + 6,
                                                BitmapFont::ALIGN_CENTER);
}

void UiSkin::paintCommandBar(DrawContext& g, const CommandPtr& left, const CommandPtr& center,
                             const CommandPtr& right) {
    // The array order gives the slot numbers paintSoftKey expects.
    const CommandPtr commands[3] = {left, center, right};
    for (int32_t slot = 0; slot < 3; ++slot) {
        const CommandPtr& command = commands[slot];
        if (!command) continue;
        captionWidth =
            BitmapFont::tahoma_7b_brown ? BitmapFont::tahoma_7b_brown->getWidth(command->caption) : 0;
        // Skips empty captions, and also every command while the font is missing, since the width
        // is then 0.
        if (captionWidth < 1) continue;
        // The left key may sit at x 0; the others need both coordinates set.
        const bool placed =
            slot == 0 ? command->x >= 0 && command->y >= 1 : command->x >= 1 && command->y >= 1;
        // A command with its own position paints itself; at x 0 and y 5 that holds for the left
        // one, while the others get a soft key.
        if (placed) {
            command->paint(g);
        } else {
            paintSoftKey(g, *command, slot);
        }
    }
}
