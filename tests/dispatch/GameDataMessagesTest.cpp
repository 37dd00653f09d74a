/*
 * Sends the skill group (sub-command 7) and the item group (8) of command -28 through the dispatch
 * client and checks the tables they fill in GameScreen, SkillRegistry and TemplateRegistry. The
 * write helpers append one entry each in wire order, and the tests write the counts or ranges in
 * front of them. Options, classes and item templates get their ids from their position, while
 * skills and skill templates carry their own.
 */
#include <gtest/gtest.h>

#include "actors/CharClass.h"
#include "actors/ItemOptionTemplate.h"
#include "actors/SkillOptionTemplate.h"
#include "play/GameDataState.h"
#include "support/DispatchClient.h"
#include "support/MessageBuilder.h"

using testsupport::MessageBuilder;

namespace {

constexpr int8_t kNotMap = -28;

class GameDataMessagesTest : public ::testing::Test {
  protected:
    testsupport::DispatchClient client;
    gamedatatest::GameDataState state;
};

// Power and mana cost grow with the level: level 2 gives 5,000,000,002 and 32. The power needs
// more than 32 bits and the price of -7 a signed short, so a narrower or unsigned read would show.
void writeSkill(MessageBuilder& m, int16_t skillId, int8_t level, int32_t cooldownMs) {
    m.writeShort(skillId).writeByte(level).writeLong(5'000'000'000LL + level).writeShort(30 + level);
    m.writeInt(cooldownMs).writeShort(60).writeShort(40).writeByte(3).writeShort(110).writeShort(-7);
    m.writeUTF("more " + std::to_string(skillId));
}

// The three bytes after the name are the highest level, the mana cost kind and the type. The
// caller must write the count of levels next, then the levels themselves.
void writeSkillTemplate(MessageBuilder& m, int8_t id, const std::string& name) {
    m.writeByte(id).writeUTF(name).writeByte(7).writeByte(1).writeByte(2).writeShort(700 + id);
    m.writeUTF("dmg " + name)
        .writeUTF("a description long enough to wrap over more than one line of the panel");
}

void writeItemTemplate(MessageBuilder& m, int8_t type, const std::string& name) {
    m.writeByte(type).writeByte(1).writeUTF(name).writeUTF("about " + name).writeByte(4).writeInt(9000);
    m.writeShort(321).writeShort(55).writeBool(true);
}

// Leaves the message open after sub-command 8, version 12 and the part, so that the caller can
// append that part's content.
MessageBuilder itemPart(int8_t part) {
    MessageBuilder m(kNotMap);
    m.writeByte(8).writeByte(12).writeByte(part);
    return m;
}

}  // namespace

TEST_F(GameDataMessagesTest, SkillGroupFillsClassesTemplatesAndTheSkillTable) {
    MessageBuilder m(kNotMap);
    m.writeByte(7).writeByte(3);
    m.writeByte(2).writeUTF("power").writeUTF("range");
    m.writeByte(2).writeUTF("Earth").writeByte(2);
    writeSkillTemplate(m, 0, "Punch");
    m.writeByte(2);
    writeSkill(m, 100, 1, 500);
    writeSkill(m, 101, 2, 600);
    writeSkillTemplate(m, 4, "Kick");
    m.writeByte(1);
    writeSkill(m, 100, 1, 900);  // the same id again: the table keeps the later one
    // A class without templates must still take its place in the list and get id 1.
    m.writeUTF("Namek").writeByte(0);
    const auto message = m.deliver();
    // A field read too wide or too narrow, or an entry skipped, would change this total.
    EXPECT_EQ(testsupport::bytesRead(message, m.payload()), static_cast<int32_t>(m.payload().size()));

    EXPECT_EQ(GameScreen::skillVersion, 3);
    const auto& options = GameScreen::getInstance()->skillOptionTemplates;
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[1]->id, 1);
    EXPECT_EQ(options[1]->name, "range");
    ASSERT_EQ(GameScreen::charClasses.size(), 2u);
    const auto& earth = *GameScreen::charClasses[0];
    EXPECT_EQ(earth.classId, 0);
    EXPECT_EQ(earth.name, "Earth");
    EXPECT_EQ(GameScreen::charClasses[1]->classId, 1);
    EXPECT_TRUE(GameScreen::charClasses[1]->skillTemplates.empty());
    ASSERT_EQ(earth.skillTemplates.size(), 2u);
    const auto& punch = *earth.skillTemplates[0];
    EXPECT_EQ(punch.id, 0);
    EXPECT_EQ(punch.name, "Punch");
    EXPECT_EQ(punch.maxLevel, 7);
    EXPECT_EQ(punch.manaCostKind, 1);
    EXPECT_EQ(punch.type, 2);
    EXPECT_TRUE(punch.isSupport());
    EXPECT_EQ(punch.iconId, 700);
    EXPECT_EQ(punch.damageText, "dmg Punch");
    EXPECT_GT(punch.descriptionLines.size(), 1u);
    ASSERT_EQ(punch.levels.size(), 2u);
    // The levels are weak pointers, so the locked pointer must stay in scope for as long as the
    // reference below is used.
    const auto secondLevel = punch.levels[1].lock();
    ASSERT_TRUE(secondLevel);
    const Skill& second = *secondLevel;
    EXPECT_EQ(second.skillId, 101);
    EXPECT_EQ(second.template_, earth.skillTemplates[0]);
    EXPECT_EQ(second.level, 2);
    EXPECT_EQ(second.requiredPower, 5'000'000'002LL);
    EXPECT_EQ(second.manaCost, 32);
    EXPECT_EQ(second.cooldownMs, 600);
    EXPECT_EQ(second.rangeX, 60);
    EXPECT_EQ(second.rangeY, 40);
    EXPECT_EQ(second.maxTargets, 3);
    EXPECT_EQ(second.damage, 110);
    EXPECT_EQ(second.price, -7);
    EXPECT_EQ(second.extraText, "more 101");
    EXPECT_EQ(SkillRegistry::get(101), punch.levels[1].lock());
    EXPECT_EQ(SkillRegistry::get(100), earth.skillTemplates[1]->levels[0].lock());
    // Punch sent this id with a cooldown of 500 and Kick with 900.
    EXPECT_EQ(SkillRegistry::get(100)->cooldownMs, 900);
    EXPECT_EQ(SkillRegistry::get(102), nullptr);
}

TEST_F(GameDataMessagesTest, ItemGroupPartsFillOptionsAndTemplates) {
    auto options = itemPart(0);
    options.writeByte(2).writeUTF("HP +#").writeByte(0).writeUTF("KI +#").writeByte(1).deliver();
    EXPECT_EQ(GameScreen::itemVersion, 12);
    ASSERT_EQ(GameScreen::optionTemplates.size(), 2u);
    EXPECT_EQ(GameScreen::optionTemplates[1]->id, 1);
    EXPECT_EQ(GameScreen::optionTemplates[1]->name, "KI +#");
    EXPECT_EQ(GameScreen::optionTemplates[1]->type, 1);

    // Id 40 is not among those sent below, so its absence afterwards shows that part 1 replaces
    // the whole table instead of adding to it.
    TemplateRegistry::add(std::make_shared<ItemTemplate>(40, 0, 0, "stale", "", 0, 0, 0, 0, false));
    auto all = itemPart(1);
    all.writeShort(2);
    writeItemTemplate(all, 0, "shirt");
    writeItemTemplate(all, 6, "bean");
    all.deliver();
    EXPECT_EQ(TemplateRegistry::get(40), nullptr);
    const auto bean = TemplateRegistry::get(1);
    ASSERT_TRUE(bean);
    EXPECT_EQ(bean->templateID, 1);
    EXPECT_EQ(bean->type, 6);
    EXPECT_EQ(bean->gender, 1);
    EXPECT_EQ(bean->name, "bean");
    EXPECT_EQ(bean->description, "about bean");
    EXPECT_EQ(bean->level, 4);
    EXPECT_EQ(bean->strRequire, 9000);
    EXPECT_EQ(bean->iconID, 321);
    EXPECT_EQ(bean->part, 55);
    EXPECT_TRUE(bean->isUpToUp);

    auto more = itemPart(2);
    // The range is 5 up to but not including 6, so one template follows and takes id 5.
    more.writeShort(5).writeShort(6);
    writeItemTemplate(more, 11, "gloves");
    more.deliver();
    ASSERT_TRUE(TemplateRegistry::get(5));
    EXPECT_EQ(TemplateRegistry::get(5)->name, "gloves");
    // Part 2 adds to the table, so id 0 from part 1 is still there.
    EXPECT_TRUE(TemplateRegistry::get(0));

    auto empty = itemPart(2);
    // Start and end are equal, so the range is empty: the template bytes behind it must not become
    // id 10 or disturb the entries already held.
    empty.writeShort(10).writeShort(10);
    writeItemTemplate(empty, 1, "never read");
    empty.deliver();
    EXPECT_EQ(TemplateRegistry::get(10), nullptr);
    EXPECT_EQ(TemplateRegistry::get(5)->name, "gloves");
}
