/*
 * Returns the statics that server messages change to a blank state when a guard object is built
 * and again when it is destroyed, so one test does not see what another left behind. The actor and
 * notice resets run first, then come the bars, tables and canvas objects.
 */
#pragma once
#include "actors/ActorState.h"
#include "support/ServerNoticeState.h"
#include "actors/EffectManager.h"
#include "actors/Npc.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "assistant/InfoBar.h"
#include "foundation/SoundEffects.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"

namespace dispatchtest {

// Forgets what the server's talk, dialogs and notices leave in the statics, on entry and on exit.
class ServerTalkState {
  public:
    ServerTalkState() { reset(); }
    ~ServerTalkState() { reset(); }
    ServerTalkState(const ServerTalkState&) = delete;
    ServerTalkState& operator=(const ServerTalkState&) = delete;

    static void reset() {
        actortest::ActorState::reset();
        testsupport::resetServerNoticeState();
        GameScreen::infoBar = std::make_shared<InfoBar>();
        GameScreen::chatBar = std::make_shared<InfoBar>();
        GameScreen::clearInstance();
        EffectManager::effects.clear();
        Npc::templates.clear();
        TabPanel::functionTexts.clear();
        // The menu is emptied in place, so pointers to it stay valid, while an existing panel is
        // swapped for a new object.
        if (MainCanvas::menu) *MainCanvas::menu = CommandMenu();
        if (MainCanvas::panel) MainCanvas::panel = std::make_shared<TabPanel>();
        MainCanvas::currentDialog.reset();
    }
};

}  // namespace dispatchtest
