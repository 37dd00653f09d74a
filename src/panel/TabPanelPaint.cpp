/*
 * Paints the whole panel from back to front: box, header, money bar, titles or tabs, the list of
 * the current kind, then the popup and the close button. paint sets the origin for the slide and
 * the keyboard, and each step sets the clip it needs, since clips and translations stay in the
 * shared DrawContext from one step to the next. The list rows come from paintList, whose painters
 * finish with paintScrollArrows. layoutInfoPopup is separate from painting: it fixes the popup's
 * size and place, which paintInfoPopup later uses.
 */
#include <algorithm>
#include <string>

#include "actors/Char.h"
#include "actors/ClanIconDialog.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/PartTemplate.h"
#include "app/CommandMenu.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "app/UiSkin.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"

namespace {
constexpr int32_t kHeaderColour = 0x987B55, kLineColour = 0xCE5E0C, kMoneyBarColour = 0xB49F84;
constexpr int32_t kBoxOutline = 0x664400, kBoxInside = 0xDAC9B4, kHeaderHeight = 50;

void text(DrawContext& g, const FontPtr& font, const std::string& s, int32_t x, int32_t y, int32_t align = 0) {
    // Fonts may be null; the text is then left out and the rest of the panel still paints.
    if (font) font->drawString(g, s, x, y, align);
}
void shadowed(DrawContext& g, const FontPtr& font, const FontPtr& shadow, const std::string& s, int32_t x,
              int32_t y, int32_t align = 0) {
    if (font) font->drawStringShadow(g, s, x, y, align, shadow);
}
// A summary line: yellow with the grey shadow.
void yellow(DrawContext& g, const std::string& s, int32_t x, int32_t y, int32_t align = 0) {
    shadowed(g, BitmapFont::tahoma_7_yellow, BitmapFont::tahoma_7_grey, s, x, y, align);
}
std::string entry(const TextList& list, int32_t index) {
    // A missing list or an index outside it gives an empty text, so callers need no check of their
    // own.
    if (!list || index < 0 || index >= static_cast<int32_t>(list->size())) return {};
    return (*list)[static_cast<size_t>(index)];
}
}  // namespace

void TabPanel::paint(DrawContext& g) {
    // Whatever translation was left over is cancelled first, leaving only keyboardShift in y. The
    // slide and the panel's place are then added to a known origin.
    g.translate(-g.getTranslateX(), DrawContext::keyboardShift - g.getTranslateY());
    g.translate(-slideX, 0);
    g.translate(panelX, panelY);
    const auto& main = MainCanvas::panel;
    if (main && main->spinState != -1) {
        // The draw replaces everything the panels paint, their popups and close buttons too.
        if (isMainPanel()) paintSpin(g);
        GameScreen::resetTranslate(g);
        return;
    }
    paintBox(g);
    paintFrame(g);
    paintMoneyBar(g);
    paintTabHeaders(g);
    paintList(g);
    // The list may leave the origin moved; the popup, close button and icon chooser are placed
    // without the slide, so it is reset before them.
    GameScreen::resetTranslate(g);
    paintInfoPopup(g);
    // The button appears only once the slide has come to rest, as it would not move along with the
    // panel.
    if (slideX == slideTargetX && closeButton) {
        closeButton->paint(g);
        closeButton->isClickSound = true;
    }
    if (iconChooser && ClanIconDialog::isShown) iconChooser->paint(g);
}

