/*
 * Sizes, paints and answers the rows of the disciple panel and of the intrinsic list. Opening the
 * disciple panel builds its captions and orders, then sizes the current tab: tab 0 holds body
 * items followed by skill slots, tab 1 the orders, and other tabs the player's bag. Painting and
 * firing both turn a row number back into an item, skill or order, so they must agree with the
 * sizing on what comes first. The intrinsic list uses the same selection, row count and scroll
 * fields, with its rows looked up by currentTab.
 */
#include <algorithm>
#include <string>

#include "actors/Char.h"
#include "actors/EffectTemplate.h"
#include "actors/Item.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "assistant/AutoAssistant.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

// My disciple's items, skills and orders, and the intrinsics the server offers.

namespace {
constexpr int32_t kCentred = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
constexpr int32_t kSelectedRow = 0xF9FF4A, kSelectedBox = 0x919600;
// Index of the fusion-forever entry in discipleCommands, which openDisciple appends after five
// others. It must change if an order is inserted before it.
constexpr int32_t kFusionForeverOrder = 5;
// Effect number 98 gives the icon of a disciple skill slot that is not open yet.
constexpr size_t kLockedSlotEffect = 98;

const TabPanel::ItemRowStyle kDiscipleItemRows{0xE7DFD2, 0x987B55, false, false, false, false};

void drawText(DrawContext& g, const FontPtr& font, const std::string& s, int32_t x, int32_t y, int32_t align = 0) {
    if (font) font->drawString(g, s, x, y, align);
}

// The effect number counts from 1, so 98 is read at index 97, and a table of 97 entries already
// yields -1. The caller takes -1 as no icon.
int32_t lockedSlotIcon() {
    const auto& table = GameScreen::effectTemplates;
    if (table.size() < kLockedSlotEffect) return -1;
    const auto& effect = table[kLockedSlotEffect - 1];
    return effect && !effect->frames.empty() ? effect->frames.front().imageId : -1;
}

// The pointer refers into the caller's vector, so it holds until those rows change. A tab or row
// out of range gives nullptr instead of throwing.
template <typename T>
const T* rowOf(const std::vector<std::vector<T>>& tabs, int32_t tab, int32_t row) {
    if (tab < 0 || tab >= static_cast<int32_t>(tabs.size())) return nullptr;
    const auto& rows = tabs[static_cast<size_t>(tab)];
    return row >= 0 && row < static_cast<int32_t>(rows.size()) ? &rows[static_cast<size_t>(row)] : nullptr;
}
}  // namespace

void TabPanel::openDisciple() {
    noteCall("openDisciple");
    kind = PANEL_DISCIPLE;
    disciple = Char::getOwnDisciple();
    const TextGrid& captions = MainCanvas::panel2 ? TextTable::discipleShortTabCaptions : TextTable::discipleTabCaptions;
    discipleTabs = captions ? *captions : TabCaptions{};
    kindTabNames[PANEL_DISCIPLE] = discipleTabs;
    // The position in this list is the number sent to the server: follow is 0, protect 1, attack
    // 2, go home 3, fusion 4. Reordering the captions would change what the orders do.
    discipleCommands = {TextTable::followText, TextTable::protectText, TextTable::attackCommandText,
                        TextTable::goHomeText, TextTable::fusionText};
    const auto me = Char::getOwnCharacter();
    if (me && me->planet == 1) discipleCommands.push_back(TextTable::fusionForeverText);
    setPosition(2);
    switch (currentTab) {
        case 0: initDiscipleItems(); break;
        case 1: initDiscipleStatus(); break;
        default: initBagList(true); break;
    }
}

void TabPanel::initDiscipleItems() {
    const auto pet = Char::getOwnDisciple();
    // Body items take the first rows and skill slots the rest, a split that paintDiscipleItems
    // repeats.
    sizeRows(static_cast<int32_t>(pet->bodyItems.size() + pet->skillSlots.size()), 30);
    // -1 means no row is highlighted: touch waits for a tap, while keys need a row to start from.
    selected = MainCanvas::isTouch ? -1 : 0;
}

