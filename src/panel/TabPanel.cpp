/*
 * Lays out, opens and leaves a tabbed panel that slides in at one side of the screen. The member
 * kind steers most of it and has to be set before setPosition, which takes that kind's captions
 * and resets the selection and scroll of each tab; show then makes the panel visible. closeOrBack
 * returns to a parent list or starts closing, while hide closes outright; both first wind up what
 * the current kind left open and drop the second panel. The remaining code fills the menu and
 * setting rows, acts on a chosen menu row and opens yes/no dialogs whose answers carry action
 * numbers.
 */
#include "panel/TabPanel.h"

#include <algorithm>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/Task.h"
#include "app/Command.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "app/WaitInfo.h"
#include "app/WeakListener.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "panel/PanelConfirmArgs.h"
#include "play/GameScreen.h"
#include "world/GuideHand.h"
#include "world/NpcTextBubble.h"

namespace {
// A tab set of one label per caption pair.
TabPanel::TabCaptions tabsOf(std::initializer_list<TextList> captions) {
    TabPanel::TabCaptions tabs;
    // A caption that is not loaded still yields a tab, with two empty lines, so the number of tabs
    // does not depend on the texts.
    for (const auto& caption : captions) tabs.push_back(caption ? *caption : std::vector<std::string>{"", ""});
    return tabs;
}
}  // namespace

// The captions are copied here, so the text table has to be filled before a panel is made; texts
// loaded later do not reach kindTabNames.
TabPanel::TabPanel() {
    selectCommand = std::make_shared<Command>(TextTable::selectCaption, 0);
    kindTabNames[PANEL_CHEST] = tabsOf({TextTable::chestCaption, TextTable::inventoryCaption});
    kindTabNames[PANEL_ZONE] = tabsOf({TextTable::zoneCaption});
    kindTabNames[PANEL_WORLD_MAP] = tabsOf({TextTable::mapCaption});
    kindTabNames[PANEL_COMBINE] = tabsOf({TextTable::combineCaption, TextTable::inventoryCaption});
    kindTabNames[PANEL_TRADE] =
        tabsOf({TextTable::inventoryCaption, TextTable::giveItemCaption, TextTable::receiveItemCaption});
    if (TextTable::discipleTabCaptions) kindTabNames[PANEL_DISCIPLE] = *TextTable::discipleTabCaptions;
    // One tab with an empty caption: hasTitle takes this as the sign to show a title instead of a
    // tab label.
    for (int32_t k : {7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25}) kindTabNames[k] = {{""}};
    kindTabNames[26] = {{""}};
    lastPointerY = {};
    resetLayout();
    // No listener yet: weak_from_this is still empty inside a constructor, so show sets it each
    // time the panel opens.
    closeButton = std::make_shared<Command>("", nullptr, 1003, nullptr);
    closeButton->image = MainCanvas::loadImage("/mainImage/myTexture2dbtX.png");
}

void TabPanel::loadImages() {
    const auto load = [](PicturePtr& picture, const std::string& path) { picture = MainCanvas::loadImage(path); };
    load(handPicture, "/mainImage/myTexture2dbantay.png");
    load(closePicture, "/mainImage/myTexture2dbtX.png");
    load(goldImage, "/mainImage/myTexture2dimgMoney.png");
    load(gemImage, "/mainImage/myTexture2dimgDiamond.png");
    load(lockedGemImage, "/mainImage/luongkhoa.png");
    load(upArrow, "/mainImage/myTexture2dup.png");
    load(downArrow, "/mainImage/myTexture2ddown.png");
    load(starPicture, "/mainImage/star.png");
    load(emptyStarPicture, "/mainImage/starE.png");
    load(star8Picture, "/mainImage/star8.png");
    load(newMarkImage, "/mainImage/new.png");
    load(ticketPicture, "/mainImage/ticket12.png");
}

bool TabPanel::isMainPanel() const { return MainCanvas::panel.get() == this; }

bool TabPanel::hasTitle() const {
    // These kinds have two tabs of their own and need a title only while a second panel stands
    // beside them.
    if (kind == PANEL_CHEST || kind == PANEL_COMBINE) return MainCanvas::panel2 != nullptr;
    if (kind == PANEL_TRADE) return !isMainPanel();
    // The zone and map kinds have a tab label, yet show their title.
    if (kind == PANEL_ZONE || kind == PANEL_WORLD_MAP) return true;
    // Several tabs, or one with a caption, label themselves. The empty() test comes first because
    // a tab without any line has no element 0 to look at.
    return tabNames.size() == 1 && (tabNames[0].empty() || tabNames[0][0].empty());
}

void TabPanel::resetLayout() {
    mapDragOriginX = mapOffsetX + MainCanvas::pxPress;
    mapDragOriginY = mapOffsetY + MainCanvas::pyPress;
    // -1 stands for no remembered tab, which setPosition turns into tab 0.
    rememberedTab.fill(-1);
}

