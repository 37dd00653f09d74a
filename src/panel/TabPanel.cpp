#include "panel/TabPanel.h"

#include "actors/Item.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "foundation/RecordStore.h"
#include "login/LoginScreen.h"
#include "login/TextTable.h"
#include "net/GameSession.h"
#include "panel/PanelConfirmArgs.h"

void TabPanel::loadImages() {
    MainCanvas::loadImage("/mainImage/myTexture2dimgMoney.png");
    MainCanvas::loadImage("/mainImage/myTexture2dimgDiamond.png");
}

int32_t TabPanel::compareWithEquipped(const Item& item) const {
    return item.options.empty() ? -1 : 0;
}

void TabPanel::perform(int32_t action, std::shared_ptr<void>) {
    if (action == 10020) {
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
    auto args = std::make_shared<PanelConfirmArgs>();
    args->c = saleKind;
    args->a = id;
    const auto self = std::dynamic_pointer_cast<ActionListener>(MainCanvas::panel);
    MainCanvas::startYesNoDialog(text, std::make_shared<Command>(TextTable::yesCaption, self, 3003, args),
                                 std::make_shared<Command>(TextTable::noCaption, self, 4005, nullptr));
}
