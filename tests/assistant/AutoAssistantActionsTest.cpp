/*
 * Calls single actions of the assistant on a small play scene and checks two things: the requests
 * they send and the state they leave on my character. The fixture's helpers put a skill, a monster
 * or an NPC into the shared game state, since the actions read that state and mostly take few
 * arguments. Time comes from a fake clock, so delays and cool-downs are tested to the millisecond.
 * Where a test loops over cases, it resets the stored use times, the recorded requests or the
 * blocking flags first, because one case would otherwise decide the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/ItemTime.h"
#include "actors/Npc.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "assistant/AutoAssistant.h"
#include "foundation/SysUtil.h"
#include "panel/TabPanel.h"
#include "play/FocusFixture.h"
#include "world/NpcTextBubble.h"

namespace {

using AA = AutoAssistant;

class AssistantActionsTest : public playtest::FocusFixture {
  protected:
    // My current skill of that template and cool-down, in the key slot.
    SkillPtr useSkill(int8_t templateId, int32_t cooldownMs, size_t slot = 0, int32_t reach = 130) {
        // The skill becomes both the content of a key slot and the current skill, as attackStep
        // stamps its use time under the slot that holds the current skill.
        const auto skill = giveSkill(templateId, 1, reach);
        skill->cooldownMs = cooldownMs;
        GameScreen::keySkills[slot] = skill;
        me->currentSkill = skill;
        return skill;
    }
    std::shared_ptr<Mob> focusMobAt(int32_t dx) {
        const auto mob = addMob(kMyX + dx, kGroundY);
        // Both positions of the monster get the same x, so its distance from my character is dx
        // whichever of them is read.
        mob->pointx = static_cast<int16_t>(kMyX + dx);
        me->mobFocus = mob;
        return mob;
    }
    // The template is entered in the shared table under its id before the NPC is created with that
    // id. A second NPC with the same id replaces the table entry by an equal one.
    std::shared_ptr<Npc> addNpc(int32_t templateId, int32_t x, int32_t y) {
        auto t = std::make_shared<NpcTemplate>();
        t->npcTemplateId = templateId;
        Npc::templates[templateId] = t;
        auto npc = std::make_shared<Npc>(GameScreen::npcs.size(), 0, x, y, templateId, 0);
        GameScreen::npcs.add(npc);
        return npc;
    }
};

TEST_F(AssistantActionsTest, AttackDelayOfASkill) {
    struct Case {
        int8_t templateId;
        int32_t cooldown;
        int64_t delay;
    };
    // Templates 18, 7 and 29 wait their cool-down plus 500 ms. Template 2 waits 1.2 times its
    // cool-down, rounded down, but at least 406 ms: 300 gives 360 and is raised to 406, 339 gives
    // 406.8 and becomes 406, and 340 gives 408.
    for (const auto& c : {Case{18, 1000, 1500}, Case{7, 0, 500}, Case{29, 300, 800}, Case{2, 300, 406},
                          Case{2, 1000, 1200}, Case{2, 339, 406}, Case{2, 340, 408}}) {
        const auto skill = giveSkill(c.templateId);
        skill->cooldownMs = c.cooldown;
        EXPECT_EQ(AA::attackDelayOf(*skill), c.delay) << int(c.templateId) << " " << c.cooldown;
    }
}

TEST_F(AssistantActionsTest, AttackStepWaitsTheDelayOfItsSlot) {
    struct Case {
        int8_t templateId;
        int32_t cooldown;
        int64_t delay;
    };
    for (const auto& c : {Case{18, 1000, 1500}, Case{2, 300, 406}, Case{2, 1000, 1200}}) {
        // With the slot's last use at 0, the first attack is due at once; without the reset it
        // would have to wait for the previous case's delay.
        AA::skillUseTimes.fill(0);
        requests.clear();
        const auto skill = useSkill(c.templateId, c.cooldown, 9);
        focusMobAt(50);
        AA::attackStep();
        ASSERT_EQ(sent(54), 1u) << int(c.templateId);
        EXPECT_EQ(AA::skillUseTimes[9], clock.now());
        // Slot 0 has to stay untouched, because it is also what currentSkillSlot() answers when
        // the current skill is in no slot.
        EXPECT_EQ(AA::skillUseTimes[0], 0);
        EXPECT_EQ(skill->lastUsedAt, clock.now());
        // The delay has to be exceeded, not just reached: after exactly 1500 ms template 18 still
        // rests, and one millisecond later it attacks.
        clock.advance(c.delay);
        AA::attackStep();
        EXPECT_EQ(sent(54), 1u) << "a delay of " << c.delay << " is not yet over";
        clock.advance(1);
        AA::attackStep();
        EXPECT_EQ(sent(54), 2u) << int(c.templateId);
    }
}

TEST_F(AssistantActionsTest, AttackStepReachesOneAndAHalfTimesTheSkillRange) {
    // The default reach is 130, and one and a half times that is 195. The limit itself is already
    // too far, so 190 attacks on either side while 195 does not.
    for (const auto& [dx, attacked] : std::vector<std::pair<int32_t, bool>>{{190, true}, {-190, true},
                                                                             {195, false}, {200, false}}) {
        AA::skillUseTimes.fill(0);
        requests.clear();
        useSkill(2, 0);
        me->mp = 100;
        me->currentSkill->manaCost = 7;
        focusMobAt(dx);
        AA::attackStep();
        EXPECT_EQ(sent(54), attacked ? 1u : 0u) << dx;
        // The mana is paid only when the attack goes out: 100 - 7 = 93, otherwise it stays at 100.
        EXPECT_EQ(me->mp, attacked ? 93 : 100) << dx;
        EXPECT_EQ(AA::skillUseTimes[0], attacked ? clock.now() : 0) << dx;
    }
}

TEST_F(AssistantActionsTest, AttackStepFallsBackToTheFocusedCharacter) {
    useSkill(2, 0);
    auto other = std::make_shared<Char>();
    other->id = 77;
    other->cx = kMyX + 100;
    other->typePk = 5;  // a boss may always be hit
    GameScreen::chars.add(other);
    // No monster is focused here, so the attack goes to the character, under a command of its own
    // instead of 54.
    me->charFocus = other;
    AA::attackStep();
    const auto attacks = requests.withCommand(-60);
    ASSERT_EQ(attacks.size(), 1u);
    // The target's id is sent as four bytes, highest first.
    EXPECT_EQ(attacks[0].payload, (std::vector<int8_t>{0, 0, 0, 77}));
}

// Each block breaks one condition in a setup that would otherwise attack, so a missing request can
// be put down to that condition.
TEST_F(AssistantActionsTest, AttackStepRestsWhileMyCharacterOrSkillCannotAttack) {
    const std::vector<std::pair<std::string, std::function<void(Char&)>>> blocks{
        {"no skill", [](Char& c) { c.currentSkill = nullptr; }},
        {"loading", [](Char&) { Char::isLoadingMap = true; }},
        {"frozen", [](Char& c) { c.isUpdateSuspended = true; }},
        {"dead on the server", [](Char& c) { c.awaitingRevive = true; }},
        {"state 14", [](Char& c) { c.state = 14; }},
        {"state 5", [](Char& c) { c.state = 5; }},
        {"buff", [](Char& c) { c.currentSkill->template_->type = 3; }},
        {"skill 10", [](Char& c) { c.currentSkill->template_->id = 10; }},
        {"skill 11", [](Char& c) { c.currentSkill->template_->id = 11; }},
        {"cooling mark",
         [](Char& c) {
             c.currentSkill->blinkCooldown = true;
             c.currentSkill->cooldownMs = 1000;
             // 999 of the 1000 ms have passed, so the skill is still cooling by a single
             // millisecond.
             c.currentSkill->lastUsedAt = SysUtil::nowMillis() - 999;
         }},
    };
    for (const auto& [name, block] : blocks) {
        AA::skillUseTimes.fill(0);
        // Undoes what earlier blocks did to my character and to the static loading flag; otherwise
        // a case could pass because of its predecessor's block.
        Char::isLoadingMap = false;
        me->state = 1;
        me->isUpdateSuspended = me->awaitingRevive = false;
        useSkill(2, 0);
        focusMobAt(10);
        // The block is applied last because it changes the current skill that useSkill has just
        // put in place, or the flags reset above.
        block(*me);
        AA::attackStep();
        EXPECT_EQ(sent(54), 0u) << name;
    }
    Char::isLoadingMap = false;
}

// The cooling mark is cleared only where a skill slot is painted; once the cool-down is over by the
// clock it no longer stops the attack, painted or not.
TEST_F(AssistantActionsTest, ACoolingMarkLeftAfterTheCoolDownDoesNotStopTheAttack) {
    const auto skill = useSkill(2, 1000);
    skill->blinkCooldown = true;
    skill->lastUsedAt = clock.now();
    focusMobAt(10);
    clock.advance(999);
    AA::attackStep();
    EXPECT_EQ(sent(54), 0u) << "still cooling";
    EXPECT_TRUE(skill->blinkCooldown);
    // At exactly 1000 ms the cool-down counts as over, and the step that attacks also takes the
    // mark off.
    clock.advance(1);
    AA::attackStep();
    EXPECT_EQ(sent(54), 1u);
    EXPECT_FALSE(skill->blinkCooldown);
}

TEST_F(AssistantActionsTest, SkillLookupsAndTheCurrentSlot) {
    // Two skills of template 4 lie in slots 3 and 6; the lookup by template returns the one in the
    // lower slot.
    const auto a = useSkill(4, 0, 3);
    a->template_->iconId = 900;
    const auto b = useSkill(4, 0, 6);
    EXPECT_EQ(AA::findSkillByTemplateId(4), a);
    EXPECT_EQ(AA::findSkillByTemplateId(5), nullptr);
    EXPECT_EQ(AA::findSkillByIcon(900), a);
    EXPECT_EQ(AA::findSkillByIcon(901), nullptr);
    EXPECT_EQ(AA::currentSkillSlot(), 6);
    // This skill is put in no key slot, and the answer is then 0. A caller cannot tell that from a
    // skill that really is in slot 0.
    me->currentSkill = giveSkill(8);
    EXPECT_EQ(AA::currentSkillSlot(), 0);
    b->cooldownMs = 1000;
    b->lastUsedAt = clock.now() - 400;
    EXPECT_EQ(AA::skillCooldownLeft(*b), 600);
    b->lastUsedAt = clock.now() - 1500;
    // The result is not cut off at zero: 1000 - 1500 gives -500, so callers have to test for zero
    // or less and not for equality.
    EXPECT_EQ(AA::skillCooldownLeft(*b), -500);
}

TEST_F(AssistantActionsTest, CastOnACharacterStampsMyCurrentSkill) {
    const auto skill = useSkill(7, 0);
    auto other = std::make_shared<Char>();
    other->id = 300;
    AA::castOnCharacter(other);
    const auto casts = requests.withCommand(-60);
    ASSERT_EQ(casts.size(), 1u);
    // 300 is 1 * 256 + 44, which gives the last two of the four id bytes.
    EXPECT_EQ(casts[0].payload, (std::vector<int8_t>{0, 0, 1, 44}));
    EXPECT_EQ(skill->lastUsedAt, clock.now());
}

TEST_F(AssistantActionsTest, TeleportSendsThreeMovesOrOneWithTimedEntry4387) {
    AA::teleportTo(kMyX + 100, kGroundY);
    EXPECT_EQ(sent(-7), 3u);
    EXPECT_EQ(me->cx, kMyX + 100);
    EXPECT_EQ(me->cy, kGroundY);
    requests.clear();
    // With this timed entry active a single move request is enough; without it the same call sends
    // three.
    Char::itemTimes.add(std::make_shared<ItemTime>(4387, 60));
    ASSERT_TRUE(ItemTime::isMineActive(4387));
    AA::teleportTo(kMyX + 300, kGroundY);
    EXPECT_EQ(sent(-7), 1u);
}

TEST_F(AssistantActionsTest, GoToNpcSkipsOneCloseByAndFocusesTheNext) {
    // Both NPCs have template 6. The first stands 49 away and counts as already reached, so the
    // search has to go on to the second instead of stopping at the first match.
    const auto near = addNpc(6, kMyX + 49, kGroundY);
    const auto far = addNpc(6, kMyX + 400, kGroundY);
    // No NPC has this template, so my character neither moves nor changes its focus.
    AA::goToNpc(9);
    EXPECT_EQ(sent(-7), 0u);
    EXPECT_EQ(me->npcFocus, nullptr);
    AA::goToNpc(6);
    EXPECT_EQ(me->npcFocus, far);
    EXPECT_EQ(me->cx, far->cx);
    // My character is placed ten units above the NPC's own y, not on it.
    EXPECT_EQ(me->cy, far->cy - 10);
    EXPECT_EQ(sent(-7), 3u);
    (void)near;
}

TEST_F(AssistantActionsTest, ChooseMenuOptionMatchesTrimmedLowerCaseCaptionsOfTheShownMenu) {
    MainCanvas::menu = std::make_shared<CommandMenu>();
    ObjectList<Command> list;
    for (const char* caption : {"Mua đồ", " nhận vàng ", "Nhận quà"})
        list.add(std::make_shared<Command>(caption, 0));
    MainCanvas::menu->open(list);
    ASSERT_TRUE(MainCanvas::menu->isShown);
    // Both the wanted text and the captions are trimmed and put in lower case, then a caption
    // matches if it contains the text. Options 1 and 2 both contain this word and the first one
    // wins, so the answer ends in 1.
    AA::chooseMenuOption(13, "Nhận");
    auto answers = requests.withCommand(32);
    ASSERT_EQ(answers.size(), 1u);
    // The payload is the NPC's id in two bytes, followed by the position of the option counted
    // from 0.
    EXPECT_EQ(answers[0].payload, (std::vector<int8_t>{0, 13, 1}));
    AA::chooseMenuOption(13, "  quà ");
    answers = requests.withCommand(32);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].payload, (std::vector<int8_t>{0, 13, 2}));
    AA::chooseMenuOption(13, "bán");
    EXPECT_EQ(requests.withCommand(32).size(), 2u);
    // Closed, the menu keeps its commands but offers nothing to answer.
    MainCanvas::menu->close();
    // The commands are still in the list, so the menu's shown state has to be what stops the
    // answer.
    ASSERT_GT(MainCanvas::menu->commands.size(), 0);
    AA::chooseMenuOption(13, "Nhận");
    EXPECT_EQ(requests.withCommand(32).size(), 2u);
}

TEST_F(AssistantActionsTest, BagLookupsStarsAndTheSpecialOutfit) {
    auto item = [](int32_t index, int16_t templateId, const std::string& name) {
        auto it = std::make_shared<Item>();
        it->index = index;
        it->template_ = std::make_shared<ItemTemplate>(templateId, 0, 0, name, "", 1, 0, 1, -1, false);
        return it;
    };
    // The index field is set apart from the place in the bag list: the first item has index 12 but
    // will stand at position 1. This separates lookups that return one from those that return the
    // other.
    const auto first = item(12, 457, "Thỏi vàng"), second = item(20, 457, "Thỏi vàng"), outfit = item(3, 9, "Áo Siêu Thần");
    // The bag starts with an empty place, which the lookups have to step over.
    me->bagItems = {nullptr, first, second, outfit};
    // Two items have this template; the first in bag order counts, and its index field is
    // returned, not its position.
    EXPECT_EQ(AA::bagIndexOfTemplate(457), 12);
    EXPECT_EQ(AA::bagIndexOfTemplate(458), -1);
    EXPECT_EQ(AA::findBagItem(20), second);
    EXPECT_EQ(AA::findBagItem(1), nullptr);
    EXPECT_EQ(AA::findBagItemByTemplate(9), outfit);
    EXPECT_EQ(AA::findSpecialOutfitInBag(), 3);
    outfit->template_->name = "Áo thường";
    EXPECT_EQ(AA::findSpecialOutfitInBag(), -1);  // an empty word matches nothing
    AA::specialOutfitWord = "vàng";
    // This lookup returns the position in the bag: the match stands at position 1 while its index
    // field is 12. The 3 found earlier could not show the difference, since that outfit has 3 for
    // both.
    EXPECT_EQ(AA::findSpecialOutfitInBag(), 1);
    // The item was built without adding anything that could carry stars, so the count is 0.
    EXPECT_EQ(AA::starsOf(*first), 0);
}

TEST_F(AssistantActionsTest, BossAndDiscipleOfTheMap) {
    me->id = 40;
    useSkill(2, 0);  // an attack skill, so a boss may be hit
    auto add = [](int32_t id, int8_t kind, int32_t hp) {
        auto c = std::make_shared<Char>();
        c->id = id, c->typePk = kind, c->hp = hp;
        GameScreen::chars.add(c);
        return c;
    };
    // The first candidate has the wrong kind and the second the right kind but no health left, so
    // the search has to pass both to reach the third.
    add(1, 0, 100);
    add(2, 5, 0);
    const auto boss = add(3, 5, 10);
    // A disciple is recognised by its id, which is the negative of its master's: -40 belongs to my
    // character, whose id is 40.
    const auto disciple = add(-40, 0, 10);
    EXPECT_EQ(AA::findAttackableBoss(), boss);
    me->currentSkill->template_->type = 2;  // a support skill hits nobody
    EXPECT_EQ(AA::findAttackableBoss(), nullptr);
    // The lookup of the disciple does not depend on the current skill, which at this point can hit
    // nobody.
    EXPECT_EQ(AA::findMyDiscipleInMap(), disciple);
}

TEST_F(AssistantActionsTest, CloseDialogsClosesMenuBubblesAndThePopup) {
    MainCanvas::menu = std::make_shared<CommandMenu>();
    // The flag is set directly, without opening the menu, so closing has to cope with a menu that
    // holds no commands.
    MainCanvas::menu->isShown = true;
    MainCanvas::panel = std::make_shared<TabPanel>();
    MainCanvas::panel->infoPopup = std::make_shared<NpcTextBubble>();
    // Plain effects are added, not bubbles, so the zero sizes below show that both lists are
    // emptied whatever they hold.
    EffectBase::worldEffects.add(std::make_shared<EffectBase>());
    EffectBase::worldEffectsLate.add(std::make_shared<EffectBase>());
    AA::closeDialogs();
    EXPECT_EQ(EffectBase::worldEffects.size(), 0);
    EXPECT_EQ(EffectBase::worldEffectsLate.size(), 0);
    EXPECT_EQ(MainCanvas::panel->infoPopup, nullptr);
    // Closing need not be finished when the call returns, so a menu that is still on its way out
    // is accepted as well.
    EXPECT_TRUE(MainCanvas::menu->isClosing || !MainCanvas::menu->isShown);
    EXPECT_EQ(Char::npcBubble, nullptr);
}

}  // namespace
