/*
 * Runs three scrolling lists of notes: the message log, the friends and the enemies. For each list
 * a show method sets the panel kind, the row height and the selection, an init method works out
 * the scroll range, a fire method opens the selected row's menu and popup, and a paint method
 * draws the visible rows. Friends and enemies share their helpers because their rows match their
 * vectors one to one. The message log has the world-chat switch in row 0, so its notes are shifted
 * by one row.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "actors/PartTemplate.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/RecordStore.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"

// The message log (kind 8), the friend list (kind 11) and the enemy list (kind 16).

namespace {

constexpr size_t kMaxLoggedMessages = 20;
constexpr int32_t kRow = 0xE7DFD2, kSelectedRow = 0xF9FF4A, kIconBox = 0x987B55, kSelectedIconBox = 0x919600;

void write(DrawContext& g, const FontPtr& font, const std::string& text, int32_t x, int32_t y, int32_t align) {
    if (font) font->drawString(g, text, x, y, align);
}

using Notes = std::vector<std::shared_ptr<CharacterNote>>;

// Gives null for an index outside the list, so callers can pass a selection of -1 or a row that no
// longer exists.
std::shared_ptr<CharacterNote> noteAt(const Notes& notes, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(notes.size())) return nullptr;
    return notes[static_cast<size_t>(index)];
}

// The message of a logged line is its third "|"-separated field; a shorter line has none.
std::string messageOf(const CharacterNote& note) {
    // "a|b|hello" yields "hello", while "a|b" yields an empty string.
    const auto fields = GameMath::split(note.text, "|", 0);
    return fields.size() >= 3 ? fields[2] : std::string();
}

// The caption is held by pointer, so it must point at a string that outlives the list. A null
// caption stands for goToCaption, which builds its string on each call and so has no stored one to
// point at.
struct NoteCommand {
    const std::string* caption;
    int32_t action;
};

// Opens the row's menu of those commands, each carrying the note.
void openNoteMenu(TabPanel& t, const std::shared_ptr<CharacterNote>& note, const std::vector<NoteCommand>& list) {
    // Commands are given the note rather than its row number, because addMessage shifts the rows
    // of the log whenever a message comes in.
    ObjectList<Command> commands;
    for (const auto& c : list)
        commands.add(std::make_shared<Command>(c.caption ? *c.caption : TabPanel::goToCaption(), t.shared_from_this(),
                                               c.action, note));
    if (MainCanvas::menu) MainCanvas::menu->openAt(commands, t.panelX, t.listY + t.rowHeight * (t.selected + 1) - t.scrollY);
}

const std::string kAutoTele = "Auto Tele";

// extraY moves only the picture taken from the head part; a ready-made head icon ignores it.
void paintNoteHead(const TabPanel& t, DrawContext& g, const CharacterNote& note, int32_t y, int32_t extraY) {
    if (note.character)
        TabPanel::paintHeadIcon(g, note.character->headIcon, note.character->head, t.listX, y, extraY);
}

int32_t plainFontHeight() { return BitmapFont::tahoma_7 ? BitmapFont::tahoma_7->getHeight() : 0; }

// The row keeps its plain colour when selected; only the button picture and the caption's font
// change. The text names what a press will do, so it offers to disable the channel while world
// chat is shown.
void paintWorldChatSwitch(const TabPanel& t, DrawContext& g, int32_t y, int32_t h) {
    const bool isSelected = t.selected == 0;
    g.setColor(kRow);
    g.fillRect(t.listX, y, t.listW, h);
    const auto& picture = isSelected ? GameScreen::smallButtonPressedImage : GameScreen::smallButtonImage;
    if (picture) g.drawImage(picture, t.listX + t.listW - 5, y + 2, DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP);
    write(g, isSelected ? BitmapFont::tahoma_7b_green2 : BitmapFont::tahoma_7b_brown, TextTable::selectCaption,
          t.listX + t.listW - 22, y + 7, BitmapFont::ALIGN_CENTER);
    write(g, BitmapFont::tahoma_7_grey,
          TabPanel::isWorldChatShown ? TextTable::disableWorldChannelText : TextTable::enableWorldChannelText,
          t.listX + 5, y + h / 2 - 4, BitmapFont::ALIGN_LEFT);
}

}  // namespace

void TabPanel::addMessage(std::shared_ptr<CharacterNote> note) {
    // The newest message goes to the front. With 20 already logged, the insert makes 21 and the
    // oldest is dropped from the back. rowCount is not updated here but in initMessageList.
    messageLog.insert(messageLog.begin(), std::move(note));
    if (messageLog.size() > kMaxLoggedMessages) messageLog.pop_back();
}

std::string TabPanel::goToCaption() { return TextTable::language == 0 ? "Dịch \nchuyển tới" : "Go to"; }

void TabPanel::paintHeadIcon(DrawContext& g, int32_t icon, int32_t head, int32_t x, int32_t y, int32_t extraY) {
    // An icon of -1 means there is none, and the first image of the head part is drawn instead,
    // moved by its own offsets. If the head index is out of range or the part has no images,
    // nothing is drawn.
    if (icon != -1) {
        SmallImageStore::drawSmallImage(g, icon, x, y, 0, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
        return;
    }
    const auto& parts = GameScreen::partTemplates;
    if (head < 0 || head >= static_cast<int32_t>(parts.size()) || !parts[static_cast<size_t>(head)]) return;
    const auto& images = parts[static_cast<size_t>(head)]->images;
    if (!images || images->empty()) return;
    const PartImage& first = images->front();
    SmallImageStore::drawSmallImage(g, first.imageId, x + first.dx, y + first.dy + extraY, 0,
                                    DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
}

void TabPanel::paintRowBoxes(DrawContext& g, int32_t y, int32_t h, bool isSelected) const {
    g.setColor(isSelected ? kSelectedIconBox : kIconBox);
    // The left 24 pixels form the box for the head. The lists start their text at listX + 29, five
    // pixels to the right of it.
    g.fillRect(listX, y, 24, h);
    g.setColor(isSelected ? kSelectedRow : kRow);
    g.fillRect(listX + 24, y, listW - 24, h);
}

// Replaces only the popup. Its callers set infoItem and infoCharacter themselves, so that the
// popup does not keep the subject of an earlier one.
void TabPanel::showInfoText(const std::string& text) {
    infoPopup = std::make_shared<NpcTextBubble>();
    layoutInfoPopup(infoPopup, text);
}

void TabPanel::showMessages() {
    noteCall("showMessages");
    kind = PANEL_MESSAGE;
    setPosition(0);
    sizeMessageList();
    currentTab = 0;
}

void TabPanel::sizeMessageList() {
    // The row height has to be set first, since initMessageList multiplies by it.
    rowHeight = 24;
    initMessageList();
    // On a touch screen no row is highlighted until one is tapped; with keys the selection starts
    // on the switch.
    selected = MainCanvas::isTouch ? -1 : 0;
}

void TabPanel::initMessageList() {
    // Row 0 is the world-chat switch.
    rowCount = static_cast<int32_t>(messageLog.size()) + 1;
    // With 20 messages there are 21 rows of 24 pixels, 504 in all; a list 200 high can then scroll
    // by 304. A list that fits gets 0.
    scrollMaxY = std::max(0, rowHeight * rowCount - listH);
    const bool remembered = currentTab >= 0 && currentTab < static_cast<int32_t>(tabScrollY.size());
    // The offset remembered for the current tab is clamped, because the list may be shorter than
    // when it was stored.
    scrollY = scrollTargetY = std::clamp(remembered ? tabScrollY[static_cast<size_t>(currentTab)] : 0, 0, scrollMaxY);
    slideTargetX = slideX = 0;
}

void TabPanel::showFriends() {
    noteCall("showFriends");
    kind = PANEL_FRIEND;
    setPosition(0);
    rowHeight = 24;
    // The selection is set before initFriendList, which corrects it: in an empty list 0 becomes
    // -1.
    selected = MainCanvas::isTouch ? -1 : 0;
    initFriendList();
}

void TabPanel::showEnemies() {
    noteCall("showEnemies");
    kind = PANEL_ENEMY;
    setPosition(0);
    rowHeight = 24;
    selected = MainCanvas::isTouch ? -1 : 0;
    initEnemyList();
}

namespace {

// One row per player; a selection past the end moves to the last row (-1 for none).
void sizePlayerList(TabPanel& t, size_t count) {
    t.rowCount = static_cast<int32_t>(count);
    t.scrollMaxY = std::max(0, t.rowCount * t.rowHeight - t.listH);
    // The present scroll offset is kept as far as possible, so the view stays near its place when
    // an entry goes away. Ten rows of 24 in a list 200 high allow 40, so an offset of 100 is cut
    // to 40.
    t.scrollY = t.scrollTargetY = std::clamp(t.scrollY, 0, t.scrollMaxY);
    // If the last of nine rows is selected (8) and one entry is removed, the selection moves to 7.
    if (t.selected > t.rowCount - 1) t.selected = t.rowCount - 1;
    t.slideTargetX = t.slideX = 0;
}

}  // namespace

void TabPanel::initFriendList() {
    noteCall("initFriendList");
    sizePlayerList(*this, friends.size());
}

void TabPanel::initEnemyList() {
    noteCall("initEnemyList");
    sizePlayerList(*this, enemies.size());
}

void TabPanel::fireMessage() {
    // The switch is handled before the check for an empty log, so it works without any messages.
    if (selected == 0) {
        isWorldChatShown = !isWorldChatShown;
        RecordStore::saveInt("viewchat", isWorldChatShown ? 1 : 0);
        // Clearing the selection on touch keeps the switch from being drawn as pressed after the
        // tap.
        if (MainCanvas::isTouch) selected = -1;
        return;
    }
    if (selected < 0 || messageLog.empty()) return;
    // Row 0 is the switch, so row 3 belongs to messageLog[2]. menuRow holds the index into the
    // log, not the row.
    menuRow = selected - 1;
    const auto note = noteAt(messageLog, menuRow);
    if (!note) return;
    openNoteMenu(*this, note,
                 {{&TextTable::chatSecondCaption, 8001}, {&TextTable::makeFriendText, 8003}, {nullptr, 8004}, {&kAutoTele, 8006}});
    showMessageInfo(*note);
}

namespace {

// A friend or enemy row: its menu and the player's popup.
void firePlayerRow(TabPanel& t, const Notes& notes, const std::vector<NoteCommand>& commands) {
    const auto note = noteAt(notes, t.selected);
    if (!note) return;
    // These lists have no extra first row, so here the row and the index are the same.
    t.menuRow = t.selected;
    openNoteMenu(t, note, commands);
    t.showPlayerNoteInfo(*note);
}

}  // namespace

void TabPanel::fireFriend() {
    // Clearing a friend has code 8002 and clearing an enemy 10001, while 8004 and 8006 are shared
    // by both menus.
    firePlayerRow(*this, friends,
                  {{&TextTable::chatSecondCaption, 8001}, {&TextTable::clearCaption, 8002}, {nullptr, 8004}, {&kAutoTele, 8006}});
}

void TabPanel::fireEnemy() {
    firePlayerRow(*this, enemies,
                  {{&TextTable::revengeCaption, 10000}, {nullptr, 8004}, {&kAutoTele, 8006}, {&TextTable::clearCaption, 10001}});
}

void TabPanel::showMessageInfo(const CharacterNote& note) {
    // A note without a character gets an empty name, and infoCharacter is then null as well.
    const std::string name = note.character ? note.character->name : std::string();
    showInfoText("|0|1|" + name + "\n" + "\n--" + "\n|5|" + messageOf(note));
    infoItem.reset();
    infoCharacter = note.character;
}

void TabPanel::showPlayerNoteInfo(const CharacterNote& note) {
    const std::string name = note.character ? note.character->name : std::string();
    const std::string state = note.isOnline ? "|4|1|" + TextTable::onlineText : "|3|1|" + TextTable::offlineText;
    // A friend's text comes from its list with the label already on it; an enemy's comes bare.
    const std::string label = TextTable::powerText + ": ";
    // The label is added only when the text does not already start with it. If the label is
    // "Power: ", both "12" and "Power: 12" are shown as "Power: 12".
    const std::string power = note.text.starts_with(label) ? note.text : label + note.text;
    showInfoText("|0|1|" + name + "\n" + state + "\n--" + "\n|5|" + power);
    infoItem.reset();
    infoCharacter = note.character;
}

void TabPanel::paintMessages(DrawContext& g) {
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    g.setColor(0);
    // The text sits 24 pixels lower than in the player lists, the height of the switch row, which
    // is drawn even when the log is empty.
    if (messageLog.empty())
        write(g, BitmapFont::tahoma_7_green2, TextTable::noMessageText, listX + listW / 2,
              listY + listH / 2 - plainFontHeight() / 2 + 24, BitmapFont::ALIGN_CENTER);
    const int32_t h = rowHeight - 1;
    for (int32_t i = 0; i < rowCount; ++i) {
        const int32_t y = listY + i * rowHeight;
        if (!isRowVisible(y)) continue;
        if (i == 0) {
            paintWorldChatSwitch(*this, g, y, h);
            continue;
        }
        // A rowCount larger than the log yields null here, and the row is skipped.
        const auto note = noteAt(messageLog, i - 1);
        if (!note) continue;
        paintRowBoxes(g, y, h, i == selected);
        paintNoteHead(*this, g, *note, y, 0);
        write(g, BitmapFont::tahoma_7b_green2, note->character ? note->character->name : std::string(), listX + 29, y,
              BitmapFont::ALIGN_LEFT);
        write(g, note->isMarked ? BitmapFont::tahoma_7_red : BitmapFont::tahoma_7_blue, messageOf(*note), listX + 29,
              y + 11, BitmapFont::ALIGN_LEFT);
    }
    paintScrollArrows(g);
}

namespace {

// The translation stays in force on return, and an empty list returns before the scroll arrows are
// drawn.
void paintPlayerList(TabPanel& t, DrawContext& g, const Notes& notes, const std::string& emptyText) {
    g.setClip(t.listX, t.listY, t.listW, t.listH);
    g.translate(0, -t.scrollY);
    g.setColor(0);
    if (notes.empty()) {
        write(g, BitmapFont::tahoma_7_green2, emptyText, t.listX + t.listW / 2, t.listY + t.listH / 2 - plainFontHeight() / 2,
              BitmapFont::ALIGN_CENTER);
        return;
    }
    const int32_t h = t.rowHeight - 1;
    for (int32_t i = 0; i < static_cast<int32_t>(notes.size()); ++i) {
        const int32_t y = t.listY + i * t.rowHeight;
        // Rows outside the view are skipped, with a margin of one row at the top so that a partly
        // hidden row is still drawn. With listY 80, row height 24 and listH 200, rows whose top
        // lies between 56 and 280 on screen are painted.
        if (y - t.scrollY < t.listY - t.rowHeight || y - t.scrollY > t.listY + t.listH) continue;
        const auto& note = notes[static_cast<size_t>(i)];
        if (!note) continue;
        t.paintRowBoxes(g, y, h, i == t.selected);
        paintNoteHead(t, g, *note, y, 3);
        write(g, note->isOnline ? BitmapFont::tahoma_7b_green : BitmapFont::tahoma_7_grey,
              note->character ? note->character->name : std::string(), t.listX + 29, y, BitmapFont::ALIGN_LEFT);
        write(g, note->isOnline ? BitmapFont::tahoma_7_blue : BitmapFont::tahoma_7_grey, note->text, t.listX + 29,
              y + 11, BitmapFont::ALIGN_LEFT);
    }
    t.paintScrollArrows(g);
}

}  // namespace

void TabPanel::paintFriends(DrawContext& g) { paintPlayerList(*this, g, friends, TextTable::noFriendText); }

void TabPanel::paintEnemies(DrawContext& g) { paintPlayerList(*this, g, enemies, TextTable::noEnemyText); }
