/*
 * Runs the panel kinds that are plain lists of equal rows. An opening function sets the kind and
 * calls sizeTextRows, which resets the selection and the scroll range that the painters and the
 * choosing functions then read. Painting moves the origin by scrollY and relies on
 * paintScrollArrows, or on a translate back, to undo it. Choosing a row sends a request, flips a
 * setting, opens a dialog or menu, or turns this same panel into another kind.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/ItemOption.h"
#include "actors/ItemOptionTemplate.h"
#include "actors/ItemTemplate.h"
#include "actors/Task.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/GameApp.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "app/TextField.h"
#include "app/WaitInfo.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/TwoFieldScreen.h"

// The option, account, auto-function, flag and notification kinds: plain lists of rows.

namespace {

constexpr int32_t kRow = 0xE7DFD2, kSelectedRow = 0xF9FF4A;

// Sizes a list kind; keepsTabScroll starts from the tab's remembered offset, else from the current one.
void sizeTextRows(TabPanel& t, int32_t count, int32_t height, bool keepsTabScroll) {
    t.rowHeight = height;
    t.rowCount = count;
    // On touch devices no row starts chosen, so the functions that act on a row must cope with -1.
    // Elsewhere row 0 is chosen at once, even when the list is empty.
    t.selected = MainCanvas::isTouch ? -1 : 0;
    // Only the part that does not fit can scroll: 10 rows of 24 in a list 150 high give 240 - 150
    // = 90, while 5 rows give -30, raised to 0. That floor also keeps the clamp below valid, as
    // its upper bound may not be under its lower one.
    t.scrollMaxY = std::max(0, count * height - t.listH);
    int32_t from = t.scrollY;
    if (keepsTabScroll) {
        // A negative currentTab counts as tab 0, and a tab without a remembered offset starts at
        // the top.
        const auto tab = static_cast<size_t>(std::max(t.currentTab, 0));
        from = tab < t.tabScrollY.size() ? t.tabScrollY[tab] : 0;
    }
    // Offset and target are set together so that no earlier scroll movement goes on in the new
    // list. A remembered 120 with a maximum of 90 becomes 90.
    t.scrollY = t.scrollTargetY = std::clamp(from, 0, t.scrollMaxY);
}

// Keeps letters, digits and "-._~"; every other byte is escaped, so a name cannot add to the address.
std::string percentEncoded(const std::string& text) {
    std::string out;
    // The bytes are read as unsigned because std::isalnum is undefined for negative values, which
    // bytes above 127 would give where char is signed.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the closing null: a space becomes
            // "%20".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string loginAccountName() {
    // The cast gives null when there is no login screen or it is of another type; the name is then
    // empty, as it is without an account field.
    const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    return login && login->accountField ? login->accountField->getText() : "";
}

}  // namespace

void TabPanel::initOptionList() {
    // The texts are built before optionTexts is counted, so the size fits the rows about to be
    // painted.
    SoundEffects::buildSettingTexts();
    sizeTextRows(*this, static_cast<int32_t>(optionTexts.size()), 24, true);
}

void TabPanel::fireOption() {
    // Rows are told apart by index here, so the cases must keep the order of optionTexts. A
    // selected of -1 falls to default.
    switch (selected) {
        case 0: RequestSender::getInstance().request24(); break;
        case 1: SoundEffects::toggleAura(); break;
        case 2: SoundEffects::toggleSound(); break;
        case 3:
            if (Main::isPC) {
                // The answer comes back to this panel later as command 170391 or 4005.
                // shared_from_this needs the panel to be held by a shared_ptr already.
                const auto self = shared_from_this();
                MainCanvas::startYesNoDialog(TextTable::exitToResizeText,
                                             std::make_shared<Command>(TextTable::yesCaption, self, 170391, nullptr),
                                             std::make_shared<Command>(TextTable::noCaption, self, 4005, nullptr));
            } else {
                // The mode flips first, since the stored value, the button layout and the rebuilt
                // row texts all come after it and have to match it.
                GameScreen::padMode = !GameScreen::padMode;
                RecordStore::saveInt("analog", GameScreen::padMode ? 1 : 0);
                GameScreen::layoutSkillButtons();
                SoundEffects::buildSettingTexts();
            }
            break;
        default: break;
    }
}

void TabPanel::initAccountList() {
    accountTexts = {TextTable::securityPasswordText, TextTable::friendText, TextTable::enemyText,
                    TextTable::messageText};
    // An iPhone gets the recharge row only with clientType 2 or 7 and a language other than 2;
    // other devices get it regardless. As the last two rows come and go, fireAccount passes on the
    // row's text and not its index.
    const bool iPhoneShowsRecharge =
        (SysUtil::clientType == 2 || SysUtil::clientType == 7) && TextTable::language != 2;
    if (!Main::isIPhone || iPhoneShowsRecharge) accountTexts.push_back(TextTable::rechargeText);
    if (GameScreen::isAutoFunctionShown) accountTexts.push_back(TextTable::autoFunctionText);
    sizeTextRows(*this, static_cast<int32_t>(accountTexts.size()), 24, true);
}

void TabPanel::fireAccount() {
    // Stops the -1 of an untouched list, and an index past the end, before it is used on
    // accountTexts.
    if (selected < 0 || selected >= static_cast<int32_t>(accountTexts.size())) return;
    fireAccountRow(accountTexts[static_cast<size_t>(selected)]);
}

void TabPanel::fireAccountRow(const std::string& row) {
    auto& requests = RequestSender::getInstance();
    // The first matching caption wins, so the captions must differ from one another in every
    // language, or a later row would run the action of an earlier one.
    if (row == TextTable::securityPasswordText) {
        openSecurityPasswordBox();
    } else if (row == TextTable::friendText) {
        requests.requestFriend(0, -1);
        WaitInfo::showWait();
    } else if (row == TextTable::enemyText) {
        requests.requestEnemy(0, -1);
        WaitInfo::showWait();
    } else if (row == TextTable::messageText) {
        kind = PANEL_MESSAGE;
        setPosition(0);
        sizeMessageList();
        currentTab = 0;
        inputBox = std::make_shared<ChatInput>();
        inputBox->textField->y = MainCanvas::h - ChatInput::getInstance()->textField->height - 35;
        inputBox->initCommands();
        // Typed text is reported to the main panel, even if this function runs on another one.
        // initCommands comes after the box exists and its field has been placed 35 pixels above
        // the field height at the screen's bottom.
        inputBox->chatListener = std::static_pointer_cast<ChatListener>(MainCanvas::panel);
    } else if (row == TextTable::rechargeText) {
        openRecharge();
    } else if (row == TextTable::autoFunctionText) {
        kind = PANEL_AUTO_FUNCTION;
        setPosition(0);
        autoFunctionTexts = {TextTable::autoRebornText};
        // The count of 1 is written out, so it has to grow with autoFunctionTexts when a row is
        // added.
        sizeTextRows(*this, 1, 24, true);
        slideTargetX = 0;
    }
}

void TabPanel::openSecurityPasswordBox() {
    MainCanvas::endDialog();
    // openInputBox has to come before the lines below, which use inputBox and its field without a
    // test for null.
    openInputBox(TextTable::enterSecurityPasswordText, TextTable::enterSecurityPasswordText);
    inputBox->textField->setText("");
    inputBox->textField->maxLen = 500;
    inputBox->textField->setFocus(true);
}

void TabPanel::openRecharge() {
    hide();
    if (TextTable::language == 2) {
        // Language 2 pays through a web page and never reaches the task check below; with no host
        // set, the panel just hides. The account name is escaped before it joins the query.
        if (!rechargeHost.empty())
            GameApp::platformRequest("https://" + rechargeHost + "/coda/?username=" + percentEncoded(loginAccountName()));
        return;
    }
    const auto me = Char::getOwnCharacter();
    // The recharge screen needs a taskId of at least 11; with 10, or with no character or task
    // yet, the dialog is shown instead.
    if (me && me->task && me->task->taskId > 10) {
        TwoFieldScreen::getInstance()->switchToMe();
    } else {
        MainCanvas::startOKDialog(TextTable::finishStarMissionText);
    }
}

void TabPanel::showFlags() {
    kind = PANEL_FLAG;
    setPosition(0);
    initFlagList();
    // Setting both values alike shows the list in place without a slide, and lets paint draw the
    // close button at once, as it waits for them to be equal.
    slideTargetX = slideX = 0;
}

void TabPanel::initFlagList() {
    sizeTextRows(*this, flagItems.size(), 24, true);
    // Matters for an empty list: sizeTextRows may have chosen row 0, which becomes -1 here, and
    // fireFlag then returns early.
    if (selected > rowCount - 1) selected = rowCount - 1;
}

void TabPanel::fireFlag() {
    if (selected < 0) return;
    // The row is kept in menuRow because the menu answers later, through command 10030 or 10031,
    // when selected may have changed.
    menuRow = selected;
    const auto self = shared_from_this();
    ObjectList<Command> commands;
    commands.add(std::make_shared<Command>(TextTable::changeFlagText, self, 10030, nullptr));
    commands.add(std::make_shared<Command>(TextTable::backCaption, self, 10031, nullptr));
    // The menu opens at the lower edge of the chosen row as seen on screen. With listY 80,
    // rowHeight 24, row 2 and scrollY 10 that is 80 + 72 - 10 = 142.
    if (MainCanvas::menu) MainCanvas::menu->openAt(commands, panelX, listY + rowHeight * (selected + 1) - scrollY);
}

void TabPanel::paintTextList(DrawContext& g, const std::vector<std::string>& texts) {
    g.setClip(listX, listY, listW, listH);
    // Rows are placed as if unscrolled and the origin is moved instead. paintScrollArrows at the
    // end clears this shift, even when it has no arrow to draw.
    g.translate(0, -scrollY);
    for (size_t r = 0; r < texts.size(); ++r) {
        const auto i = static_cast<int32_t>(r);
        const int32_t y = listY + i * rowHeight;
        if (!isRowVisible(y)) continue;
        g.setColor(i == selected ? kSelectedRow : kRow);
        g.fillRect(listX, y, listW - 1, rowHeight - 1);
        if (BitmapFont::tahoma_7b_brown)
            BitmapFont::tahoma_7b_brown->drawString(g, texts[r], listX + listW / 2, y + 6, BitmapFont::ALIGN_CENTER);
    }
    paintScrollArrows(g);
}

void TabPanel::paintOptions(DrawContext& g) { paintTextList(g, optionTexts); }
void TabPanel::paintAccount(DrawContext& g) { paintTextList(g, accountTexts); }

void TabPanel::paintFlags(DrawContext& g) {
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    for (int32_t i = 0; i < flagItems.size(); ++i) {
        const int32_t y = listY + i * rowHeight;
        const auto item = flagItems.at(i);
        // A row without an item or template is left blank but keeps its place, so the index under
        // a tap still matches flagItems.
        if (!isRowVisible(y) || !item || !item->template_) continue;
        const bool isSelected = i == selected;
        g.setColor(isSelected ? kSelectedRow : kRow);
        g.fillRect(listX + 26, y, listW - 26, rowHeight - 1);
        g.setColor(isSelected ? 0x919600 : 0x987B55);
        g.fillRect(listX, y, 24, rowHeight - 1);
        const auto& t = *item->template_;
        if (BitmapFont::tahoma_7_green2)
            BitmapFont::tahoma_7_green2->drawString(g, "[" + std::to_string(t.templateID) + "]" + t.name, listX + 31, y + 1,
                                                    BitmapFont::ALIGN_LEFT);
        // The conditional yields a temporary pointer, which this reference keeps alive until the
        // end of the loop body.
        const auto& first = item->options.empty() ? nullptr : item->options.front();
        if (first && BitmapFont::tahoma_7_blue) {
            const int32_t id = first->template_ ? first->template_->id : -1;
            // Options 102 and 107 are drawn as an empty text. An option without a template counts
            // as -1 and so still shows its text.
            BitmapFont::tahoma_7_blue->drawString(g, id == 102 || id == 107 ? "" : first->getText(), listX + 31,
                                                  y + 11, BitmapFont::ALIGN_LEFT);
        }
        SmallImageStore::drawSmallImage(g, t.iconID, listX + 12, y + rowHeight / 2, 0,
                                        DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
    }
    paintScrollArrows(g);
}

void TabPanel::showNotifications() {
    kind = PANEL_NOTIFICATION;
    setPosition(0);
    sizeTextRows(*this, notifications.size(), 24, false);
}

void TabPanel::fireNotification() {
    const auto entry = notifications.at(selected);
    // A missing entry ends the call before anything is marked or stored.
    if (!entry) return;
    // The index is saved because showNotificationText sizes a new list, which resets selected. The
    // read mark is stored under the entry's id, so it does not depend on the row's position.
    notificationIndex = selected;
    entry->isRead = true;
    RecordStore::saveInt(std::to_string(entry->id), 1);
    showNotificationText();
}

void TabPanel::showNotificationText() {
    const auto entry = notifications.at(notificationIndex);
    notificationLines.clear();
    // Lines are wrapped by the widths of tahoma_7_grey but painted in tahoma_7b_brown, so a change
    // of either font or of the 40 pixel margin must consider both. Without the entry or the font
    // the list has no lines.
    if (entry && BitmapFont::tahoma_7_grey) notificationLines = BitmapFont::tahoma_7_grey->splitFontArray(entry->text, listW - 40);
    kind = PANEL_NOTIFICATION_TEXT;
    setPosition(0);
    // The scroll range counts 16 pixels a line while painting steps by 15 after a margin of 6. Ten
    // lines reserve 160, and the last one starts at 6 + 135 = 141.
    sizeTextRows(*this, static_cast<int32_t>(notificationLines.size()), 16, false);
}

void TabPanel::paintNotifications(DrawContext& g) {
    std::vector<std::string> titles;
    // A null entry still adds an empty title, which keeps the rows in step with notifications for
    // the marks below.
    for (const auto& entry : notifications) titles.push_back(entry ? entry->title : "");
    paintTextList(g, titles);
    // Marks on unread entries blink: they show for ticks 11 to 19 of every 20. paintTextList has
    // cleared its translation by now, so the clip and the scroll shift are set again for them.
    if (MainCanvas::gameTick % 20 < 11) return;
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    for (int32_t i = 0; i < notifications.size(); ++i) {
        const int32_t y = listY + i * rowHeight;
        const auto entry = notifications.at(i);
        if (entry && !entry->isRead && isRowVisible(y))
            g.drawImage(newMarkImage, listX + 10, y + 10, DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
    }
    g.translate(0, scrollY);
}

void TabPanel::paintNotificationText(DrawContext& g) {
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    for (size_t r = 0; r < notificationLines.size(); ++r) {
        const int32_t y = listY + 6 + 15 * static_cast<int32_t>(r);
        if (isRowVisible(y) && BitmapFont::tahoma_7b_brown)
            BitmapFont::tahoma_7b_brown->drawString(g, notificationLines[r], listX + 5, y, BitmapFont::ALIGN_LEFT);
    }
    paintScrollArrows(g);
}
