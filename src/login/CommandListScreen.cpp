#include "login/CommandListScreen.h"

#include <algorithm>

#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/WeakListener.h"
#include "foundation/BitmapFont.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "login/ServerSelectScreen.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
// The key array's index of a direction or fire: the desktop has its own, the phone its number keys.
size_t keyIndex(size_t desktop, size_t phone) {
    return Main::isPC ? desktop : phone;
}

// Room a caption leaves inside a button's frame on either side.
constexpr int32_t kCaptionMargin = 4;
}  // namespace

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
    // Fire reaches the screen as its centre soft key; without a way back the list could only be left by
    // choosing a server.
    center = std::make_shared<Command>("", self, ACTION_CHOOSE, nullptr);
    right = std::make_shared<Command>(TextTable::backCaption, self, ACTION_BACK, nullptr);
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
        // A long name would run over its neighbours.
        if (const auto& font = BitmapFont::tahoma_7b_brown)
            c.caption = font->cutToWidth(c.caption, cellWidth - 2 * kCaptionMargin);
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
    const size_t toLeft = keyIndex(23, 4), toRight = keyIndex(24, 6), up = keyIndex(21, 2),
                 down = keyIndex(22, 8);
    if (keys.at(toLeft)) {
        keys.at(toLeft) = false;
        if (c > 0) selected -= 1;
    } else if (keys.at(toRight)) {
        keys.at(toRight) = false;
        if (c < columns - 1) selected += 1;
    } else if (keys.at(up)) {
        keys.at(up) = false;
        if (r > 0) selected -= columns;
    } else if (keys.at(down)) {
        keys.at(down) = false;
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
    // The keys' choice lights as a held tap does.
    for (int32_t i = 0; i < n; ++i) {
        Command& c = *commands[static_cast<size_t>(i)];
        c.isFocused = c.isFocused || i == selected;
    }
    MainCanvas::clearKeyPressed();
}

void CommandListScreen::perform(int32_t action, std::shared_ptr<void>) {
    const auto n = static_cast<int32_t>(commands.size());
    if (action == ACTION_BACK) {
        // Back with the server unchanged.
        if (const auto screen = MainCanvas::serverSelectScreen) screen->switchToMe();
        return;
    }
    if (action == ACTION_CHOOSE) {
        if (n == 0) return;
        action = 100 + std::clamp(selected, 0, n - 1);
    }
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
