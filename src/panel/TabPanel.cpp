#include "panel/TabPanel.h"

#include "actors/Item.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "foundation/RecordStore.h"
#include "login/LoginScreen.h"
#include "net/GameSession.h"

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
