/*
 * Checks the panel that shows the player's disciple, with its orders, worn items and skills, and
 * the list of intrinsics. A test fills the disciple or the player, opens the panel on a chosen
 * tab, then either fires a row and looks at the menu and requests, or paints and looks at the
 * recorded drawing calls. Opening also ends the slide and the show guard, so rows can be painted
 * and fired at once. Positions are compared as distances between texts and multiplied by the zoom,
 * because the surface records device pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/EffectTemplate.h"
#include "actors/Item.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/SmallImageStore.h"
#include "assistant/AutoAssistant.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/TextTable.h"
#include "panel/PanelItems.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "support/RecordingSurface.h"

using paneltest::drawsOf;
using paneltest::hasText;
using paneltest::textCall;

namespace {

using Captions = std::vector<std::string>;

// Keeps the disciple, the recording surface and the screen width that the tests change, and wraps
// the steps for opening, painting and choosing.
class TabPanelDiscipleTest : public paneltest::ItemPanelTest {
  protected:
    void SetUp() override {
        ItemPanelTest::SetUp();
        // The disciple is a shared object that outlives a test, so its items and skills are reset
        // here. Three worn slots and no skills give three rows until a test adds more.
        pet = Char::getOwnDisciple();
        pet->bodyItems.assign(3, nullptr);
        pet->skillSlots.clear();
        me->planet = 0;
        savedWidth = MainCanvas::w;
    }
    void TearDown() override {
        // The width is static and open() changes it, so the saved value goes back before the base
        // class tears down.
        MainCanvas::w = savedWidth;
        ItemPanelTest::TearDown();
    }
    // Opens the disciple kind on that tab; a wide screen puts the inventory on a right panel.
    void open(int32_t tab, bool wide = true) {
        // The right panel needs more than twice the panel width: one pixel above that is wide, and
        // exactly twice is still narrow.
        MainCanvas::w = wide ? 2 * TabPanel::panelWidth + 1 : 2 * TabPanel::panelWidth;
        // A right panel left from an earlier open() would make a narrow screen look wide to the
        // checks.
        MainCanvas::panel2.reset();
        // The tab to open is passed in as the remembered one, so it has to be set before the panel
        // is shown.
        panel->rememberedTab.at(TabPanel::PANEL_DISCIPLE) = tab;
        panel->showDiscipleWithBag();
        // Puts the panel at the end of its slide without running any frames.
        panel->slideX = panel->slideTargetX;
        panel->showGuard = 0;
    }
    void paint() {
        // Earlier calls are dropped so that the counts and positions belong to this one painting.
        surface.clear();
        DrawContext g;
        panel->paint(g);
    }
    void chooseOrder(int32_t row) {
        panel->selected = row;
        panel->fireDisciple();
    }

    CharPtr pet;
    int32_t savedWidth = 0;
    testsupport::RecordingSurface surface;
};

}  // namespace

TEST_F(TabPanelDiscipleTest, OrdersFollowThePlanet) {
    using TT = TextTable;
    const Captions five{TT::followText, TT::protectText, TT::attackCommandText, TT::goHomeText, TT::fusionText};
    Captions six = five;
    six.push_back(TT::fusionForeverText);
    // Only planet 1 has the sixth order. Planet 2 comes last, so the painting after the loop shows
    // the list of five.
    for (const auto& [planet, orders] : {std::pair{0, five}, std::pair{1, six}, std::pair{2, five}}) {
        me->planet = planet;
        open(1);
        EXPECT_EQ(panel->discipleCommands, orders) << planet;
        EXPECT_EQ(panel->rowCount, static_cast<int32_t>(orders.size())) << planet;
        EXPECT_EQ(panel->rowHeight, 24);
    }
    paint();
    for (const auto& caption : five) EXPECT_TRUE(hasText(surface, caption)) << caption;
}

TEST_F(TabPanelDiscipleTest, OrdersAreSentAndTheFirstFourSetTheMode) {
    testsupport::CapturingSession sent;
    open(1);
    for (int32_t order = 0; order <= 4; ++order) {
        sent.clear();
        // Both modes start at 2 each time. Orders 0 to 3 replace that with their own number, while
        // order 4 is sent but must leave the 2 in place.
        pet->discipleMode = 2;
        AutoAssistant::discipleMode = 2;
        chooseOrder(order);
        const auto orders = sent.withCommand(-108);
        ASSERT_EQ(orders.size(), 1u) << order;
        EXPECT_EQ(orders[0].payload, (std::vector<int8_t>{static_cast<int8_t>(order)}));
        const int8_t mode = order <= 3 ? static_cast<int8_t>(order) : int8_t{2};
        EXPECT_EQ(pet->discipleMode, mode) << order;
        EXPECT_EQ(AutoAssistant::discipleMode, mode) << order;
    }
    sent.clear();
    // Row -1 means nothing is selected. Neither this nor a row past the last order may send
    // anything.
    chooseOrder(-1);
    chooseOrder(5);  // no sixth order off planet 1
    EXPECT_TRUE(sent.all().empty());
}

TEST_F(TabPanelDiscipleTest, FusionForeverIsSentOnlyAfterYes) {
    testsupport::CapturingSession sent;
    me->planet = 1;
    open(1);
    // The refusal has to come first. The session is shared by both passes, so the check for no
    // request before the answer would fail in the second pass if the first had already sent one.
    for (const bool yes : {false, true}) {
        chooseOrder(5);
        EXPECT_TRUE(sent.withCommand(-108).empty()) << "nothing before the answer";
        const auto& dialog = *MainCanvas::messageDialog;
        // The dialog's lines drop the spaces where they break.
        std::string asked = paneltest::dialogText(), question = TextTable::fusionQuestionText;
        std::erase(asked, ' '), std::erase(question, ' ');
        EXPECT_EQ(asked, question);
        ASSERT_TRUE(MainCanvas::currentDialog);
        ASSERT_TRUE(dialog.left && dialog.right);
        EXPECT_EQ(dialog.left->action, 888351);
        EXPECT_EQ(dialog.right->action, 2001);
        EXPECT_FALSE(dialog.left->actionListener) << "the play screen answers";
        (yes ? dialog.left : dialog.right)->perform();
        EXPECT_FALSE(MainCanvas::currentDialog);
        const auto orders = sent.withCommand(-108);
        ASSERT_EQ(orders.size(), yes ? 1u : 0u);
        if (yes) {
            EXPECT_EQ(orders[0].payload, (std::vector<int8_t>{5}));
        }
    }
    // Order 5 is not one of the modes, so even the accepted answer leaves the mode alone.
    EXPECT_EQ(pet->discipleMode, 0);
}

TEST_F(TabPanelDiscipleTest, TabsFollowTheScreenWidth) {
    for (const bool wide : {true, false}) {
        panel->showMain();
        const int32_t listX = panel->listX;
        open(0, wide);
        EXPECT_EQ(panel->kind, TabPanel::PANEL_DISCIPLE);
        // On a narrow screen the inventory has no panel of its own and becomes a third tab.
        EXPECT_EQ(panel->tabCount(), wide ? 2 : 3) << wide;
        EXPECT_EQ(TabPanel::discipleTabs, panel->tabNames);
        EXPECT_EQ(panel->listX, listX) << "the disciple keeps the list's place";
        ASSERT_EQ(MainCanvas::panel2 != nullptr, wide);
        if (wide) {
            EXPECT_EQ(MainCanvas::panel2->kind, TabPanel::PANEL_INVENTORY);
        }
    }
    // The kind keeps the list's rectangle and the slide under way.
    panel->showMain();
    // A slide stopped at 30 shows that openDisciple() sets the target to 0 but does not move the
    // panel there itself.
    panel->slideX = 30;
    panel->openDisciple();
    EXPECT_EQ(panel->side, 2);
    EXPECT_EQ(panel->panelX, 0);
    EXPECT_EQ(panel->listX, 2);
    EXPECT_EQ(panel->slideX, 30);
    EXPECT_EQ(panel->slideTargetX, 0);

    // The third tab is my inventory: its rows and its item menus.
    me->bodyItems.assign(2, nullptr);
    me->bagItems.assign(3, nullptr);
    me->bagItems[0] = paneltest::makeItem({.templateId = 21, .type = 6});
    open(2, false);
    EXPECT_EQ(panel->currentTab, 2);
    EXPECT_EQ(panel->rowCount, 6) << "the page row and five slots";
    // Row 0 is the page row and rows 1 and 2 are the worn slots, so row 3 is bag slot 0, which
    // holds the item.
    const auto menu = menuOf(panel, 3, &TabPanel::fireDisciple);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu[0].action, 2001);
}

TEST_F(TabPanelDiscipleTest, AWornItemOffersMoveOutAndAnEmptySlotClearsThePopup) {
    testsupport::CapturingSession sent;
    pet->bodyItems[1] = paneltest::makeItem({.templateId = 40});
    pet->skillSlots = {std::make_shared<Skill>()};
    open(0);
    EXPECT_EQ(panel->rowHeight, 30);
    // Three worn slots and one skill share a single list, with the skills after the items.
    EXPECT_EQ(panel->rowCount, 4);
    const auto menu = menuOf(panel, 1, &TabPanel::fireDisciple);
    EXPECT_EQ(menu, (paneltest::MenuEntries{{2006, TextTable::moveOutText}}));
    EXPECT_EQ(panel->infoItem, pet->bodyItems[1]);
    ASSERT_TRUE(panel->infoPopup);
    MainCanvas::menu->commands.at(0)->perform();
    const auto moves = sent.withCommand(-40);
    ASSERT_EQ(moves.size(), 1u);
    // The second byte is the worn slot. This list has no page row on top, so row 1 is slot 1
    // without any subtraction.
    EXPECT_EQ(moves[0].payload, (std::vector<int8_t>{TabPanel::MOVE_DISCIPLE_TO_BAG, 1}));

    // Row 0 is an empty slot and row 3 is the skill. Both must remove the popup left by the item
    // chosen before.
    for (const int32_t row : {0, 3}) {
        EXPECT_TRUE(menuOf(panel, row, &TabPanel::fireDisciple).empty()) << row;
        EXPECT_EQ(panel->infoPopup, nullptr) << row;
    }
}

TEST_F(TabPanelDiscipleTest, SkillRowsShowTheTemplateOrTheLockedText) {
    auto learnt = std::make_shared<Skill>();
    learnt->template_ = std::make_shared<SkillTemplate>();
    learnt->template_->name = "Gale Palm";
    learnt->template_->iconId = 11;
    learnt->level = 3;
    auto locked = std::make_shared<Skill>();
    locked->extraText = "Opens at 5000";
    // With one worn slot the learnt skill is on row 1 and the locked one on row 2.
    pet->bodyItems.assign(1, nullptr);
    pet->skillSlots = {learnt, locked};
    // Effect number 98 holds the locked slot's icon.
    GameScreen::effectTemplates.assign(98, nullptr);
    auto effect = std::make_shared<EffectTemplate>();
    effect->frames.push_back(EffectFrame{12, 0, 0});
    GameScreen::effectTemplates[97] = effect;
    SmallImageStore::images.assign(20, nullptr);
    // Eight device pixels a side, so the icons have a size at every zoom.
    const auto learntIcon = Picture::createRGBImage(std::vector<int32_t>(64, 0x111111), 8, 8, false);
    const auto lockedIcon = Picture::createRGBImage(std::vector<int32_t>(64, 0x222222), 8, 8, false);
    SmallImageStore::setImage(11, learntIcon);
    SmallImageStore::setImage(12, lockedIcon);
    open(0);
    paint();
    const auto name = textCall(surface, "Gale Palm");
    const auto level = textCall(surface, TextTable::levelText + ": 3");
    const auto lockedText = textCall(surface, "Opens at 5000");
    ASSERT_TRUE(name && level && lockedText);
    const auto zoom = static_cast<float>(DrawContext::zoomLevel);
    // The level stands one text line, 11 px, under the name. The locked text is one row of 30 px
    // plus 4 px further down, which makes 34.
    EXPECT_EQ(level->rect.y - name->rect.y, 11 * zoom);
    EXPECT_EQ(lockedText->rect.y - name->rect.y, 34 * zoom) << "the next row, 4 px lower";
    EXPECT_EQ(DrawContext::toRgb(name->color), DrawContext::toRgb(BitmapFont::tahoma_7_blue->color));
    EXPECT_EQ(drawsOf(surface, learntIcon), 1u);
    EXPECT_EQ(drawsOf(surface, lockedIcon), 1u);
    EXPECT_EQ(paneltest::fillsOf(surface, 0xEFECE7), 2u) << "both skill rows";
}

TEST_F(TabPanelDiscipleTest, IntrinsicsListOneTabPerGroupAndOnlyRowsBothArraysHold) {
    panel->kindTabNames.at(TabPanel::PANEL_INTRINSIC) = {{"Fire", ""}, {"Ice", ""}, {"Wind", ""}};
    me->intrinsicTexts = {{"Burn +5%", "Scorch +8%", "Blaze +9%"}, {"Chill +2%"}, {}};
    // The first group has three texts but two ids, so it shows two rows. The last group is empty
    // and still counts as a tab.
    me->intrinsicIds = {{1, 2}, {3}, {}};
    panel->kind = TabPanel::PANEL_INTRINSIC;
    // Tab 1 is remembered on purpose: showing the intrinsics must start at tab 0 all the same.
    panel->rememberedTab.at(TabPanel::PANEL_INTRINSIC) = 1;
    panel->showIntrinsics();
    panel->show();
    panel->slideX = panel->slideTargetX;
    EXPECT_EQ(panel->tabCount(), 3);
    EXPECT_EQ(panel->currentTab, 0);
    EXPECT_EQ(panel->rowCount, 2) << "the third text has no icon";
    paint();
    EXPECT_TRUE(hasText(surface, "Scorch +8%"));
    EXPECT_FALSE(hasText(surface, "Blaze +9%"));
    // Row 2 would be the third text, which is not listed, so firing it must not offer a menu.
    panel->selected = 2;
    MainCanvas::menu->commands.clear();
    panel->fireIntrinsic();
    EXPECT_EQ(MainCanvas::menu->commands.size(), 0);
}

TEST_F(TabPanelDiscipleTest, ChoosingAnIntrinsicKeepsItsNameAndAsksForThePercent) {
    me->intrinsicTexts = {{"Burn +5%", "Power of stone +12%"}};
    me->intrinsicIds = {{1, 2}};
    panel->kindTabNames.at(TabPanel::PANEL_INTRINSIC) = {{"Fire", ""}};
    panel->showIntrinsics();
    panel->show();
    panel->showGuard = 0;
    panel->selected = 1;
    MainCanvas::menu->commands.clear();
    panel->fireIntrinsic();
    ASSERT_EQ(MainCanvas::menu->commands.size(), 1);
    const auto command = MainCanvas::menu->commands.at(0);
    EXPECT_EQ(command->caption, "Chọn nội tại");
    EXPECT_EQ(command->action, 8007);
    // The command carries the whole text, percent included. The cast has to name the type that was
    // stored, since the pointer itself no longer knows it.
    EXPECT_EQ(*std::static_pointer_cast<std::string>(command->p), "Power of stone +12%");
    command->perform();
    // The value at the end is cut off together with the blank before it, so "Power of stone +12%"
    // is kept as "Power of stone". The wanted percent comes from the box opened next.
    EXPECT_EQ(AutoAssistant::wantedIntrinsic, "Power of stone");
    EXPECT_TRUE(panel->isClosing) << "the panel went back";
    ASSERT_TRUE(panel->inputBox);
    EXPECT_TRUE(panel->inputBox->isShown);
    EXPECT_EQ(panel->inputBox->title, "Nhập Chỉ Số Nội Tại");
}

TEST_F(TabPanelDiscipleTest, ALongIntrinsicTextRunsIntoTheNextRow) {
    const std::string text =
        "Strength of the old mountain raises every blow you land on a foe by a very great deal, day and night +15%";
    me->intrinsicTexts = {{text, "Calm +1%"}};
    me->intrinsicIds = {{1, 2}};
    panel->kindTabNames.at(TabPanel::PANEL_INTRINSIC) = {{"Earth", ""}};
    panel->showIntrinsics();
    panel->show();
    panel->slideX = panel->slideTargetX;
    paint();
    const auto lines = BitmapFont::tahoma_7_grey->splitFontArray(text, 140);
    // Two lines would fit into the row, so the test says something only if the text breaks into at
    // least three at a width of 140.
    ASSERT_GE(lines.size(), 3u);
    const auto first = textCall(surface, lines[0]);
    const auto third = textCall(surface, lines[2]);
    const auto next = textCall(surface, "Calm +1%");
    ASSERT_TRUE(first && third && next);
    const auto zoom = static_cast<float>(DrawContext::zoomLevel);
    // Lines are 11 px apart, so the third starts at 22, while the next row's text starts at 24.
    // The third line therefore reaches into the next row.
    EXPECT_EQ(third->rect.y - first->rect.y, 22 * zoom);
    EXPECT_EQ(next->rect.y - first->rect.y, 24 * zoom);
    // Only the list clips the lines, not their row.
    platform::FRect clip{};
    // Clips are recorded in the order they begin, so when the loop meets the third line, clip
    // holds the last one begun before it. Its height must be that of the whole list; a height of
    // one row would cut the line off.
    for (const auto& call : surface.calls) {
        if (call.kind == paneltest::SurfaceKind::BeginClip) clip = call.rect;
        if (call.kind == paneltest::SurfaceKind::Text && call.text == lines[2]) break;
    }
    EXPECT_EQ(clip.h, static_cast<float>(panel->listH) * zoom);
}
