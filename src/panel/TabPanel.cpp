#include "panel/TabPanel.h"

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/Task.h"
#include "app/Command.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "foundation/BitmapFont.h"
#include "foundation/RecordStore.h"
#include "foundation/SoundEffects.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "panel/PanelConfirmArgs.h"
#include "play/GameScreen.h"

void TabPanel::loadImages() {
    MainCanvas::loadImage("/mainImage/myTexture2dimgMoney.png");
    MainCanvas::loadImage("/mainImage/myTexture2dimgDiamond.png");
}

int32_t TabPanel::compareWithEquipped(const Item& item) const {
    return item.options.empty() ? -1 : 0;
}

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

void TabPanel::showTrade(const std::shared_ptr<Char>& partner) {
    kind = 13;
    noteStubCall("showTrade " + std::to_string(partner ? partner->id : -1));
}

void TabPanel::confirmItemAction(int32_t itemKind, const std::string& text, int32_t second, int32_t third) {
    MainCanvas::endDialog();
    auto args = std::make_shared<PanelConfirmArgs>(PanelConfirmArgs{itemKind, second, third});
    const auto self = shared_from_this();
    MainCanvas::startYesNoDialog(text, std::make_shared<Command>(TextTable::yesCaption, self, 2004, args),
                                 std::make_shared<Command>(TextTable::noCaption, self, 4005, nullptr));
}

void TabPanel::perform(int32_t action, std::shared_ptr<void> p) {
    if (action == 2004 && p) {
        const auto& args = *std::static_pointer_cast<PanelConfirmArgs>(p);
        MainCanvas::endDialog();
        RequestSender::getInstance().useItem(args.kind, args.second, args.third, -1);
        return;
    }
    if (action == 3003 && p) {
        const auto& args = *std::static_pointer_cast<PanelConfirmArgs>(p);
        MainCanvas::endDialog();
        RequestSender::getInstance().sendByteByteShort7(1, args.kind, args.second);
        return;
    }
    if (action == 10020 || action == 4005) {
        MainCanvas::endDialog();
        return;
    }
    if (action != 10019) return;
    GameSession::getInstance().close();
    RecordStore::saveString("acc", "");
    RecordStore::saveString("pass", "");
    const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    if (!login) return;
    login->accountField->setText("");
    login->passwordField->setText("");
    login->guestLogin = false;
    login->switchToMe();
}

void TabPanel::confirmSale(int8_t saleKind, const std::string& text, int16_t id) {
    auto args = std::make_shared<PanelConfirmArgs>(PanelConfirmArgs{saleKind, id, 0});
    const auto self = shared_from_this();
    MainCanvas::startYesNoDialog(text, std::make_shared<Command>(TextTable::yesCaption, self, 3003, args),
                                 std::make_shared<Command>(TextTable::noCaption, self, 4005, nullptr));
}

void TabPanel::fireFunctions() {
    if (selected < 0) return;
    const bool lastRow = selected == static_cast<int32_t>(functionTexts.size()) - 1;
    if (SoundEffects::isDeleteAccountShown && lastRow) {
        RequestSender::getInstance().request69();
        return;
    }
    noteStubCall("fireFunctions " + std::to_string(selected));
}

void TabPanel::buildSettingTexts() {
    const auto me = Char::getOwnCharacter();
    const bool noHat = !me || me->hatId == -1;
    std::string screenRow;
    if (Main::isPC) {
        screenRow = TextTable::smallScreenText;
    } else {
        screenRow = GameScreen::padMode ? TextTable::turnOffAnalogText : TextTable::turnOnAnalogText;
    }
    optionTexts = {noHat ? TextTable::showAccessoriesText : TextTable::hideAccessoriesText,
                   Char::isPaintAura ? TextTable::specialAuraOffText : TextTable::specialAuraOnText,
                   MainCanvas::isPlaySound ? TextTable::turnOffSoundText : TextTable::turnOnSoundText,
                   screenRow};
}

void TabPanel::buildMenuOptionTexts() {
    const auto me = Char::getOwnCharacter();
    const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    auto& rows = functionTexts;
    rows = {TextTable::collectionBookText, TextTable::whoToChooseText, TextTable::notificationText};
    if (me && me->hasDisciple) rows.push_back(TextTable::discipleText);
    for (const auto* text :
         {&TextTable::changeFlagText, &TextTable::changeZoneText, &TextTable::worldChatText,
          &TextTable::accountText, &TextTable::optionText, &TextTable::changeAccountText})
        rows.push_back(*text);
    if (login && login->guestLogin && me && me->task && me->task->taskId > 1)
        rows.push_back(TextTable::registerProtectText);
    if (SoundEffects::isDeleteAccountShown) rows.push_back(TextTable::deleteAccountText);
}

void TabPanel::backToLoginScreen() {
    GameSession::getInstance().close();
    if (MainCanvas::panel) MainCanvas::panel->isShow = false;
    auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    if (!login) {
        login = std::make_shared<LoginScreen>();
        MainCanvas::loginScreen = login;
    }
    login->enterRegisterMode();
    login->switchToMe();
}
