// The assistant's menu of toggles: the main menu of nine groups, the group menus and what each id does.
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTrainConfig.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {

using AA = AutoAssistant;

// One entry of a group menu: its caption is the label and the field's state; "Tắt" reads true when
// inverted. An entry without a field shows its label alone.
struct MenuEntry {
    const bool* field;
    const char* label;
    int32_t action;
    bool inverted = false;
};

const std::unordered_map<int32_t, std::vector<MenuEntry>>& groupMenus() {
    static const std::unordered_map<int32_t, std::vector<MenuEntry>> menus = {
        {14,
         {{&AA::isHarvestBeans, "Auto thu đậu: ", 3},
          {&AA::isGiveBeans, "Auto cho đậu: ", 5},
          {&AA::isAskBeans, "Auto xin đậu: ", 4}}},
        {15, {{&AA::isHideBackground, "Xóa Background: ", 7}, {&AA::isHideTerrain, "Xóa địa hình: ", 9}}},
        {16,
         {{&AA::isStepInPlace, "Up đệ kok: ", 19},
          {&AA::isShowMasterInfo, "TT sư phụ: ", 92},
          {&AA::isShowDiscipleInfo, "TT đệ tử: ", 93},
          {&AA::isNoJumpOnEnter, "Gọi đệ: ", 51, true},
          {&AA::isAttackOnDiscipleCall, "Auto pem: ", 17},
          {&AA::isAutoReviveOthers, "Auto HS: ", 59},
          {&AA::isAutoReviveDisciple, "Auto HS 2: ", 61},
          {&AA::isPickDiscipleDrops, "Auto nhặt đồ ĐT: ", 8},
          {&AA::isAvoidBoss, "Né boss: ", 12},
          {&AA::isAutoFlag, "Auto cờ: ", 13},
          {&AA::isCheckLag, "Checklag: ", 75}}},
        {31,
         {{&AA::isAutoChangeTarget, "Auto đổi mục tiêu: ", 21},
          {&AA::isAutoEarring, "Auto bông tai: ", 25},
          {&AA::isAutoAttack, "Tự động đánh: ", 29},
          {&AA::isAutoEnergyCharge, "Auto TTNL: ", 37},
          {&AA::isLockPosition, "Khóa vị trí: ", 64},
          {&AA::isEatGrapes, "Auto ăn nho: ", 41},
          {&AA::isFarPick, "Auto nhặt xa: ", 91}}},
        {32,
         {{&AA::isShowBossesInZone, "Boss trong khu: ", 20},
          {&AA::isShowFightersInZone, "Được đánh trong khu: ", 50},
          {&AA::isShowFocusStatus, "Soi Time Skill: ", 28},
          {&AA::isBossNotices, "Thông báo boss: ", 46},
          {&AA::isLineToBoss, "Đường kẻ tới boss: ", 47},
          {&AA::isFocusBoss, "Focus boss: ", 52},
          {&AA::isShowBossesOnly, "Chỉ hiện boss: ", 74},
          {&AA::isLockMap, "Khóa chuyển map: ", 26}}},
        {33,
         {{&AA::isShowPlayersInfo, "TT nvật: ", 6},
          {&AA::isShowPlayersInfoNoDisciples, "TT nvật 2: ", 62},
          {&AA::isAutoLogin, "Auto login: ", 36},
          {&AA::isReturnToZone, "Auto khu: ", 39},
          {&AA::isGoback, "Goback tọa độ: ", 38},
          {&AA::isReviveWithGems, "Auto HS ngọc: ", 23}}},
        {83,
         {{&AA::isAutoAddHp, "Auto HP: ", 84},
          {&AA::isAutoAddMp, "Auto MP: ", 85},
          {&AA::isAutoAddDamage, "Auto SĐ: ", 86},
          {&AA::isAutoAddArmour, "Auto Giáp: ", 87},
          {nullptr, "Set Up Chỉ Số", 88}}},
    };
    return menus;
}

// A toggle's field and the prefix of its state line; an empty prefix means the id writes its own line.
struct Toggle {
    bool* field;
    const char* prefix;
};

const std::unordered_map<int32_t, Toggle>& toggles() {
    static const std::unordered_map<int32_t, Toggle> table = {
        {3, {&AA::isHarvestBeans, "Thu Đậu: "}},
        {4, {&AA::isAskBeans, "Xin Đậu: "}},
        {5, {&AA::isGiveBeans, "Cho Đậu: "}},
        {6, {&AA::isShowPlayersInfo, "Thông tin người chơi trong map: "}},
        {7, {&AA::isHideBackground, "Xóa background: "}},
        {8, {&AA::isPickDiscipleDrops, "Auto nhặt đồ đệ tử: "}},
        {9, {&AA::isHideTerrain, "Xóa map: "}},
        {12, {&AA::isAvoidBoss, "Auto né boss: "}},
        {13, {&AA::isAutoFlag, "Auto cờ né súc vật: "}},
        {17, {&AA::isAttackOnDiscipleCall, "Tự đánh khi đệ sủa: "}},
        {19, {&AA::isStepInPlace, "Auto up đệ kok: "}},
        {20, {&AA::isShowBossesInZone, "Boss trong khu: "}},
        {21, {&AA::isAutoChangeTarget, "Auto chuyển mục tiêu: "}},
        {22, {&AA::isPickGemsOnly, "Chỉ Nhặt Ngọc : "}},
        {23, {&AA::isReviveWithGems, "Auto hồi sinh bằng ngọc: "}},
        {25, {&AA::isAutoEarring, "Auto bông tai: "}},
        {26, {&AA::isLockMap, "Khóa map: "}},
        {28, {&AA::isShowFocusStatus, "Trạng thái nhân vật đang trỏ: "}},
        {29, {&AA::isAutoAttack, "Tự động chém: "}},
        {36, {&AA::isAutoLogin, "Auto login: "}},
        {37, {&AA::isAutoEnergyCharge, "Auto TTNL: "}},
        {38, {&AA::isGoback, "Goback tọa độ: "}},
        {39, {&AA::isReturnToZone, ""}},
        {41, {&AA::isEatGrapes, "Auto ăn nho: "}},
        {43, {&AutoTrainConfig::isAvoidSuperMobs, "Tàn sát né siêu quái: "}},
        {44, {&AutoTrainConfig::isAutoAttackMobs, "Tự động đánh quái: "}},
        {46, {&AA::isBossNotices, "Thông báo boss: "}},
        {47, {&AA::isLineToBoss, "Đường kẻ tới Boss: "}},
        {50, {&AA::isShowFightersInZone, "Bọn được đấm nhau trong khu: "}},
        {51, {&AA::isNoJumpOnEnter, ""}},
        {52, {&AA::isFocusBoss, "Auto chỉ vào boss: "}},
        {62, {&AA::isShowPlayersInfoNoDisciples, "Hiện nhân vật trừ đệ tử: "}},
        {64, {&AA::isLockPosition, "Khóa vị trí: "}},
        {74, {&AA::isShowBossesOnly, "Chỉ hiện boss: "}},
        {75, {&AA::isCheckLag, "Checklag: "}},
        {76, {&AutoTrainConfig::isCrossTerrain, "Vượt địa hình: "}},
        {80, {&AA::isTeleportToMob, "Tele quái: "}},
        {84, {&AA::isAutoAddHp, "Auto Cộng HP: "}},
        {85, {&AA::isAutoAddMp, "Auto Cộng MP: "}},
        {86, {&AA::isAutoAddDamage, "Auto Cộng SĐ: "}},
        {87, {&AA::isAutoAddArmour, "Auto Cộng Giáp: "}},
        {91, {&AA::isFarPick, "Auto Nhặt Xa : "}},
        {92, {&AA::isShowMasterInfo, "Thông Tin Sư Phụ: "}},
        {93, {&AA::isShowDiscipleInfo, "Thông Tin Đệ Tử: "}},
        {94, {&AA::isHitMobsToOneHp, "Auto Pem Quái Xuống 1 HP: "}},
        {95, {&AA::isKillOneHpMobs, "Auto Kill Quái 1 HP: "}},
    };
    return table;
}

const char* onOff(bool on) { return on ? "Bật" : "Tắt"; }

void addInfo(const std::string& text) {
    if (GameScreen::infoBar) GameScreen::infoBar->addInfo(text, 0);
}

void openMenu(const ObjectList<Command>& commands) {
    if (MainCanvas::menu) MainCanvas::menu->open(commands);
}

void openGroupMenu(const std::vector<MenuEntry>& entries) {
    ObjectList<Command> commands;
    for (const MenuEntry& entry : entries) {
        std::string caption = entry.label;
        if (entry.field) caption += onOff(*entry.field != entry.inverted);
        commands.add(std::make_shared<Command>(caption, entry.action));
    }
    openMenu(commands);
}

// One entry per skill slot the assistant uses; choosing one adds or removes that slot's skill.
void openAutoSkillMenu() {
    ObjectList<Command> commands;
    for (const auto& skill : AA::skillSlots()) {
        std::string caption = "Chưa Gán Skill";
        if (skill && skill->template_) {
            const bool listed = AA::autoSkillList.contains(skill);
            caption = skill->template_->name + " [" + (listed ? "Xóa" : "Thêm") + "]";
        }
        commands.add(std::make_shared<Command>(caption, 90));
    }
    openMenu(commands);
}

// The revival features need a skill only class 1 has; other classes are refused unchanged.
bool isClassOne() {
    if (Char::getOwnCharacter()->planet == 1) return true;
    addInfo("Chỉ nhân vật class 1 mới dùng được");
    return false;
}

// Display switches of the zone that exclude one another, and the two player lists.
void beforeFlip(int32_t action) {
    const auto me = Char::getOwnCharacter();
    switch (action) {
        case 6: AA::isShowPlayersInfoNoDisciples = false; break;
        case 62: AA::isShowPlayersInfo = false; break;
        case 20: AA::isShowFightersInZone = AA::isShowFocusStatus = false; break;
        case 28: AA::isShowBossesInZone = AA::isShowFightersInZone = false; break;
        case 50: AA::isShowBossesInZone = AA::isShowFocusStatus = false; break;
        case 64:
            AA::lockX = me->cx;
            AA::lockY = me->cy;
            break;
        case 38:
            AA::gobackMapId = TileMap::mapId;
            AA::gobackZoneId = TileMap::zoneId;
            AA::gobackX = me->cx;
            AA::gobackY = me->cy;
            break;
        default: break;
    }
}

void gobackSwitchedOn() {
    addInfo("Map Goback: " + TileMap::mapName + " | Khu: " + std::to_string(AA::gobackZoneId));
    addInfo("Tọa độ X: " + std::to_string(AA::gobackX) + " | Y: " + std::to_string(AA::gobackY));
    const auto me = Char::getOwnCharacter();
    if (me->hp >= 1 && me->state != 14) return;
    RequestSender::getInstance().requestReviveA();
    AA::gobackThread();
}

// The lines of a flip, and the single runs the features start when switched.
void afterFlip(int32_t action, const Toggle& toggle) {
    const bool on = *toggle.field;
    const auto me = Char::getOwnCharacter();
    if (action == 91 && on) {
        AA::farPickX = me->cx;
        AA::farPickY = me->cy;
        addInfo("Tọa Độ : " + std::to_string(me->cx) + "|" + std::to_string(me->cy));
    }
    if (action == 38 && on) gobackSwitchedOn();
    if (action == 39) addInfo(std::string("Auto về khu cũ khi Login: ") + onOff(on));
    if (action == 51) addInfo(std::string("Tự nhảy lên để gọi đệ khi vào game: ") + onOff(!on));
    if (*toggle.prefix) addInfo(std::string(toggle.prefix) + onOff(on));
    // One step of the feature at once, with its own toggle and period tests.
    if (action == 5) AA::giveBeans();
    if (action == 25) AA::autoEarring();
}

void flipRevival(bool& field, const std::string& label) {
    if (!isClassOne()) return;
    field = !field;
    addInfo(label + onOff(field));
    GameScreen::openAssistantMenu();
}

}  // namespace