void TabPanel::initDiscipleStatus() {
    sizeRows(static_cast<int32_t>(discipleCommands.size()), 24);
    selected = MainCanvas::isTouch ? -1 : 0;
}

void TabPanel::fireDisciple() {
    switch (currentTab) {
        case 0: {
            const auto& items = Char::getOwnDisciple()->bodyItems;
            // Rows beyond the body items are skill slots and have no action: with 6 items, row 7
            // ends here.
            if (selected < 0 || selected >= static_cast<int32_t>(items.size())) return;
            infoItem = items[static_cast<size_t>(selected)];
            if (!infoItem) {
                infoPopup.reset();
                return;
            }
            ObjectList<Command> commands;
            commands.add(std::make_shared<Command>(TextTable::moveOutText, shared_from_this(), 2006, infoItem));
            // The menu opens at the bottom edge of the row, less the scroll: row 2 at height 30
            // with scrollY 10 puts it 80 below listY.
            if (MainCanvas::menu)
                MainCanvas::menu->openAt(commands, panelX, listY + rowHeight * (selected + 1) - scrollY);
            buildItemInfo(infoItem);
            break;
        }
        case 1: fireDiscipleCommand(); break;
        default: fireBag(); break;
    }
}

void TabPanel::fireDiscipleCommand() {
    if (selected < 0 || selected >= static_cast<int32_t>(discipleCommands.size())) return;
    if (selected == kFusionForeverOrder) {
        // The play screen answers both buttons: yes sends the order, no closes the question.
        MainCanvas::startYesNoDialog(TextTable::fusionQuestionText,
                                     std::make_shared<Command>(TextTable::yesCaption, 888351),
                                     std::make_shared<Command>(TextTable::noCaption, 2001));
        return;
    }
    RequestSender::getInstance().sendByte108(selected);
    // Orders 0 to 3 are modes and are stored below, on the disciple and for the assistant alike.
    // Fusion, 4, is sent too but leaves the stored mode as it was.
    if (selected > 3) return;
    Char::getOwnDisciple()->discipleMode = static_cast<int8_t>(selected);
    AutoAssistant::discipleMode = static_cast<int8_t>(selected);
}

void TabPanel::paintDiscipleItems(DrawContext& g) {
    const auto pet = Char::getOwnDisciple();
    g.setClip(listX, listY, listW, listH);
    // From here on rows are placed at unscrolled positions and the translation moves them.
    g.translate(0, -scrollY);
    const auto items = static_cast<int32_t>(pet->bodyItems.size());
    const int32_t rows = items + static_cast<int32_t>(pet->skillSlots.size());
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t y = listY + i * rowHeight;
        if (!isRowVisible(y)) continue;
        if (i < items) {
            paintItemRow(g, pet->bodyItems[static_cast<size_t>(i)].get(), i, y, kDiscipleItemRows);
        } else {
            paintDiscipleSkill(g, pet->skillSlots[static_cast<size_t>(i - items)].get(), i, y);
        }
    }
    paintScrollArrows(g);
}

// A null skill leaves just the empty slot, a skill with a template shows its name, level and icon,
// and one without shows extraText and the locked icon. The pixel taken off rowHeight keeps
// neighbouring rows apart.
void TabPanel::paintDiscipleSkill(DrawContext& g, const Skill* skill, int32_t row, int32_t y) {
    const int32_t x = listX, h = rowHeight - 1;
    const bool isSelected = row == selected;
    g.setColor(isSelected ? kSelectedRow : 0xEFECE7);
    g.fillRect(x + 36, y, listW - 36, h);
    g.setColor(isSelected ? kSelectedBox : 0xB49F84);
    g.fillRect(x, y, 34, h);
    if (GameScreen::skillSlotPicture) g.drawImage(GameScreen::skillSlotPicture, x + 17, y + h / 2, kCentred);
    if (!skill) return;
    if (skill->template_) {
        drawText(g, BitmapFont::tahoma_7_blue, skill->template_->name, x + 41, y + 1);
        drawText(g, BitmapFont::tahoma_7_green2, TextTable::levelText + ": " + std::to_string(skill->level), x + 41,
                 y + 12);
        SmallImageStore::drawSmallImage(g, skill->template_->iconId, x + 17, y + h / 2, 0, kCentred);
        return;
    }
    drawText(g, BitmapFont::tahoma_7_green2, skill->extraText, x + 41, y + 5);
    const int32_t icon = lockedSlotIcon();
    if (icon >= 0) SmallImageStore::drawSmallImage(g, icon, x + 17, y + h / 2, 0, kCentred);
}

