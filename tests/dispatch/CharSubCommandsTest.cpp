/*
 * Covers command -30, whose first byte is a subcommand that decides the layout of the rest. Some
 * subcommands change my own character, others one found by id in GameScreen::chars, where SetUp
 * puts a character with id 9. Skills and items arrive as ids only, so tests register them in
 * SkillRegistry and TemplateRegistry before delivering a message that names them. Results are read
 * from the characters, the statics of GameScreen and the frames caught by the capturing session.
 * As the registries and most of those statics outlive a test, TearDown resets them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/CharClass.h"
#include "actors/ItemTemplate.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/Skill.h"
#include "actors/SkillRegistry.h"
#include "actors/SkillTemplate.h"
#include "actors/TemplateRegistry.h"
#include "actors/TimedEffect.h"
#include "app/Command.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "dispatch/CharSubCommands.h"
#include "foundation/SysUtil.h"
#include "foundation/TextFormat.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "support/CharMessages.h"
#include "support/DispatchClient.h"
#include "world/TileMap.h"

using namespace testsupport;

namespace {

// Messages name a skill by its id alone, and the registry turns that id back into this object. The
// template id is separate: two levels of one skill share a template but have different ids.
SkillPtr registerSkill(int16_t id, int8_t templateId, const std::string& name) {
    auto t = std::make_shared<SkillTemplate>();
    t->id = templateId;
    t->name = name;
    t->type = 1;
    auto skill = std::make_shared<Skill>();
    skill->skillId = id;
    skill->template_ = t;
    skill->level = 1;
    SkillRegistry::add(skill);
    return skill;
}

// A slot whose state is -1 is free, so its old text is skipped. Texts come in slot order.
std::vector<std::string> shownFlyTexts() {
    std::vector<std::string> texts;
    for (size_t i = 0; i < GameScreen::flyTextState.size(); ++i)
        if (GameScreen::flyTextState[i] != -1) texts.push_back(GameScreen::flyTextText[i]);
    return texts;
}

class CharSubCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One entry makes class index 0 the only valid one; the class change test uses 0 and then
        // 5.
        GameScreen::charClasses = {std::make_shared<CharClass>()};
        TemplateRegistry::add(std::make_shared<ItemTemplate>(1, 6, 0, "bean", "", 1, 0, 0, -1, false));
        // Item 2 is the one worn in the full state test, where its 30 becomes the character's
        // body.
        TemplateRegistry::add(std::make_shared<ItemTemplate>(2, 0, 0, "shirt", "", 1, 0, 0, 30, false));
        other = std::make_shared<Char>();
        other->id = 9;
        GameScreen::chars.add(other);
    }
    void TearDown() override {
        SkillRegistry::clear();
        TemplateRegistry::clear();
        GameScreen::charClasses.clear();
        // -1 marks each slot free again, the value shownFlyTexts skips.
        GameScreen::flyTextState.fill(-1);
        GameScreen::keyLayoutDefaulted = false;
        GameScreen::myCharRef.reset();
        TimedEffect::templates.clear();
        GameScreen::isSkillListMode = false;
        GameScreen::skillListIndex = -1;
    }
    DispatchClient client;
    CapturingSession sent;
    CharPtr other;
};

}  // namespace

TEST_F(CharSubCommandsTest, UnhandledSubCommandsReadNothingMore) {
    const auto me = Char::getOwnCharacter();
    me->hp = 50;
    for (int8_t s : {3, 16, 64, -1}) {
        MessageBuilder m(-30);
        m.writeByte(s).writeInt(1).writeInt(2);
        const auto payload = m.payload();
        // 1 is the subcommand byte alone; the two ints stay unread, and hp is checked below to be
        // untouched.
        EXPECT_EQ(bytesRead(m.deliver(), payload), 1) << int(s);
    }
    EXPECT_EQ(me->hp, 50);
}

TEST_F(CharSubCommandsTest, ShortUpdatesOfACharacterById) {
    MessageBuilder absent(-30);
    absent.writeByte(9).writeInt(77).writeInt(5).writeInt(6);
    const auto payload = absent.payload();
    // The subcommand byte and the four bytes of id 77 make 5; the values after an unknown id are
    // not read.
    EXPECT_EQ(bytesRead(absent.deliver(), payload), 5);

    other->planet = 1;
    // The last short is the body, where -1 asks for the default of the planet set above: 59 for
    // planet 1.
    MessageBuilder(-30).writeByte(11).writeInt(9).writeInt(10).writeInt(20).writeShort(1).writeShort(2).writeShort(-1).deliver();
    EXPECT_EQ(other->hp, 10);
    EXPECT_EQ(other->maxHp, 20);
    EXPECT_EQ(other->body, 59);

    MessageBuilder(-30).writeByte(14).writeInt(9).writeInt(15).writeByte(0).deliver();
    EXPECT_EQ(other->hp, 15);
    EXPECT_EQ(other->maxHp, 20);  // a message without it keeps maxHp
}

TEST_F(CharSubCommandsTest, ShortUpdatesReadTheirWholeLayoutAndNoMore) {
    other->planet = 1;
    struct Case {
        int8_t sub;
        // Empty when the layout has no such field, so that nothing is written for it.
        std::optional<int16_t> lastShort;
        int16_t leg;
    };
    // 10's last short has no effect, 12's is the leg (-1 the planet's default), 13 ends after the regens.
    for (const Case c : {Case{10, 33, 5}, Case{12, -1, 60}, Case{13, std::nullopt, 5}}) {
        // Set anew in each round, so that a leg of 5 afterwards means the message did not touch
        // it.
        other->leg = 5;
        MessageBuilder m(-30);
        m.writeByte(c.sub).writeInt(9).writeInt(70).writeInt(90).writeShort(3).writeShort(4);
        if (c.lastShort) m.writeShort(*c.lastShort);
        m.writeByte(1);  // a byte past the layout stays unread
        const auto payload = m.payload();
        // For 10 and 12 the layout takes 19 bytes of the 20 sent, for 13 it takes 17 of 18. Both
        // reading too little and running into the extra byte fail here.
        EXPECT_EQ(bytesRead(m.deliver(), payload), static_cast<int32_t>(payload.size()) - 1) << int{c.sub};
        EXPECT_EQ(other->hp, 70) << int{c.sub};
        EXPECT_EQ(other->maxHp, 90) << int{c.sub};
        EXPECT_EQ(other->hpRegen, 3) << int{c.sub};
        EXPECT_EQ(other->mpRegen, 4) << int{c.sub};
        EXPECT_EQ(other->leg, c.leg) << int{c.sub};
    }

    MessageBuilder(-30).writeByte(8).writeInt(9).writeByte(7).deliver();
    EXPECT_EQ(other->speed, 7);
}

TEST_F(CharSubCommandsTest, ShortUpdatesNamingMeChangeNothingOfMine) {
    const auto me = Char::getOwnCharacter();
    me->id = 1;
    me->speed = 4;
    me->hp = 50;
    me->maxHp = 60;
    me->cx = 100;
    me->body = 7;
    me->state = 14;
    for (int8_t sub = 8; sub <= 15; ++sub) {
        MessageBuilder m(-30);
        // The values differ from mine, so applying even one of them would show below. Reading must
        // end after my id, at 5 bytes.
        m.writeByte(sub).writeInt(1).writeInt(1).writeInt(2).writeShort(-1).writeShort(-1).writeShort(-1);
        const auto payload = m.payload();
        EXPECT_EQ(bytesRead(m.deliver(), payload), 5) << int{sub};
    }
    EXPECT_EQ(me->speed, 4);
    EXPECT_EQ(me->hp, 50);
    EXPECT_EQ(me->maxHp, 60);
    EXPECT_EQ(me->cx, 100);
    EXPECT_EQ(me->body, 7);
    EXPECT_EQ(me->state, 14);
}

TEST_F(CharSubCommandsTest, MySkillListRefillsVitalsUnlessDeadAndLeavesSkillListMode) {
    registerSkill(3, 1, "Punch");
    registerSkill(4, 2, "Kick");
    const auto me = Char::getOwnCharacter();
    struct Case {
        int8_t state;
        bool refilled;
    };
    // State 1 gets hp and mp raised to their maximum; states 14 and 5 keep what they had.
    for (const Case c : {Case{1, true}, Case{14, false}, Case{5, false}}) {
        me->state = c.state;
        me->hp = 10, me->maxHp = 100, me->mp = 5, me->maxMp = 50;
        // The second 2 is the number of skill ids that follow.
        MessageBuilder(-30).writeByte(2).writeByte(2).writeShort(3).writeShort(4).deliver();
        EXPECT_EQ(me->hp, c.refilled ? 100 : 10) << int{c.state};
        EXPECT_EQ(me->mp, c.refilled ? 50 : 5) << int{c.state};
        // The list is replaced, not added to.
        ASSERT_EQ(me->skills.size(), 2) << int{c.state};
        EXPECT_EQ(me->skills.at(1)->skillId, 4);
        EXPECT_EQ(me->skillBar.size(), 2) << int{c.state};
    }

    GameScreen::isSkillListMode = true;
    GameScreen::skillListIndex = 1;
    const auto screen = GameScreen::getInstance();
    screen->left = std::make_shared<Command>("a", 1);
    screen->center = std::make_shared<Command>("b", 2);
    // An empty list is valid: it clears my skills and also drops the selection and both commands
    // of skill list mode.
    MessageBuilder(-30).writeByte(2).writeByte(0).deliver();
    EXPECT_EQ(me->skills.size(), 0);
    EXPECT_EQ(GameScreen::skillListIndex, -1);
    EXPECT_EQ(screen->left, nullptr);
    EXPECT_EQ(screen->center, nullptr);
}

TEST_F(CharSubCommandsTest, PkTypeChangesAndTheFocusTheyDrop) {
    const auto me = Char::getOwnCharacter();
    me->id = 1;
    // The two monsters differ in status: this one can be targeted, while a Mob left as constructed
    // is skipped by targeting.
    auto standing = std::make_shared<Mob>();
    standing->status = Mob::STATUS_STAND;
    // Refills the three focuses before a message, so that a null afterwards was caused by that
    // message. charFocus is left alone.
    const auto focusAll = [&](const std::shared_ptr<Mob>& mob) {
        me->mobFocus = mob;
        me->npcFocus = std::make_shared<Npc>();
        me->itemFocus = std::make_shared<MapItem>(1, 1, 0, 0, 0, 0);
    };

    // Mine: the npc and item focus go; a monster I may attack stays while nobody shares my type.
    focusAll(standing);
    MessageBuilder(-30).writeByte(35).writeInt(1).writeByte(2).deliver();
    EXPECT_EQ(me->typePk, 2);
    EXPECT_EQ(me->npcFocus, nullptr);
    EXPECT_EQ(me->itemFocus, nullptr);
    EXPECT_EQ(me->mobFocus, standing);

    // Another character taking my type drops every focus but a monster that targeting skips.
    struct Case {
        std::shared_ptr<Mob> mob;
        bool mobKept;
    };
    for (const Case& c : {Case{standing, false}, Case{std::make_shared<Mob>(), true}}) {
        // Back to 0, so that each round is a real change to my type 2.
        other->typePk = 0;
        focusAll(c.mob);
        MessageBuilder(-30).writeByte(35).writeInt(9).writeByte(2).deliver();
        EXPECT_EQ(other->typePk, 2);
        EXPECT_EQ(me->mobFocus != nullptr, c.mobKept);
        EXPECT_EQ(me->npcFocus, nullptr);
        EXPECT_EQ(me->itemFocus, nullptr);
        EXPECT_EQ(me->charFocus, nullptr) << "not a team type";
    }

    // Type 3 is a team type and differs from my 2, so the character becomes my focus.
    MessageBuilder(-30).writeByte(35).writeInt(9).writeByte(3).deliver();
    EXPECT_EQ(me->charFocus, other);

    // A character not on the map: only its id is read.
    MessageBuilder absent(-30);
    absent.writeByte(35).writeInt(77).writeByte(4);
    const auto payload = absent.payload();
    EXPECT_EQ(bytesRead(absent.deliver(), payload), 5);
    EXPECT_EQ(me->typePk, 2);
    EXPECT_EQ(GameScreen::countdownSeconds, 0) << "no countdown off map 130";

    // On map 130 any change of type starts the 180-second countdown.
    TileMap::mapId = 130;
    MessageBuilder(-30).writeByte(35).writeInt(9).writeByte(0).deliver();
    EXPECT_EQ(GameScreen::countdownSeconds, 180);
}

TEST_F(CharSubCommandsTest, MyHpAndMp) {
    const auto me = Char::getOwnCharacter();
    me->hp = 100;
    // With type 4 the change from 100 to 150 sets hp and the shown hp but puts up no text. After
    // the switch to 0, the fall from 150 to 120 shows its difference, -30.
    me->typePk = 4;
    MessageBuilder(-30).writeByte(5).writeInt(150).deliver();
    EXPECT_EQ(me->hp, 150);
    EXPECT_EQ(GameScreen::getInstance()->shownHp, 150);
    EXPECT_EQ(shownFlyTexts(), std::vector<std::string>{});
    me->typePk = 0;
    MessageBuilder(-30).writeByte(5).writeInt(120).deliver();
    EXPECT_EQ(shownFlyTexts(), std::vector<std::string>{"-30 HP"});

    me->mp = 40;
    // In state 14 the mp message is ignored, so 40 stays instead of 90.
    me->state = 14;
    MessageBuilder(-30).writeByte(6).writeInt(90).deliver();
    EXPECT_EQ(me->mp, 40);
}

TEST_F(CharSubCommandsTest, LearntSkillLine) {
    registerSkill(14, 3, "Dash");
    registerSkill(15, 4, "Wave");
    // Skill 14, of template 3, is learnt without a line in the info bar, while skill 15, of
    // template 4, gets one. Both end up in my skills.
    MessageBuilder(-30).writeByte(23).writeShort(14).deliver();
    EXPECT_TRUE(GameScreen::infoBar->lines.empty());
    MessageBuilder(-30).writeByte(23).writeShort(15).deliver();
    ASSERT_EQ(GameScreen::infoBar->lines.size(), 1u);
    EXPECT_EQ(GameScreen::infoBar->lines[0], "You have learnt  Wave");
    EXPECT_EQ(Char::getOwnCharacter()->skills.size(), 2);
}

TEST_F(CharSubCommandsTest, SkillLayoutAndPlayerMenu) {
    // The text names the layout: only KSkill with an empty body marks the key layout as defaulted.
    MessageBuilder(-30).writeByte(61).writeUTF("Other").writeInt(0).deliver();
    EXPECT_FALSE(GameScreen::keyLayoutDefaulted);
    MessageBuilder(-30).writeByte(61).writeUTF("KSkill").writeInt(0).deliver();
    EXPECT_TRUE(GameScreen::keyLayoutDefaulted);

    // A count of 0 still ends the waiting, although there are no entries to show.
    MessageBuilder(-30).writeByte(63).writeByte(0).deliver();
    EXPECT_FALSE(WaitInfo::isWaiting);
    // Without a focused character the entries are not applied.
    MessageBuilder(-30).writeByte(63).writeByte(1).writeUTF("a").writeUTF("b").writeShort(3).deliver();
    EXPECT_EQ(other->focusMark, 0);
    // The entries belong to the focused character and go into the panel, so both must be set
    // before the same message is sent again.
    Char::getOwnCharacter()->charFocus = other;
    MainCanvas::panel = std::make_shared<TabPanel>();
    MessageBuilder(-30).writeByte(63).writeByte(1).writeUTF("a").writeUTF("b").writeShort(3).deliver();
    EXPECT_EQ(other->focusMark, 3);
    ASSERT_FALSE(MainCanvas::panel->playerMenuCommands.empty());
    const auto entry = MainCanvas::panel->playerMenuCommands.back();
    EXPECT_EQ(entry->subCaption, "b");
    EXPECT_TRUE(entry->captionLines.empty());
    EXPECT_FALSE(WaitInfo::isWaiting);
}

TEST_F(CharSubCommandsTest, GoldWidthFollowsTheServerVersion) {
    struct Case {
        int32_t version;
        bool goldIsInt;
    };
    for (const Case c : {Case{225, false}, Case{200, true}}) {
        AutoAssistant::serverVersion = c.version;
        MessageBuilder m(-30);
        m.writeByte(4);
        // Gold is the first field after the subcommand. Read at the wrong width, it would shift
        // the hp and rubies that follow, which is why those are checked too.
        if (c.goldIsInt) m.writeInt(500); else m.writeLong(500);
        m.writeInt(2).writeInt(30).writeInt(40).writeInt(5).deliver();
        const auto me = Char::getOwnCharacter();
        EXPECT_EQ(me->gold, 500) << c.version;
        EXPECT_EQ(me->hp, 30) << c.version;
        EXPECT_EQ(me->rubies, 5) << c.version;

        MyCharacter state;
        state.gold = 700;
        // The empty record in the middle is a free bag slot that must be passed over; the stacks
        // of 5 and 3 beans around it add up to a beanCount of 8.
        state.bag = {ItemRecord{1, 5}, ItemRecord{}, ItemRecord{1, 3}};
        myCharacterMessage(state, c.goldIsInt).deliver();
        EXPECT_EQ(me->gold, 700) << c.version;
        EXPECT_EQ(me->gems, 3) << c.version;
        EXPECT_EQ(GameScreen::beanCount, 8) << c.version;
    }
    // TearDown does not reset the version, so later tests would otherwise read gold as an int.
    AutoAssistant::serverVersion = 225;
}

TEST_F(CharSubCommandsTest, FullStateWithoutItsTailKeepsTheRestAndAsksForCaptions) {
    registerSkill(3, 1, "Punch");
    MyCharacter state;
    state.planet = 2;
    state.name = "Tavi";
    state.skills = {3};
    state.body = {ItemRecord{2, 1}};
    // The message stops before the fields that hold aura and hat, so the auraId of 4 set below
    // must survive it.
    state.withTail = false;
    const auto me = Char::getOwnCharacter();
    me->auraId = 4;
    myCharacterMessage(state).deliver();
    EXPECT_EQ(me->name, "Tavi");
    EXPECT_EQ(me->planet, 2);
    // The 30 comes from the template of the worn item 2, not from a field of the message.
    EXPECT_EQ(me->body, 30);
    EXPECT_EQ(me->skills.size(), 1);
    EXPECT_EQ(me->state, 4);
    EXPECT_EQ(me->auraId, 4);
    EXPECT_EQ(GameScreen::myCharRef, me);
    const auto captions = sent.withCommand(-41);
    ASSERT_EQ(captions.size(), 1u);
    // The request carries one byte, equal to the planet 2 of the state just received.
    EXPECT_EQ(captions[0].payload, (std::vector<int8_t>{2}));

    state.withTail = true;
    myCharacterMessage(state).deliver();
    EXPECT_EQ(me->auraId, 7);
    EXPECT_EQ(me->hatId, 9);
    EXPECT_EQ(sent.withCommand(-41).size(), 2u) << "once per full state, with or without its tail";
}

TEST_F(CharSubCommandsTest, TheClockShowsTheServersTimeFromMyFullState) {
    MyCharacter state;
    state.serverSeconds = 3900;  // 01:05 UTC, 8h5m at UTC+7
    myCharacterMessage(state).deliver();
    // The offset is added to the current time to get the server's. As 3900 seconds is exactly 65
    // minutes, the text stays the same for the rest of that minute.
    EXPECT_EQ(TextFormat::formatClock(SysUtil::nowMillis() + GameScreen::serverTimeOffset), "8h5m");
}

TEST_F(CharSubCommandsTest, RepeatedFullStateOfAnotherCharacterKeepsOneSetOfTimedEffects) {
    // A single entry is enough, as the effects below all name index 0.
    TimedEffect::templates = {std::make_shared<TimedEffectTemplate>()};
    // Sent twice because the effects must replace the earlier ones; adding them would give four
    // instead of two.
    for (int repeat = 0; repeat < 2; ++repeat) {
        MessageBuilder m(-30);
        m.writeByte(7).writeInt(9).writeInt(-2);
        m.writeByte(1).writeBool(false).writeByte(0).writeByte(0).writeByte(1).writeShort(2).writeUTF("Other");
        m.writeInt(10).writeInt(20).writeShort(-1).writeShort(-1).writeByte(0).writeByte(0);
        m.writeShort(30).writeShort(40).writeShort(0).writeShort(0);
        m.writeByte(2);
        // Two effects, as the count before the loop says. The count must match, or the aura and
        // hat fields after them would be read from the wrong place.
        for (int e = 0; e < 2; ++e) m.writeByte(0).writeInt(0).writeInt(5000).writeShort(1);
        m.writeShort(5).writeByte(1).writeShort(6);
        m.deliver();
    }
    EXPECT_EQ(other->timedEffects.size(), 2);
    EXPECT_TRUE(other->specialAura);
    EXPECT_EQ(other->name, "Other");
    EXPECT_EQ(other->cx, 30);
    EXPECT_EQ(other->body, 59);
    EXPECT_EQ(other->hatId, 6);
}

TEST_F(CharSubCommandsTest, RevivalGoldMovedAndClassChange) {
    MessageBuilder(-30).writeByte(15).writeInt(9).writeInt(40).writeInt(80).writeShort(120).writeShort(96).deliver();
    EXPECT_EQ(other->hp, 40);
    EXPECT_EQ(other->maxHp, 80);
    EXPECT_EQ(other->cx, 120);
    EXPECT_EQ(other->cy, 96);
    EXPECT_EQ(other->state, 1);

    const auto me = Char::getOwnCharacter();
    me->gold = 10;
    me->goldPending = 50;
    // The amount moves from pending to gold: 50 - 30 leaves 20, and 10 + 30 gives 40.
    MessageBuilder(-30).writeByte(21).writeInt(30).deliver();
    EXPECT_EQ(me->gold, 40);
    EXPECT_EQ(me->goldPending, 20);
    // Amounts past the ranges wrap instead of overflowing.
    me->goldPending = -195230946;
    me->gold = INT64_MAX;
    // Pending becomes -195230946 - 2128745954 = -2323976900, and adding 2^32 gives 1970990396. For
    // gold, the first unit past INT64_MAX lands on INT64_MIN, which leaves 2128745953 to add.
    MessageBuilder(-30).writeByte(21).writeInt(2128745954).deliver();
    EXPECT_EQ(me->goldPending, 1970990396);
    EXPECT_EQ(me->gold, INT64_MIN + 2128745953);

    me->currentSkill = registerSkill(3, 1, "Punch");
    me->skills.add(me->currentSkill);
    // Class index 0 exists, so the potential is taken and the skills of the former class go, the
    // selected one included.
    MessageBuilder(-30).writeByte(1).writeByte(0).writeLong(777).deliver();
    EXPECT_EQ(me->potential, 777);
    EXPECT_EQ(me->skills.size(), 0);
    EXPECT_EQ(me->currentSkill, nullptr);
    // A class index outside the table ends the message.
    MessageBuilder(-30).writeByte(1).writeByte(5).writeLong(1).deliver();
    // Still 777 and not 1: the class index is checked before the potential is stored.
    EXPECT_EQ(me->potential, 777);
}

TEST_F(CharSubCommandsTest, UpgradedSkillTakesTheOldOnesPlaces) {
    const auto old = registerSkill(3, 1, "Punch");
    auto upgraded = std::make_shared<Skill>();
    upgraded->skillId = 4;
    // The shared template is what ties the two together, since their ids 3 and 4 differ.
    upgraded->template_ = old->template_;
    upgraded->level = 2;
    SkillRegistry::add(upgraded);
    const auto me = Char::getOwnCharacter();
    // Puts the old skill into my list and bar, so that the message has places in which to swap it.
    CharSubCommands::addMySkill(old);
    GameScreen::keySkills[2] = old;
    // Only the new id is sent. The old skill has to be found by its template and replaced in the
    // list, the bar, the current skill and the key slot; one left over would still point to level
    // 1.
    MessageBuilder(-30).writeByte(62).writeShort(4).deliver();
    EXPECT_EQ(me->skills.at(0), upgraded);
    EXPECT_EQ(me->skillBar.at(0), upgraded);
    EXPECT_EQ(me->currentSkill, upgraded);
    EXPECT_EQ(GameScreen::keySkills[2], upgraded);
    ASSERT_EQ(GameScreen::infoBar->lines.size(), 1u);
    EXPECT_EQ(GameScreen::infoBar->lines[0], "You have just upgrade Punch to 2");
}