void GameScreen::openAssistantMenu() {
    const std::pair<const std::string*, int32_t> groups[] = {
        {&AA::beanMenuCaption, 14},  {&AA::autoSkillMenuCaption, 89}, {&AA::graphicsMenuCaption, 15},
        {&AA::discipleMenuCaption, 16}, {&AA::fightMenuCaption, 31},  {&AA::bossMenuCaption, 32},
        {&AA::trainMenuCaption, 45}, {&AA::statsMenuCaption, 83},    {&AA::otherMenuCaption, 33},
    };
    ObjectList<Command> commands;
    for (const auto& [caption, action] : groups) commands.add(std::make_shared<Command>(*caption, action));
    openMenu(commands);
}

bool GameScreen::performAssistantAction(int32_t action) {
    if (action < 3 || action > 95) return false;
    const auto& menus = groupMenus();
    if (const auto menu = menus.find(action); menu != menus.end()) {
        openGroupMenu(menu->second);
        return true;
    }
    if (action == 89) openAutoSkillMenu();
    if (action == 90) AA::toggleAutoSkill(MainCanvas::menu ? MainCanvas::menu->selected : -1);
    if (action == 88) AA::setupStatTargets();
    if (action == 59) {
        addInfo("Delay : " + std::to_string(AA::reviveDelaySeconds));
        flipRevival(AA::isAutoReviveOthers, "Auto hồi sinh: ");
    }
    if (action == 61) flipRevival(AA::isAutoReviveDisciple, "Auto hồi sinh khi đệ tử chết hoặc hết ki: ");
    const auto& table = toggles();
    const auto toggle = table.find(action);
    if (toggle == table.end()) return true;
    beforeFlip(action);
    *toggle->second.field = !*toggle->second.field;
    afterFlip(action, toggle->second);
    openAssistantMenu();
    return true;
}
