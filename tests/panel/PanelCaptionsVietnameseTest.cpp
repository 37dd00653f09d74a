/*
 * Pins the Vietnamese captions of the side panels. The first test compares text entries directly;
 * the others have the panel build its tabs, menu or popup and read the captions from there, which
 * also shows which of several similar entries a panel uses. The language and the text entries are
 * shared static state, so the fixture switches the pack before each test and puts it back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/CharClass.h"
#include "actors/CharacterNote.h"
#include "actors/ClanInfo.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "foundation/TextTable.h"
#include "panel/PanelItems.h"
#include "support/TextTableEntries.h"
#include "world/NpcTextBubble.h"

namespace {

using TT = TextTable;
using Lines = std::vector<std::string>;

// The side panels in the Vietnamese pack: captions read from the panel where it builds them, else by entry.
class PanelCaptionsVietnameseTest : public paneltest::ItemPanelTest {
  protected:
    void SetUp() override {
        ItemPanelTest::SetUp();
        TextTable::setLanguage(0);
    }
    void TearDown() override {
        // The message log, text entries and language are static and outlast the fixture, so
        // whatever isn't undone here would reach later tests.
        TabPanel::messageLog.clear();
        me->charClass.reset();
        me->skills.clear();
        testsupport::TextTableEntries::restoreInitial();
        TextTable::setLanguage(1);
        ItemPanelTest::TearDown();
    }
    Lines menuCaptions() const {
        Lines captions;
        for (const auto& c : MainCanvas::menu->commands) captions.push_back(c->caption);
        return captions;
    }
    // Called before a fire method, so that menuCaptions() sees just the commands this call adds.
    void clearMenu() const {
        MainCanvas::menu->commands.clear();
        MainCanvas::menu->isShown = false;
    }
    std::string popupText() const {
        std::string text;
        if (!panel->infoPopup) return text;
        // Puts a line break between lines and none before the first, so {"a", "b"} gives "a\nb". A
        // search for text with a break on both sides thus matches one whole line in the middle of
        // the popup.
        for (const auto& line : panel->infoPopup->lines) text += (text.empty() ? "" : "\n") + line;
        return text;
    }
};

}  // namespace

TEST_F(PanelCaptionsVietnameseTest, CommandsAndLabelsReadAsThePanelsQuoteThem) {
    // Some entries read alike, such as "Cấp" for both the clan level and the skill row, so the
    // name printed on a mismatch tells which one failed.
    const struct {
        const char* name;
        const std::string& text;
        const char* expected;
    } texts[] = {
        {"2005 use for disciple", TT::useForDiscipleText, "Sử dụng\ncho\nđệ tử"},
        {"2003/2011 move out", TT::moveOutText, "Bỏ ra"},
        {"6000 use for combine", TT::useForCombineText, "Sử dụng\nđể\nkết hợp"},
        {"7000 use for trade", TT::useForTradeText, "Sử dụng\nđể\ngiao dịch"},
        {"1001 move to chest", TT::moveToChestText, "Cất vào\nrương"},
        {"1002 move to chest", TT::moveToChestSecondText, "Cất vào rương"},
        {"buy with", TT::buyWithText, "Mua bằng"},
        {"gold", TT::goldText, "vàng"},
        {"request join", TT::requestJoinText, "Xin vào"},
        {"view clan member", TT::viewClanMemberText, "Xem thành\nviên"},
        {"order co-leader", TT::orderCoLeaderText, "Phong\nphó bang"},
        {"order leader", TT::orderLeaderText, "Phong\nchủ bang"},
        {"5003 dismiss", TT::dismissText, "Cắt chức"},
        {"kick member", TT::kickMemberText, "Loại thành viên"},
        {"capsule donate", TT::capsuleDonateText, "Capsule cho bang"},
        {"personal capsule", TT::personalCapsuleText, "Capsule cá nhân"},
        {"clan leader", TT::clanLeaderText, "Bang chủ"},
        {"clan level", TT::clanLevelText, "Cấp"},
        {"skill row level", TT::levelText, "Cấp"},
        {"skill popup level", TT::skillLevelText, "Cấp độ"},
        {"9003 add short cut", TT::addShortcutText, "Gán ô\nphím tắt"},
        {"9002 upgrade", TT::upgradeText, "Nâng cấp"},
        {"millisecond", TT::millisecondText, "miligiây"},
        {"KI consume", TT::kiConsumeText, "KI tiêu hao: "},
        {"speed", TT::speedText, "Tốc độ"},
        {"message log chat", TT::chatSecondCaption, "Chat"},
        {"make friend", TT::makeFriendText, "Kết bạn"},
    };
    for (const auto& c : texts) EXPECT_EQ(c.text, c.expected) << c.name;

    const struct {
        const char* name;
        const TextList& caption;
        Lines expected;
    } captions[] = {
        {"create clan", TT::createClanCaption, {"Lập", "bang"}},
        {"clan chat", TT::clanChatCaption, {"Chat", "bang"}},
        {"chest", TT::chestCaption, {"Rương", "Đồ"}},
        {"inventory", TT::inventoryCaption, {"Hành", "Trang"}},
    };
    for (const auto& c : captions) {
        // The list is dereferenced next, so an absent one has to end the test here.
        ASSERT_TRUE(c.caption) << c.name;
        EXPECT_EQ(*c.caption, c.expected) << c.name;
    }
    // The quest tab has two lines, as every other main tab.
    ASSERT_TRUE(TT::mainTabCaptions && TT::mainClanTabCaptions);
    EXPECT_EQ(TT::mainTabCaptions->at(0), (Lines{"Nhiệm", "vụ"}));
    EXPECT_EQ(TT::mainClanTabCaptions->at(0), (Lines{"Nhiệm", "vụ"}));
}

TEST_F(PanelCaptionsVietnameseTest, TradeAndCombineTabsAsThePanelsShowThem) {
    // On a wide screen the partner's tab moves to the right panel; the labels are the same.
    const auto tradeTabs = [this] {
        // A copy, so adding the right panel's tabs leaves the panel's own list as it was. Own tabs
        // come first and the partner's last, whichever panel holds them.
        auto tabs = panel->kindTabNames[TabPanel::PANEL_TRADE];
        if (const auto right = MainCanvas::panel2) {
            for (const auto& tab : right->kindTabNames[TabPanel::PANEL_TRADE]) tabs.push_back(tab);
        }
        return tabs;
    };
    panel->showTrade(std::make_shared<Char>());
    EXPECT_EQ(tradeTabs(), (TabPanel::TabCaptions{{"Hành", "Trang"}, {"Item", "cho"}, {"Item", "nhận"}}));
    // Drops the right panel a wide screen may have opened for the trade, so the combine view
    // starts without it.
    MainCanvas::panel2.reset();
    panel->showCombine();
    // Guards the front() below, which needs at least one tab.
    ASSERT_FALSE(panel->kindTabNames[TabPanel::PANEL_COMBINE].empty());
    EXPECT_EQ(panel->kindTabNames[TabPanel::PANEL_COMBINE].front(), (Lines{"Kết", "hợp"}));
}

TEST_F(PanelCaptionsVietnameseTest, TheMessageLogOffersChatWhereTheChatBarSaysTalk) {
    auto note = std::make_shared<CharacterNote>(5);
    note->text = "x|y|xin chào";
    note->character->name = "Kestrel5";
    TabPanel::addMessage(note);
    panel->showMessages();
    clearMenu();
    panel->selected = 1;
    panel->fireMessage();
    EXPECT_EQ(menuCaptions(), (Lines{"Chat", "Kết bạn", "Dịch \nchuyển tới", "Auto Tele"}));
    // The menu's "Chat" and this "Nói chuyện" are separate entries; using one for both places
    // would break one of the two checks.
    EXPECT_EQ(TT::chatCaption, "Nói chuyện");
}

TEST_F(PanelCaptionsVietnameseTest, TheClanPopupSaysCapAndTheSkillPopupCapDo) {
    ClanInfo clan;
    clan.name = "Thornkeep", clan.level = 3;
    panel->showClanInfo(clan);
    // The breaks on both sides pin the whole line, so "Cấp độ: 3" would not pass for the clan
    // level.
    EXPECT_NE(popupText().find("\n|4|Cấp: 3\n"), std::string::npos) << popupText();

    me->charClass = std::make_shared<CharClass>();
    auto t = std::make_shared<SkillTemplate>();
    // With maxLevel 1 and a skill of level 1, the character already has the top level, and the
    // menu expected below holds no upgrade command.
    t->id = 4, t->name = "Ember Palm", t->maxLevel = 1, t->manaCostKind = 1, t->iconId = 77;
    t->damageText = "Deals #%";
    auto s = std::make_shared<Skill>();
    s->template_ = t, s->level = 1, s->requiredPower = 1000, s->damage = 10, s->manaCost = 5,
    s->cooldownMs = 600;
    // The same Skill object goes into the template's levels and into the character's skills, so
    // the character owns exactly this level of the template.
    t->levels.push_back(s);
    me->charClass->skillTemplates.push_back(t);
    me->skills.add(s);
    // Kind and tab are set by hand before initSkillList() builds the rows, in place of opening the
    // panel and switching tabs.
    panel->kind = TabPanel::PANEL_MAIN;
    panel->setPosition(0);
    panel->currentTab = 2;
    panel->initSkillList();
    clearMenu();
    // The only skill is picked at row 6, not 0, as other rows precede the skills in this list.
    panel->selected = 6;
    panel->fireSkill();
    EXPECT_EQ(menuCaptions(), (Lines{"Gán ô\nphím tắt", "Đóng"}));
    const std::string popup = popupText();
    EXPECT_NE(popup.find("\n|2|Cấp độ: 1\n"), std::string::npos) << popup;
    // The cooldown of 600 appears unconverted with the unit right behind it. No closing break is
    // asked for, so more text may follow on the line.
    EXPECT_NE(popup.find("\n|5|Tốc độ: 600miligiây"), std::string::npos) << popup;
}
