#include "app/MainCanvas.h"

#include <mutex>
#include <string>

#include "foundation/GameApp.h"
#include "net/SecondSession.h"

void MainCanvas::connectSecondSession() {
    std::string host;
    int32_t port = 0;
    {
        std::lock_guard<std::mutex> lock(GameApp::secondAddressMutex);
        host = GameApp::host2;
        port = GameApp::port2;
    }
    SecondSession& session = SecondSession::getInstance();
    if (!session.isConnected()) session.connect(host, port);
}
