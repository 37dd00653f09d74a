/*
 * Builds, paints and answers the row lists for achievements, top lists and the menu on another
 * player. A show method sets the kind and position and has the rows sized; sizeRows derives the
 * scroll range and brings back the tab's remembered scroll. The list painters set the clip,
 * translate by minus scrollY and then work in list coordinates, so row i starts at listY + i *
 * rowHeight. The fire methods take the selected index and either send it to the server or open a
 * menu. On touch screens the selection starts at -1, meaning no row.
 */
#include <algorithm>
#include <string>

#include "actors/Char.h"
#include "actors/InfoEntry.h"
#include "actors/PartTemplate.h"
#include "actors/QuestEntry.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"

// Achievements with their rewards, the server's top lists and the actions offered on another player;
// also the row helpers the disciple and intrinsic lists share.

namespace {
constexpr int32_t kSelectedRow = 0xF9FF4A, kRow = 0xE7DFD2, kSelectedIcon = 0x919600, kIcon = 0x987B55;
// The Receive button's strip at a row's right end, for taps on touch screens.
constexpr int32_t kReceiveStrip = 40;

void drawText(DrawContext& g, const FontPtr& font, const std::string& s, int32_t x, int32_t y, int32_t align = 0) {
    if (font) font->drawString(g, s, x, y, align);
}

// Returns null for an index outside the list, so a selection of -1, or one left over from a longer
// list, needs no check of its own. An empty slot comes back as null too.
template <typename T>
std::shared_ptr<T> entryAt(const std::vector<std::shared_ptr<T>>& list, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

// The first picture of a head part, or none.
const PartImage* headFrame(int32_t head) {
    const auto& parts = GameScreen::partTemplates;
    if (head < 0 || head >= static_cast<int32_t>(parts.size()) || !parts[static_cast<size_t>(head)]) return nullptr;
    const auto& images = parts[static_cast<size_t>(head)]->images;
    // The pointer leads into the part's own image list, so it is meant to be used at once and not
    // kept.
    return images && !images->empty() ? &images->front() : nullptr;
}
}  // namespace

// listH and currentTab must be set before this runs. Twenty rows of 24 in a list 180 high give a
// scrollMaxY of 300; a remembered scroll of 120 is restored, while 320 or a negative value starts
// at the top instead of being clamped.
void TabPanel::sizeRows(int32_t count, int32_t height) {
    rowHeight = height;
    rowCount = count;
    scrollMaxY = std::max(0, rowCount * rowHeight - listH);
    const bool known = currentTab >= 0 && currentTab < static_cast<int32_t>(tabScrollY.size());
    const int32_t remembered = known ? tabScrollY[static_cast<size_t>(currentTab)] : 0;
    scrollY = scrollTargetY = remembered < 0 || remembered > scrollMaxY ? 0 : remembered;
}

// Gives a half-open range: at scrollY 100, listH 180 and 20 rows, first is 100 / 24 = 4 and last
// is 280 / 24 + 1 = 12. When the list is pulled above its top, the second term of the max still
// fills the window from row 0. With no rows both ends are 0.
std::pair<int32_t, int32_t> TabPanel::visibleRows(int32_t count) const {
    // The window counts 24-px rows whatever the row height is.
    const int32_t first = std::max(0, std::min(scrollY / 24, count - 1));
    const int32_t last = std::min(count, std::max((scrollY + listH) / 24 + 1, listH / 24 + 1));
    return {first, last};
}

void TabPanel::paintIconRowBoxes(DrawContext& g, int32_t row, int32_t y) {
    // One pixel less than the row, which leaves a thin gap between neighbouring rows.
    const int32_t h = rowHeight - 1;
    g.setColor(row == selected ? kSelectedIcon : kIcon);
    g.fillRect(listX, y, 24, h);
    g.setColor(row == selected ? kSelectedRow : kRow);
    g.fillRect(listX + 24, y, listW - 24, h);
}

void TabPanel::paintCaptionRow(DrawContext& g, int32_t row, int32_t y, const std::string& caption,
                               const std::string& second) {
    g.setColor(row == selected ? kSelectedRow : kRow);
    g.fillRect(listX, y, listW - 1, rowHeight - 1);
    const auto& font = BitmapFont::tahoma_7b_brown;
    const int32_t x = listX + listW / 2;
    // A lone caption sits at y + 6, about the middle of a 24-pixel row; a pair splits to y + 1 and
    // y + 11.
    if (second.empty()) {
        drawText(g, font, caption, x, y + 6, BitmapFont::ALIGN_CENTER);
        return;
    }
    drawText(g, font, caption, x, y + 1, BitmapFont::ALIGN_CENTER);
    drawText(g, font, second, x, y + 11, BitmapFont::ALIGN_CENTER);
}

// The row height is passed on as it stands after setPosition. A missing character counts as zero
// rows, which makes the painter show its empty notice.
void TabPanel::showAchievements() {
    noteCall("showAchievements");
    const auto me = Char::getOwnCharacter();
    const auto count = me ? static_cast<int32_t>(me->achievements.size()) : 0;
    kind = PANEL_ACHIEVEMENT;
    setPosition(0);
    sizeRows(count, rowHeight);
    selected = MainCanvas::isTouch ? -1 : 0;
}

// Asks for the reward of a finished entry that has not been claimed. The request carries the row
// index and no other key, so sorting or filtering the rows would claim a different entry.
void TabPanel::fireAchievement() {
    const auto me = Char::getOwnCharacter();
    if (!me || selected < 0) return;
    const auto entry = entryAt(me->achievements, selected);
    if (!entry || !entry->isDone || entry->isRewarded) return;
    // On touch only a tap on the button's strip claims: with listX 0 and listW 170, px must be
    // above 130. A tap elsewhere on the row sends nothing.
    if (MainCanvas::isTouch && MainCanvas::px <= listX + listW - kReceiveStrip) return;
    RequestSender::getInstance().requestGems(selected);
}

void TabPanel::paintAchievements(DrawContext& g) {
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    g.setColor(0);
    const auto me = Char::getOwnCharacter();
    if (rowCount == 0) {
        const int32_t lift = BitmapFont::tahoma_7 ? BitmapFont::tahoma_7->getHeight() / 2 : 0;
        drawText(g, BitmapFont::tahoma_7_green2, TextTable::noQuestText, listX + listW / 2, listY + listH / 2 - lift,
                 BitmapFont::ALIGN_CENTER);
        return;
    }
    // A list replaced without reopening the kind is not drawn until it is sized again.
    if (!me || static_cast<int32_t>(me->achievements.size()) != rowCount) return;
    for (int32_t i = 0; i < rowCount; ++i)
        if (const auto& entry = me->achievements[static_cast<size_t>(i)]) paintAchievement(g, *entry, i);
    paintScrollArrows(g);
}

void TabPanel::paintAchievement(DrawContext& g, const QuestEntry& entry, int32_t row) {
    const int32_t y = listY + row * rowHeight, h = rowHeight - 1, x = listX + 5;
    const bool isSelected = row == selected;
    // The flags are equal when the entry is unfinished or already claimed. One that waits for its
    // claim keeps the plain colour; its selection shows in the Receive caption instead, which
    // changes font and loses the button picture.
    g.setColor(isSelected && entry.isDone == entry.isRewarded ? kSelectedRow : kRow);
    g.fillRect(listX, y, listW, h);
    const std::string ruby = std::to_string(entry.reward) + " " + TextTable::rubyText;
    if (!entry.isDone) {
        drawText(g, BitmapFont::tahoma_7, entry.title, x, y);
        drawText(g, BitmapFont::tahoma_7_green, ruby, listX + listW - 5, y, BitmapFont::ALIGN_RIGHT);
        drawText(g, BitmapFont::tahoma_7_red, entry.description, x, y + 11);
        return;
    }
    if (entry.isRewarded) {
        drawText(g, BitmapFont::tahoma_7_green, entry.title, x, y);
        drawText(g, BitmapFont::tahoma_7_green, entry.description, x, y + 11);
        return;
    }
    drawText(g, BitmapFont::tahoma_7, entry.title, x, y);
    drawText(g, BitmapFont::tahoma_7_blue, TextTable::completeRewardText + ruby, x, y + 11);
    const int32_t buttonX = listX + listW - 20;
    if (isSelected) {
        drawText(g, BitmapFont::tahoma_7b_green2, TextTable::receiveText, buttonX, y + 6, BitmapFont::ALIGN_CENTER);
        return;
    }
    if (GameScreen::smallButtonImage)
        g.drawImage(GameScreen::smallButtonImage, buttonX, y + h / 2,
                    DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
    drawText(g, BitmapFont::tahoma_7b_brown, TextTable::receiveText, buttonX, y + 6, BitmapFont::ALIGN_CENTER);
}

// selected is set before initTopList, because that method limits it to the last row. flag decides
// what a later tap does: non-zero makes fireTopList ask the server, zero makes it open a menu
// here.
void TabPanel::showTopList(int32_t flag) {
    noteCall("showTopList " + std::to_string(flag));
    kind = PANEL_TOP_LIST;
    setPosition(0);
    rowHeight = 24;
    selected = MainCanvas::isTouch ? -1 : 0;
    initTopList();
    isTopListRequest = flag != 0;
}

void TabPanel::initTopList() {
    sizeRows(static_cast<int32_t>(topEntries.size()), rowHeight);
    // With an empty list rowCount - 1 is -1, so the selection falls back to no row.
    selected = std::min(selected, rowCount - 1);
    slideTargetX = slideX = 0;
}

void TabPanel::fireTopList() {
    if (selected < -1) return;
    // In request mode the title and the row index go out, and the local entry is not looked at.
    if (isTopListRequest) {
        RequestSender::getInstance().sendText96(title, selected);
        return;
    }
    const auto entry = entryAt(topEntries, selected);
    if (!entry) return;
    const auto& captions = TextTable::playerMenuTexts;
    ObjectList<Command> commands;
    // The command carries the entry as its payload and this panel as its receiver;
    // shared_from_this requires the panel to be held by a shared_ptr.
    commands.add(std::make_shared<Command>(captions && !captions->empty() ? captions->front() : std::string(),
                                           shared_from_this(), 9999, entry));
    // Opens just below the selected row in screen coordinates: listY 80, row 2, height 24 and
    // scrollY 24 give 80 + 72 - 24 = 128.
    if (MainCanvas::menu) MainCanvas::menu->openAt(commands, panelX, listY + rowHeight * (selected + 1) - scrollY);
    showTopEntryInfo(*entry);
}

void TabPanel::showTopEntryInfo(const InfoEntry& e) {
    infoPopup = std::make_shared<NpcTextBubble>();
    layoutInfoPopup(infoPopup, "|0|1|" + e.name + "\n|1|Top " + std::to_string(e.rank) + "\n|1|" + e.info +
                                   "\n|2|" + e.info2);
    infoParts = {e.head, e.legId, e.bodyId};
    // Item and character are dropped so that neither stays behind from an earlier popup.
    infoItem.reset();
    infoCharacter.reset();
}

void TabPanel::paintTopList(DrawContext& g) {
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    g.setColor(0);
    // The smaller count wins: if topEntries shrinks before the rows are sized again, rowCount
    // alone would index past its end.
    const int32_t rows = std::min(rowCount, static_cast<int32_t>(topEntries.size()));
    if (rows <= 0) return;
    const auto me = Char::getOwnCharacter();
    const auto [first, last] = visibleRows(rows);
    for (int32_t i = first; i < last; ++i) {
        const auto& e = topEntries[static_cast<size_t>(i)];
        if (!e) continue;
        const int32_t y = listY + i * rowHeight;
        paintIconRowBoxes(g, i, y);
        paintTopEntryHead(g, *e, y);
        const bool isMine = me && e->playerId == me->id;
        drawText(g, isMine ? BitmapFont::tahoma_7b_red : BitmapFont::tahoma_7b_green, e->name, listX + 29, y);
        drawText(g, BitmapFont::tahoma_7_blue, e->info, listX + listW - 5, y + 11, BitmapFont::ALIGN_RIGHT);
        drawText(g, BitmapFont::tahoma_7_green2, TextTable::rankText + ": " + std::to_string(e->rank), listX + 29,
                 y + 11);
    }
    paintScrollArrows(g);
}

void TabPanel::paintTopEntryHead(DrawContext& g, const InfoEntry& e, int32_t y) {
    // An avatar of -1 means there is none; the head part is then used, and without a picture for
    // it the icon box stays empty.
    if (e.avatar != -1) {
        SmallImageStore::drawSmallImage(g, e.avatar, listX, y, 0, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
        return;
    }
    const PartImage* frame = headFrame(e.head);
    if (!frame) return;
    // The head stays inside its icon box; then the clip is the list's again.
    g.setClip(listX, y, 24, rowHeight - 1);
    SmallImageStore::drawSmallImage(g, frame->imageId, listX + frame->dx, y + rowHeight - 2, 0,
                                    DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_BOTTOM);
    // The translation by minus scrollY is still active, so scrollY is added to put the clip back
    // on the list: with listY 80 and scrollY 48, 128 - 48 = 80 on screen.
    g.setClip(listX, listY + scrollY, listW, listH);
}

// playerMenuCommands must be filled before this call, because the rows are sized from it here.
// Holding the target by shared pointer keeps that character alive while the menu refers to it.
void TabPanel::showPlayerMenu(const std::shared_ptr<Char>& target) {
    kind = PANEL_PLAYER_MENU;
    setPosition(0);
    initPlayerMenuList();
    playerMenuTarget = target;
}

void TabPanel::initPlayerMenuList() {
    sizeRows(static_cast<int32_t>(playerMenuCommands.size()), 24);
    selected = MainCanvas::isTouch ? -1 : 0;
}

void TabPanel::paintPlayerMenu(DrawContext& g) {
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    // Counts the commands themselves rather than rowCount, so the index stays in range if the list
    // has changed since it was sized. A null command leaves its row blank.
    for (int32_t i = 0; i < static_cast<int32_t>(playerMenuCommands.size()); ++i) {
        const auto& command = playerMenuCommands[static_cast<size_t>(i)];
        const int32_t y = listY + i * rowHeight;
        if (command && isRowVisible(y)) paintCaptionRow(g, i, y, command->caption, command->subCaption);
    }
    paintScrollArrows(g);
}
