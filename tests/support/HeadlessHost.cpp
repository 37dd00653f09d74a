#include "support/HeadlessHost.h"

#include <stdexcept>

#include "app/ChatInput.h"
#include "app/GuiScale.h"
#include "app/KeyCodes.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "foundation/DrawContext.h"
#include "foundation/GameApp.h"
#include "foundation/ScreenMetrics.h"
#include "foundation/SoundPlayer.h"
#include "foundation/SysUtil.h"
#include "login/LoginScreen.h"
#include "platform/Host.h"
#include "world/NpcTextBubble.h"

namespace testsupport {

HeadlessHost::HeadlessHost(int width, int height) {
    resetClientState();
    if (!platform::Host::openHeadless(width, height)) throw std::runtime_error("no headless host");
    platform::Host::setListener(&main_);
}

HeadlessHost::~HeadlessHost() {
    platform::Host::setListener(nullptr);
    platform::Host::close();
    resetClientState();
}

void HeadlessHost::resetClientState() {
    Main::main = nullptr;
    Main::g.reset();
    Main::midlet.reset();
    Main::started = false;
    Main::isPC = true;
    Main::IphoneVersionApp = false;
    Main::typeClient = 4;
    Main::f = 0;
    Main::isResume = false;
    Main::isQuitApp = false;
    GameApp::instance = nullptr;
    GameApp::canvas.reset();
    MainCanvas::currentScreen.reset();
    MainCanvas::currentDialog.reset();
    MainCanvas::menu.reset();
    MainCanvas::panel.reset();
    MainCanvas::panel2.reset();
    MainCanvas::w = MainCanvas::h = MainCanvas::hw = MainCanvas::hh = 0;
    MainCanvas::isKeyPressed.fill(false);
    MainCanvas::isKeyHold.fill(false);
    MainCanvas::clearPointerEvents();
    MainCanvas::isPointerMove = false;
    MainCanvas::px = MainCanvas::py = MainCanvas::pxPress = MainCanvas::pyPress = 0;
    MainCanvas::pxMouse = MainCanvas::pyMouse = 0;
    MainCanvas::lastChar = 0;
    MainCanvas::onLoadImage = nullptr;
    ScreenBase::cmdW = 68;
    ScreenBase::cmdH = 26;
    ScreenBase::focusedKey = -1;
    ScreenMetrics::instance.reset();
    DrawContext::zoomLevel = 1;
    GuiScale::screenWidth = GuiScale::screenHeight = 0;
    KeyCodes::KEY_12 = 12;
    KeyCodes::KEY_13 = 13;
    KeyCodes::KEY_14 = 14;
    KeyCodes::KEY_15 = 15;
    SysUtil::clientType = 0;
    LoginScreen::isWaiting = false;
    ChatInput::instance.reset();
    NpcTextBubble::talk.reset();
    NpcTextBubble::notice.reset();
    AutoAssistant::isEnabled = false;
    SoundPlayer::reset();
    MainCanvas::isPlaySound = true;
    MainCanvas::gameTick = 0;
}

void HeadlessHost::start() {
    platform::Host::stepStart();
}

void HeadlessHost::tick(int count) {
    for (int i = 0; i < count; ++i) platform::Host::stepTick();
}

void HeadlessHost::warmUp() {
    start();
    tick(Main::warmUpTicks);
}

void HeadlessHost::send(platform::GuiEvent::Type type, platform::Key key) {
    platform::GuiEvent e;
    e.type = type;
    e.key = key;
    e.input = input_;
    platform::Host::stepEvent(e);
}

void HeadlessHost::setPointer(float x, float y) {
    input_.pointerX = x;
    input_.pointerY = static_cast<float>(platform::Host::screenHeight()) - y;
}

void HeadlessHost::keyDown(platform::Key key, bool shift) {
    input_.shiftHeld = shift;
    send(platform::GuiEvent::Type::KeyDown, key);
}

void HeadlessHost::keyUp(platform::Key key, bool shift) {
    input_.shiftHeld = shift;
    send(platform::GuiEvent::Type::KeyUp, key);
}

void HeadlessHost::pointerDown(float x, float y) {
    setPointer(x, y);
    input_.buttonDown = true;
    input_.buttonHeld = true;
    send(platform::GuiEvent::Type::Mouse);
}

void HeadlessHost::pointerDrag(float x, float y) {
    setPointer(x, y);
    send(platform::GuiEvent::Type::Mouse);
}

void HeadlessHost::pointerUp(float x, float y) {
    setPointer(x, y);
    input_.buttonHeld = false;
    input_.buttonUp = true;
    send(platform::GuiEvent::Type::Mouse);
}

void HeadlessHost::wheel(float axis) {
    input_.wheel = axis;
    send(platform::GuiEvent::Type::Mouse);
}

void HeadlessHost::repaint() {
    platform::Host::stepRepaint(input_);
    endFrame();
}

void HeadlessHost::endFrame() {
    input_.buttonDown = false;
    input_.buttonUp = false;
    input_.wheel = 0;
}

}  // namespace testsupport
