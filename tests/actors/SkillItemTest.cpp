/*
 * Checks how a skill icon's cooldown mark is painted and how item and skill records are looked up,
 * replaced and released. The paint tests fix the time and tick, paint one skill and inspect the
 * filled rectangles; the record tests work on small hand-built objects.
 */
#include <gtest/gtest.h>

#include "actors/Item.h"
#include "foundation/DrawContext.h"
#include "play/GameDataState.h"
#include "support/FakeClock.h"
#include "support/RecordingSurface.h"

using testsupport::RecordingSurface;

namespace {

class SkillPaintTest : public ::testing::Test {
  protected:
    gamedatatest::GameDataState state;
    testsupport::FakeClock clock;
    RecordingSurface surface;
    DrawContext g;
    Skill skill;

    void SetUp() override {
        skill.template_ = std::make_shared<SkillTemplate>();
        skill.cooldownMs = 5000;
    }
    // Clears the surface first, so the result holds the fills of this one paint at (100, 50).
    std::vector<RecordingSurface::Call> paintFills() {
        surface.clear();
        skill.paint(100, 50, g);
        return surface.callsOf(RecordingSurface::Kind::Fill);
    }
};

}  // namespace

TEST_F(SkillPaintTest, CooldownMarkShrinksFromTheTopAndEnds) {
    // Half of the 5000 ms has passed, so half of the 20-pixel icon stays covered. The icon spans y
    // 40 to 60, and the mark runs from 50 to 60.
    skill.lastUsedAt = clock.now() - 2500;
    auto fills = paintFills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect.x, 90);
    EXPECT_EQ(fills[0].rect.y, 50);
    EXPECT_EQ(fills[0].rect.w, 20);
    EXPECT_EQ(fills[0].rect.h, 10);
    EXPECT_NEAR(fills[0].color.g, 0.53125f, 0.01);

    // The paint that finds the cooldown over also clears the blink flag, so painting changes the
    // skill's state.
    skill.blinkCooldown = true;
    clock.advance(2500);
    EXPECT_TRUE(paintFills().empty());
    EXPECT_FALSE(skill.blinkCooldown);
}

TEST_F(SkillPaintTest, BlinkingMarkShowsItsSecondColourOnLateTicksOfSix) {
    skill.lastUsedAt = clock.now();
    skill.blinkCooldown = true;
    for (int32_t tick = 0; tick < 12; ++tick) {
        MainCanvas::gameTick = tick;
        const auto fills = paintFills();
        ASSERT_EQ(fills.size(), 1u);
        const bool second = fills[0].color.b < 0.3f;
        // Ticks 3, 4 and 5 of each six show the second colour, which is recognised by its low blue
        // part.
        EXPECT_EQ(second, tick % 6 > 2) << tick;
        EXPECT_NEAR(fills[0].color.g, second ? 0.37890625f : 0.53125f, 0.01) << tick;
    }
}

// A use 3000 ms in the future leaves 8000 of 5000 ms, which in plain proportion would be 32 pixels
// high. A case that paints no mark also meets the limits.
TEST_F(SkillPaintTest, MarkNeverOutgrowsTheIcon) {
    struct Case {
        const char* name;
        int32_t cooldownMs;
        int64_t usedAgo;
    };
    for (const Case& c : {Case{"used in the future", 5000, -3000}, Case{"no cooldown", 0, 0},
                          Case{"negative cooldown", -10, 5}, Case{"no cooldown, used in the future", 0, -100},
                          Case{"just used", 5000, 0}}) {
        skill.cooldownMs = c.cooldownMs;
        skill.lastUsedAt = clock.now() - c.usedAgo;
        for (const auto& fill : paintFills()) {
            EXPECT_LE(fill.rect.w, 20) << c.name;
            EXPECT_LE(fill.rect.h, 20) << c.name;
            EXPECT_GE(fill.rect.y, 40) << c.name;
        }
    }
}

TEST(ItemRecords, EquipTypesAreTheWornKinds) {
    Item item;
    // An item without a template is no equipment.
    EXPECT_FALSE(item.isEquipType());
    for (int32_t type = 0; type < 60; ++type) {
        item.template_ =
            std::make_shared<ItemTemplate>(1, static_cast<int8_t>(type), 0, "", "", 0, 0, 0, 0, false);
        const bool worn = type <= 5 || type == 11 || type == 23 || type == 32 || type == 35;
        EXPECT_EQ(item.isEquipType(), worn) << type;
    }
}

TEST(ItemRecords, HasOptionSkipsEmptyEntries) {
    Item item;
    auto option = std::make_shared<ItemOption>();
    option->template_ = std::make_shared<ItemOptionTemplate>();
    option->template_->id = 7;
    // The list holds null entries and an option without a template; the search has to pass both to
    // reach id 7, and the bare option must not count as id 0.
    item.options = {nullptr, std::make_shared<ItemOption>(), option, nullptr};
    EXPECT_TRUE(item.hasOption(7));
    EXPECT_FALSE(item.hasOption(0));
    EXPECT_EQ(item.extra1, -1);
    EXPECT_EQ(item.shades[4][0], 0xFF0019);
}

TEST(ItemRecords, RegistriesLookUpAndReplaceById) {
    gamedatatest::GameDataState state;
    EXPECT_EQ(TemplateRegistry::get(3), nullptr);
    TemplateRegistry::add(std::make_shared<ItemTemplate>(3, 0, 0, "old", "", 0, 0, 0, 0, false));
    TemplateRegistry::add(std::make_shared<ItemTemplate>(3, 0, 0, "new", "", 0, 0, 0, 0, false));
    EXPECT_EQ(TemplateRegistry::get(3)->name, "new");

    // Negative ids are valid keys, and a second skill with the same id replaces the first without
    // raising the size.
    EXPECT_EQ(SkillRegistry::get(-5), nullptr);
    auto first = std::make_shared<Skill>(), second = std::make_shared<Skill>();
    first->skillId = second->skillId = -5;
    SkillRegistry::add(first);
    SkillRegistry::add(second);
    EXPECT_EQ(SkillRegistry::get(-5), second);
    EXPECT_EQ(SkillRegistry::size(), 1);
}

TEST(SkillTemplateTest, ASkillAndItsTemplateGoWhenTheLastOutsideHolderDropsThem) {
    auto skillTemplate = std::make_shared<SkillTemplate>();
    auto skill = std::make_shared<Skill>();
    skill->template_ = skillTemplate;
    skillTemplate->levels.push_back(skill);
    const std::weak_ptr<SkillTemplate> watched = skillTemplate;
    skillTemplate.reset();
    // Template and skill refer to each other. If both links were owning, the pair would keep
    // itself alive and the weak pointer would not expire.
    skill.reset();
    EXPECT_TRUE(watched.expired());
}