// The panel box as the skin paints it, outline and inner fill, but without the part the header's fill
// in paintFrame paints over, so that no pixel of the panel is filled three times.
void TabPanel::paintBox(DrawContext& g) {
    const int32_t x = panelX, y = panelY, w = panelW, h = panelH;
    // The header fill covers columns x + 1 to x + w - 3 of these rows from y on.
    const int32_t headerRows = std::min(kHeaderHeight, listY - 2);
    // In a box this small the pieces below would get empty or negative sizes, so it is painted
    // whole.
    if (w < 4 || headerRows < 2 || headerRows >= h - 1) {
        UiSkin::paintPlainBox(x, y, w, h, g);
        return;
    }
    g.setColor(kBoxOutline);
    g.fillRect(x, y, w, 1);
    g.fillRect(x, y + h - 1, w, 1);
    g.fillRect(x, y + 1, 1, h - 2);
    g.fillRect(x + w - 1, y + 1, 1, h - 2);
    g.setColor(kBoxInside);
    // With h 300 and 50 header rows this fills rows 50 to 298; row 299 is the outline.
    g.fillRect(x + 1, y + headerRows, w - 2, h - 1 - headerRows);
    // The header fill stops one column short of the right outline. With x 0 and w 176 it covers
    // columns 1 to 173, column 175 is the outline, and this strip fills column 174.
    g.fillRect(x + w - 2, y + 1, 1, headerRows - 1);
}

void TabPanel::paintFrame(DrawContext& g) {
    // The clip starts one column in, which keeps the left outline although the fill begins at
    // panelX. It also holds paintSummary within the header, above the list. paintBox depends on
    // these numbers, so change them together.
    g.setClip(panelX + 1, panelY, panelW - 2, listY - 2);
    g.setColor(kHeaderColour);
    g.fillRect(panelX, panelY, panelW - 2, kHeaderHeight);
    paintSummary(g);
}

void TabPanel::paintMoneyBar(DrawContext& g) {
    // A trade has no money bar on tab 2, nor on any tab of a panel other than the main one.
    if (kind == PANEL_TRADE && (currentTab == 2 || !isMainPanel())) return;
    const auto me = Char::getOwnCharacter();
    // The header's clip is still set and ends above the list, so the bar at the bottom would not
    // show without this wider one.
    g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
    g.setColor(kMoneyBarColour);
    g.fillRect(panelX + 1, panelH - 15, panelW - 2, 14);
    g.setColor(kLineColour);
    g.fillRect(panelX + 1, panelH - 15, panelW - 2, 1);
    const int32_t centre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
    if (goldImage) g.drawImage(goldImage, panelX + 11, panelH - 7, centre);
    if (gemImage) g.drawImage(gemImage, panelX + 75, panelH - 8, centre);
    if (lockedGemImage) g.drawImage(lockedGemImage, panelX + 130, panelH - 8, centre);
    // The bar and its icons need no character; only the amounts do.
    if (!me) return;
    yellow(g, me->goldText, panelX + 24, panelH - 13);
    yellow(g, me->gemsText, panelX + 85, panelH - 13);
    yellow(g, me->rubiesText, panelX + 140, panelH - 13);
}

