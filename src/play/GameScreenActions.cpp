// The play screen's own command ids: dialog answers, the revive menu, the panel and the player menu.
#include <functional>
#include <unordered_map>
#include <utility>

#include "app/CommandMenu.h"
#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"

namespace {

using Param = std::shared_ptr<void>;
using Action = std::function<void(GameScreen&, const Param&)>;

RequestSender& sender() { return RequestSender::getInstance(); }

CharPtr focus() { return Char::getOwnCharacter()->charFocus; }

// The commands of these ids carry a character; they build it themselves.
CharPtr charOf(const Param& p) { return std::static_pointer_cast<Char>(p); }

void closeDialog() { MainCanvas::endDialog(); }

void hideMenu() {
    if (MainCanvas::menu) MainCanvas::menu->isShown = false;
}

int32_t chosenMenuEntry() { return MainCanvas::menu ? MainCanvas::menu->selected : -1; }

// A player-action request about my focused character; nothing without one.
void actOnFocus(int32_t action, int32_t kind) {
    if (const auto target = focus()) sender().sendPlayerAction59(action, kind, target->id);
}

void answerInvite(GameScreen& screen, const Param& p) {
    screen.confirmDialog.reset();
    closeDialog();
    const auto target = charOf(p);
    sender().sendPlayerAction59(1, 3, target ? target->id : -1);
    if (target) sender().sendCharMove();
}

void answerNpcMenu(const Param& p) {
    const auto npc = std::static_pointer_cast<Npc>(p);
    if (!npc) return;
    NpcTextBubble::dropTextBubbles();
    const int32_t entry = chosenMenuEntry();
    if (npc->specialMark == 0) {
        if (npc->npcTemplate) sender().confirmMenu(npc->npcTemplate->npcTemplateId, entry);
    } else if (entry == 0) {
        sender().pickUpItem(npc->specialMark);
    }
}

void changeZone(const Param& p) {
    const auto zone = std::static_pointer_cast<int32_t>(p);
    if (!zone) return;
    if (*zone == TileMap::zoneId) {
        if (GameScreen::infoBar) GameScreen::infoBar->addInfo(TextTable::alreadyInZoneText, 0);
        return;
    }
    sender().requestChangeZone(*zone, -1);
    WaitInfo::showWait();
}

void openPlayerMenu(GameScreen& screen) {
    const auto target = focus();
    const auto panel = MainCanvas::panel;
    if (!target || !panel) return;
    WaitInfo::showWait();
    if (panel->playerMenuCommands.empty()) screen.openCharMenu(target);
    panel->showPlayerMenu(target);
    panel->show();
    sender().sendTarget79(target->id);
    sender().sendSubCommand63(target->id);
}

// The yes (1) or no (2) of a clan question that carries its two values.
void answerClanQuestion(GameScreen& screen, int32_t answer, const Param& p) {
    const auto values = std::static_pointer_cast<std::pair<int32_t, int32_t>>(p);
    if (!values) return;
    closeDialog();
    sender().sendClanAction(answer, -1, values->first, values->second);
    screen.confirmDialog.reset();
}

// Runs the action with the character it carries; nothing without one.
Action withChar(std::function<void(const Char&)> body) {
    return [body = std::move(body)](GameScreen&, const Param& p) {
        if (const auto target = charOf(p)) body(*target);
    };
}

const std::unordered_map<int32_t, Action>& screenActions() {
    static const std::unordered_map<int32_t, Action> actions = {
        {1, [](GameScreen&, const Param&) { closeDialog(); }},
        {12001, [](GameScreen&, const Param&) { closeDialog(); }},
        {2, [](GameScreen&, const Param&) { hideMenu(); }},
        {110004, [](GameScreen&, const Param&) { hideMenu(); }},
        {2000, answerInvite},
        {2003,
         [](GameScreen&, const Param&) {
             closeDialog();
             WaitInfo::showWait();
             actOnFocus(0, 3);
         }},
        {2004,
         [](GameScreen&, const Param&) {
             closeDialog();
             actOnFocus(0, 4);
         }},
        {2005,
         [](GameScreen& screen, const Param& p) {
             closeDialog();
             screen.confirmDialog.reset();
             const auto target = charOf(p);
             sender().sendPlayerAction59(1, 4, target ? target->id : -1);
         }},
        {2006,
         [](GameScreen&, const Param&) {
             closeDialog();
             actOnFocus(2, 4);
         }},
        {2007,
         [](GameScreen&, const Param&) {
             closeDialog();
             if (GameApp::instance) GameApp::instance->exitGame();
         }},
        {2009, [](GameScreen& screen, const Param&) { screen.confirmDialog.reset(); }},
        {11001, [](GameScreen&, const Param&) { Char::getOwnCharacter()->rebuildFocusList(); }},
        {11002,
         [](GameScreen&, const Param&) {
             if (MainCanvas::panel) MainCanvas::panel->closeOrBack();
         }},
        {11038, [](GameScreen& screen, const Param&) { screen.openDeathMenu(); }},
        {110382, [](GameScreen&, const Param&) { sender().requestReviveA(); }},
        {110383, [](GameScreen&, const Param&) { sender().requestReviveB(); }},
        {11057, [](GameScreen&, const Param& p) { answerNpcMenu(p); }},
        {11067, [](GameScreen&, const Param& p) { changeZone(p); }},
        {11111, [](GameScreen& screen, const Param&) { openPlayerMenu(screen); }},
        {11112, withChar([](const Char& c) { sender().requestFriend(1, c.id); })},
        {11113, withChar([](const Char& c) { sender().sendTrade(0, c.id, 0, 0); })},
        {11114,
         [](GameScreen& screen, const Param& p) {
             screen.confirmDialog.reset();
             closeDialog();
             if (const auto target = charOf(p)) sender().sendTrade(1, target->id, 0, 0);
         }},
        {11115,
         [](GameScreen&, const Param&) {
             const auto target = focus();
             if (!target) return;
             WaitInfo::showWait();
             sender().sendSubCommand64(target->id, target->focusMark);
         }},
        {11059,
         [](GameScreen& screen, const Param&) {
             // The key slot chosen in the skill list.
             const int32_t index = GameScreen::skillListIndex;
             if (index >= 0 && index < static_cast<int32_t>(GameScreen::keySkills.size()))
                 if (const auto skill = GameScreen::keySkills[static_cast<size_t>(index)]) screen.selectSkill(skill);
             screen.center = nullptr;
         }},
        {12000, [](GameScreen&, const Param&) { sender().sendAction46(1, 0, ""); }},
        {12002, [](GameScreen& screen, const Param& p) { answerClanQuestion(screen, 1, p); }},
        {12003, [](GameScreen& screen, const Param& p) { answerClanQuestion(screen, 2, p); }},
        {12004,
         [](GameScreen& screen, const Param& p) {
             if (const auto skill = std::static_pointer_cast<Skill>(p)) screen.selectSkill(skill);
         }},
        {110001, [](GameScreen& screen, const Param&) { screen.openMainPanel(); }},
        {110391,
         [](GameScreen&, const Param&) {
             if (const auto target = focus()) sender().sendClanAction(0, target->id, -1, -1);
         }},
    };
    return actions;
}

}  // namespace

void GameScreen::performScreenAction(int32_t action, const std::shared_ptr<void>& p) {
    const auto& actions = screenActions();
    const auto found = actions.find(action);
    if (found != actions.end()) found->second(*this, p);
}
