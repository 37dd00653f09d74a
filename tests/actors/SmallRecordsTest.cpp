/*
 * Checks how item options turn into text, how clan roles are named, and how world effects are
 * updated and removed. Effects are driven by a counting subclass whose hook lets a test act in the
 * middle of an update.
 */
#include <gtest/gtest.h>

#include "actors/ActorState.h"
#include "actors/ClanMember.h"
#include "actors/ItemOption.h"
#include "foundation/TextTable.h"

using actortest::ActorState;

namespace {

class SmallRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Index and id agree, so a template found by position also has the matching number in its
        // name. Entry 6 gets two marks, one of them between dollar signs.
        for (int32_t i = 0; i < 10; ++i) {
            auto t = std::make_shared<ItemOptionTemplate>();
            t->id = i;
            t->name = "option " + std::to_string(i) + " +#";
            GameScreen::optionTemplates.push_back(t);
        }
        GameScreen::optionTemplates[6]->name = "HP +# and $#$";
    }
    ActorState state;
};

// Counts the update calls it gets.
class CountingEffect : public EffectBase {
  public:
    int32_t updates = 0;
    std::function<void()> onUpdate;
    void update() override {
        ++updates;
        // The count goes up before the hook runs, so an update that queues its own removal is
        // still counted. Calling an empty std::function would throw, hence the test.
        if (onUpdate) onUpdate();
    }
};

}  // namespace

TEST_F(SmallRecordsTest, ItemOptionTextPutsTheValueInEveryMark) {
    // Id 22 is turned into option 6 with the value in thousands: 5 becomes 5000. Id 23 becomes
    // option 7 the same way, while id 3 keeps its value.
    const ItemOption thousands(22, 5);
    EXPECT_EQ(thousands.param, 5000);
    EXPECT_EQ(thousands.template_, GameScreen::optionTemplates[6]);
    EXPECT_EQ(thousands.getText(), "HP +5000 and $5000$");
    // The plain text keeps the # marks but loses the dollar signs.
    EXPECT_EQ(thousands.getTextPlain(), "HP +# and #");
    const ItemOption zero(23, 0);
    EXPECT_EQ(zero.template_, GameScreen::optionTemplates[7]);
    EXPECT_EQ(zero.getText(), "option 7 +0");
    EXPECT_EQ(ItemOption(3, 12).getText(), "option 3 +12");
    // An id the table does not hold gives an option without text.
    const ItemOption unknown(200, 1);
    EXPECT_EQ(unknown.template_, nullptr);
    EXPECT_EQ(unknown.getText(), "");
}

TEST_F(SmallRecordsTest, ClanRoleTextsAndDefaults) {
    TextTable::setLanguage(1);
    for (const auto& [role, text] : std::vector<std::pair<int32_t, std::string>>{
             {0, "Clan Leader"}, {1, "Clan coleader"}, {2, "Member"}, {3, ""}, {-1, ""}}) {
        EXPECT_EQ(ClanMember::getRoleText(role), text) << role;
    }
    EXPECT_EQ(ClanMember().headIcon, -1);
}

TEST_F(SmallRecordsTest, QueuedEffectIsGoneBeforeTheNextUpdates) {
    auto ending = std::make_shared<CountingEffect>();
    auto other = std::make_shared<CountingEffect>();
    EffectBase::worldEffects.add(ending);
    EffectBase::worldEffects.add(other);
    // It ends during its own update: it still ran this tick and runs no more.
    ending->onUpdate = [&] { EffectBase::removeQueue.add(ending); };
    // The queue is emptied before the effects run, not after. The ending effect is therefore still
    // listed after this call and disappears at the start of the next.
    EffectBase::updateAll();
    EXPECT_EQ(ending->updates, 1);
    EXPECT_TRUE(EffectBase::worldEffects.contains(ending));
    ending->onUpdate = nullptr;
    EffectBase::updateAll();
    EXPECT_EQ(ending->updates, 1);
    EXPECT_EQ(other->updates, 2);
    EXPECT_FALSE(EffectBase::worldEffects.contains(ending));
    EXPECT_EQ(EffectBase::removeQueue.size(), 0);
    // The lists update in their order.
    std::vector<std::string> order;
    auto marked = [&](const std::string& name) {
        auto e = std::make_shared<CountingEffect>();
        // The name is copied because the parameter is gone once the helper returns, while order
        // outlives the effects' updates.
        e->onUpdate = [&order, name] { order.push_back(name); };
        return e;
    };
    EffectBase::clearLists();
    // The lists are filled in the reverse of the expected order, so the result can't come from the
    // order of adding.
    EffectBase::targetEffects.add(marked("target"));
    EffectBase::groundEffects.add(marked("ground"));
    EffectBase::detailEffects.add(marked("detail"));
    EffectBase::worldEffectsLate.add(marked("late"));
    EffectBase::worldEffects.add(marked("world"));
    EffectBase::updateAll();
    EXPECT_EQ(order, (std::vector<std::string>{"world", "late", "detail", "ground", "target"}));
}
