/*
 * Reads the host's screen size into floats that stay 0 until init runs.
 */
#include "foundation/GuiScale.h"

#include "platform/Host.h"

void GuiScale::init() {
    screenWidth = static_cast<float>(platform::Host::screenWidth());
    screenHeight = static_cast<float>(platform::Host::screenHeight());
}
