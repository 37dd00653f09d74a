#include "panel/TabPanel.h"

#include "actors/Char.h"
#include "actors/Item.h"
#include "app/Command.h"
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
