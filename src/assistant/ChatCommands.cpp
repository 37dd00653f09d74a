/*
 * Matches a typed line against an ordered list of command words and runs the action stored for the
 * word that fits. order() gives the words, rows() builds the map from word to action on first use,
 * and handle() joins the two and empties the line once an action has succeeded. The actions
 * defined here mainly flip static flags of AutoAssistant, which are the state shared with the rest
 * of the assistant, and answer through reply(). Some of them also store a position, start a task
 * or send a request.
 */
#include "assistant/ChatCommands.h"

#include <functional>
#include <initializer_list>

#include "actors/Char.h"
#include "app/ChatInput.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/ChatRemoteControl.h"
#include "assistant/InfoBar.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {

using A = AutoAssistant;

// What the info line names when a setting a switched-on feature needs is empty.
const std::string kSuperBossSetting = "tên boss biến hình";
const std::string kRace1Setting = "tên hành tinh 1";
const std::string kRace2Setting = "tên hành tinh 2";
const std::string kOutfitSetting = "từ trong tên đồ đặc biệt";

}  // namespace

// Works on the decimal text, so the lowest int64_t never has to be negated. The sign is taken off
// first to keep it out of the padding and grouping: -1234567 becomes "-1,234,567" and 5 becomes
// "005".
std::string ChatCommands::formatThousands(int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(value);
    if (negative) digits.erase(0, 1);
    while (digits.size() < 3) digits.insert(0, "0");
    // Commas go in from right to left, so an insertion does not move the places still to come:
    // seven digits get one at 4, then at 1. The index is signed because the last step goes below
    // zero; three digits start at 0 and get no comma.
    for (auto i = static_cast<int64_t>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return negative ? "-" + digits : digits;
}

namespace {

// Describes one on/off command. It points at the flags instead of holding their values, so the
// flags must live as long as the command table; static members do.
struct Toggle {
    bool* flag;
    std::string caption;
    // Flags that exclude this one. They are cleared on both switching on and switching off, and
    // the list must not name the flag itself, or the flip would turn it on each time.
    std::vector<bool*> clears;
    // The reply names the opposite state (a flag that means "off").
    bool isInverted = false;
};

}  // namespace

// A new command needs an entry here as well as a row: without the entry its row is not reached. No
// entry has a blank before its end, so "gmt" and "gmt 3" go to different rows and at most one
// entry fits a line.
const std::vector<std::string>& ChatCommands::order() {
    static const std::vector<std::string> commands = {
        "lkpt", "menu", "tsnguoi", "ttsp", "ttdt", "akiksp", "akiksp1m", "ansp", "nhapvrl", "adoidt", "dk ",
        "clrz", "doall", "do ", "listdo", "clrdo", "adddo ", "rmdo ", "vutdo", "thuongde", "mont", "server ",
        "findpath", "goirong ", "nhanvang", "banitem ", "avang ", "banvang", "npcvang ", "dapdo", "checklag",
        "phaup", "atroi", "chb", "xht", "kvt", "l ", "r ", "u ", "d ", "ksbs5", "ksb", "hpboss ", "ths ",
        "autohs", "autohsdt", "nhaynhot", "loadskill", "line", "sb", "bossm", "pkm", "ttnv", "admt", "delay ",
        "anhat", "cnn", "anhatdt", "akigui", "xbg", "xoamap", "gmt", "gmt ", "getitem", "abt", "bt ",
        "adoanhtrai", "abdkb ", "autoco", "neboss", "tuonglai", "npc ", "skin", "goback", "akhu", "matketnoi",
        "alogin", "ahoisinh", "autopem", "ak", "akok", "attnl", "anz", "abfdt", "bhpdt ", "bkidt ", "abf",
        "bhp ", "bki ", "tlq", "ndctg ", "atchattg", "ndc ", "atc", "go ", "showhp", "showhp2", "k ", "kx ",
        "kmap", "pem1hp", "kill1hp", "smpet ", "aout", "anitem", "annguoi", "anquai", "tdc ", "speed "};
    return commands;
}

const ChatCommands::Rows& ChatCommands::rows() {
    // The local map r is gone once the table is built, so the add functions may use it by
    // reference only while they run. The stored actions capture their own copies of commands,
    // captions and field pointers.
    static const Rows table = [] {
        Rows r;
        addToggleRows(r);
        addValueRows(r);
        addActionRows(r);
        return r;
    }();
    return table;
}

// Needs a non-empty command because it looks at the last character. "k 12" starts with "k " and
// fits, while a bare "k" does not and stays chat.
bool ChatCommands::isApplicable(const std::string& command, const std::string& text) {
    if (command.back() == ' ') return text.compare(0, command.size(), command) == 0;
    // "aout" is a command only while a quitting power is set; otherwise it is chat.
    if (command == "aout" && A::discipleQuitPower == 0) return false;
    return text == command;
}

// The caller reads the outcome from both the result and the text. True with an empty text means a
// command ran, true with the text intact means it was no command, and false means a command was
// found but its value did not read.
bool ChatCommands::handle(std::string& text) {
    if (text.empty()) return true;
    const auto& table = rows();
    for (const auto& command : order()) {
        if (!isApplicable(command, text)) continue;
        const auto row = table.find(command);
        // A word listed in order() without a row ends the search here and leaves the text as it
        // was, just like an unknown word.
        if (row == table.end()) return true;
        if (!row->second(text)) return false;
        text.clear();
        return true;
    }
    return true;
}

// Before the play screen has an info bar the line is dropped, so a command may run without a
// visible answer.
void ChatCommands::reply(const std::string& text) {
    if (GameScreen::infoBar) GameScreen::infoBar->addInfo(text, 0);
}

void ChatCommands::addToggleRows(Rows& r) {
    const auto flip = [](const Toggle& t) {
        for (bool* other : t.clears) *other = false;
        *t.flag = !*t.flag;
        // Read after the flip, so the reply tells the new state. With isInverted, a flag that has
        // just become true is reported as "Tắt".
        reply(t.caption + onOff(t.isInverted ? !*t.flag : *t.flag));
        return true;
    };
    // The action ignores the typed text and owns copies of flip and the Toggle, since both locals
    // are gone when a player types the command. Adding the same command twice would replace the
    // earlier row.
    const auto add = [&r, flip](const std::string& command, Toggle t) {
        r[command] = [flip, t](const std::string&) { return flip(t); };
    };
    add("lkpt", {&ChatRemoteControl::isLinked, "Liên kết pt : ", {}});
    add("tsnguoi", {&A::isKillPlayers, "Tàn Sát Người: ", {}});
    add("ttsp", {&A::isShowMasterInfo, "Thông Tin Sư Phụ: ", {}});
    add("ttdt", {&A::isShowDiscipleInfo, "Thông Tin Đệ Tử: ", {}});
    add("nhapvrl", {&A::isAutoMergeBalls, "Auto Nhập Vrl: ", {}});
    add("doall", {&A::isBossSearch, "Dò boss: ", {}});
    add("vutdo", {&A::isAutoDropItems, "Auto vứt đồ: ", {}});
    add("thuongde", {&A::isAutoLuckySpin, "Auto Quay Thượng Đế : ", {}});
    add("nhanvang", {&A::isClaimGold, "Đập Đồ Nhận Vàng : ", {}});
    add("banvang", {&A::isSellGold, "Auto Bán Vàng Khi Dưới 180m: ", {}});
    add("checklag", {&A::isCheckLag, "Checklag: ", {}});
    add("atroi", {&A::isAutoBind, "Auto trói bdkb: ", {}});
    add("chb", {&A::isShowBossesOnly, "Chỉ hiện boss: ", {}});
    // On means the effect is hidden: the reply says whether the player will see it.
    add("xht", {&A::isFusionEffect, "Hiệu ứng hợp thể: ", {}, true});
    // This row and the next clear each other's flag, so the two ways of hitting the boss do not
    // run together. An exclusion has to be written in both rows to hold in both directions.
    add("ksbs5", {&A::isKsBossBySkill5, "KS Boss Bằng Skill 5: ", {&A::isKsBossByPunch}});
    add("ksb", {&A::isKsBossByPunch, "KS Boss bằng đấm thường: ", {&A::isKsBossBySkill5}});
    add("nhaynhot", {&A::isNoJumpOnEnter, "Tự nhảy lên để gọi đệ khi vào game: ", {}, true});
    add("loadskill", {&A::isSkillBarReloadOff, "Load Skill: ", {}, true});
    add("line", {&A::isLineToBoss, "Đường kẻ tới boss: ", {}});
    add("sb", {&A::isBossNotices, "Thông báo boss: ", {}});
    // This row and the next two form a group of three displays: each clears the other two, so
    // switching one on replaces whichever was shown. A fourth display would have to be added to
    // the lists of all three.
    add("bossm", {&A::isShowBossesInZone, "Boss trong khu: ", {&A::isShowFightersInZone, &A::isShowFocusStatus}});
    add("pkm", {&A::isShowFightersInZone, "Bọn đấm nhau được trong khu: ",
                {&A::isShowBossesInZone, &A::isShowFocusStatus}});
    add("ttnv", {&A::isShowFocusStatus, "Trạng thái nhân vật đang trỏ: ",
                 {&A::isShowBossesInZone, &A::isShowFightersInZone}});
    add("admt", {&A::isAutoChangeTarget, "Auto chuyển mục tiêu: ", {}});
    add("anhat", {&A::isPickAll, "Auto Nhặt All : ", {}});
    add("cnn", {&A::isPickGemsOnly, "Chỉ Nhặt Ngọc : ", {}});
    add("anhatdt", {&A::isPickDiscipleDrops, "Auto nhặt đồ đệ tử ỉa ra: ", {}});
    add("xbg", {&A::isHideBackground, "Xóa background: ", {}});
    add("xoamap", {&A::isHideTerrain, "Xóa map: ", {}});
    add("abt", {&A::isAutoEarring, "Auto bông tai: ", {}});
    add("adoanhtrai", {&A::isAutoBarracks, "Auto vào doanh trại: ", {}});
    add("autoco", {&A::isAutoFlag, "Auto cờ né súc vật: ", {}});
    add("neboss", {&A::isAvoidBoss, "Auto né boss: ", {}});
    add("akhu", {&A::isReturnToZone, "Auto về khu cũ khi Login: ", {}});
    add("alogin", {&A::isAutoLogin, "Auto Login: ", {}});
    add("ahoisinh", {&A::isReviveWithGems, "Auto hồi sinh bằng ngọc: ", {}});
    add("autopem", {&A::isAttackOnDiscipleCall, "Tự đánh khi đệ sủa: ", {}});
    add("ak", {&A::isAutoAttack, "Auto đánh: ", {}});
    add("akok", {&A::isStepInPlace, "Auto up đệ kok: ", {}});
    add("abfdt", {&A::isDiscipleBeanByStats, "Auto buff đậu theo chỉ số đệ tử: ", {}});
    add("abf", {&A::isBeanByStats, "Auto buff đậu theo chỉ số: ", {}});
    add("tlq", {&A::isTeleportToMob, "Tele quái: ", {}});
    add("atchattg", {&A::isAutoWorldChat, "Auto Chat Thế Giới: ", {}});
    add("atc", {&A::isAutoSay, "Auto sủa : ", {}});
    add("showhp", {&A::isShowPlayersInfo, "Thông tin người chơi trong map: ", {&A::isShowPlayersInfoNoDisciples}});
    add("showhp2", {&A::isShowPlayersInfoNoDisciples, "Thông tin người chơi trong map trừ đệ tử: ",
                    {&A::isShowPlayersInfo}});
    add("kmap", {&A::isLockMap, "Khóa map: ", {}});
    add("pem1hp", {&A::isHitMobsToOneHp, "Auto Pem Quái Xuống 1 HP: ", {}});
    add("kill1hp", {&A::isKillOneHpMobs, "Auto Kill Quái 1 HP: ", {}});
    add("anitem", {&A::isHideItems, "Ẩn item: ", {}});
    add("annguoi", {&A::isHidePlayers, "Ẩn người: ", {}});
    add("anquai", {&A::isHideMobs, "Ẩn quái: ", {}});

    // Toggles that do more than flip.
    // The three modes of the super-boss step need the boss's name; the big boss's caption holds it.
    const auto superBossMode = [flip](bool* flag, std::function<std::string()> caption,
                                      std::vector<bool*> others) {
        // The caption is a function called when the command is typed, not a text fixed while the
        // table is built. The check for a missing boss name runs only after switching on, as an
        // unused feature needs no setting.
        return [flip, flag, caption, others](const std::string&) {
            flip({flag, caption(), others});
            if (*flag) A::noteMissingSetting(A::superBossName, kSuperBossSetting, A::kSettingRecords[0]);
            return true;
        };
    };
    // Keeps just the pointer, so it must be given a string literal or other text that outlives the
    // table.
    const auto fixed = [](const char* caption) { return [caption] { return std::string(caption); }; };
    r["akiksp"] = superBossMode(&A::isAutoKickSuper, fixed("Auto Kick Super: "),
                                {&A::isAutoKickBigBoss, &A::isAutoEatSuper});
    // superBossName is read at each use, so a name changed after the table was built shows up in
    // the reply.
    r["akiksp1m"] =
        superBossMode(&A::isAutoKickBigBoss, [] { return "Auto Kick " + A::superBossName + " Lên 1tr HP: "; },
                      {&A::isAutoKickSuper, &A::isAutoEatSuper});
    r["ansp"] = superBossMode(&A::isAutoEatSuper, fixed("Auto Ăn Super: "),
                              {&A::isAutoKickSuper, &A::isAutoKickBigBoss});
    r["attnl"] = [flip](const std::string&) {
        flip({&A::isAutoEnergyCharge, "Auto TTNL: ", {}});
        if (A::isAutoEnergyCharge)
            A::noteMissingSetting(A::raceName(2), kRace2Setting, A::kSettingRecords[2]);
        return true;
    };
    r["mont"] = [flip](const std::string&) {
        flip({&A::isAutoOpenIntrinsic, "Auto mở nội tại : ", {}});
        // start comes after the flip, so the new flag value is already in place when the task
        // function gets control. The "dapdo" row keeps the same order.
        AssistantTasks::start(AssistantTasks::Kind::Intrinsic, A::intrinsicThread);
        return true;
    };
    r["dapdo"] = [flip](const std::string&) {
        flip({&A::isAutoUpgrade, "Đập đồ: ", {}});
        AssistantTasks::start(AssistantTasks::Kind::Upgrade, A::upgradeThread);
        return true;
    };
    r["kvt"] = [flip](const std::string&) {
        // The position is stored before the flag is flipped, so the lock does not come on with
        // coordinates from an earlier use.
        const auto me = Char::getOwnCharacter();
        A::lockX = me->cx;
        A::lockY = me->cy;
        return flip({&A::isLockPosition, "Khóa vị trí: ", {}});
    };
    // Does not go through flip, because switching on can fail. With no character focused the flag
    // drops back to false, pinnedChar becomes null, pinnedCharId keeps its former value and the
    // reply says off. Switching off leaves both pinned values as they are.
    r["phaup"] = [](const std::string&) {
        A::isPinTarget = !A::isPinTarget;
        if (A::isPinTarget) {
            // Nothing focused: nothing to pin, so the pin stays off.
            const auto focus = Char::getOwnCharacter()->charFocus;
            A::isPinTarget = focus != nullptr;
            A::pinnedChar = focus;
            if (focus) A::pinnedCharId = focus->id;
        }
        reply("Auto ghim nhân vật: " + onOff(A::isPinTarget));
        if (A::isPinTarget)
            A::noteMissingSetting(A::specialOutfitWord, kOutfitSetting, A::kSettingRecords[3]);
        return true;
    };
    // On another planet the flag keeps its value and the player gets a refusal. The check is made
    // when the command is typed, as the character is not known while the table is built.
    const auto reviveOnPlanet1 = [flip](bool* flag) {
        return [flip, flag](const std::string&) {
            if (Char::getOwnCharacter()->planet == 1) return flip({flag, "Auto hồi sinh: ", {}});
            reply("Không phải " + A::raceName(1) + " bật con cặc");
            A::noteMissingSetting(A::raceName(1), kRace1Setting, A::kSettingRecords[1]);
            return true;
        };
    };
    r["autohs"] = reviveOnPlanet1(&A::isAutoReviveOthers);
    r["autohsdt"] = reviveOnPlanet1(&A::isAutoReviveDisciple);
    r["akigui"] = [flip](const std::string&) {
        // With no earlier quantity to go by, the command is refused before the flip and the flag
        // stays as it was.
        if (RequestSender::lastConsignQuantity == 0) {
            reply("Kí gửi trước 1 lần đã con lợn");
            return true;
        }
        flip({&A::isAutoConsign, "Auto kí gửi: ", {}});
        A::autoConsign();
        return true;
    };
    r["anz"] = [flip](const std::string&) {
        // Tested before the flip, so false here means the command is switching on. The pick-up
        // point is taken at that moment; switching off leaves the stored point alone.
        if (!A::isFarPick) {
            const auto me = Char::getOwnCharacter();
            A::farPickX = me->cx;
            A::farPickY = me->cy;
            reply("Tọa Độ : " + std::to_string(me->cx) + "|" + std::to_string(me->cy));
        }
        return flip({&A::isFarPick, "Auto Nhặt Xa : ", {}});
    };
    // Reached only while discipleQuitPower is not 0, which isApplicable checks and the "smpet "
    // command sets. The answer is a dialog that shows the power grouped, such as 1,500,000,000.
    r["aout"] = [](const std::string&) {
        A::isQuitAtDisciplePower = !A::isQuitAtDisciplePower;
        MainCanvas::startOKDialog("Auto out khi đệ tử đạt sức mạnh " + formatThousands(A::discipleQuitPower) +
                                  ": " + onOff(A::isQuitAtDisciplePower));
        return true;
    };
    r["goback"] = [](const std::string&) {
        const auto me = Char::getOwnCharacter();
        A::gobackMapId = TileMap::mapId;
        A::gobackZoneId = TileMap::zoneId;
        A::gobackX = me->cx;
        A::gobackY = me->cy;
        A::isGoback = !A::isGoback;
        if (A::isGoback) {
            reply("Map Goback: " + TileMap::mapName + " | Khu: " + std::to_string(TileMap::zoneId));
            reply("Tọa độ X: " + std::to_string(me->cx) + " | Y: " + std::to_string(me->cy));
            // A character with no hit points has the revive request sent before gobackThread is
            // called. Both come after the map, zone and position were stored and the flag was
            // raised, so the return has its destination ready.
            if (me->hp < 1 || me->state == 14) {
                RequestSender::getInstance().requestReviveA();
                A::gobackThread();
            }
        }
        reply("Goback tọa độ: " + onOff(A::isGoback));
        return true;
    };
    // Switching off is done here at once. For switching on, the row hides the chat box and hands
    // over to setupDiscipleStats without raising the flag itself.
    r["adoidt"] = [](const std::string&) {
        if (A::isAutoChangeDisciple) {
            A::isAutoChangeDisciple = false;
            reply("Auto Đổi Đệ Tử: Tắt");
            return true;
        }
        ChatInput::getInstance()->isShown = false;
        A::setupDiscipleStats();
        return true;
    };
    r["menu"] = [](const std::string&) {
        if (const auto screen = GameScreen::getInstance()) screen->openAssistantMenu();
        return true;
    };
}
