/*
 * Tests the skill tab, whose rows 0 to 4 raise HP, KI, attack, armor and critical, row 5 asks for
 * intrinsic choices, and rows from 6 on are the class's skills. The fixture gives the character
 * fixed base values and an empty class; tests then change the potential, state or learnt levels
 * and fire a row. The result appears in the shared menu, the shared message dialog or the panel's
 * popup, so the first two are emptied before each firing. A skill template has to be followed by a
 * new initSkillList for its row to exist.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/CharClass.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "support/CapturingSession.h"
#include "support/HeadlessHost.h"
#include "world/NpcTextBubble.h"

namespace {

// One menu line reduced to what the tests compare. The defaulted equality lets whole menus be
// matched as vectors.
struct Entry {
    int32_t action;
    std::string caption;
    bool operator==(const Entry&) const = default;
};
// It has to live in the same namespace as Entry, since gtest finds it by argument-dependent lookup
// to print readable mismatches.
std::ostream& operator<<(std::ostream& out, const Entry& e) { return out << e.action << " " << e.caption; }

class TabPanelSkillsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.warmUp();
        panel = MainCanvas::panel;
        me = Char::getOwnCharacter();
        me->state = 1;
        // The cost and caption numbers in the tests come from these values: HP 1000, for example,
        // makes a first addition cost 2000 and adds 20.
        me->baseHp = me->baseMp = 1000;
        me->hpPerPoint = me->mpPerPoint = 20;
        me->baseDamage = 10, me->pointCost = 100, me->damagePerPoint = 1;
        me->baseDefense = 7, me->armorPerAdd = 0;
        me->baseCritical = 0, me->critPerAdd = 0;
        me->skills.clear();
        // With no skill templates the list holds just the fixed rows until addTemplate is called.
        me->charClass = std::make_shared<CharClass>();
        panel->kind = TabPanel::PANEL_MAIN;
        panel->setPosition(0);
        panel->currentTab = 2;
        panel->initSkillList();
        clearMenuAndDialog();
    }
    // The own character outlives the test, so its class, skills and potential are put back.
    void TearDown() override {
        me->charClass.reset();
        me->skills.clear();
        me->potential = 0;
    }
    // Menu and dialog are shared, and without this, entries from one fired row would be counted
    // with the next.
    static void clearMenuAndDialog() {
        MainCanvas::menu->commands.clear();
        MainCanvas::menu->isShown = false;
        MainCanvas::currentDialog.reset();
        MainCanvas::messageDialog->lines.clear();
    }
    // Returns the menu the row opened, empty if it opened none. The dialog is left as the row set
    // it, so dialogText must be read after this call and before the next.
    std::vector<Entry> fire(int32_t row) {
        clearMenuAndDialog();
        panel->selected = row;
        panel->fireSkill();
        std::vector<Entry> entries;
        for (const auto& c : MainCanvas::menu->commands) entries.push_back({c->action, c->caption});
        return entries;
    }
    // Lines are joined with nothing between them, so the text can be compared whatever the
    // wrapping, as long as the lines keep their spaces.
    static std::string dialogText() {
        std::string text;
        for (const auto& line : MainCanvas::messageDialog->lines) text += line;
        return text;
    }
    std::string popupText() const {
        std::string text;
        if (!panel->infoPopup) return text;
        for (const auto& line : panel->infoPopup->lines) text += (text.empty() ? "" : "\n") + line;
        return text;
    }
    // A template of three levels needing 1000, 2000 and 3000 potential, with damage 10, 20, 30.
    SkillTemplatePtr addTemplate() {
        auto t = std::make_shared<SkillTemplate>();
        t->id = 4, t->name = "Ember Palm", t->maxLevel = 3, t->manaCostKind = 1, t->iconId = 77;
        t->descriptionLines = {"Burns a foe"};
        // The # is replaced by the damage of the level shown, so level 2 reads "Deals 20%".
        t->damageText = "Deals #%";
        for (int32_t level = 1; level <= 3; ++level) {
            auto s = std::make_shared<Skill>();
            s->template_ = t, s->level = level, s->requiredPower = 1000 * level, s->damage = int16_t(10 * level);
            s->manaCost = 5 * level, s->cooldownMs = 600;
            // The fixture keeps the same objects as the template, which lets tests check exactly
            // which level a command carries.
            levels.push_back(s);
            t->levels.push_back(s);
        }
        me->charClass->skillTemplates.push_back(t);
        // Repeated here because SetUp built the rows before this template existed.
        panel->initSkillList();
        return t;
    }
    // Levels count from 1 and the vector from 0. addTemplate must have run first, otherwise at()
    // throws.
    void learn(int32_t level) { me->skills.add(levels.at(static_cast<size_t>(level - 1))); }

    testsupport::HeadlessHost host;
    std::shared_ptr<TabPanel> panel;
    CharPtr me;
    std::vector<SkillPtr> levels;
};

}  // namespace

TEST_F(TabPanelSkillsTest, CostsFollowTheBaseValuesIn64Bits) {
    constexpr int64_t top = std::numeric_limits<int64_t>::max();
    struct Case {
        int32_t row, base;
        int64_t one, ten, hundred, needed;
    };
    // Ten additions are summed one by one: HP at 1000 costs 2000, then 2020 and so on, so 10 *
    // 2000 + 20 * 45 = 20900. Attack at 10 costs 10 * 100, then 1100, giving 14500 for ten.
    // Critical starts at 50000000 and grows fivefold per point; at 16 that still fits in 64 bits,
    // while from 17 on the cost stays at the largest value instead of overflowing. Armor and
    // critical have no price for ten or a hundred.
    const std::vector<Case> cases{
        {0, 1000, 2000, 20900, 299000, 2000},
        {1, 2000000000, 2000001000, 20000010900, 200000199000, 2000001000},
        {2, 10, 1000, 14500, 595000, 1000},
        {3, 7, 1200000, 0, 0, 57000},
        {4, 0, 50000000, 0, 0, 50000000},
        {4, 3, 6250000000, 0, 0, 6250000000},
        {4, 16, 7629394531250000000, 0, 0, 7629394531250000000},
        {4, 17, top, 0, 0, top},
        {4, 40, top, 0, 0, top},
    };
    // The nested conditional yields a reference to the base value that the row stands for, so one
    // assignment serves all five rows.
    for (const auto& c : cases) {
        (c.row == 0 ? me->baseHp : c.row == 1 ? me->baseMp : c.row == 2 ? me->baseDamage
                                           : c.row == 3 ? me->baseDefense : me->baseCritical) = c.base;
        const auto costs = TabPanel::statCosts(*me, c.row);
        EXPECT_EQ(costs.one, c.one) << c.row << " " << c.base;
        EXPECT_EQ(costs.ten, c.ten) << c.row << " " << c.base;
        EXPECT_EQ(costs.hundred, c.hundred) << c.row << " " << c.base;
        EXPECT_EQ(costs.needed, c.needed) << c.row << " " << c.base;
    }
}

TEST_F(TabPanelSkillsTest, StatRowsShowBaseAndCostLines) {
    me->baseCritical = 2;
    testsupport::RecordingSurface surface;
    DrawContext g;
    panel->paintSkills(g);
    for (const std::string text :
         {"HP Base: 1.000", "2.000 potential: increase 20", "Attack Base: 10", "1.000 potential: increase 1",
          "Armor Base: 7", "1.200.000 potential: increase 1200000", "Critical Base: 2%",
          "1.250.000.000 potential: increase 0"})
        EXPECT_TRUE(paneltest::hasText(surface, text)) << text;
}

TEST_F(TabPanelSkillsTest, BaseStatRowsAskByPotential) {
    testsupport::CapturingSession session;
    struct Case {
        int32_t row;
        int64_t potential;
        std::string dialog;
        std::vector<Entry> menu;
    };
    // The potentials sit on the limits. 1999 is one short of a single HP point and is refused, and
    // 2000 asks a question. 20899 is one short of ten additions and still gets the question; 20900
    // opens a menu with one and ten, and 595000 adds the hundred for attack. Armor is refused
    // below 57000, its separate threshold.
    const std::vector<Case> cases{
        {0, 1999, "You only have 1999 potential pts. Let's practice more to earn 2000", {}},
        {0, 2000, "Do you want to use 2000 potential pts to add 20 for HP?", {}},
        {1, 20899, "Do you want to use 2000 potential pts to add 20 for KI?", {}},
        {0, 20900, "", {{9000, "Increase\n20\nHP\n-2000"}, {9006, "Increase\n200\nHP\n-20900"}}},
        {2, 595000, "",
         {{9000, "Increase\n1\nAttack\n-1000"}, {9006, "Increase\n10\nAttack\n-14500"},
          {9007, "Increase\n100\nAttack\n-595000"}}},
        {3, 56999, "You only have 56.999 potential pts. Let's practice more to earn 57.000", {}},
        {3, 57000, "Do you want to use 1.200.000 potential pts to add 0 for armor?", {}},
        {4, 50000000, "Do you want to use 50.000.000 potential pts to add 0 for critical?", {}},
    };
    for (const auto& c : cases) {
        me->potential = c.potential;
        EXPECT_EQ(fire(c.row), c.menu) << c.row << " " << c.potential;
        EXPECT_EQ(dialogText(), c.dialog) << c.row << " " << c.potential;
        // Matches dialogs that begin with "Do you", the questions; a refusal is not checked for
        // these two buttons.
        if (c.dialog.rfind("Do you", 0) == 0) {
            ASSERT_TRUE(MainCanvas::messageDialog->left && MainCanvas::messageDialog->right);
            EXPECT_EQ(MainCanvas::messageDialog->left->action, 9000);
            EXPECT_EQ(MainCanvas::messageDialog->left->caption, "Increase");
            EXPECT_EQ(MainCanvas::messageDialog->right->action, 4007);
        }
    }
    // Neither asking nor opening the menu sends anything; that is left to the command the player
    // picks.
    EXPECT_TRUE(session.all().empty());
    // The menu comes with the cost of one addition.
    me->potential = 20900;
    fire(0);
    EXPECT_EQ(popupText(), "|5|2|Use 2000 potential\n|5|2|to gain 20 HP");
}

TEST_F(TabPanelSkillsTest, IntrinsicRowAsksForChoicesAndDyingOnlyTellsSo) {
    testsupport::CapturingSession session;
    TabPanel::intrinsicText.clear();
    fire(5);
    const auto sent = session.withCommand(112);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, (std::vector<int8_t>{0}));
    addTemplate();
    // State 14 must block stat, intrinsic and skill rows alike. The large potential rules out a
    // lack of points as the reason for the empty menus.
    me->state = 14;
    me->potential = 1000000;
    // Drops the request sent by row 5 above, so the final check covers just the blocked rows.
    session.clear();
    for (int32_t row : {0, 3, 5, 6}) {
        EXPECT_TRUE(fire(row).empty()) << row;
        EXPECT_EQ(dialogText(), TextTable::cannotActWhenDyingText) << row;
    }
    EXPECT_TRUE(session.all().empty());
}

TEST_F(TabPanelSkillsTest, SkillRowsOfferByLevelWithTheirInformation) {
    addTemplate();
    // The first skill comes after the five stat rows and the intrinsic row.
    const int32_t row = 6;
    EXPECT_EQ(fire(row), (std::vector<Entry>{{9004, "Learn"}}));
    EXPECT_EQ(MainCanvas::menu->commands.at(0)->p, levels[0]);
    EXPECT_EQ(popupText(), "|0|Ember Palm\n|4|Burns a foe\n--\n|2|Not learnt\n|1|Require 1000 potential\n"
                           "|4|Deals 10%\n|4|KI consume: 5%\n|4|Speed: 600millisecond");
    learn(2);
    EXPECT_EQ(fire(row), (std::vector<Entry>{{9002, "Upgrade"}, {9003, "Add\nShort cut"}}));
    // With level 2 learnt, the upgrade carries the level to be reached, 3, not the current one.
    EXPECT_EQ(MainCanvas::menu->commands.at(0)->p, levels[2]);
    EXPECT_EQ(popupText(), "|0|Ember Palm\n|4|Burns a foe\n--\n|2|Level: 2\n|5|Deals 20%\n|5|KI consume: 10%\n"
                           "|5|Speed: 600millisecond\n--\n|1|Next level required 3000 potential\n|4|Deals 30%");
    // Clearing first leaves level 3 as the one learnt level of this skill.
    me->skills.clear();
    learn(3);
    EXPECT_EQ(fire(row), (std::vector<Entry>{{9003, "Add\nShort cut"}, {2, "Close"}}));
    // Close needs no listener, as it has nothing to carry out.
    EXPECT_EQ(MainCanvas::menu->commands.at(1)->actionListener, nullptr);
    EXPECT_EQ(popupText(), "|0|Ember Palm\n|4|Burns a foe\n--\n|2|Level: 3\n|5|Deals 30%\n|5|KI consume: 15%\n"
                           "|5|Speed: 600millisecond\n--\n|0|Maximum level reached");
}

TEST_F(TabPanelSkillsTest, MissingLevelsOfferNoUpgradeOrLearn) {
    const auto t = addTemplate();
    // Level 3 is now neither the maximum nor followed by a known level, so both "Upgrade" and
    // "Close" stay away and just the short cut is offered.
    t->maxLevel = 5;  // level 4 is not in the data
    learn(3);
    EXPECT_EQ(fire(6), (std::vector<Entry>{{9003, "Add\nShort cut"}}));
    EXPECT_EQ(popupText().find("Next level"), std::string::npos);
    // Without any level and with nothing learnt, the row must still cope: an empty menu, no
    // requirement line, and a painted row that shows the skill's name.
    t->levels.clear();
    me->skills.clear();
    EXPECT_TRUE(fire(6).empty());
    EXPECT_EQ(popupText().find("Require"), std::string::npos);
    testsupport::RecordingSurface surface;
    DrawContext g;
    panel->paintSkills(g);
    EXPECT_TRUE(paneltest::hasText(surface, "Ember Palm"));
}
