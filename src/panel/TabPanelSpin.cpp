#include "panel/TabPanel.h"

// Stub: the lucky draw's own work completes it.
void TabPanel::startSpin(int32_t mode) { noteStubCall("startSpin " + std::to_string(mode)); }
void TabPanel::placeSpinIcons() {}
void TabPanel::npcSay(int32_t, const std::string&) {}
void TabPanel::updateSpin() {}
