/*
 * Turns key presses and taps on the three soft keys into command calls and draws their bar.
 * updateKey() asks isSoftKeyTouched() about each key; that tests the dialog's boxes before the
 * screen's, and consumeSoftKey() clears the input before the command runs. The pointer flags in
 * MainCanvas and focusedKey are shared by all screens, and a test that finds the finger in a box
 * also moves the focus. switchToMe() needs the screen to be owned by a shared_ptr.
 */
#include "app/ScreenBase.h"

#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/Dialog.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/UiSkin.h"
#include "foundation/DrawContext.h"

namespace {
enum class Box { Left, Center, Right };

// With cmdH 26 on a canvas 320 high the box starts at 289 and is 36 high, so it reaches 5 past the
// bottom edge.
bool isInside(Box box) {
    int32_t x = box == Box::Left     ? ScreenBase::leftKeyX()
                : box == Box::Center ? ScreenBase::centerKeyX()
                                     : ScreenBase::rightKeyX();
    return MainCanvas::isPointerHoldIn(x, ScreenBase::softKeyTop(), ScreenBase::cmdW,
                                       ScreenBase::softKeyHeight());
}

bool isClicked() {
    return MainCanvas::isPointerClick && MainCanvas::isPointerJustRelease;
}

// A y of 0 counts as no position; such a command is tested by its soft-key box.
bool hasOwnPlace(const Command& c) {
    return c.x >= 0 && c.y != 0;
}

// The box under the finger decides, centre first, and sets focusedKey even when c belongs to
// another key; the answer is then false.
bool dialogSoftKeyTouched(const Dialog& dialog, const CommandPtr& c) {
    if (dialog.center && isInside(Box::Center)) {
        ScreenBase::focusedKey = 1;
        return c == dialog.center && isClicked();
    }
    if (dialog.left && isInside(Box::Left)) {
        ScreenBase::focusedKey = 0;
        return c == dialog.left && isClicked();
    }
    if (!dialog.right || !isInside(Box::Right)) return false;
    ScreenBase::focusedKey = 2;
    auto chat = ChatInput::instance;
    if (c != dialog.right && !(chat && c == chat->right)) return false;
    return isClicked();
}

bool screenSoftKeyTouched(const ScreenBase& screen, const CommandPtr& c) {
    if (c == screen.left && isInside(Box::Left)) {
        ScreenBase::focusedKey = 0;
        return isClicked();
    }
    if (c == screen.right && isInside(Box::Right)) {
        ScreenBase::focusedKey = 2;
        return isClicked();
    }
    // While npcTalk is set, the centre box answers for c even if c is not the centre command.
    if (c != screen.center && !MainCanvas::npcTalk) return false;
    if (!isInside(Box::Center)) return false;
    ScreenBase::focusedKey = 1;
    return isClicked();
}

void consumeSoftKey(int index) {
    MainCanvas::isKeyPressed.at(index) = false;
    ScreenBase::focusedKey = -1;
    // Without this the next key's test in the same updateKey() could take the same release again.
    MainCanvas::isPointerJustRelease = false;
}

bool isChatShown() {
    return ChatInput::instance && ChatInput::instance->isShown;
}

void performIfAny(const CommandPtr& c) {
    if (c) c->perform();
}
}  // namespace

int32_t ScreenBase::softKeyTop() {
    return MainCanvas::h - cmdH - 5;
}
int32_t ScreenBase::centerKeyX() {
    return (MainCanvas::w - cmdW) >> 1;
}
int32_t ScreenBase::rightKeyX() {
    return MainCanvas::w - cmdW;
}

bool ScreenBase::isSoftKeyTouched(const CommandPtr& c) {
    if (!c) return false;
    if (hasOwnPlace(*c)) return c->isPressed();
    if (MainCanvas::currentDialog) return dialogSoftKeyTouched(*MainCanvas::currentDialog, c);
    if (!MainCanvas::currentScreen) return false;
    return screenSoftKeyTouched(*MainCanvas::currentScreen, c);
}

void ScreenBase::updateKey() {
    const ScreenPtr current = MainCanvas::currentScreen;
    const int centerIndex = Main::isPC ? 25 : 5;
    if (MainCanvas::isKeyPressed.at(centerIndex) || isSoftKeyTouched(current ? current->center : nullptr)) {
        consumeSoftKey(centerIndex);
        performIfAny(center);
    }
    if (MainCanvas::isKeyPressed.at(12) || isSoftKeyTouched(current ? current->left : nullptr)) {
        consumeSoftKey(12);
        // A shown chat takes over the left and right keys; the centre key stays with the screen.
        performIfAny(isChatShown() ? ChatInput::instance->left : left);
    }
    if (MainCanvas::isKeyPressed.at(13) || isSoftKeyTouched(current ? current->right : nullptr)) {
        consumeSoftKey(13);
        performIfAny(isChatShown() ? ChatInput::instance->right : right);
    }
}

void ScreenBase::paint(DrawContext& g) {
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, 0, MainCanvas::w, MainCanvas::h + 1);
    if (isChatShown() && Main::isPC) return;
    if (MainCanvas::currentDialog || (MainCanvas::menu && MainCanvas::menu->isShown)) return;
    UiSkin::paintCommandBar(g, left, center, right);
}

// Input is cleared first, so a key held on the old screen does not act on the new one. onLeave()
// also runs if this screen is already current.
void ScreenBase::switchToMe() {
    MainCanvas::clearKeyPressed();
    MainCanvas::clearKeyHold();
    if (MainCanvas::currentScreen) MainCanvas::currentScreen->onLeave();
    MainCanvas::currentScreen = shared_from_this();
}
