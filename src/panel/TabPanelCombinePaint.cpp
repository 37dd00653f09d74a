/*
 * Draws the combine list with its button and the two trade offers with their money, lock and
 * accept rows. Each list painter clips to the list area, shifts the drawing by the scroll, walks
 * the rows and hands the visible ones to a row painter. Row positions are therefore given in
 * unscrolled list coordinates. The painters change no panel state; they read selected, the locks
 * and the item lists that the firing methods maintain, and their row order must stay the same as
 * there.
 */
#include <string>

#include "actors/Item.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

// The painters of the combine list and of the two trade offers.

namespace {
constexpr int32_t kRow = 0xE7DFD2, kBox = 0x987B55, kSelectedRow = 0xF9FF4A, kSelectedMoneyBox = 0x6F6455;
constexpr int32_t kLocked = 0xD1C9BB;
// Combine rows list every further option; trade rows also the first one when it is a star option.
const TabPanel::ItemRowStyle kCombineRows{kRow, kBox, false, true, false, false};
const TabPanel::ItemRowStyle kTradeRows{kRow, kBox, true, true, false, false};
constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;

// A font that is not loaded draws nothing, so callers need no check of their own.
void text(DrawContext& g, const FontPtr& font, const std::string& s, int32_t x, int32_t y, int32_t align) {
    if (font) font->drawString(g, s, x, y, align);
}
// Null pictures are skipped, as a row may be painted before its image is there.
void picture(DrawContext& g, const PicturePtr& p, int32_t x, int32_t y, int32_t anchor) {
    if (p) g.drawImage(p, x, y, anchor);
}

// The small button at the right end of a trade row, pressed while its row is chosen.
void smallButton(DrawContext& g, const std::string& caption, bool chosen, int32_t right, int32_t y) {
    // The picture hangs by its top right corner, 5 left of the row's end, while the caption is
    // centred 22 left of it. For a row ending at 170 these are 165 and 148.
    picture(g, chosen ? GameScreen::smallButtonPressedImage : GameScreen::smallButtonImage, right - 5, y + 2,
            DrawContext::ANCHOR_TOP | DrawContext::ANCHOR_RIGHT);
    text(g, chosen ? BitmapFont::tahoma_7b_green2 : BitmapFont::tahoma_7b_brown, caption, right - 22, y + 7,
         BitmapFont::ALIGN_CENTER);
}
}  // namespace

void TabPanel::paintUpgrade(DrawContext& g) {
    g.setClip(listX, listY, listW, listH);
    // The clip is set before this shift, so it is given in unscrolled coordinates while the rows
    // move by scrollY.
    g.translate(0, -scrollY);
    const int32_t placed = combineItems.size();
    // An empty list shows the help lines instead, without a button, which agrees with fireUpgrade
    // ignoring an empty list. The block is centred by its height of 14 per line: three lines start
    // at the middle - 21 + 5, then follow at - 2 and + 12.
    if (placed == 0) {
        const auto n = static_cast<int32_t>(combineInfoLines.size());
        for (int32_t i = 0; i < n; ++i)
            text(g, BitmapFont::tahoma_7b_brown, combineInfoLines[static_cast<size_t>(i)], listX + listW / 2,
                 listY + listH / 2 - n * 14 / 2 + 5 + 14 * i, BitmapFont::ALIGN_CENTER);
        return;
    }
    // The loop runs one past the items on purpose; that last pass is the button row counted by
    // initCombineItems.
    for (int32_t i = 0; i <= placed; ++i) {
        const int32_t y = listY + i * rowHeight;
        if (!isRowVisible(y)) continue;
        if (i < placed) {
            paintItemRow(g, combineItems.at(i).get(), i, y, kCombineRows);
        } else {
            paintUpgradeButton(g, y);
        }
    }
    paintScrollArrows(g);
}

void TabPanel::paintUpgradeButton(DrawContext& g, int32_t y) {
    const bool chosen = selected == combineItems.size();
    if (chosen && !MainCanvas::isTouch) {
        g.setColor(kSelectedRow);
        g.fillRect(listX, y, listW, 25);
    }
    // Without touch, choosing the row is enough to show it pressed. On touch the button state must
    // also be 1, so a mere selection leaves the button up.
    const bool pressed = chosen && (combineButtonState == 1 || !MainCanvas::isTouch);
    picture(g, pressed ? GameScreen::softKeyFocusPicture : GameScreen::softKeyPicture, listX + listW / 2, y + 12,
            kCentre);
    text(g, pressed ? BitmapFont::tahoma_7b_green2 : BitmapFont::tahoma_7b_brown, TextTable::upgradeText,
         listX + listW / 2, y + 7, BitmapFont::ALIGN_CENTER);
}

