/*
 * Shows a sliding list of clan icons taken from ClanImage::requested and sends the chosen one to
 * the server. show lays the panel out and marks it shown; from then on update slides it, updateKey
 * reads keys and touches, and paint draws it. Scroller, slide position and selection are static,
 * so they are shared by all dialogs of this class. close merely sets a new slide target, and
 * update clears isShown when the panel has left, so update must keep running after close.
 */
#include "actors/ClanIconDialog.h"

#include <cstdlib>

#include "actors/Char.h"
#include "actors/ClanImage.h"
#include "app/InfoBubble.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/ScreenBase.h"
#include "app/SmallImageStore.h"
#include "app/UiSkin.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"

ClanIconDialog::ClanIconDialog() {
    rowHeight = 24;
    listTop = 50;
    // The commands live inside this dialog, so they point at it without owning it.
    const std::shared_ptr<ActionListener> self(std::shared_ptr<void>(), this);
    left = std::make_shared<Command>(TextTable::selectCaption, self, ACTION_SELECT, nullptr);
    right = std::make_shared<Command>(TextTable::closeCaption, self, ACTION_CLOSE, nullptr);
}

void ClanIconDialog::show() {
    isShown = true;
    layout();
}

// The panel is drawn shifted left by slideX. On a canvas 320 wide x is 75, so it opens at the left
// screen edge and slides to its centred place as slideX falls to 0. The count is fixed here; icons
// requested later appear after the next layout.
void ClanIconDialog::layout() {
    w = h = 170;
    x = MainCanvas::w / 2 - 85;
    y = MainCanvas::h / 2 - (MainCanvas::h < 240 ? 95 : 85);
    targetX = 0;
    slideX = x;
    count = static_cast<int32_t>(ClanImage::requested.size());
    left->x = x;
    left->y = y + h + 5;
    right->x = x + w - 68;
    right->y = y + h + 5;
    scroller = Scroller{};
    scroller.setStyle(count, rowHeight, x, y + listTop, w, h - listTop, true, 1);
}

void ClanIconDialog::update() {
    scroller.updateScroll();
    if (slideX != targetX) {
        // Moves about half the remaining distance per tick and jumps the last 9 pixels: 75 goes to
        // 37, 19, then 0.
        const int32_t a = fraction + (targetX - slideX) * 4;
        slideX += a >> 3;
        fraction = a & 15;
        if (std::abs(targetX - slideX) <= 9) slideX = targetX;
    }
    // The target is tested too, so a panel that is still opening is not taken for one that has
    // closed.
    if (slideX >= x + w - 10 && targetX >= x + w - 10) isShown = false;
}

void ClanIconDialog::updateKey() {
    if (MainCanvas::isKeyPressed[12] || ScreenBase::isSoftKeyTouched(left)) {
        // Cleared before the command runs, so the same press is not handled twice.
        MainCanvas::isKeyPressed[12] = false;
        if (left) left->perform();
    }
    if (MainCanvas::isKeyPressed[13] || ScreenBase::isSoftKeyTouched(right)) {
        MainCanvas::isKeyPressed[13] = false;
        if (right) right->perform();
    }
    scroller.getSelection();
    selectedIndex = scroller.selectedIndex;
    // Key numbers follow the device, as in the other dialogs: the canvas is always a touch canvas.
    const int32_t up = Main::isPC ? 21 : 2, down = Main::isPC ? 22 : 8;
    if (MainCanvas::isKeyPressed[up]) {
        MainCanvas::isKeyPressed[up] = false;
        moveSelection(-1);
    } else if (MainCanvas::isKeyPressed[down]) {
        MainCanvas::isKeyPressed[down] = false;
        moveSelection(1);
    }
    // -1 means the scroller has no row selected; shownIndex then keeps the last choice, which the
    // preview and Select use.
    if (selectedIndex != -1) shownIndex = selectedIndex;
    // Drops the remaining keys, so nothing that reads them later in the tick reacts to a press
    // made in this dialog.
    MainCanvas::clearKeyHold();
    MainCanvas::clearKeyPressed();
}

