#pragma once
#include "actors/ActorState.h"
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
        GameScreen::infoBar = std::make_shared<InfoBar>();
        GameScreen::chatBar = std::make_shared<InfoBar>();
        GameScreen::beanTree.reset();
        GameScreen::serverNotices.clear();
        GameScreen::noticeRunning = false;
        GameScreen::noticeDark = false;
        GameScreen::darkOverlay = false;
        GameScreen::keySkills = {};
        GameScreen::onScreenSkills = {};
        GameScreen::mapProgress = 0;
        GameScreen::treeFall = false;
        GameScreen::treeFallCount = 0;
        GameScreen::dragonMapId = GameScreen::dragonZoneId = -1;
        GameScreen::dragonValue = 0;
        GameScreen::dragonKindFlag = false;
        GameScreen::flashToDragon = GameScreen::flashOn = false;
        GameScreen::captchaPicture.reset();
        GameScreen::captchaText.clear();
        GameScreen::captchaLetters.clear();
        GameScreen::captchaLetterMarks.clear();
        GameScreen::captchaMob.reset();
        GameScreen::autoAttackOn = false;
        GameScreen::clearInstance();
        EffectManager::effects.clear();
        Npc::treeFall = false;
        Npc::treeFallCount = 0;
        Npc::templates.clear();
        NpcTextBubble::talk.reset();
        NpcTextBubble::notice.reset();
        TabPanel::notifications.clear();
        TabPanel::intrinsicIcon = 0;
        TabPanel::intrinsicText.clear();
        TabPanel::functionTexts.clear();
        SoundEffects::isDeleteAccountShown = false;
        if (MainCanvas::menu) *MainCanvas::menu = CommandMenu();
        if (MainCanvas::panel) MainCanvas::panel = std::make_shared<TabPanel>();
        MainCanvas::currentDialog.reset();
    }
};

}  // namespace dispatchtest