// Lays the panel out for the current kind at side 0 (left) or 1 (right). Any other side keeps the
// former listX, slideX and slideTargetX. It sets slideX to the start of a slide, so a caller that
// wants the panel at rest at once has to overwrite slideX afterwards.
void TabPanel::setPosition(int32_t newSide) {
    noteCall("setPosition " + std::to_string(newSide));
    shopType = -1;
    panelW = panelWidth;
    panelH = MainCanvas::h;
    panelX = panelY = 0;
    side = newSide;
    rowHeight = 24;
    listW = panelW - 4;
    // With listY at 80 the list ends 16 above the bottom: a screen 240 high gives 144, six rows of
    // 24.
    listH = MainCanvas::h - 96;
    listY = 80;
    if (side == 0) {
        listX = 2;
        slideTargetX = 0;
        slideX = listW;
    } else if (side == 1) {
        // The box ends at the screen's right edge and, at rest, is painted where its hit tests are.
        panelX = MainCanvas::w - panelW;
        listX = panelX + 2;
        slideTargetX = panelX;
        slideX = -panelW - MainCanvas::w;
    }
    // A kind outside the table throws std::out_of_range here, after the geometry has already been
    // changed.
    tabNames = kindTabNames.at(static_cast<size_t>(kind));
    const int32_t tabs = tabCount();
    // More than four tabs need narrower ones to fit the list. With panelW 180, four tabs take 40
    // each, 160 of the 176 in listW; five would take 200 and so get 35 each, 175 in all.
    tabWidth = tabs <= 4 ? panelW / 5 + 4 : panelW / 5 - 1;
    // Centres the row of tabs: listX 2, listW 176 and two tabs of 40 give 2 + 88 - 40 = 50.
    tabStartX = listX + listW / 2 - tabWidth * tabs / 2;
    // At least one entry even for a kind without tabs, since currentTab is then 0. On touch
    // screens no row starts out selected.
    tabSelected.assign(static_cast<size_t>(std::max(tabs, 1)), MainCanvas::isTouch ? -1 : 0);
    tabScrollY.assign(static_cast<size_t>(std::max(tabs, 1)), 0);
    const int32_t remembered = rememberedTab.at(static_cast<size_t>(kind));
    // A remembered tab 3 in a kind that now has two tabs becomes 1. The inner max keeps the upper
    // bound from falling below 0, which std::clamp requires.
    currentTab = remembered == -1 ? 0 : std::clamp(remembered, 0, std::max(tabs - 1, 0));
    scroller.reset();
    // A new layout shows another list, which the old popup does not describe.
    infoPopup.reset();
}

void TabPanel::show() {
    noteCall("show");
    if (closeButton) {
        closeButton->x = MainCanvas::isTouch ? 156 : MainCanvas::w - 19;
        closeButton->y = MainCanvas::isTouch ? 3 : MainCanvas::h - 19;
        // Action 1003 closes the panels: a right panel's button acts on the main panel, which drops it.
        // The button must not keep its panel alive.
        const bool isRight = MainCanvas::panel && !isMainPanel();
        closeButton->actionListener =
            std::make_shared<WeakListener>(isRight ? std::weak_ptr<ActionListener>(MainCanvas::panel)
                                                   : std::weak_ptr<ActionListener>(weak_from_this()));
        // Not painted yet: a press before the slide ends closes without a click.
        closeButton->isClickSound = false;
    }
    NpcTextBubble::talk.reset();
    WaitInfo::hide();
    isClosing = false;
    // While this is above zero, closeOrBack and hide only clear isClosing and return, so the press
    // that opened the panel cannot close it again.
    showGuard = 20;
    isShow = true;
    SoundEffects::getInstance().playPanelOpenSound();
    if (kind == PANEL_SHOP) {
        // Pairs with restoreParts in leaveKind, so kind must already be PANEL_SHOP here and stay
        // so until leaveKind has run.
        if (const auto me = Char::getOwnCharacter()) me->saveParts();
    }
}

void TabPanel::showMain() {
    noteCall("showMain");
    // Set before setPosition, which picks the captions and the remembered tab by kind.
    kind = PANEL_MAIN;
    setPosition(0);
    sizeTab();
}

void TabPanel::clearCombineItems() {
    // The mark sits on the item, not in this list, so it is taken off before the list lets go of
    // the item.
    for (const auto& item : combineItems)
        if (item) item->isSelected = false;
    combineItems.clear();
}

// Steps 2, 3 and 5 of leaving a kind, shared by closeOrBack and hide.
void TabPanel::leaveKind() {
    if (kind == PANEL_SHOP) {
        if (const auto me = Char::getOwnCharacter()) me->restoreParts();
    }
    if (kind == PANEL_TRADE) {
        inputBox.reset();
        // Sent only for a trade still open; one that has already ended is left without a message.
        if (!isTradeEnded) RequestSender::getInstance().sendTrade(3, -1, -1, -1);
    }
}