void ClanIconDialog::moveSelection(int32_t step) {
    if (count <= 0) return;  // nothing to move through
    selectedIndex += step;
    // Wraps round at both ends. With 5 icons, up from row 0 goes to 4 and down from 4 goes to 0;
    // from -1, up reaches the last row and down the first.
    if (selectedIndex < 0) selectedIndex = count - 1;
    if (selectedIndex >= count) selectedIndex = 0;
    // The scroller keeps the row, so the next tick's read of its selection does not undo the key.
    scroller.selectedIndex = selectedIndex;
    scroller.moveTo(selectedIndex * scroller.itemSize);
}

std::shared_ptr<ClanImage> ClanIconDialog::entryAt(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= ClanImage::requested.size()) return nullptr;
    return ClanImage::requested[static_cast<size_t>(index)];
}

void ClanIconDialog::perform(int32_t action, std::shared_ptr<void>) {
    if (action == ACTION_CLOSE) {
        close();
        return;
    }
    if (action != ACTION_SELECT) return;
    const auto entry = entryAt(shownIndex);
    // Without a valid choice the dialog stays open and nothing is sent.
    if (!entry) return;
    close();
    // With a clan the request carries 4 and no name; without one it carries 2 and the name stored
    // in clanName.
    if (Char::getOwnCharacter()->clan) {
        RequestSender::getInstance().sendAction46(4, entry->id, "");
    } else {
        RequestSender::getInstance().sendAction46(2, entry->id, clanName);
    }
}

void ClanIconDialog::close() {
    targetX = x + w;
    SmallImageStore::noop();
}

void ClanIconDialog::paint(DrawContext& g) {
    paintList(g);
}

// A coin price wins when both are set; an icon with neither has no price text.
std::string ClanIconDialog::priceText(const ClanImage& entry) {
    if (entry.coinPrice > 0) return std::to_string(entry.coinPrice) + " " + TextTable::goldText;
    if (entry.gemPrice > 0) return std::to_string(entry.gemPrice) + " " + TextTable::gemText;
    return "";
}

void ClanIconDialog::paintList(DrawContext& g) {
    g.translate(-slideX, 0);
    InfoBubble::paintPopupFrame(g, x, y - 17, w, h + 17, -1, true);
    if (BitmapFont::tahoma_7b_brown)
        BitmapFont::tahoma_7b_brown->drawString(g, TextTable::selectClanIconText, x + w / 2, y - 7,
                                                BitmapFont::ALIGN_CENTER);
    const auto me = Char::getOwnCharacter();
    // The preview is drawn before the clip is set, as it lies above the list area and would be cut
    // away.
    if (const auto shown = entryAt(shownIndex); shown && !shown->idImage.empty()) {
        me->paintStateIcon(g, shown->idImage, MainCanvas::w / 2, y + 45, 1, false);
        me->paintBody(g, MainCanvas::w / 2, y + 45, 1, me->frame, false);
    }
    g.setClip(x, y + listTop, w, h - 60);
    // Moves the rows but not the clip set just before, so the list scrolls inside a fixed window.
    g.translate(0, -scroller.scrollY);
    for (int32_t i = 0; i < count; ++i) {
        const auto entry = entryAt(i);
        if (!entry) continue;
        const int32_t rowY = y + listTop + rowHeight * i;
        // Skips rows outside the window. At scrollY 48 row 0 has passed the top and rows 1 to 7
        // are drawn; the clip trims those at the edges.
        if (rowY + rowHeight < y + listTop + scroller.scrollY || rowY > y + h + scroller.scrollY) continue;
        if (const auto& font = i == shownIndex ? BitmapFont::tahoma_7_blue : BitmapFont::tahoma_7_grey) {
            font->drawString(g, entry->name, x + 30, rowY, BitmapFont::ALIGN_LEFT);
            font->drawString(g, priceText(*entry), x + w - 10, rowY, BitmapFont::ALIGN_RIGHT);
        }
        if (!entry->idImage.empty())
            SmallImageStore::drawSmallImage(g, entry->idImage[0], x + 10, rowY, 0, 0);
    }
    g.translate(0, scroller.scrollY);
    // The buttons lie below the list window, so the clip must be widened before they are painted.
    g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
    UiSkin::paintCommandBar(g, left, center, right);
    g.translate(slideX, 0);
}
