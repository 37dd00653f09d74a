#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "platform/Thread.h"
#include "support/HeadlessHost.h"

namespace apptest {

// Ticks the client until the condition holds or five seconds have passed; whether it held.
inline bool tickUntil(testsupport::HeadlessHost& host, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        host.tick();
        if (done()) return true;
        platform::Thread::sleepMillis(2);
    }
    return false;
}

// A one-server list text for a server on this machine.
inline std::string localList(int32_t port, int language = 1) {
    return "Local:127.0.0.1:" + std::to_string(port) + ":" + std::to_string(language) + "," +
           std::to_string(language) + ",0";
}

// A fresh client state with a 400 x 240 canvas that has not run its set-up, and its message dialog.
inline std::shared_ptr<MainCanvas> makeBareCanvas() {
    // The record store works at once only on the main thread.
    platform::Thread::setCurrentName(Main::mainThreadName);
    testsupport::HeadlessHost::resetClientState();
    auto canvas = std::make_shared<MainCanvas>();
    MainCanvas::instance = canvas;
    MainCanvas::w = 400;
    MainCanvas::h = 240;
    MainCanvas::messageDialog = std::make_shared<MessageDialog>();
    return canvas;
}

// The text of the message dialog while it is the current dialog, its lines joined by spaces; else empty.
inline std::string dialogText() {
    const auto& dialog = MainCanvas::messageDialog;
    if (!dialog || MainCanvas::currentDialog != dialog) return "";
    std::string text;
    for (const auto& line : dialog->lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

}  // namespace apptest
