/*
 * Drives the assistant's menus through screen->perform and checks what a choice leaves behind: the
 * switched AutoAssistant or AutoTrainConfig field, the line added to the info bar, and the
 * commands now in the shared menu. Group ids open a submenu, while toggle ids flip a field and in
 * many cases bring the main menu back; a few also send a request or start a task. The menu has to
 * be closed and emptied before an action runs, or the checks would read the previous list. The
 * fields are static, so tests set the ones they depend on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/PanelMessage.h"
#include "actors/SkillTemplate.h"
#include "app/CommandMenu.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTrainConfig.h"
#include "play/FocusFixture.h"

namespace {

using AA = AutoAssistant;

class AssistantMenuTest : public playtest::FocusFixture {
  protected:
    // Each test gets a menu of its own, so commands from an earlier test can't be mistaken for new
    // ones.
    void SetUp() override {
        FocusFixture::SetUp();
        MainCanvas::menu = std::make_shared<CommandMenu>();
        clock.advance(100000);
    }
    // Chooses the id as the menu does: the menu has closed when its command runs.
    void choose(int32_t action) {
        // With the list emptied here, whatever commands are found afterwards were put there by the
        // action itself, and an empty list means that it opened nothing.
        MainCanvas::menu->isShown = false;
        MainCanvas::menu->commands.clear();
        screen->perform(action, nullptr);
    }
    static std::vector<std::string> captions() {
        std::vector<std::string> found;
        for (const auto& c : MainCanvas::menu->commands) found.push_back(c->caption);
        return found;
    }
    static std::vector<int32_t> actions() {
        std::vector<int32_t> found;
        for (const auto& c : MainCanvas::menu->commands) found.push_back(c->action);
        return found;
    }
    // Compares the ids and their order, so an entry added, dropped or moved makes each check for a
    // reopened menu fail.
    static bool mainMenuShown() { return actions() == std::vector<int32_t>{14, 89, 15, 16, 31, 32, 45, 83, 33}; }
    static std::vector<std::string>& info() { return GameScreen::infoBar->lines; }
    static std::string lastInfo() { return info().empty() ? std::string() : info().back(); }
};

TEST_F(AssistantMenuTest, MainMenuListsTheNineGroupsWithoutListener) {
    GameScreen::openAssistantMenu();
    EXPECT_TRUE(mainMenuShown());
    EXPECT_EQ(captions(), (std::vector<std::string>{"Đậu", "Auto Skill", "Đồ Họa", "Up đệ", AA::fightMenuCaption,
                                                    "Boss", "TĐLT", "Auto Chỉ Số", "Khác"}));
    for (const auto& c : MainCanvas::menu->commands) EXPECT_FALSE(c->actionListener);
}

TEST_F(AssistantMenuTest, GroupMenusShowEachFieldsState) {
    // Only the giving flag is set, so of the three bean captions the middle one alone reads Bật.
    AA::isGiveBeans = true;
    AA::isNoJumpOnEnter = true;
    choose(14);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Auto thu đậu: Tắt", "Auto cho đậu: Bật", "Auto xin đậu: Tắt"}));
    EXPECT_EQ(actions(), (std::vector<int32_t>{3, 5, 4}));
    choose(16);
    ASSERT_EQ(captions().size(), 11u);
    EXPECT_EQ(captions()[3], "Gọi đệ: Tắt");  // inverted: true reads off
    EXPECT_EQ(actions()[3], 51);
    choose(83);
    EXPECT_EQ(captions().back(), "Set Up Chỉ Số");
    EXPECT_EQ(actions(), (std::vector<int32_t>{84, 85, 86, 87, 88}));
    // These three show up in different groups below: ids 29, 26 and 38 read Bật. The background
    // entry, id 7, reads Bật too, though this test does not set it.
    AA::isAutoAttack = AA::isLockMap = AA::isGoback = true;
    using Captions = std::vector<std::string>;
    using Actions = std::vector<int32_t>;
    struct Case {
        int32_t group;
        Captions captions;
        Actions actions;
    };
    const std::vector<Case> cases{
        {15, {"Xóa Background: Bật", "Xóa địa hình: Tắt"}, {7, 9}},
        {31,
         {"Auto đổi mục tiêu: Tắt", "Auto bông tai: Tắt", "Tự động đánh: Bật", "Auto TTNL: Tắt",
          "Khóa vị trí: Tắt", "Auto ăn nho: Tắt", "Auto nhặt xa: Tắt"},
         {21, 25, 29, 37, 64, 41, 91}},
        {32,
         {"Boss trong khu: Tắt", "Được đánh trong khu: Tắt", "Soi Time Skill: Tắt", "Thông báo boss: Tắt",
          "Đường kẻ tới boss: Tắt", "Focus boss: Tắt", "Chỉ hiện boss: Tắt", "Khóa chuyển map: Bật"},
         {20, 50, 28, 46, 47, 52, 74, 26}},
        {33,
         {"TT nvật: Tắt", "TT nvật 2: Tắt", "Auto login: Tắt", "Auto khu: Tắt", "Goback tọa độ: Bật",
          "Auto HS ngọc: Tắt"},
         {6, 62, 36, 39, 38, 23}},
    };
    for (const Case& c : cases) {
        choose(c.group);
        EXPECT_EQ(captions(), c.captions) << c.group;
        EXPECT_EQ(actions(), c.actions) << c.group;
    }
}

TEST_F(AssistantMenuTest, TogglesFlipReportAndReopenTheMainMenu) {
    struct Case {
        int32_t action;
        // A reference, so the loop sees the live flag before and after the choice, not a copy from
        // when the table was built.
        bool& field;
        std::string prefix;
    };
    const std::vector<Case> cases = {
        {3, AA::isHarvestBeans, "Thu Đậu: "},
        {4, AA::isAskBeans, "Xin Đậu: "},
        {7, AA::isHideBackground, "Xóa background: "},
        {8, AA::isPickDiscipleDrops, "Auto nhặt đồ đệ tử: "},
        {9, AA::isHideTerrain, "Xóa map: "},
        {12, AA::isAvoidBoss, "Auto né boss: "},
        {13, AA::isAutoFlag, "Auto cờ né súc vật: "},
        {17, AA::isAttackOnDiscipleCall, "Tự đánh khi đệ sủa: "},
        {19, AA::isStepInPlace, "Auto up đệ kok: "},
        {21, AA::isAutoChangeTarget, "Auto chuyển mục tiêu: "},
        {22, AA::isPickGemsOnly, "Chỉ Nhặt Ngọc : "},
        {23, AA::isReviveWithGems, "Auto hồi sinh bằng ngọc: "},
        {26, AA::isLockMap, "Khóa map: "},
        {29, AA::isAutoAttack, "Tự động chém: "},
        {36, AA::isAutoLogin, "Auto login: "},
        {37, AA::isAutoEnergyCharge, "Auto TTNL: "},
        {41, AA::isEatGrapes, "Auto ăn nho: "},
        {43, AutoTrainConfig::isAvoidSuperMobs, "Tàn sát né siêu quái: "},
        {44, AutoTrainConfig::isAutoAttackMobs, "Tự động đánh quái: "},
        {46, AA::isBossNotices, "Thông báo boss: "},
        {47, AA::isLineToBoss, "Đường kẻ tới Boss: "},
        {52, AA::isFocusBoss, "Auto chỉ vào boss: "},
        {74, AA::isShowBossesOnly, "Chỉ hiện boss: "},
        {75, AA::isCheckLag, "Checklag: "},
        {76, AutoTrainConfig::isCrossTerrain, "Vượt địa hình: "},
        {80, AA::isTeleportToMob, "Tele quái: "},
        {84, AA::isAutoAddHp, "Auto Cộng HP: "},
        {85, AA::isAutoAddMp, "Auto Cộng MP: "},
        {86, AA::isAutoAddDamage, "Auto Cộng SĐ: "},
        {87, AA::isAutoAddArmour, "Auto Cộng Giáp: "},
        {92, AA::isShowMasterInfo, "Thông Tin Sư Phụ: "},
        {93, AA::isShowDiscipleInfo, "Thông Tin Đệ Tử: "},
        {94, AA::isHitMobsToOneHp, "Auto Pem Quái Xuống 1 HP: "},
        {95, AA::isKillOneHpMobs, "Auto Kill Quái 1 HP: "},
    };
    for (const Case& c : cases) {
        // Two rounds cover both directions whatever the flag's starting value, and leave it as it
        // was found.
        for (int round = 0; round < 2; ++round) {
            const bool before = c.field;
            choose(c.action);
            EXPECT_NE(c.field, before) << c.action;
            EXPECT_EQ(lastInfo(), c.prefix + (c.field ? "Bật" : "Tắt")) << c.action;
            EXPECT_TRUE(mainMenuShown()) << c.action;
        }
    }
}

TEST_F(AssistantMenuTest, DisplaySwitchesExcludeOneAnother) {
    // Switched on first so that choosing 6 has something to turn off; 62 then does the reverse.
    AA::isShowPlayersInfoNoDisciples = true;
    choose(6);
    EXPECT_TRUE(AA::isShowPlayersInfo);
    EXPECT_FALSE(AA::isShowPlayersInfoNoDisciples);
    EXPECT_EQ(lastInfo(), "Thông tin người chơi trong map: Bật");
    choose(62);
    EXPECT_FALSE(AA::isShowPlayersInfo);
    EXPECT_TRUE(AA::isShowPlayersInfoNoDisciples);
    EXPECT_EQ(lastInfo(), "Hiện nhân vật trừ đệ tử: Bật");

    struct Case {
        int32_t action;
        bool& field;
    };
    const std::vector<Case> zoneDisplays = {
        {20, AA::isShowBossesInZone}, {50, AA::isShowFightersInZone}, {28, AA::isShowFocusStatus}};
    for (const Case& c : zoneDisplays) {
        // Starting with all three on, the first choice clears the whole group, including the
        // chosen one. The second finds all off and switches on only its own, so the sum of the
        // flags goes 3, 0, 1.
        AA::isShowBossesInZone = AA::isShowFightersInZone = AA::isShowFocusStatus = true;
        choose(c.action);
        EXPECT_EQ(AA::isShowBossesInZone + AA::isShowFightersInZone + AA::isShowFocusStatus, 0) << c.action;
        choose(c.action);
        EXPECT_TRUE(c.field) << c.action;
        EXPECT_EQ(AA::isShowBossesInZone + AA::isShowFightersInZone + AA::isShowFocusStatus, 1) << c.action;
    }
}

TEST_F(AssistantMenuTest, TogglesWithTheirOwnLines) {
    choose(51);
    EXPECT_TRUE(AA::isNoJumpOnEnter);
    EXPECT_EQ(lastInfo(), "Tự nhảy lên để gọi đệ khi vào game: Tắt");
    choose(39);
    EXPECT_TRUE(AA::isReturnToZone);
    EXPECT_EQ(lastInfo(), "Auto về khu cũ khi Login: Bật");
    EXPECT_TRUE(mainMenuShown());

    me->cx = 321, me->cy = 123;
    choose(91);
    ASSERT_GE(info().size(), 2u);
    // The place is reported first and the state after it, hence the second line from the end.
    EXPECT_EQ(info()[info().size() - 2], "Tọa Độ : 321|123");
    EXPECT_EQ(lastInfo(), "Auto Nhặt Xa : Bật");
    EXPECT_EQ(AA::farPickX, 321);
    EXPECT_EQ(AA::farPickY, 123);
    // Moving before the switch-off makes a renewed noting visible: it would turn farPickX into 5.
    me->cx = 5;
    choose(91);
    EXPECT_EQ(lastInfo(), "Auto Nhặt Xa : Tắt");
    EXPECT_EQ(AA::farPickX, 321);  // noted only when switched on

    // The position lock notes my place on both flips.
    for (const int32_t x : {100, 200}) {
        me->cx = x, me->cy = x + 1;
        // The first pass switches the lock on at 100|101, the second off at 200|201, and the
        // second place replaces the first even though the lock ends up off.
        choose(64);
        EXPECT_EQ(AA::lockX, x);
        EXPECT_EQ(AA::lockY, x + 1);
    }
    EXPECT_FALSE(AA::isLockPosition);
    EXPECT_EQ(lastInfo(), "Khóa vị trí: Tắt");
}

TEST_F(AssistantMenuTest, RevivalTogglesNeedClassOne) {
    me->planet = 0;
    choose(59);
    ASSERT_GE(info().size(), 2u);
    EXPECT_EQ(info()[info().size() - 2], "Delay : 45");
    // The wording of the refusal is left open; the last check only makes sure that it is a line
    // other than the delay.
    const std::string refusal = lastInfo();
    EXPECT_FALSE(AA::isAutoReviveOthers);
    // A refusal does not reopen the menu, unlike the accepted choice further down.
    EXPECT_TRUE((MainCanvas::menu->commands.size() == 0));
    choose(61);
    EXPECT_FALSE(AA::isAutoReviveDisciple);
    EXPECT_TRUE((MainCanvas::menu->commands.size() == 0));

    me->planet = 1;
    choose(59);
    EXPECT_TRUE(AA::isAutoReviveOthers);
    EXPECT_EQ(lastInfo(), "Auto hồi sinh: Bật");
    EXPECT_TRUE(mainMenuShown());
    choose(61);
    EXPECT_TRUE(AA::isAutoReviveDisciple);
    EXPECT_EQ(lastInfo(), "Auto hồi sinh khi đệ tử chết hoặc hết ki: Bật");
    EXPECT_NE(refusal, "Delay : 45");
}

TEST_F(AssistantMenuTest, BeanAndEarringRunOneStepWhenSwitched) {
    auto message = std::make_shared<PanelMessage>();
    // With a count of 0 below the maximum of 5 the message still has room, so the step run by the
    // switch answers it with one -54.
    message->id = 77, message->title = "Nhuvan", message->type = 1, message->count = 0, message->maxCount = 5;
    PanelMessage::messages.add(message);
    choose(5);
    EXPECT_EQ(lastInfo(), "Cho Đậu: Bật");
    EXPECT_EQ(sent(-54), 1u);

    me->bagItems.assign(5, nullptr);
    // The earring is the only item in a bag of five, and its index equals its slot. The step run
    // by the switch finds it there and sends one -43 and one -108.
    auto earring = std::make_shared<Item>();
    earring->template_ = std::make_shared<ItemTemplate>(921, 0, 0, "Vòng Lumen", "", 0, 0, 0, -1, false);
    earring->index = 2;
    me->bagItems[2] = earring;
    choose(25);
    EXPECT_TRUE(AA::isAutoEarring);
    EXPECT_EQ(sent(-43), 1u);
    EXPECT_EQ(sent(-108), 1u);
    choose(25);  // switched off: no step
    EXPECT_EQ(sent(-43), 1u);
}

TEST_F(AssistantMenuTest, GobackNotesThePlaceAndRevivesWhileDead) {
    TileMap::mapName = "Đồi Sương";
    TileMap::zoneId = 4;
    me->cx = 240, me->cy = 200;
    choose(38);
    EXPECT_TRUE(AA::isGoback);
    EXPECT_EQ(AA::gobackMapId, TileMap::mapId);
    EXPECT_EQ(AA::gobackZoneId, 4);
    // Takes the last three lines, since the switch reports map and zone, then the position, then
    // the new state.
    const std::vector<std::string> tail(info().end() - 3, info().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Map Goback: Đồi Sương | Khu: 4", "Tọa độ X: 240 | Y: 200",
                                              "Goback tọa độ: Bật"}));
    EXPECT_EQ(sent(-15), 0u);
    EXPECT_FALSE(AssistantTasks::isRunning(AssistantTasks::Kind::Goback));

    // Goback is still on from above, so it must be switched off once before the next choice can
    // switch it on again, this time with hp at 0.
    choose(38);
    EXPECT_FALSE(AA::isGoback);
    me->hp = 0;
    choose(38);
    // Only the dead character sends the -15 and starts the task; the live one above did neither.
    EXPECT_EQ(sent(-15), 1u);
    EXPECT_TRUE(AssistantTasks::isRunning(AssistantTasks::Kind::Goback));
}

TEST_F(AssistantMenuTest, AutoSkillMenuListsTheSlotsAndTogglesOne) {
    // Held by reference, so filling slots[1] changes the list that the menu reads.
    auto& slots = AA::skillSlots();
    const auto skill = giveSkill(3);
    skill->template_->name = "Chưởng Mây";
    slots[1] = skill;
    choose(89);
    ASSERT_EQ(captions().size(), 10u);
    EXPECT_EQ(captions()[0], "Chưa Gán Skill");
    EXPECT_EQ(captions()[1], "Chưởng Mây [Thêm]");
    // The entries share the id 90, so the id alone can't tell which slot is meant; that comes from
    // the menu's selected index.
    for (const int32_t a : actions()) EXPECT_EQ(a, 90);

    // Set before perform, as action 90 finds the slot through it: 1 leads to the skill in
    // slots[1].
    MainCanvas::menu->selected = 1;
    MainCanvas::menu->isShown = false;
    MainCanvas::menu->commands.clear();
    screen->perform(90, nullptr);
    EXPECT_TRUE(AA::autoSkillList.contains(skill));
    EXPECT_TRUE((MainCanvas::menu->commands.size() == 0));  // no reopening
    choose(89);
    EXPECT_EQ(captions()[1], "Chưởng Mây [Xóa]");
}

TEST_F(AssistantMenuTest, TrainEntryAndStatSetupOpenTheirOwn) {
    choose(45);
    // The entry adds nothing to this menu and does not bring the main menu back either.
    EXPECT_TRUE((MainCanvas::menu->commands.size() == 0));
    choose(88);
    // The amounts appear in the captions and start at 0.
    EXPECT_EQ(captions(), (std::vector<std::string>{"Setup HP Cần Cộng : 0", "Setup MP Cần Cộng : 0",
                                                    "Setup SĐ Cần Cộng : 0", "Setup Giáp Cần Cộng : 0"}));
}

}  // namespace