void TabPanel::paintDiscipleStatus(DrawContext& g) {
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    for (int32_t i = 0; i < static_cast<int32_t>(discipleCommands.size()); ++i) {
        const int32_t y = listY + i * rowHeight;
        if (isRowVisible(y)) paintCaptionRow(g, i, y, discipleCommands[static_cast<size_t>(i)], "");
    }
    paintScrollArrows(g);
}

void TabPanel::showIntrinsics() {
    kind = PANEL_INTRINSIC;
    setPosition(0);
    // The first tab is shown, so it is the one sized.
    currentTab = 0;
    initIntrinsicList();
}

// A row counts when it has both a text and an icon: 5 texts and 4 ids give 4 rows. That is why
// paintIntrinsics can dereference rowOf without testing it.
int32_t TabPanel::intrinsicRowCount() const {
    const auto me = Char::getOwnCharacter();
    if (!me || currentTab < 0) return 0;
    const auto tab = static_cast<size_t>(currentTab);
    if (tab >= me->intrinsicTexts.size() || tab >= me->intrinsicIds.size()) return 0;
    return static_cast<int32_t>(std::min(me->intrinsicTexts[tab].size(), me->intrinsicIds[tab].size()));
}

void TabPanel::fireIntrinsic() {
    const auto me = Char::getOwnCharacter();
    if (!me || selected < 0 || selected >= intrinsicRowCount()) return;
    const std::string* text = rowOf(me->intrinsicTexts, currentTab, selected);
    if (!text) return;
    ObjectList<Command> commands;
    // The command gets its own copy of the text, so it does not depend on the list staying
    // unchanged while the menu is open.
    commands.add(std::make_shared<Command>("Chọn nội tại", shared_from_this(), 8007, std::make_shared<std::string>(*text)));
    if (MainCanvas::menu) MainCanvas::menu->open(commands);
}

void TabPanel::paintIntrinsics(DrawContext& g) {
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    g.setColor(0);
    const auto me = Char::getOwnCharacter();
    // rowCount dates from the last sizing and the lists may have shrunk since; the smaller count
    // keeps the lookups in range.
    const int32_t rows = std::min(rowCount, intrinsicRowCount());
    if (!me || rows <= 0) return;
    const auto [first, last] = visibleRows(rows);
    const int32_t h = rowHeight - 1;
    for (int32_t i = first; i < last; ++i) {
        const int32_t y = listY + i * rowHeight;
        paintIconRowBoxes(g, i, y);
        SmallImageStore::drawSmallImage(g, *rowOf(me->intrinsicIds, currentTab, i), listX + 12, y + h / 2, 0, kCentred);
        const auto& font = BitmapFont::tahoma_7_grey;
        // Without a font the row keeps its boxes and icon and just loses its text.
        if (!font) continue;
        // The lines may run into the next row: nothing clips them to their own.
        const auto lines = font->splitFontArray(*rowOf(me->intrinsicTexts, currentTab, i), 140);
        // Lines are 11 pixels apart, so in a 24-pixel row the third starts at y + 23, on the row's
        // last pixel.
        for (size_t j = 0; j < lines.size(); ++j)
            font->drawString(g, lines[j], listX + 29, y + 1 + 11 * static_cast<int32_t>(j), BitmapFont::ALIGN_LEFT);
    }
    paintScrollArrows(g);
}
