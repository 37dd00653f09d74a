/*
 * Paints the card screen over the running game, from the panel up through the chosen card, its
 * info text and the arrows to the five slots. It reads the selection, scroll and bar sizes that
 * update and updateKey leave behind, and loads pictures by number when they are first needed. Bars
 * and text are cut to size with a clip, which is set back to the whole canvas afterwards so that
 * later drawing is not cut. A missing picture leaves out just the part it would show.
 */
#include <exception>

#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/FrameStrip.h"
#include "foundation/SysUtil.h"
#include "platform/Log.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"
#include "world/RadarScreen.h"

namespace {
constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;

// Frames are squares stacked from top to bottom: frame 2 of size 28 starts 56 pixels down the
// strip.
void drawStripFrame(DrawContext& g, const PicturePtr& strip, int32_t size, int32_t frame, int32_t x,
                    int32_t y) {
    if (strip) g.drawRegion(strip, 0, frame * size, size, size, 0, x, y, 0);
}
}  // namespace

PicturePtr RadarScreen::picture(int32_t number) {
    // A negative number becomes a very large index in this cast, so the one range test below
    // covers both ends.
    const auto i = static_cast<size_t>(number);
    if (i >= pictures.size()) return nullptr;
    if (!picturesTried[i]) {
        picturesTried[i] = true;
        pictures[i] = SysUtil::createImage("/radar/" + std::to_string(number) + ".png");
    }
    return pictures[i];
}

void RadarScreen::paint(DrawContext& g) {
    try {
        // The game goes first so that the panel lies on top; the translation is then reset because
        // the panel's coordinates count from the canvas corner.
        if (const auto game = GameScreen::instance) game->paint(g);
        MainCanvas::resetTranslate(g);
        // The strip is made from picture 23 in frames of 11 by 11 and shared through the static
        // member, where RadarCard::paintSparkles finds it. Without the picture it stays null and
        // the sparkles are not drawn.
        if (!sparkleStrip && picture(23)) sparkleStrip = std::make_shared<FrameStrip>(picture(23), 11, 11);
        paintPanel(g);
        if (selectedCard) paintSelectedCard(g);
        paintInfo(g);
        paintArrows(g);
        paintSlots(g);
    } catch (const std::exception& e) {
        platform::Log::info(std::string("-pnt-radaScr-null: ") + e.what());
    }
}

void RadarScreen::paintPanel(DrawContext& g) {
    const int32_t px = panelX(), py = panelY();
    if (const auto panel = picture(0)) g.drawImage(panel, px, py, 0);
    if (const auto bar = picture(20)) {
        const int32_t bw = DrawContext::getImageWidth(bar), bh = DrawContext::getImageHeight(bar);
        g.drawImage(bar, px + 100 - bw / 2, py - bh / 2 - 2, 0);
    }
    if (const auto fill = picture(21)) {
        // The picture is drawn whole and the clip shows its left part, collectionWidth pixels
        // wide.
        g.setClip(px + 13, py + 5, collectionWidth, DrawContext::getImageHeight(fill));
        g.drawImage(fill, px + 13, py + 5, 0);
        g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
    }
    // The order matches the action numbers in act, so buttonPress[i] moves the button that is
    // touched down by one pixel.
    const std::array<int32_t, 3> buttons{16, 6, 15};
    const std::array<int32_t, 3> xs{px + 12, px + 92, px + 172};
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (const auto button = picture(buttons[i]))
            g.drawImage(button, xs[i], py + 197 + buttonPress[i], kCentre);
    }
    if (const auto icon = picture(14))
        g.drawRegion(icon, 0, 0, 17, 17, showAll ? 0 : 1, xs[1], py + 197, kCentre);
}

