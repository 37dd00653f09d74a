#include "assistant/InfoBar.h"

#include "actors/ChatBubble.h"

InfoBar::InfoBar() : bubble(std::make_shared<ChatBubble>()) {}

std::shared_ptr<InfoBar> InfoBar::getInstance() {
    if (!instance) instance = std::make_shared<InfoBar>();
    return instance;
}

void InfoBar::resetArrays() {
    for (auto& row : getInstance()->faceIcons) row.fill(0);
}

void InfoBar::hide() {
    if (bubble) bubble->hide();
}
