#include "panel/TabPanel.h"

#include "actors/Char.h"
#include "actors/Item.h"
#include "app/Command.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "foundation/RecordStore.h"
#include "login/LoginScreen.h"
#include "login/TextTable.h"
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