void TabPanel::finishClose() {
    SoundEffects::getInstance().playMenuSound();
    GameScreen::isInfoBarShown = true;
    releaseMapPicture();
    SysUtil::freeMemory();
    hasRowButtons = false;
}

void TabPanel::offerRevive() {
    const auto me = Char::getOwnCharacter();
    // Goes on only for an own character awaiting revival that has no hp left or is in state 14 or
    // 5. With hp 50 and state 14 it passes, and the last line then sets hp to 0.
    if (!me || !me->awaitingRevive || (me->hp > 0 && me->state != 14 && me->state != 5)) return;
    const auto& texts = TextTable::deathMenu;
    // Without loaded texts the command still comes into being, with an empty caption.
    GameScreen::reviveCommand =
        std::make_shared<Command>(texts && !texts->empty() ? texts->front() : std::string(), 11038);
    me->hp = 0;
}

void TabPanel::closeOrBack() {
    noteCall("closeOrBack");
    if (showGuard > 0) {
        isClosing = false;
        return;
    }
    // Has to come before the switch below, which may change kind and so hide what needs winding
    // up.
    leaveKind();
    if (kind == PANEL_TOP_LIST) RequestSender::getInstance().requestDuel(-1);
    finishClose();
    // showMain puts slideX at listW, the start of a slide; zeroing it afterwards shows the main
    // list in place at once.
    const auto backWithoutSlide = [this] {
        showMain();
        slideX = slideTargetX = 0;
    };
    switch (kind) {
        case PANEL_ZONE:
        case PANEL_DESTINATION:
            // Once a zone is chosen the panel closes; otherwise it goes back to the main list.
            if (isZoneChosen) {
                isClosing = true;
            } else {
                backWithoutSlide();
            }
            break;
        case PANEL_WORLD_MAP:
        case PANEL_FLAG:
        case PANEL_OPTION:
        case PANEL_ACCOUNT:
        case PANEL_AUTO_FUNCTION:
        case PANEL_DISCIPLE: backWithoutSlide(); break;
        case PANEL_MESSAGE:
        case PANEL_FRIEND:
        case PANEL_ENEMY:
            // These lists go back one level, to the account list, rather than to the main one.
            // kind comes first because setPosition reads it.
            kind = PANEL_ACCOUNT;
            setPosition(0);
            initAccountList();
            slideX = slideTargetX = 0;
            break;
        // slideX is not zeroed here, unlike in the cases above.
        case PANEL_NOTIFICATION: showMain(); break;
        case PANEL_NOTIFICATION_TEXT: showNotifications(); break;
        default: isClosing = true; break;
    }
    GuideHand::pointAtTaskNpc();
    // Releases the second panel. If the call runs on that panel itself, another owner must keep it
    // alive, as members are still written below.
    MainCanvas::panel2.reset();
    MainCanvas::clearPointerEvents();
    MainCanvas::clearKeyPressed();
    MainCanvas::isPanel2Focused = false;
    holdFrames = pressY = 0;
    isDragging = false;
    offerRevive();
}

// Closes from any kind without going back to a parent list. Unlike closeOrBack it also drops the
// combine items and the popup, and clears isShow at once.
void TabPanel::hide() {
    if (showGuard > 0) {
        isClosing = false;
        return;
    }
    leaveKind();
    finishClose();
    isClosing = true;
    clearCombineItems();
    GuideHand::pointAtTaskNpc();
    MainCanvas::panel2.reset();
    MainCanvas::clearPointerEvents();
    MainCanvas::clearKeyPressed();
    isDragging = false;
    isShow = false;
    infoPopup.reset();
    holdFrames = pressY = 0;
    offerRevive();
}

// Colours without a case, such as 0 and 2, get the bold white font on either background; 7 has a
// font of its own only on dark.
FontPtr TabPanel::fontForColor(int32_t colour, bool onDark) {
    if (onDark) {
        switch (colour) {
            case 1: return BitmapFont::tahoma_7b_green;
            case 3: return BitmapFont::tahoma_7_yellow;
            case 4: return BitmapFont::tahoma_7b_blue;
            case 5: return BitmapFont::tahoma_7b_yellow;
            case 6: return BitmapFont::tahoma_7b_red;
            case 7: return BitmapFont::tahoma_7b_brown;
            default: return BitmapFont::tahoma_7b_white;
        }
    }
    switch (colour) {
        case 1: return BitmapFont::number_green;
        case 3: return BitmapFont::number_orange;
        case 4: return BitmapFont::tahoma_7_blue1;
        case 5: return BitmapFont::number_yellow;
        case 6: return BitmapFont::number_red;
        default: return BitmapFont::tahoma_7b_white;
    }
}

