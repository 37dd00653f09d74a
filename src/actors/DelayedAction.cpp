/*
 * Runs a stored action once its due time has passed, disarming first so that a throwing action is
 * not retried.
 */
#include "actors/DelayedAction.h"

#include <exception>

#include "foundation/SysUtil.h"
#include "play/GameScreen.h"

void DelayedAction::update() {
    if (!armed || SysUtil::nowMillis() <= dueTime) return;
    armed = false;
    try {
        if (action > 0) GameScreen::getInstance()->perform(action, nullptr);
    } catch (const std::exception&) {
        // A failing action is dropped.
    }
}