void RadarScreen::paintSelectedCard(DrawContext& g) {
    const int32_t px = panelX(), py = panelY();
    // Keeps a large figure inside the preview area; each paintPreview call also moves the
    // animation on by one step.
    g.setClip(px + 30, py + 13, 140, 109);
    selectedCard->paintPreview(g, px + 73, py + 114);
    g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
    const std::string levelText =
        selectedCard->level > 0 ? "Lv." + std::to_string(selectedCard->level) + " " : std::string(" ");
    if (const auto& font = BitmapFont::tahoma_7b_white) {
        font->drawString(g, levelText + selectedCard->name, px + 100, py + 15, BitmapFont::ALIGN_CENTER);
        font->drawString(g, "no." + std::to_string(selectedCard->index), px + 30, infoY() - 2,
                         BitmapFont::ALIGN_LEFT);
    }
    if (const auto frame = picture(22)) g.drawImage(frame, px + 36, infoY() + 10, 0);
    if (const auto fill = picture(19)) {
        const int32_t bottom = py + 109;
        // The bar fills from the bottom: with progressHeight 30 the clip runs from py + 79 to py +
        // 109, while the picture keeps its place.
        g.setClip(px + 36, bottom - progressHeight, 7, progressHeight);
        g.drawImage(fill, px + 36, bottom - DrawContext::getImageHeight(fill), 0);
        g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
    }
    // Badges follow one another from picture 7, so rarity 2 takes picture 9.
    if (const auto badge = picture(selectedCard->rarity + 7)) g.drawImage(badge, px + 48, infoY() + 12, 0);
}

void RadarScreen::paintInfo(DrawContext& g) {
    if (!selectedCard) return;
    if (const auto box = picture(18)) g.drawImage(box, infoX(), infoY(), 0);
    // The clip grows with infoHeight, so the text unrolls downwards while the box behind it has
    // its full size from the start.
    g.setClip(infoX(), infoY() + 1, 120, infoHeight + 5);
    if (selectedCard->infoBubble) selectedCard->infoBubble->paintLines(g, infoScroll);
    g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
}

void RadarScreen::paintArrows(DrawContext& g) {
    // A list of used cards that fits on one page needs no arrows.
    if (!showAll && usedCards.size() <= slotsPerPage) return;
    const int32_t y = panelY() + 177;
    if (page > 1) {
        if (const auto left = picture(1)) g.drawImage(left, panelX() + 34, y + arrowPress[0], 0);
    }
    if (page < pageCount) {
        if (const auto right = picture(2)) g.drawImage(right, panelX() + 159, y + arrowPress[1], 0);
    }
}

void RadarScreen::paintSlots(DrawContext& g) {
    for (int32_t i = 0; i < slotsPerPage; ++i) paintSlot(g, i);
}

void RadarScreen::paintSlot(DrawContext& g, int32_t slot) {
    const auto& offset = slotOffsets[static_cast<size_t>(slot)];
    const int32_t x = panelX() + offset[0];
    int32_t y = panelY() + offset[1];
    const bool selected = slot == selectedSlot;
    if (selected) {
        // The marker uses y before the lift below, so it follows the bounce but not the 10 pixels
        // by which the card is raised. With bounce at -3 the card stands 13 pixels higher than an
        // unselected one.
        if (const auto marker = picture(4)) g.drawImage(marker, x + 10, y + bounce + 19, 0);
        y += bounce - 10;
    }
    const auto card = RadarCard::findById(&shownList(), pageCardIds[static_cast<size_t>(slot)]);
    if (!card) {
        // An empty slot can be selected as well and then shows frame 1 of its own strip.
        drawStripFrame(g, picture(3), 30, selected ? 1 : 0, x - 1, y - 1);
        return;
    }
    const auto frames = picture(17);
    // One strip serves three uses: the rarity frame goes under the icon, while frame 7 for the
    // selection and frame 8 for a card in use are drawn last, so that nothing in the slot covers
    // them.
    drawStripFrame(g, frames, 28, card->rarity, x, y);
    SmallImageStore::drawSmallImage(g, card->iconId, x + 14, y + 14, 0, kCentre);
    card->paintSparkles(g, x, y);
    // A card not yet owned keeps its icon, with the cover drawn over it.
    if (card->level == 0) {
        if (const auto cover = picture(5)) g.drawImage(cover, x, y, 0);
    }
    if (selected) drawStripFrame(g, frames, 28, 7, x, y);
    if (card->inUse == 1) drawStripFrame(g, frames, 28, 8, x, y);
}
