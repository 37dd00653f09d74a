// The healing bean and the reset of the play screen's interaction state, with the revive offer.
#include <memory>

#include "actors/Char.h"
#include "app/ChatInput.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"

namespace {
// The wait runs from the last successful use: a bean eaten at 50000 blocks another until 60000,
// when the difference is no longer below 10000.
constexpr int64_t kBeanPauseMillis = 10000;
constexpr int32_t kReviveAction = 11038;

// Either sign is enough, so a character with hp left but in state 14 or 5 still counts as dead.
bool isDead(const Char& me) {
    return me.hp <= 0 || me.state == 14 || me.state == 5;
}
}  // namespace

void GameScreen::useHealingBean() {
    const auto me = Char::getOwnCharacter();
    if (me->isStunned || me->isUpdateSuspended || me->isBound > 0) return;
    const int64_t now = SysUtil::nowMillis();
    if (now - lastBeanMillis < kBeanPauseMillis) return;
    // A failed use leaves before the time is stored, so an empty bag starts no pause and the next
    // press is tried at once.
    if (!me->useHealItemFromBag()) {
        infoBar->addInfo(TextTable::outOfBeans, 0);
        return;
    }
    AttachedEffect::addToCharacter(11, me, 5);
    AttachedEffect::addToCharacter(104, me, 4);
    lastBeanMillis = now;
    SoundEffects::getInstance().playBeanSound();
}

void GameScreen::leaveDeathStateWhenAlive() {
    const auto me = Char::getOwnCharacter();
    // A set reviveCommand doubles as the mark that the revive offer was made, so calling this
    // repeatedly on a living character does nothing.
    if (isDead(*me) || !reviveCommand) return;
    // The centre command is cleared only while it is still the revive offer; a command put there
    // since then stays.
    if (instance && instance->center == reviveCommand) instance->center.reset();
    reviveCommand.reset();
    hudEnabled = true;
}

void GameScreen::resetScreenState() {
    if (MainCanvas::menu) MainCanvas::menu->isShown = false;
    if (const auto chat = ChatInput::instance) {
        chat->close();
        chat->center.reset();
    }
    popupIndex = panelListSelection = listScrollIndex = 0;
    chatLineIndex = -1;
    actionMenuIndex = -1;
    messageCounterA = messageCounterB = 0;
    chatLineScroller = Scroller{};
    const auto me = Char::getOwnCharacter();
    if (!isDead(*me)) {
        hudEnabled = true;
        return;
    }
    hudEnabled = false;
    if (me->awaitingRevive && AutoAssistant::isGoback && AutoAssistant::gobackMapId != -1) {
        autoAttackOn = false;
        RequestSender::getInstance().requestReviveA();
        AutoAssistant::gobackThread();
        return;
    }
    const auto& deathMenu = TextTable::deathMenu;
    const std::string caption = deathMenu && !deathMenu->empty() ? deathMenu->front() : std::string();
    reviveCommand = std::make_shared<Command>(caption, kReviveAction);
    // Both fields share one object, because leaveDeathStateWhenAlive recognises the offer by
    // comparing the pointers.
    center = reviveCommand;
    // Death may have been judged by state alone; zeroing hp makes both signs agree.
    me->hp = 0;
}
