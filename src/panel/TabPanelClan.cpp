/*
 * Runs the clan tab as three views (clan list, members, messages) picked by three flags.
 * layoutClanTab derives row count, title, header buttons and scroll limits from the flags and the
 * lists, so it has to run after either changes; painting and firing read its results. fireClan
 * passes the selected row to a handler, which sends a request, switches the view, or opens a menu
 * with an info popup. The picked clan, member or message stays on the panel, and the picked clan
 * also feeds the member view's title and the join question.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "actors/ClanIconDialog.h"
#include "actors/ClanImage.h"
#include "actors/ClanInfo.h"
#include "actors/ClanMember.h"
#include "actors/PanelMessage.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "app/TextField.h"
#include "app/WaitInfo.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

// The clan tab: the clan list, a clan's members and my clan's messages, under a row of header
// buttons (row 0) and the view's title (row 1).

namespace {

using Button = TabPanel::ClanButton;

constexpr int32_t kRow = 0xE7DFD2, kSelectedRow = 0xF9FF4A, kButtonBox = 0xEFECE7;
// List entry k sits in row k + 2: row counts add this number and lookups take it off again.
constexpr int32_t kHeaderRows = 2;

RequestSender& req() { return RequestSender::getInstance(); }

void write(DrawContext& g, const FontPtr& font, const std::string& text, int32_t x, int32_t y, int32_t align) {
    if (font) font->drawString(g, text, x, y, align);
}

// A missing list counts as 0, which the header buttons treat like a clan with one member.
size_t memberCount(const TabPanel& t) { return t.clanMembers ? t.clanMembers->size() : 0; }

// The members the member view lists: another clan's while picked, else mine.
const std::vector<std::shared_ptr<ClanMember>>* shownMembers(const TabPanel& t) {
    // The raw pointer is good only while the panel keeps that list, so use it within the call and
    // do not store it.
    if (t.otherClanMembers) return t.otherClanMembers.get();
    return t.clanMembers.get();
}

// Gives null for header rows, a negative selection and rows past the end. With 5 entries, rows 2
// to 6 answer, row 6 with index 4. The list has to hold pointers, since null is returned as its
// value type.
template <typename List>
auto entryOfRow(const List& list, int32_t row) -> typename List::value_type {
    if (row < kHeaderRows || row - kHeaderRows >= static_cast<int32_t>(list.size())) return nullptr;
    return list[static_cast<size_t>(row - kHeaderRows)];
}

// The order matters: selectedColumn indexes this list when a button is fired, and paintHeaderRow
// draws it in the same order.
std::vector<Button> headerButtons(const TabPanel& t, const Char* me) {
    if (!me || !me->clan) return {Button::Find, Button::Create};
    const bool alone = memberCount(t) <= 1;
    if (t.isClanMemberView) {
        // Role 0 ranks highest and larger numbers rank lower, so from role 1 on the slogan and
        // icon buttons are left out.
        if (me->clanRole >= 1) return {Button::Message, Button::Leave, Button::Find};
        if (alone) return {Button::Message, Button::Slogan, Button::Icon, Button::Find};
        return {Button::Message, Button::Leave, Button::Slogan, Button::Icon, Button::Find};
    }
    if (alone) return {Button::Member};
    return {Button::Chat, Button::RequestBean, Button::Member, Button::Find};
}

// The payload loses its type here, so whoever runs an action must know what its number carries.
// Action 8000 comes with a clan, a member, a message or null, so nothing can be read from its
// payload. The panel has to be owned by a shared_ptr for shared_from_this to work.
CommandPtr command(TabPanel& t, const std::string& caption, int32_t action, std::shared_ptr<void> p) {
    return std::make_shared<Command>(caption, t.shared_from_this(), action, std::move(p));
}

// "Go to" carries the id, "Auto Tele" a note of it.
void addTeleportCommands(TabPanel& t, ObjectList<Command>& commands, int32_t charId) {
    commands.add(command(t, TabPanel::goToCaption(), 8005, std::make_shared<int32_t>(charId)));
    commands.add(command(t, "Auto Tele", 8006, std::make_shared<CharacterNote>(charId)));
}

void openMenuAt(const ObjectList<Command>& commands, int32_t x, int32_t y) {
    if (MainCanvas::menu) MainCanvas::menu->openAt(commands, x, y);
}

void showMemberView(TabPanel& t) {
    // Has to be read before the flags below change, as isClanMessageView is cleared there.
    const bool hadButtonRow = t.isClanMessageView && memberCount(t) >= 2;
    // Without this shownMembers would go on listing the other clan instead of mine.
    t.otherClanMembers.reset();
    t.isClanListView = t.isClanMessageView = false;
    t.isClanMemberView = true;
    t.rowCount = static_cast<int32_t>(memberCount(t)) + kHeaderRows;
    t.refreshClanTab();
    // The refresh has replaced the header buttons, so the row buttons worked out for the message
    // view no longer fit.
    if (hadButtonRow) t.checkClanRowButtons();
}

void showMessageView(TabPanel& t) {
    t.isClanListView = t.isClanMemberView = false;
    t.isClanMessageView = true;
    t.rowCount = static_cast<int32_t>(PanelMessage::messages.size()) + kHeaderRows;
    t.refreshClanTab();
}

void fireHeaderButton(TabPanel& t) {
    // The column may come from a longer set of buttons: a view can have five and the next one a
    // single button.
    if (t.selectedColumn < 0 || t.selectedColumn >= static_cast<int32_t>(t.clanButtons.size())) return;
    // The button is read by value first, because showMemberView and showMessageView rebuild
    // clanButtons while this switch runs.
    switch (t.clanButtons[static_cast<size_t>(t.selectedColumn)]) {
        case Button::Find: t.openFindClanInput(); break;
        case Button::Create:
            WaitInfo::hide();
            t.openCreateClanInput();
            req().sendAction46(1, 255, "");
            break;
        case Button::Chat: t.openClanChatInput(); break;
        case Button::RequestBean: req().sendClanChannel(1, "", -1); break;
        case Button::Member: showMemberView(t); break;
        case Button::Message: showMessageView(t); break;
        case Button::Leave: req().request55(); break;
        case Button::Slogan: t.openClanSloganInput(); break;
        case Button::Icon: req().sendAction46(3, 255, ""); break;
    }
}

// The title works as a button in two cases: in the clan list it searches again, and in a picked
// clan's member list it asks a player without a clan whether to join.
void fireTitleRow(TabPanel& t, const Char* me) {
    if (t.isClanListView) {
        req().searchClan("");
    } else if (t.isClanMemberView && !(me && me->clan) && t.selectedClan) {
        MainCanvas::startYesNoDialog(TextTable::joinClanQuestionText + t.selectedClan->name,
                                     command(t, TextTable::yesCaption, 4000, t.selectedClan),
                                     command(t, TextTable::noCaption, 4005, t.selectedClan));
    }
}

void fireClanRow(TabPanel& t, const Char* me, int32_t menuY) {
    // Stored on the panel because it is needed after the list is left, for the member view's title
    // and the join question. A row without a clan clears it.
    t.selectedClan = t.getSelectedClan();
    if (!t.selectedClan) return;
    ObjectList<Command> commands;
    if (!(me && me->clan)) commands.add(command(t, TextTable::requestJoinText, 4000, t.selectedClan));
    commands.add(command(t, TextTable::viewClanMemberText, 4001, t.selectedClan));
    openMenuAt(commands, t.panelX, menuY);
    t.showClanInfo(*t.selectedClan);
}

// My clan's member: the orders my role allows on the member's role.
void addMemberOrders(TabPanel& t, ObjectList<Command>& commands, const Char& me, const ClanMemberPtr& m) {
    // As role 0 on a role 1 member the menu gets close, leader, dismiss and kick; as role 1 on a
    // role 2 member it gets co-leader and kick. On my own row or as role 2, close comes from the
    // first test, and the second block is skipped so it is not added twice.
    const bool isMe = m->id == me.id;
    if (isMe || me.clanRole == 2) commands.add(command(t, TextTable::closeCaption, 8000, m));
    if (me.clanRole <= 1 && !isMe) {
        if (m->role < 2) commands.add(command(t, TextTable::closeCaption, 8000, m));
        if (m->role == 2) commands.add(command(t, TextTable::orderCoLeaderText, 5002, m));
        if (me.clanRole == 0) {
            commands.add(command(t, TextTable::orderLeaderText, 5001, m));
            if (m->role == 1) commands.add(command(t, TextTable::dismissText, 5003, m));
        }
    }
    // The comparison is strict, so equal roles cannot kick each other.
    if (me.clanRole < m->role) commands.add(command(t, TextTable::kickMemberText, 5004, m));
}

// Without a clan the menu holds close alone. With one, another clan's member offers the teleports
// and close, and my own clan's member offers the orders of my role and then the teleports.
void fireMemberRow(TabPanel& t, const Char* me, int32_t menuY) {
    t.selectedMember = t.getSelectedClanMember();
    // This is a reference to the panel's field, not a copy, so selectedMember must not be
    // reassigned before the popup call at the end.
    const auto& m = t.selectedMember;
    if (!m) return;
    ObjectList<Command> commands;
    if (!(me && me->clan)) {
        commands.add(command(t, TextTable::closeCaption, 8000, t.selectedClan));
        openMenuAt(commands, 0, menuY);
    } else {
        if (t.otherClanMembers) {
            addTeleportCommands(t, commands, m->id);
            commands.add(command(t, TextTable::closeCaption, 8000, nullptr));
        } else {
            addMemberOrders(t, commands, *me, m);
            addTeleportCommands(t, commands, m->id);
        }
        openMenuAt(commands, t.panelX, menuY);
    }
    t.showClanMemberInfo(*m);
}

// Types 1 and 2 send an answer at once, while type 0 opens a menu and the popup.
void fireMessageRow(TabPanel& t, const Char* me, int32_t menuY) {
    t.selectedMessage = t.getSelectedClanMessage();
    const auto& msg = t.selectedMessage;
    if (!msg) return;
    if (msg->type == 2) {
        // Column 0 answers 1 and column 1 answers 0. Firing the row with no button picked, column
        // -1, sends nothing.
        if (!msg->actions.empty() && (t.selectedColumn == 0 || t.selectedColumn == 1))
            req().answerClanMessageChoice(msg->id, t.selectedColumn == 0 ? 1 : 0);
    } else if (msg->type == 1) {
        // My own message cannot be answered by me, and a button has to be picked so that firing
        // the bare row does not answer by mistake.
        if ((!me || msg->senderId != me->id) && t.selectedColumn != -1) req().answerClanMessage(msg->id);
    } else if (msg->type == 0) {
        ObjectList<Command> commands;
        addTeleportCommands(t, commands, msg->senderId);
        commands.add(command(t, TextTable::closeCaption, 8000, msg));
        openMenuAt(commands, t.panelX, menuY);
        t.showClanMessageInfo(*msg);
    }
}

// The clan's icon: the first picture of its image; an image asked for the first time is requested.
int32_t clanIconOf(int32_t imageId, bool requestMissing) {
    // -1 means there is no picture to draw, either because the image is unknown or because it
    // holds no pictures; callers have to test for it.
    const auto image = ClanImage::find(imageId);
    if (!image) {
        if (requestMissing) {
            auto added = std::make_shared<ClanImage>();
            added->id = imageId;
            ClanImage::request(added);
        }
        return -1;
    }
    return image->idImage.empty() ? -1 : image->idImage.front();
}

// Row count, title, header buttons and scroll limits of the current view.
void layoutClanTab(TabPanel& t) {
    const auto me = Char::getOwnCharacter();
    // selected and the row buttons are left as they are; callers that change the view look after
    // those.
    if (t.isClanListView) {
        t.rowCount = static_cast<int32_t>(t.clanSearchResults.size()) + kHeaderRows;
        t.clanTitle = TextTable::clanListText;
    } else if (t.isClanMemberView) {
        // The message view clears the text too. The list view keeps it, because paintClan shows it
        // as long as there are no results.
        t.clanWaitText.clear();
        const auto* members = shownMembers(t);
        t.rowCount = static_cast<int32_t>(members ? members->size() : 0) + kHeaderRows;
        // The picked clan's name only while its members are shown; my own clan's otherwise.
        const auto& clan = t.otherClanMembers && t.selectedClan ? t.selectedClan : me ? me->clan : nullptr;
        t.clanTitle = TextTable::memberText + " " + (clan ? clan->name : "");
    } else if (t.isClanMessageView) {
        t.rowCount = static_cast<int32_t>(PanelMessage::messages.size()) + kHeaderRows;
        t.clanTitle = TextTable::messageText;
        t.clanWaitText.clear();
    }
    t.clanButtons = headerButtons(t, me.get());
    // With 30 rows of 24 and a list 200 high, the limit is 720 - 200 = 520. A short list gives 0,
    // which also keeps the bounds of the clamp below in order.
    t.scrollMaxY = std::max(0, t.rowCount * t.rowHeight - t.listH);
    const int32_t remembered = t.currentTab >= 0 && t.currentTab < static_cast<int32_t>(t.tabScrollY.size())
                                   ? t.tabScrollY[static_cast<size_t>(t.currentTab)]
                                   : 0;
    t.scrollY = t.scrollTargetY = std::clamp(remembered, 0, t.scrollMaxY);
}

// A member's capsule and bean lines of the popups.
std::string memberCountLines(const ClanMember& m) {
    // Starts with a line break, so it is made to follow text that is already there.
    return "\n|5|" + TextTable::capsuleDonateText + ": " + std::to_string(m.clanCapsules) + "\n|5|" +
           TextTable::personalCapsuleText + ": " + std::to_string(m.personalCapsules) + "\n|4|" +
           TextTable::giveBeanText + ": " + std::to_string(m.beansGiven) + TextTable::timeText + "\n|4|" +
           TextTable::receiveBeanText + ": " + std::to_string(m.beansReceived) + TextTable::timeText;
}

void openTextInput(TabPanel& t, const std::string& title, const std::string& hint, bool focus) {
    t.openInputBox(title, hint);
    // inputBox is used without a test, so openInputBox has to leave one in place.
    auto& field = *t.inputBox->textField;
    field.maxLen = 500;
    field.setInputType(TextField::TYPE_ANY);
    if (focus) field.isFocused = true;
}

}  // namespace

std::vector<std::string> TabPanel::clanButtonLines(ClanButton button) {
    const TextList* lines = nullptr;
    switch (button) {
        case Button::Find: lines = &TextTable::findClanCaption; break;
        case Button::Create: lines = &TextTable::createClanCaption; break;
        case Button::Message: lines = &TextTable::messageCaption; break;
        case Button::Leave: lines = &TextTable::leaveClanCaption; break;
        case Button::Slogan: lines = &TextTable::sloganCaption; break;
        case Button::Icon: lines = &TextTable::iconCaption; break;
        case Button::Chat: lines = &TextTable::clanChatCaption; break;
        case Button::RequestBean: lines = &TextTable::requestBeanCaption; break;
        case Button::Member: lines = &TextTable::memberCaption; break;
    }
    std::vector<std::string> result;
    // A caption that is not there gives a button without text. Empty lines are dropped because
    // paintHeaderRow counts the lines to place them, and an empty second one would push a single
    // line to the top.
    if (lines && *lines)
        for (const auto& line : **lines)
            if (!line.empty()) result.push_back(line);
    return result;
}

void TabPanel::initClanTab() {
    noteCall("initClanTab");
    GameScreen::clanNews = false;
    // Index 3 is the clan tab's remembered row. A remembered header row is turned into no
    // selection, so the tab does not open with its button row selected.
    if (tabSelected.size() > 3 && tabSelected[3] == 0) tabSelected[3] = -1;
    const auto me = Char::getOwnCharacter();
    const bool hasClan = me && me->clan;
    rowHeight = 24;
    rowCount = kHeaderRows;
    isClanMemberView = false;
    isClanMessageView = hasClan;
    isClanListView = !hasClan;
    if (hasClan) rowCount = static_cast<int32_t>(PanelMessage::messages.size()) + kHeaderRows;
    // Needs the flags and rowHeight set above, since the scroll limit is worked out from both.
    layoutClanTab(*this);
    selectedColumn = -1;
    // Built once and kept for later openings. Its listener is MainCanvas::panel, which need not be
    // this panel.
    if (!inputBox) {
        inputBox = std::make_shared<ChatInput>();
        inputBox->textField->y = MainCanvas::h - ChatInput::getInstance()->textField->height - 35;
        inputBox->initCommands();
        inputBox->chatListener = std::static_pointer_cast<ChatListener>(MainCanvas::panel);
    }
    if (!hasClan) {
        // Shown in place of the list: without results the row count stays at the two header rows,
        // which is what paintClan tests. It is set after the layout, so the text belongs to this
        // search.
        clanWaitText = TextTable::findingClanText;
        req().searchClan("");
    }
    const bool remembered = currentTab >= 0 && currentTab < static_cast<int32_t>(tabSelected.size());
    selected = remembered ? tabSelected[static_cast<size_t>(currentTab)] : 0;
    // Touch has no cursor row, so this overrides the remembered one.
    if (MainCanvas::isTouch) selected = -1;
}

void TabPanel::refreshClanTab() {
    noteCall("refreshClanTab");
    layoutClanTab(*this);
}

std::shared_ptr<ClanInfo> TabPanel::getSelectedClan() const { return entryOfRow(clanSearchResults, selected); }

// Reads the list on show, so the member may belong to another clan.
std::shared_ptr<ClanMember> TabPanel::getSelectedClanMember() const {
    const auto* members = shownMembers(*this);
    return members ? entryOfRow(*members, selected) : nullptr;
}

std::shared_ptr<PanelMessage> TabPanel::getSelectedClanMessage() const {
    // Messages do not go through entryOfRow, so the header rows are ruled out here, while the
    // upper end is left to at().
    return selected >= kHeaderRows ? PanelMessage::messages.at(selected - kHeaderRows) : nullptr;
}

// Notes which columns the selected row offers: the header row one per button, a message or member
// row just column 0, the title and clan rows none.
void TabPanel::checkClanRowButtons() {
    // Cleared first so that each early return means no row buttons. rowButtons may still hold old
    // columns then, so test hasRowButtons before reading it.
    hasRowButtons = false;
    if (!hasClanTab() || currentTab != 3 || selected < 0 || selected == 1) return;
    if (selected == 0) {
        rowButtons.clear();
        for (int32_t i = 0; i < static_cast<int32_t>(clanButtons.size()); ++i) rowButtons.push_back(i);
        // In the member view the columns are filled in, but the flag stays false.
        hasRowButtons = !isClanMemberView;
    } else if (!isClanListView) {
        rowButtons = {0};
        hasRowButtons = true;
    }
}

void TabPanel::fireClan() {
    // Cleared before the handler runs so that a new popup does not show the figure of the last
    // one; the member and message popups fill infoParts again.
    infoParts.clear();
    infoCharacter.reset();
    if (selected < 0) {
        selectedColumn = -1;
        return;
    }
    const auto me = Char::getOwnCharacter();
    // The lower edge of the row as seen on screen: with listY 80, rowHeight 24, scrollY 30 and row
    // 3 it is 80 + 96 - 30 = 146.
    const int32_t menuY = listY + rowHeight * (selected + 1) - scrollY;
    if (selected == 0) {
        fireHeaderButton(*this);
    } else if (selected == 1) {
        fireTitleRow(*this, me.get());
    } else if (isClanListView) {
        fireClanRow(*this, me.get(), menuY);
    } else if (isClanMemberView) {
        fireMemberRow(*this, me.get(), menuY);
    } else if (isClanMessageView) {
        fireMessageRow(*this, me.get(), menuY);
    }
    // Has to come after the handlers, which read both values. On touch a press counts once and
    // leaves no row selected.
    if (MainCanvas::isTouch) selected = selectedColumn = -1;
}

void TabPanel::showClanInfo(const ClanInfo& c) {
    std::string text = "|0|" + c.name;
    const auto& green = BitmapFont::tahoma_7_green;
    // The slogan is wrapped here so that each of its lines can carry its own prefix. Without the
    // font it stays one unwrapped line.
    const auto slogan = green ? green->splitFontArray(c.slogan, listW - 60) : std::vector<std::string>{c.slogan};
    for (const auto& line : slogan) text += "\n|2|" + line;
    text += "\n--";
    text += "\n|7|" + TextTable::clanLeaderText + ": " + c.leaderName;
    text += "\n|1|" + TextTable::powerPointsText + ": " + c.powerText;
    text += "\n|4|" + TextTable::memberText + ": " + std::to_string(c.memberCount) + "/" + std::to_string(c.maxMembers);
    text += "\n|4|" + TextTable::clanLevelText + ": " + std::to_string(c.level);
    text += "\n|4|" + TextTable::clanBirthdayText + ": " + TextFormat::formatDate(c.foundedAt);
    showInfoText(text);
    infoItem.reset();
    // Only looks the image up, because paintClanRow has already asked for a missing one while
    // drawing the list.
    infoIconId = clanIconOf(c.imageId, false);
}

void TabPanel::showClanMemberInfo(const ClanMember& m) {
    static const char* const markers[] = {"|7|1|", "|1|1|", "|0|1|"};
    // The role indexes the table directly, so the range test has to come first; a role outside 0
    // to 2 gets a prefix of its own.
    const char* marker = m.role >= 0 && m.role <= 2 ? markers[m.role] : "|2|1|";
    std::string text = "|0|1|" + m.name;
    text += "\n" + std::string(marker) + ClanMember::getRoleText(m.role);
    text += "\n|2|1|" + TextTable::powerText + ": " + m.powerText;
    text += "\n--";
    text += memberCountLines(m);
    text += "\n|6|" + TextTable::joinDateText + ": " + m.joinDateText;
    showInfoText(text);
    // Head, leg, body: showClanMessageInfo fills the list in the same order, so change both
    // together.
    infoParts = {m.head, m.leg, m.body};
    infoItem.reset();
    infoCharacter.reset();
}

void TabPanel::showClanMessageInfo(const PanelMessage& msg) {
    std::string text = "|0|" + msg.title;
    text += "\n|1|" + ClanMember::getRoleText(msg.rank);
    const auto* members = clanMembers.get();
    // Searches my clan's list even if another clan's is loaded. Without a list the empty iterator
    // just gives both branches one type, and the test below checks members before comparing it.
    const auto sender = members ? std::find_if(members->begin(), members->end(),
                                               [&](const auto& m) { return m && m->id == msg.senderId; })
                                : decltype(clanMembers->begin()){};
    // A sender who is not in the list gets no counts and no figure; infoParts then stays as
    // fireClan left it, empty.
    if (members && sender != members->end()) {
        const ClanMember& m = **sender;
        text += memberCountLines(m);
        infoParts = {m.head, m.leg, m.body};
    }
    text += "\n--";
    for (const auto& line : msg.lines) text += "\n" + line;
    if (msg.type == 1)
        text += "\n|6|" + TextTable::receivedDoneText + " " + std::to_string(msg.count) + "/" +
                std::to_string(msg.maxCount);
    showInfoText(text);
    infoCharacter.reset();
}

void TabPanel::openFindClanInput() {
    openTextInput(*this, TextTable::enterClanNameText, TextTable::clanNameText, true);
}

void TabPanel::openCreateClanInput() {
    // The one input opened without focus here; the clan search, chat and slogan inputs take it at
    // once.
    openTextInput(*this, TextTable::enterNewClanNameText, TextTable::enterClanNameText, false);
}

void TabPanel::openClanChatInput() { openTextInput(*this, TextTable::clanChatText, TextTable::chatCaption, true); }

void TabPanel::openClanSloganInput() {
    openTextInput(*this, TextTable::enterClanSloganText, TextTable::enterClanSloganText, true);
}

void TabPanel::showClanIconChooser() {
    noteCall("showClanIconChooser");
    if (!iconChooser) iconChooser = std::make_shared<ClanIconDialog>();
    // The typed name is handed over before the box is hidden. The field is static, so it is shared
    // by all choosers.
    if (inputBox) ClanIconDialog::clanName = inputBox->textField->text;
    iconChooser->show();
    if (inputBox) inputBox->isShown = false;
}

// ---- Painting.

namespace {

void paintHeaderRow(const TabPanel& t, DrawContext& g, int32_t y) {
    const auto n = static_cast<int32_t>(t.clanButtons.size());
    for (int32_t j = 0; j < n; ++j) {
        // Centres the row of buttons: with listX 0, listW 170, tabWidth 34 and 4 buttons, the
        // first starts at 85 - 68 = 17 and the next at 51.
        const int32_t x = t.listX + t.listW / 2 - t.tabWidth * n / 2 + j * t.tabWidth;
        g.setColor(t.selected == 0 && j == t.selectedColumn ? kSelectedRow : kButtonBox);
        g.fillRect(x, y, t.tabWidth - 1, 23);
        const auto lines = TabPanel::clanButtonLines(t.clanButtons[static_cast<size_t>(j)]);
        // Two lines, 11 apart, start near the top of the 23 high box, while a single line starts
        // lower to sit in the middle.
        const int32_t top = lines.size() > 1 ? y + 1 : y + 6;
        for (size_t k = 0; k < lines.size(); ++k)
            write(g, BitmapFont::tahoma_7_grey, lines[k], x + t.tabWidth / 2, top + 11 * static_cast<int32_t>(k),
                  BitmapFont::ALIGN_CENTER);
    }
}

// Painting is already shifted by -scrollY when this runs, so scrollY is added to put the clip back
// over the visible list. paintClan sets its clip before the shift and needs no such term.
void restoreListClip(const TabPanel& t, DrawContext& g) { g.setClip(t.listX, t.listY + t.scrollY, t.listW, t.listH); }

void paintClanRow(const TabPanel& t, DrawContext& g, const ClanInfo& c, int32_t y, int32_t h) {
    // Runs at paint time, so a clan's image is asked for once its row comes into view, and the row
    // is drawn without an icon until there is a picture.
    const int32_t icon = clanIconOf(c.imageId, true);
    if (icon >= 0)
        SmallImageStore::drawSmallImage(g, icon, t.listX + 12, y + h / 2, 0,
                                        DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
    // The name ends before the member count on its line.
    const std::string members = std::to_string(c.memberCount) + "/" + std::to_string(c.maxMembers);
    const auto& countFont = BitmapFont::tahoma_7_green2;
    const int32_t countLeft = t.listX + t.listW - 5 - (countFont ? countFont->getWidth(members) : 0);
    // The clip changes twice, first to keep a long name off the count and then to bound the
    // slogan. The list clip has to be back before the count is drawn and for the rows that follow.
    t.clipRowPart(g, y, t.listX + 29, countLeft - 3);
    write(g, BitmapFont::tahoma_7b_green2, c.name, t.listX + 29, y, BitmapFont::ALIGN_LEFT);
    g.setClip(t.listX + 24, y, t.listW - 34, h);
    write(g, BitmapFont::tahoma_7_blue, c.slogan, t.listX + 29, y + 11, BitmapFont::ALIGN_LEFT);
    restoreListClip(t, g);
    write(g, countFont, members, t.listX + t.listW - 5, y, BitmapFont::ALIGN_RIGHT);
}

const FontPtr& roleFont(int8_t role) {
    switch (role) {
        case 0: return BitmapFont::tahoma_7b_red;
        case 1: return BitmapFont::tahoma_7b_green;
        case 2: return BitmapFont::tahoma_7b_green2;
        default: return BitmapFont::tahoma_7b_brown;
    }
}

void paintMemberRow(const TabPanel& t, DrawContext& g, const ClanMember& m, int32_t y) {
    TabPanel::paintHeadIcon(g, m.headIcon, m.head, t.listX, y, 3);
    write(g, roleFont(m.role), m.name, t.listX + 29, y, BitmapFont::ALIGN_LEFT);
    write(g, BitmapFont::tahoma_7_blue, TextTable::powerText + ": " + m.powerText, t.listX + 29, y + 11,
          BitmapFont::ALIGN_LEFT);
    SmallImageStore::drawSmallImage(g, 7223, t.listX + t.listW - 7, y + 12, 0,
                                    DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
    // Right-aligned next to the picture, so a longer number grows to the left and never runs under
    // it.
    write(g, BitmapFont::tahoma_7_blue, std::to_string(m.clanCapsules), t.listX + t.listW - 15, y + 6,
          BitmapFont::ALIGN_RIGHT);
}

void paintMessageRow(const TabPanel& t, DrawContext& g, const PanelMessage& msg, int32_t row, int32_t y, int32_t h) {
    const bool isSelected = row == t.selected;
    // A selected row with buttons keeps the plain colour, since the focus shows on one of its
    // buttons instead.
    g.setColor(isSelected && msg.actions.empty() ? kSelectedRow : kRow);
    g.fillRect(t.listX, y, t.listW, h);
    msg.paint(g, t.listX, y);
    const auto n = static_cast<int32_t>(msg.actions.size());
    for (int32_t j = 0; j < n; ++j) {
        const bool focused = isSelected && j == t.selectedColumn;
        // x is the centre of a button, and the buttons lie 40 apart against the right edge. With
        // that edge at 170 and two buttons, the centres are 108 and 148.
        const int32_t x = t.listX + t.listW - n * 40 + 18 + 40 * j;
        const auto& picture = focused ? GameScreen::smallButtonPressedImage : GameScreen::smallButtonImage;
        if (picture) g.drawImage(picture, x, y + h / 2, DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
        write(g, focused ? BitmapFont::tahoma_7b_green2 : BitmapFont::tahoma_7b_brown,
              msg.actions[static_cast<size_t>(j)], x, y + 6, BitmapFont::ALIGN_CENTER);
    }
}

int32_t plainFontHeight() { return BitmapFont::tahoma_7 ? BitmapFont::tahoma_7->getHeight() : 0; }

}  // namespace

void TabPanel::paintClan(DrawContext& g) {
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    g.setColor(0);
    const int32_t centreX = listX + listW / 2;
    // Nothing but the header rows means an empty list, so the waiting text fills the middle. In
    // the message view that text has been cleared, and a clan with one member gets the hint lines
    // instead.
    if (rowCount == kHeaderRows) {
        write(g, BitmapFont::tahoma_7_green2, clanWaitText, centreX, listY + listH / 2 - plainFontHeight() / 2 + 24,
              BitmapFont::ALIGN_CENTER);
        if (isClanMessageView && memberCount(*this) == 1 && TextTable::onlyMemberLines) {
            const auto& lines = *TextTable::onlyMemberLines;
            for (size_t k = 0; k < lines.size(); ++k)
                write(g, BitmapFont::tahoma_7b_brown, lines[k], centreX,
                      listY + listH / 2 - 6 * 5 + 24 + 12 * static_cast<int32_t>(k), BitmapFont::ALIGN_CENTER);
        }
    }
    const int32_t h = rowHeight - 1;
    const auto* members = shownMembers(*this);
    // rowCount dates from the last layout and a list may have changed since, so each entry is
    // looked up again and a null one is skipped.
    for (int32_t i = 0; i < rowCount; ++i) {
        const int32_t y = listY + i * rowHeight;
        if (!isRowVisible(y)) continue;
        if (i == 0) {
            paintHeaderRow(*this, g, y);
        } else if (i == 1) {
            g.setColor(i == selected ? kSelectedRow : kRow);
            g.fillRect(listX, y, listW, h);
            write(g, BitmapFont::tahoma_7b_brown, clanTitle, centreX, y + 6, BitmapFont::ALIGN_CENTER);
        } else if (isClanListView) {
            if (const auto clan = entryOfRow(clanSearchResults, i)) {
                paintRowBoxes(g, y, h, i == selected);
                paintClanRow(*this, g, *clan, y, h);
            }
        } else if (isClanMemberView) {
            if (const auto member = members ? entryOfRow(*members, i) : nullptr) {
                paintRowBoxes(g, y, h, i == selected);
                paintMemberRow(*this, g, *member, y);
            }
        } else if (isClanMessageView) {
            if (const auto msg = PanelMessage::messages.at(i - kHeaderRows)) paintMessageRow(*this, g, *msg, i, y, h);
        }
    }
    paintScrollArrows(g);
}