void TabPanel::confirmItemAction(int32_t itemKind, const std::string& text, int32_t second, int32_t third) {
    // Ends any current dialog before the new question is put.
    MainCanvas::endDialog();
    // The values travel with the yes command, so the answer does not depend on what is selected by
    // then.
    auto args = std::make_shared<PanelConfirmArgs>(PanelConfirmArgs{itemKind, second, third});
    // Needs a panel owned by a shared_ptr; otherwise this throws std::bad_weak_ptr.
    const auto self = shared_from_this();
    MainCanvas::startYesNoDialog(text, std::make_shared<Command>(TextTable::yesCaption, self, 2004, args),
                                 std::make_shared<Command>(TextTable::noCaption, self, 4005, nullptr));
}

void TabPanel::confirmSale(int8_t saleKind, const std::string& text, int16_t id) {
    // Shares the argument type with confirmItemAction: the id goes into second and third stays 0.
    // Action 3003 instead of 2004 tells the two answers apart.
    auto args = std::make_shared<PanelConfirmArgs>(PanelConfirmArgs{saleKind, id, 0});
    const auto self = shared_from_this();
    MainCanvas::startYesNoDialog(text, std::make_shared<Command>(TextTable::yesCaption, self, 3003, args),
                                 std::make_shared<Command>(TextTable::noCaption, self, 4005, nullptr));
}

void TabPanel::fireFunctions() {
    if (selected < 0) return;
    // The delete account row is known by its place, not its text, so buildMenuOptionTexts must
    // keep it last. With the nine fixed rows and that one, index 9 sends the request.
    const bool lastRow = selected == static_cast<int32_t>(functionTexts.size()) - 1;
    if (SoundEffects::isDeleteAccountShown && lastRow) {
        RequestSender::getInstance().request69();
        return;
    }
    // Other rows are passed on by text, because optional rows shift the indices. A selection past
    // the end does nothing.
    if (selected < static_cast<int32_t>(functionTexts.size())) fireFunctionRow(functionTexts[static_cast<size_t>(selected)]);
}

void TabPanel::buildSettingTexts() {
    const auto me = Char::getOwnCharacter();
    const bool noHat = !me || me->hatId == -1;
    std::string screenRow;
    if (Main::isPC) {
        // Captions name what a press will bring, not the present state: a zoom level of 1 offers
        // the big screen.
        screenRow = DrawContext::zoomLevel < 2 ? TextTable::bigScreenText : TextTable::smallScreenText;
    } else {
        screenRow = GameScreen::padMode ? TextTable::turnOffAnalogText : TextTable::turnOnAnalogText;
    }
    // Four rows in a fixed order on every platform; only the text of the last depends on it.
    optionTexts = {noHat ? TextTable::showAccessoriesText : TextTable::hideAccessoriesText,
                   Char::isPaintAura ? TextTable::specialAuraOffText : TextTable::specialAuraOnText,
                   MainCanvas::isPlaySound ? TextTable::turnOffSoundText : TextTable::turnOnSoundText,
                   screenRow};
}

void TabPanel::buildMenuOptionTexts() {
    const auto me = Char::getOwnCharacter();
    // Null when there is no login screen or it is of another type; the register row is then left
    // out.
    const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    auto& rows = functionTexts;
    rows = {TextTable::collectionBookText, TextTable::whoToChooseText, TextTable::notificationText};
    if (me && me->hasDisciple) rows.push_back(TextTable::discipleText);
    // Pointers spare a copy of each text into the initializer list before the copy into rows.
    for (const auto* text :
         {&TextTable::changeFlagText, &TextTable::changeZoneText, &TextTable::worldChatText,
          &TextTable::accountText, &TextTable::optionText, &TextTable::changeAccountText})
        rows.push_back(*text);
    // Offered only to a guest login whose character has a task with an id above 1.
    if (login && login->guestLogin && me && me->task && me->task->taskId > 1)
        rows.push_back(TextTable::registerProtectText);
    // Must stay the last row added, as fireFunctions finds it by that position.
    if (SoundEffects::isDeleteAccountShown) rows.push_back(TextTable::deleteAccountText);
}

void TabPanel::backToLoginScreen() {
    GameSession::getInstance().close();
    // Sets the flag directly instead of calling hide, so neither showGuard nor leaveKind comes
    // into play after the session is closed.
    if (MainCanvas::panel) MainCanvas::panel->isShow = false;
    auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    // Covers both a missing screen and one of another type; the new one replaces it in MainCanvas.
    if (!login) {
        login = std::make_shared<LoginScreen>();
        MainCanvas::loginScreen = login;
    }
    login->enterRegisterMode();
    login->switchToMe();
}
