#pragma once
#include "actors/ClanImage.h"
#include "actors/PanelMessage.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

namespace dispatchtest {

// Forgets the panel, clan and battle statics the shop, trade, list and clan messages change.
class PanelMessagesState {
  public:
    PanelMessagesState() { reset(); }
    ~PanelMessagesState() { reset(); }
    PanelMessagesState(const PanelMessagesState&) = delete;
    PanelMessagesState& operator=(const PanelMessagesState&) = delete;

    static void reset() {
        TabPanel::shopGreeting.clear();
        TabPanel::onCallNoted = nullptr;
        ClanImage::requested.clear();
        PanelMessage::messages.clear();
        GameScreen::battle.reset();
        GameScreen::myCharRef.reset();
        GameScreen::clanNews = false;
        GameScreen::tradeRequestCharId = -1;
        GameScreen::chars.clear();
        GameScreen::npcs.clear();
    }
};

}  // namespace dispatchtest
