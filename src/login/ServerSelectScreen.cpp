#include "login/ServerSelectScreen.h"

#include "foundation/GameApp.h"

void ServerSelectScreen::applyServer() {
    if (selectedServer < 0) return;
    const auto i = static_cast<size_t>(selectedServer);
    if (i >= serverHosts.size() || i >= serverPorts.size()) return;
    GameApp::host = serverHosts[i];
    GameApp::port = static_cast<uint16_t>(serverPorts[i]);  // 16-bit on the wire, read unsigned
}
