/*
 * Moves four key indices up by three on desktop only.
 */
#include "app/KeyCodes.h"

#include "app/Main.h"

void KeyCodes::initPcKeys() {
    if (!Main::isPC) return;
    KEY_12 = 15;
    KEY_13 = 16;
    KEY_14 = 17;
    KEY_15 = 18;
}