// Paints either offer with the same layout. The index of each fixed row is derived from the item
// count, so with four items money is row 4, lock 5 and accept 6.
void TabPanel::paintTrade(DrawContext& g, bool mine) {
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    const auto& items = mine ? myTradeItems : partnerTradeItems;
    const int32_t count = items.size();
    // A copy is changed here, so the locked look lasts for this paint and the shared style stays
    // as it is.
    ItemRowStyle style = kTradeRows;
    if (isTradeLocked) {
        style.rowColour = style.boxColour = kLocked;
        style.isLocked = true;
    }
    for (int32_t i = 0; i < count + 3; ++i) {
        const int32_t y = listY + i * rowHeight;
        if (!isRowVisible(y)) continue;
        if (i < count) {
            paintItemRow(g, items.at(i).get(), i, y, style);
        } else if (i == count) {
            paintTradeMoneyRow(g, i, y, mine);
        } else if (i == count + 1) {
            // On the partner's side the row after this one stays blank, since accepting belongs to
            // the own offer.
            paintTradeLockRow(g, i, y, mine);
        } else if (mine) {
            paintTradeAcceptRow(g, i, y);
        }
    }
    paintScrollArrows(g);
}

void TabPanel::paintTradeMoneyRow(DrawContext& g, int32_t row, int32_t y, bool mine) {
    const int32_t x = listX, w = listW, h = 23;
    const bool chosen = row == selected;
    // The lock colour wins over the selection colour, because fireMyOffer opens no money input
    // once the trade is locked.
    g.setColor(isTradeLocked ? kLocked : chosen ? kSelectedRow : kRow);
    // The icon box is 34 wide and the text area starts at 36, which leaves a gap of 2 between
    // them.
    g.fillRect(x + 36, y, w - 36, h);
    g.setColor(isTradeLocked ? kLocked : chosen ? kSelectedMoneyBox : kBox);
    g.fillRect(x, y, 34, h);
    picture(g, goldImage, x + 17, y + h / 2, kCentre);
    text(g, BitmapFont::tahoma_7_green, TextTable::transactionAmountText, x + 41, y, BitmapFont::ALIGN_LEFT);
    const int32_t money = mine ? tradeMoney : partnerTradeMoney;
    text(g, BitmapFont::tahoma_7_green2, TextFormat::formatNumber(money) + " " + TextTable::goldText, x + 41,
         y + 11, BitmapFont::ALIGN_LEFT);
}

void TabPanel::paintTradeLockRow(DrawContext& g, int32_t row, int32_t y, bool mine) {
    const int32_t x = listX, w = listW, h = 23;
    // The partner's lock is shown as plain text with no button, as it cannot be changed from this
    // side.
    if (!mine) {
        text(g, BitmapFont::tahoma_7b_brown,
             isPartnerLocked ? TextTable::transactionLockedText : TextTable::transactionNotLockedText, x + w / 2,
             y + h / 2 - 4, BitmapFont::ALIGN_CENTER);
        return;
    }
    g.setColor(kRow);
    g.fillRect(x, y, w, h);
    // After acceptance the row keeps its background but loses the button and the text.
    if (isTradeEnded) return;
    // A locked trade offers Cancel rather than an unlock, since fireMyOffer ends the trade when
    // this row is pressed again.
    smallButton(g, isTradeLocked ? TextTable::cancelCaption : TextTable::lockText, row == selected, x + w, y);
    text(g, BitmapFont::tahoma_7_grey,
         TextTable::youText + (isTradeLocked ? TextTable::lockedTransactionText : TextTable::didNotLockText), x + 5,
         y + h / 2 - 4, BitmapFont::ALIGN_LEFT);
}

void TabPanel::paintTradeAcceptRow(DrawContext& g, int32_t row, int32_t y) {
    const int32_t x = listX, w = listW, h = 23;
    g.setColor(kRow);
    g.fillRect(x, y, w, h);
    // The button appears once both sides are locked, the state fireMyOffer requires before it asks
    // for confirmation.
    if (isTradeLocked && isPartnerLocked) {
        smallButton(g, TextTable::doneText, row == selected, x + w, y);
        text(g, BitmapFont::tahoma_7_grey, TextTable::opponentText + TextTable::lockedTransactionText, x + 5,
             y + h / 2 - 4, BitmapFont::ALIGN_LEFT);
        return;
    }
    // The case of both locks has already returned, so this is true exactly when the partner alone
    // has locked.
    const bool partnerLocked = !isTradeLocked && isPartnerLocked;
    text(g, BitmapFont::tahoma_7_grey,
         TextTable::opponentText + (partnerLocked ? TextTable::lockedTransactionText : TextTable::didNotLockText),
         x + w / 2, y + h / 2 - 4, BitmapFont::ALIGN_CENTER);
}
