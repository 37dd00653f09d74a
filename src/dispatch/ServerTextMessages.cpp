/*
 * Shows two kinds of server text: an error opens an OK dialog and ends the waiting and map-loading
 * states, while an information line goes to the play screen's bar.
 */
#include "dispatch/ServerTextMessages.h"

#include <string>

#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "assistant/InfoBar.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "play/GameScreen.h"

namespace {
constexpr int32_t kConnected = 2;
}

void ServerTextMessages::onCommandMinus26(const MessagePtr& message) {
    ServerSelectScreen::connectionState = kConnected;
    MainCanvas::startOKDialog(message->reader->readUTF());
    WaitInfo::hide();
    LoginScreen::isWaiting = false;
    Char::isLoadingMap = false;
    // The null test matters: without it, two empty pointers would compare equal and count as being
    // on the login screen.
    if (!MainCanvas::loginScreen || MainCanvas::currentScreen != MainCanvas::loginScreen) return;
    if (!MainCanvas::serverSelectScreen)
        MainCanvas::serverSelectScreen = std::make_shared<ServerSelectScreen>();
    MainCanvas::serverSelectScreen->switchToMe();
}

void ServerTextMessages::onCommandMinus25(const MessagePtr& message) {
    const std::string text = message->reader->readUTF();
    if (GameScreen::infoBar) GameScreen::infoBar->addInfo(text, 0);
}
