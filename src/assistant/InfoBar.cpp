#include "assistant/InfoBar.h"

std::shared_ptr<InfoBar> InfoBar::getInstance() {
    if (!instance) instance = std::make_shared<InfoBar>();
    return instance;
}

void InfoBar::resetArrays() {
    for (auto& row : getInstance()->faceIcons) row.fill(0);
}