void TabPanel::paintTabHeaders(DrawContext& g) {
    g.setColor(kLineColour);
    if (hasTitle()) {
        g.fillRect(panelX + 1, 78, panelW - 2, 1);
        std::string title;
        switch (kind) {
            case PANEL_CHEST: title = TextTable::chestText; break;
            case PANEL_ZONE: title = TextTable::selectZoneText; break;
            case PANEL_WORLD_MAP: title = entry(TextTable::mapCaption, 0); break;
            case PANEL_INVENTORY: title = TextTable::equipmentText; break;
            case PANEL_MESSAGE: title = TextTable::messageText; break;
            case 9: title = TextTable::achievementQuestText; break;
            case PANEL_PLAYER_MENU: title = TextTable::whatToDoText; break;
            case PANEL_FRIEND: title = TextTable::friendText; break;
            case PANEL_COMBINE: title = TextTable::upgradeText; break;
            case PANEL_TRADE: title = TextTable::receiveItemText; break;
            case PANEL_DESTINATION: title = TextTable::selectDestinationText; break;
            // The local title hides the member of the same name, hence this->.
            case PANEL_TOP_LIST: title = this->title; break;
            case PANEL_ENEMY: title = TextTable::enemyText; break;
            case PANEL_CONSIGN: title = TextTable::consignText; break;
            case PANEL_FLAG: title = TextTable::changeFlagText; break;
            case PANEL_OPTION: title = TextTable::optionText; break;
            case PANEL_ACCOUNT: title = TextTable::accountText; break;
            case PANEL_AUTO_FUNCTION: title = TextTable::autoFunctionText; break;
            case PANEL_NOTIFICATION:
            case PANEL_NOTIFICATION_TEXT: title = TextTable::notificationText; break;
            default: break;
        }
        text(g, BitmapFont::tahoma_7b_brown, title, listX + listW / 2, 59, 2);
        return;
    }
    for (int32_t i = 0; i < tabCount(); ++i) {
        const int32_t x = tabStartX + i * tabWidth;
        const bool isCurrent = i == currentTab;
        InfoBubble::paintPopupFrame(g, x, 52, tabWidth - 1, 25, isCurrent ? 1 : 0, true);
        if (i == hoverTab && MapItem::flarePicture)
            g.drawImage(MapItem::flarePicture, x + tabWidth / 2, 62,
                        DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
        // The index is not checked, so tabNames must hold at least tabCount() labels.
        const auto& label = tabNames[static_cast<size_t>(i)];
        const FontPtr& font = isCurrent ? BitmapFont::tahoma_7_green2 : BitmapFont::tahoma_7_grey;
        const std::string first = label.empty() ? std::string() : label[0];
        // A label with a second line is drawn at 53 and 64; a single line sits between them at 59.
        // An empty label draws an empty text.
        if (label.size() > 1 && !label[1].empty()) {
            text(g, font, first, x + tabWidth / 2, 53, 2);
            text(g, font, label[1], x + tabWidth / 2, 64, 2);
        } else {
            text(g, font, first, x + tabWidth / 2, 59, 2);
        }
    }
    // The mark blinks on one tick in four, centred on tab 3, where the clan list is. With
    // tabStartX 5 and tabWidth 40 its x is 5 + 120 + 20 = 145.
    if (hasClanTab() && GameScreen::clanNews && (MainCanvas::gameTick & 3) == 0 && newMarkImage)
        g.drawImage(newMarkImage, tabStartX + 3 * tabWidth + tabWidth / 2, 77,
                    DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_BOTTOM);
    g.setColor(kLineColour);
    g.fillRect(1, 78, panelW - 2, 1);
}

void TabPanel::paintScrollArrows(DrawContext& g) {
    // Clearing the scroll shift keeps the arrows fixed while the rows move. It comes before the
    // null test because the list painters count on it to undo their own translate.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    const auto& arrow = Mob::hpBarPicture;
    if (!arrow) return;
    const bool always = isPagedShopTab();
    const int32_t x = listX + listW - 12;
    // The up arrow waits until more than 24 pixels are scrolled; the down arrow shows until the
    // end. With scrollMaxY 90, an offset of 24 shows only the lower one and 90 only the upper one.
    // A paged shop tab shows both, even with no rows.
    if ((rowCount > 0 && scrollY > 24) || always) g.drawRegion(arrow, 0, 0, 9, 6, 1, x, listY + 3, 0);
    if ((rowCount > 0 && scrollY < scrollMaxY) || always) g.drawRegion(arrow, 0, 0, 9, 6, 0, x, listY + listH - 8, 0);
}

void TabPanel::layoutInfoPopup(const std::shared_ptr<NpcTextBubble>& popup, const std::string& body) {
    if (!popup) return;
    popup->width = 180;
    // A panel at the left edge has the popup 3 pixels in. Elsewhere the popup starts further left
    // than the panel: with panelX 200 and panelW 176 it is 200 - 4 - 8 + 3 = 191.
    popup->x = panelX == 0 ? panelX + 3 : panelX - std::abs(180 - panelW) - 8 + 3;
    popup->lines = BitmapFont::tahoma_7_red ? BitmapFont::tahoma_7_red->splitFontArray(body, 170)
                                            : std::vector<std::string>{body};
    const int32_t lines = static_cast<int32_t>(popup->lines.size());
    // On a screen 320 high, 20 lines want 258 but get 240, which leaves 240 - 240 + 17 = 17 to
    // scroll. Three lines get their full 54, and 36 - 54 + 17 = -1 becomes 0, so the popup does
    // not scroll.
    popup->height = std::min(lines * 12 + 18, MainCanvas::h - 80);
    popup->maxScroll = std::max(lines * 12 - popup->height + 17, 0);
    popup->scrollable = popup->maxScroll > 0;
    NpcTextBubble::scrollOffset = 0;
    const auto& menu = MainCanvas::menu;
    int32_t menuTop = menu ? menu->menuY : MainCanvas::h;
    popup->y = menuTop - popup->height;
    // The popup stands on top of the menu, and both move down together until its top reaches 10. A
    // menu at 200 with a popup of 240 starts at -40 and ends with the popup at 10 and the menu at
    // 250.
    while (popup->y < 10) {
        popup->y += 1;
        menuTop += 1;
    }
    if (menu) menu->menuY = menuTop;
    popup->timeout = 10000000;
}

void TabPanel::paintInfoPopup(DrawContext& g) {
    if (!infoPopup || infoPopup->lines.empty()) return;
    infoPopup->paint(g);
    // The icon offsets count from the popup's place on the screen, so any translation left by the
    // popup's own painting is dropped first.
    MainCanvas::resetTranslate(g);
    const int32_t ix = infoPopup->x, iy = infoPopup->y;
    if (kind == PANEL_TOP_LIST) {
        paintPopupIcon(g, ix + 18, iy + 37);
    } else if (hasClanTab() && currentTab == 3 && isClanListView) {
        paintPopupIcon(g, ix + 8, iy + 11);
    } else if (!infoParts.empty() || infoCharacter) {
        paintPopupIcon(g, ix + 21, iy + 40);
    } else {
        paintPopupIcon(g, ix + 13, iy + 11);
    }
}

void TabPanel::paintPopupIcon(DrawContext& g, int32_t x, int32_t y) {
    constexpr int32_t centre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
    // The first source that is set wins: three body parts, then a character, then a single icon
    // id. With none of them only the comparison below can appear.
    if (infoParts.size() >= 3) {
        // Head, leg and body in the first standing pose.
        const auto& pose = Char::poseTable[0];
        const auto& parts = GameScreen::partTemplates;
        for (size_t i = 0; i < 3; ++i) {
            const int32_t id = infoParts[i];
            if (id < 0 || id >= static_cast<int32_t>(parts.size()) || !parts[static_cast<size_t>(id)])
                continue;
            const auto& images = parts[static_cast<size_t>(id)]->images;
            const auto& row = pose[i];
            if (!images || row[0] < 0 || row[0] >= static_cast<int32_t>(images->size())) continue;
            const PartImage& f = (*images)[static_cast<size_t>(row[0])];
            // In a pose row, entry 0 picks the part's image, entry 1 moves it right and entry 2
            // moves it up. With y 40, dy 4 and an entry of 10 the image is drawn at 34.
            SmallImageStore::drawSmallImage(g, f.imageId, x + f.dx + row[1], y + f.dy - row[2], 0, 0);
        }
    } else if (infoCharacter) {
        infoCharacter->paintBody(g, x + 5, y + 25, 1, 0, true);
    } else if (infoIconId != -1) {
        SmallImageStore::drawSmallImage(g, infoIconId, x, y, 0, centre);
    }
    if (!infoItem || !infoItem->template_ || infoItem->template_->type == 5) return;
    // The difference with the worn item of its type; 0 and -1 compare nothing.
    const int32_t difference = infoItem->compare;
    // A compare of 5 draws the up arrow with a green 5, and -3 the down arrow with a red 3, the
    // arrow carrying the sign.
    if (difference > 0 || difference <= -2) {
        const bool better = difference > 0;
        const auto& arrow = better ? upArrow : downArrow;
        if (arrow) g.drawImage(arrow, x - 7, y + 13, centre);
        text(g, better ? BitmapFont::tahoma_7b_green : BitmapFont::tahoma_7b_red,
             std::to_string(std::abs(difference)), x + 1, y + 8);
    }
}
