#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/CommandMenu.h"
#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "foundation/ByteReader.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "login/ServerSelectScreen.h"
#include "net/RequestSenderFixture.h"
#include "support/CapturingSession.h"
#include "support/LoopbackServer.h"

namespace logintest {

// A sent payload as the byte list the request tables compare against.
inline requesttest::Bytes bytesOf(const std::vector<int8_t>& payload) {
    return {payload.begin(), payload.end()};
}

// A canvas as its set-up leaves it for the start screens: message dialog, command menu, the English pack
// and the start screen; the main session connects to a loopback server, requests are captured.
class StartScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = apptest::makeBareCanvas();
        MainCanvas::menu = std::make_shared<CommandMenu>();
        // The client type the desktop set-up gives.
        SysUtil::clientType = 4;
        TextTable::setLanguage(1);
        GameApp::port = server.port();
        screen = std::make_shared<ServerSelectScreen>();
        MainCanvas::serverSelectScreen = screen;
    }

    // A one-server list of this machine's loopback server.
    std::string oneServer(int language = 1) const { return apptest::localList(server.port(), language); }

    std::string dialogText() const {
        const auto& dialog = MainCanvas::messageDialog;
        if (!dialog || MainCanvas::currentDialog != dialog) return "";
        std::string text;
        for (const auto& line : dialog->lines) text += (text.empty() ? "" : " ") + line;
        return text;
    }

    // The texts of a captured message after its sub-command byte (when `sub` is set).
    static std::vector<std::string> texts(const std::vector<int8_t>& payload, size_t count, bool sub = true) {
        ByteReader reader(payload);
        if (sub) reader.readByte();
        std::vector<std::string> out;
        for (size_t i = 0; i < count; ++i) out.push_back(reader.readUTF());
        return out;
    }

    testsupport::LoopbackServer server;
    testsupport::CapturingSession capture;
    std::shared_ptr<MainCanvas> canvas;
    std::shared_ptr<ServerSelectScreen> screen;
};

}  // namespace logintest
