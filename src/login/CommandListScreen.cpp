#include "login/CommandListScreen.h"

#include <algorithm>

#include "app/MainCanvas.h"
#include "app/WeakListener.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "login/ServerSelectScreen.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

CommandListScreen::CommandListScreen() {
    int32_t bg = static_cast<int32_t>(SysUtil::nowMillis() % 9);
    if (bg == 5 || bg == 6) bg = 4;
    TileMap::bgId = bg;
    GameScreen::loadCamera(true, -1, -1);
    GameScreen::cmx = 100;
    GameScreen::cmy = 200;
}

void CommandListScreen::switchToMe() {
    SoundEffects::stopAll();
    ScreenBase::switchToMe();
    auto self = std::make_shared<WeakListener>(
        std::weak_ptr<ActionListener>(std::static_pointer_cast<CommandListScreen>(shared_from_this())));
    commands.clear();
    const auto& names = ServerSelectScreen::serverNames;
    for (size_t i = 0; i < names.size(); ++i) {
        commands.push_back(std::make_shared<Command>(names[i], self, 100 + static_cast<int32_t>(i), nullptr));
    }
    selected = ServerSelectScreen::selectedServer;
    layout();
}

void CommandListScreen::layout() {
    const int32_t W = MainCanvas::w, H = MainCanvas::h;
    const auto n = static_cast<int32_t>(commands.size());
    gap = 5;
    cellWidth = 76;
    cellHeight = ScreenBase::cmdH;
    columns = W > 243 ? 3 : 2;
    rows = n / columns + (n % columns != 0 ? 1 : 0);
    const int32_t across = cellWidth + gap, down = cellHeight + gap;
    for (int32_t i = 0; i < n; ++i) {
        Command& c = *commands[static_cast<size_t>(i)];
        c.x = W / 2 + across * (i % columns) - columns * across / 2;
        c.y = H / 2 + down * (i / columns) - rows * down / 2;
    }
}

void CommandListScreen::update() {
    GameScreen::cmx += 1;
    if (GameScreen::cmx > 3 * MainCanvas::w + 100) GameScreen::cmx = 100;
    const auto buttons = commands;  // a choice switches screens while we walk them
    for (const auto& c : buttons) {
        if (c->isPressed()) c->perform();
    }
}

bool CommandListScreen::moveByKeys() {
    auto& keys = MainCanvas::isKeyPressed;
    const int32_t c = selected % columns, r = selected / columns;
    if (keys[4]) {
        keys[4] = false;
        if (c > 0) selected -= 1;
    } else if (keys[6]) {
        keys[6] = false;
        if (c < columns - 1) selected += 1;
    } else if (keys[2]) {
        keys[2] = false;
        if (r > 0) selected -= columns;
    } else if (keys[8]) {
        keys[8] = false;
        if (r < rows - 1) selected += columns;
    } else {
        return false;
    }
    return true;
}

void CommandListScreen::updateKey() {
    ScreenBase::updateKey();
    moveByKeys();
    const auto n = static_cast<int32_t>(commands.size());
    // With no servers there is no button to select or perform.
    if (n > 0) selected = std::clamp(selected, 0, n - 1);
    if (MainCanvas::isKeyPressed[5]) {
        MainCanvas::isKeyPressed[5] = false;
        if (n > 0) commands[static_cast<size_t>(selected)]->perform();
    }
    MainCanvas::clearKeyPressed();
}

void CommandListScreen::perform(int32_t action, std::shared_ptr<void>) {
    ServerSelectScreen::selectedServer = action - 100;
    if (const auto screen = MainCanvas::serverSelectScreen) {
        screen->applyServer();
        screen->switchToMe();
    }
}

void CommandListScreen::paint(DrawContext& g) {
    MainCanvas::paintBackground(g);
    for (const auto& c : commands) c->paint(g);
    ScreenBase::paint(g);
}
