// Menus the play screen opens for my character: the side panel, the death menu and the player menu.
#include "actors/CharClass.h"
#include "actors/Task.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"

namespace {

// A missing list or an index past its end gives an empty caption, so menus are still built when
// texts are absent.
std::string textAt(const TextList& list, size_t index) {
    return list && index < list->size() ? list->at(index) : std::string();
}

// Without a task the step is 0, which fails the step checks in openCharMenu.
int32_t taskStep(const Char& me) {
    return me.task ? me.task->index : 0;
}

bool isDeadState(int32_t state) {
    return state == 14 || state == 5;
}

}  // namespace

void GameScreen::openMainPanel() {
    if (!MainCanvas::panel) return;
    MainCanvas::panel->showMain();
    MainCanvas::panel->show();
}

void GameScreen::openDeathMenu() {
    if (!MainCanvas::menu) return;
    ObjectList<Command> commands;
    const int32_t actions[] = {110381, 110382, 110383};
    // Captions start at index 1 of the list, so action 110381 takes text 1 and 110383 takes text
    // 3.
    for (size_t i = 0; i < 3; ++i)
        commands.add(std::make_shared<Command>(textAt(TextTable::deathMenu, i + 1), actions[i]));
    MainCanvas::menu->open(commands);
}

// Fills the panel's playerMenuCommands for the focused character; the argument is ignored. Auto
// fire and held keys are dropped first, even when no menu gets built.
void GameScreen::openCharMenu(const CharPtr& /*target*/) {
    autoFireTicks = 0;
    MainCanvas::clearKeyHold();
    const auto me = Char::getOwnCharacter();
    const auto other = me->charFocus;
    const auto panel = MainCanvas::panel;
    // The list must be empty on entry, so a repeated call cannot append the same entries twice.
    // Whoever wants a fresh menu has to clear it first.
    if (!other || !panel || other->id < 0 || me->id < 0 || !panel->playerMenuCommands.empty()) return;
    auto& commands = panel->playerMenuCommands;
    const auto add = [&](const std::string& caption, int32_t action, std::shared_ptr<void> p) {
        commands.push_back(std::make_shared<Command>(caption, action, std::move(p)));
    };
    // The task step unlocks entries: at step 5 without a clan only 11112, 11113 and the skills
    // below can appear, and from step 14 on 2003 and 2004 become possible.
    const int32_t step = taskStep(*me);
    const auto& texts = TextTable::playerMenuTexts;
    if (step > 1) {
        add("Kết bạn", 11112, other);
        add("Giao dịch", 11113, other);
    }
    // Offered only when my clan role is 0 or 1 (or lower) and the other character has no clan,
    // marked by clanId -1.
    if (me->clan && me->clanRole <= 1 && other->clanId == -1) add(textAt(texts, 4), 110391, other);
    if (!isDeadState(other->state) && step > 13) add(textAt(texts, 0), 2003, other);
    // Only state 14 blocks this entry; state 5, which also blocks the one above, is let through.
    if (me->clan && other->clanId == me->clan->clanId && other->state != 14 && step > 13)
        add(textAt(texts, 1), 2004, other);
    if (!me->charClass) return;
    for (const auto& skillTemplate : me->charClass->skillTemplates) {
        const auto skill = me->findSkillByTemplate(skillTemplate);
        // Learned skills of type 2 become entries too. Their command carries the skill, not the
        // other character as the entries above do.
        if (skill && skillTemplate->type == 2 && skill->level > 0) add(skillTemplate->name, 12004, skill);
    }
}

// The planet outside 0 to 2 gives the NPC no avatar.
void GameScreen::askPickSpecialItem() {
    const auto me = Char::getOwnCharacter();
    int32_t avatar = 0;
    // Only the planet index is checked, so each faceIcons row must hold at least three icons.
    // Without an info bar the avatar stays 0.
    if (infoBar && me->planet >= 0 && me->planet < static_cast<int32_t>(infoBar->faceIcons.size()))
        avatar = infoBar->faceIcons[static_cast<size_t>(me->planet)][2];
    const auto npc = std::make_shared<Npc>(5, 0, -100, 100, 5, avatar);
    npc->specialMark = 673;
    openNpcMenu({"Có", "Không"}, npc);
    NpcTextBubble::showWithIcon("Bạn có chắc muốn nhặt vật phẩm này không ?", 100000, npc, 5820);
}
