/*
 * Passes chat lines to the game screen as if they had been typed and checks what comes of them. A
 * line taken as a command changes static settings, starts a task or sends a request, and usually
 * answers with a line in the info bar; other lines go out as map chat, or as private chat when the
 * caption says so. The outcome is read from those settings, from AssistantTasks, from the info bar
 * and from the captured requests. Many commands are switches or build on earlier values, so the
 * order of lines within a test matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/MapItem.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/ChatRemoteControl.h"
#include "assistant/InfoBar.h"
#include "foundation/RecordStore.h"
#include "foundation/TextTable.h"
#include "play/FocusFixture.h"
#include "world/TileMap.h"

namespace {

using AA = AutoAssistant;
using Kind = AssistantTasks::Kind;

class ChatCommandsTest : public playtest::FocusFixture {
  protected:
    void SetUp() override {
        FocusFixture::SetUp();
        // The box starts open so that a test can see a command close it.
        ChatInput::getInstance()->isShown = true;
        MainCanvas::messageDialog = std::make_shared<MessageDialog>();
    }
    void TearDown() override {
        // Tasks started by a command are dropped while the base fixture's state is still in place.
        AssistantTasks::dropAll();
        FocusFixture::TearDown();
    }
    // An empty caption makes the line ordinary map chat; TextTable::chatPlayerCaption makes it a
    // private one.
    void type(const std::string& line, const std::string& caption = "") { screen->onChatText(line, caption); }
    static std::string lastLine() {
        const auto& lines = GameScreen::infoBar->lines;
        return lines.empty() ? "" : lines.back();
    }
    static const std::vector<std::string>& lines() { return GameScreen::infoBar->lines; }
    static bool isOkDialogShown() {
        // The null check comes first because two null pointers would compare equal and pass for a
        // shown dialog.
        return MainCanvas::messageDialog && MainCanvas::currentDialog.get() == MainCanvas::messageDialog.get();
    }
    static bool isBoxShown() { return ChatInput::getInstance()->isShown; }
    // The text of a captured map chat (44) or private chat (-72) request.
    static std::string textOf(const testsupport::CapturingSession::Sent& s, size_t offset) {
        // The text is preceded by its length in two bytes, high byte first: 1 and 2 give 258. The
        // casts read each byte as 0 to 255, so a high bit cannot turn the length negative. The
        // offset skips what stands before the length, 0 bytes in a map chat and 4 in a private
        // one.
        const auto length = static_cast<size_t>((static_cast<uint8_t>(s.payload.at(offset)) << 8) |
                                                static_cast<uint8_t>(s.payload.at(offset + 1)));
        return std::string(s.payload.begin() + static_cast<long>(offset + 2),
                           s.payload.begin() + static_cast<long>(offset + 2 + length));
    }
    std::vector<std::string> mapChats() {
        std::vector<std::string> texts;
        for (const auto& s : requests.withCommand(44)) texts.push_back(textOf(s, 0));
        return texts;
    }
    std::shared_ptr<Char> addChar(int32_t id, int32_t x) {
        auto c = std::make_shared<Char>();
        c->id = id, c->cx = x, c->cy = kGroundY;
        // The looks are three distinct numbers so that the test of "skin" can tell which part was
        // copied where.
        c->head = 11, c->body = 12, c->leg = 13;
        GameScreen::chars.add(c);
        return c;
    }
};

// The caption is the reply up to the state word, which is "Bật" for on and "Tắt" for off.
struct ToggleCase {
    std::string line;
    bool* flag;
    std::string caption;
};

TEST_F(ChatCommandsTest, OnOffCommandsFlipTheirFlagReplyAndSendNothing) {
    const std::vector<ToggleCase> cases = {
        {"lkpt", &ChatRemoteControl::isLinked, "Liên kết pt : "},
        {"tsnguoi", &AA::isKillPlayers, "Tàn Sát Người: "},
        {"ttsp", &AA::isShowMasterInfo, "Thông Tin Sư Phụ: "},
        {"nhapvrl", &AA::isAutoMergeBalls, "Auto Nhập Vrl: "},
        {"doall", &AA::isBossSearch, "Dò boss: "},
        {"vutdo", &AA::isAutoDropItems, "Auto vứt đồ: "},
        {"checklag", &AA::isCheckLag, "Checklag: "},
        {"xbg", &AA::isHideBackground, "Xóa background: "},
        {"line", &AA::isLineToBoss, "Đường kẻ tới boss: "},
        {"admt", &AA::isAutoChangeTarget, "Auto chuyển mục tiêu: "},
        {"akhu", &AA::isReturnToZone, "Auto về khu cũ khi Login: "},
        {"ak", &AA::isAutoAttack, "Auto đánh: "},
        {"  AK ", &AA::isAutoAttack, "Auto đánh: "},
        {"tlq", &AA::isTeleportToMob, "Tele quái: "},
        {"atc", &AA::isAutoSay, "Auto sủa : "},
        {"kmap", &AA::isLockMap, "Khóa map: "},
        {"kill1hp", &AA::isKillOneHpMobs, "Auto Kill Quái 1 HP: "},
        {"anquai", &AA::isHideMobs, "Ẩn quái: "},
        {"loadskill", &AA::isSkillBarReloadOff, "Load Skill: "},
        {"nhaynhot", &AA::isNoJumpOnEnter, "Tự nhảy lên để gọi đệ khi vào game: "},
        // The first "xht" hides the fusion effect, and says so.
        {"xht", &AA::isFusionEffect, "Hiệu ứng hợp thể: "},
    };
    for (const auto& c : cases) {
        const bool before = *c.flag;
        // For these three a set flag is reported as off. After the first "loadskill"
        // isSkillBarReloadOff is true, so the reply about loading the skill bar ends in "Tắt".
        const bool inverted = c.line == "loadskill" || c.line == "nhaynhot" || c.line == "xht";
        // Each line is typed twice, which takes the flag there and back. That leaves it as it was
        // found, so "ak" and "  AK " can share a flag, the latter showing that case and outer
        // spaces do not matter.
        for (const bool after : {!before, before}) {
            // The previous command closed the box, so it has to be reopened for the next check to
            // mean anything.
            ChatInput::getInstance()->isShown = true;
            type(c.line);
            EXPECT_EQ(*c.flag, after) << c.line;
            EXPECT_EQ(lastLine(), c.caption + ((after != inverted) ? "Bật" : "Tắt")) << c.line;
            EXPECT_FALSE(isBoxShown()) << c.line;
        }
    }
    // This covers map chat as well: a line taken as a command must not also be sent to the other
    // players.
    EXPECT_TRUE(requests.all().empty());
}

TEST_F(ChatCommandsTest, ExclusiveTogglesClearEachOther) {
    // Each of the pair is switched on while the other is set, so the clearing is seen in both
    // directions.
    type("ksbs5");
    type("ksb");
    EXPECT_TRUE(AA::isKsBossByPunch);
    EXPECT_FALSE(AA::isKsBossBySkill5);
    EXPECT_EQ(lastLine(), "KS Boss bằng đấm thường: Bật");
    type("ksbs5");
    EXPECT_TRUE(AA::isKsBossBySkill5);
    EXPECT_FALSE(AA::isKsBossByPunch);
    type("bossm");
    type("pkm");
    EXPECT_TRUE(AA::isShowFightersInZone);
    EXPECT_FALSE(AA::isShowBossesInZone || AA::isShowFocusStatus);
    type("showhp");
    type("showhp2");
    EXPECT_TRUE(AA::isShowPlayersInfoNoDisciples);
    EXPECT_FALSE(AA::isShowPlayersInfo);
    // The name appears in the reply. It also has to be set because an empty one adds a further
    // line about the missing setting, which would then be the last line.
    AA::superBossName = "vordak";
    type("akiksp");
    type("akiksp1m");
    EXPECT_TRUE(AA::isAutoKickBigBoss);
    EXPECT_FALSE(AA::isAutoKickSuper || AA::isAutoEatSuper);
    EXPECT_EQ(lastLine(), "Auto Kick vordak Lên 1tr HP: Bật");
}

// An empty setting leaves a gap no longer: the race names come from the text table, and switching on a
// feature whose setting is empty says once what is missing.
TEST_F(ChatCommandsTest, FeaturesWithoutTheirSettingSayWhatIsMissing) {
    // The refusal falls back on the name in the text table while AA::planet1RaceName is empty.
    const std::string race1 = TextTable::planetNames->at(1);
    me->planet = 0;
    type("autohs");
    EXPECT_EQ(lines(), (std::vector<std::string>{"Không phải " + race1 + " bật con cặc"}));
    struct Case {
        const char* command;
        std::vector<std::string> lines;
    };
    const std::string noBoss = "Chưa có tên boss biến hình: ghi vào bản ghi superBossName";
    const std::vector<Case> cases{
        {"akiksp", {"Auto Kick Super: Bật", noBoss}},
        {"akiksp1m", {"Auto Kick  Lên 1tr HP: Bật", noBoss}},
        {"ansp", {"Auto Ăn Super: Bật", noBoss}},
        {"ansp", {"Auto Ăn Super: Tắt"}},
        {"phaup",
         {"Auto ghim nhân vật: Bật", "Chưa có từ trong tên đồ đặc biệt: ghi vào bản ghi specialOutfitWord"}},
    };
    // Without a focused character "phaup" stays off and would never get as far as asking for its
    // setting.
    me->charFocus = addChar(77, 100);
    for (const Case& c : cases) {
        // Clearing first lets the comparison cover exactly the lines of this command. The second
        // "ansp" switches off and so must give its reply alone.
        GameScreen::infoBar->lines.clear();
        type(c.command);
        EXPECT_EQ(lines(), c.lines) << c.command;
    }
    AA::superBossName = "vordak";
    AA::specialOutfitWord = "Thornveil";
    for (const char* command : {"akiksp", "phaup"}) {
        GameScreen::infoBar->lines.clear();
        type(command);
        // Typing it twice covers both switching on and switching off, whichever state the cases
        // above left behind.
        type(command);
        EXPECT_EQ(lines().size(), 2u) << command << ": the reply of each switch, nothing missing";
    }
}

TEST_F(ChatCommandsTest, ConditionalCommandsRefuseAndChangeNothing) {
    AA::planet1RaceName = "Thalir";
    for (const auto& line : {"autohs", "autohsdt"}) {
        // On planet 0 both commands are refused; on planet 1 further down "autohs" is accepted. A
        // race name that is set takes precedence over the text table's.
        me->planet = 0;
        type(line);
        EXPECT_FALSE(AA::isAutoReviveOthers || AA::isAutoReviveDisciple) << line;
        EXPECT_EQ(lastLine(), "Không phải Thalir bật con cặc") << line;
    }
    me->planet = 1;
    type("autohs");
    EXPECT_TRUE(AA::isAutoReviveOthers);
    EXPECT_EQ(lastLine(), "Auto hồi sinh: Bật");

    // Switched on, it consigns once straight away, again what was consigned last.
    RequestSender::lastConsignQuantity = 0;
    // With a last quantity of 0 there is nothing to repeat, so the switch stays off and no request
    // leaves.
    type("akigui");
    EXPECT_FALSE(AA::isAutoConsign);
    EXPECT_EQ(lastLine(), "Kí gửi trước 1 lần đã con lợn");
    EXPECT_EQ(sent(-100), 0u);
    RequestSender::lastConsignQuantity = 3;
    type("akigui");
    EXPECT_TRUE(AA::isAutoConsign);
    EXPECT_EQ(sent(-100), 1u);
    // The quantity is static, so it is put back to 0.
    RequestSender::lastConsignQuantity = 0;

    // "aout" is chat while no quitting power is set.
    type("aout");
    EXPECT_FALSE(AA::isQuitAtDisciplePower);
    EXPECT_EQ(mapChats(), std::vector<std::string>{"aout"});
    AA::discipleQuitPower = 1500000;
    type("aout");
    EXPECT_TRUE(AA::isQuitAtDisciplePower);
    EXPECT_TRUE(isOkDialogShown());
    // The one chat is still the earlier "aout"; the second was taken as a command and not sent.
    EXPECT_EQ(mapChats().size(), 1u);
}

TEST_F(ChatCommandsTest, PinFollowAndGobackActOnTheMap) {
    // A refused pin still answers, with the off reply.
    type("phaup");
    EXPECT_FALSE(AA::isPinTarget) << "nothing focused";
    EXPECT_EQ(lastLine(), "Auto ghim nhân vật: Tắt");
    const auto other = addChar(77, kMyX + 40);
    me->charFocus = other;
    type("phaup");
    EXPECT_TRUE(AA::isPinTarget);
    EXPECT_EQ(AA::pinnedCharId, 77);
    EXPECT_EQ(AA::pinnedChar, other);

    // These arguments are refused: following stays off and the character does not move. Only the 0
    // tried next starts it.
    for (const auto& line : {"gmt 1", "gmt -1", "go 1", "go -1"}) {
        type(line);
        EXPECT_FALSE(AA::isFollowTarget) << line;
        EXPECT_EQ(me->cx, kMyX) << line;
    }
    type("gmt 0");
    EXPECT_TRUE(AA::isFollowTarget);
    EXPECT_EQ(AA::followTarget, other);
    type("gmt");
    EXPECT_FALSE(AA::isFollowTarget);

    TileMap::zoneId = 4;
    TileMap::mapName = "Ashvale";
    for (const bool on : {true, false}) {
        // The position differs between switching on and switching off, so the check below can tell
        // that the second "goback" stored 320 over 310.
        me->cx = on ? 310 : 320;
        type("goback");
        EXPECT_EQ(AA::isGoback, on);
        EXPECT_EQ(AA::gobackMapId, TileMap::mapId);
        EXPECT_EQ(AA::gobackZoneId, 4);
        EXPECT_EQ(AA::gobackX, me->cx) << "noted either way";
        EXPECT_EQ(lastLine(), std::string("Goback tọa độ: ") + (on ? "Bật" : "Tắt"));
    }
    // The map line is searched for in the whole list because the reply about the coordinates comes
    // after it.
    EXPECT_NE(std::find(lines().begin(), lines().end(), "Map Goback: Ashvale | Khu: 4"), lines().end());
    EXPECT_FALSE(AssistantTasks::isRunning(Kind::Goback)) << "alive: no revival";
}

TEST_F(ChatCommandsTest, ActionCommandsStartTheirTaskOrStep) {
    type("mont");
    type("dapdo");
    EXPECT_TRUE(AssistantTasks::isRunning(Kind::Intrinsic));
    EXPECT_TRUE(AssistantTasks::isRunning(Kind::Upgrade));
    EXPECT_EQ(lastLine(), "Đập đồ: Bật");
    // "adoidt" opens a menu while the feature is off, so there must be a menu object to show.
    // While the feature is on, the same line switches it off instead.
    MainCanvas::menu = std::make_shared<CommandMenu>();
    type("adoidt");
    // The menu of the disciple's target stats.
    ASSERT_TRUE(MainCanvas::menu->isShown);
    ASSERT_EQ(MainCanvas::menu->commands.size(), 1);
    EXPECT_EQ(MainCanvas::menu->commands.at(0)->caption, "Setup");
    MainCanvas::menu->isShown = false;
    EXPECT_FALSE(isBoxShown());
    AA::isAutoChangeDisciple = true;
    type("adoidt");
    EXPECT_FALSE(AA::isAutoChangeDisciple);
    EXPECT_EQ(lastLine(), "Auto Đổi Đệ Tử: Tắt");

    // The same command on a dead character also sends command -15 and starts the task, which the
    // living one in the test above does not get.
    me->hp = 0;
    type("goback");
    EXPECT_EQ(sent(-15), 1u);
    EXPECT_TRUE(AssistantTasks::isRunning(Kind::Goback));
    type("findpath");
    EXPECT_EQ(lastLine(), RecordStore::getDataPath());
    EXPECT_TRUE(mapChats().empty());
}

// The condition is a function so that it is evaluated after the line has run, not when the table
// is built.
struct ValueCase {
    std::string line;
    std::function<bool()> holds;
    std::string reply;
};

// The cases run in order and lean on each other: "clrz" resets the zone that "dk 7" set, and
// "speed 0" must leave the 2.0 of the line before. "abdkb" accepts 110 but refuses 0 and 111, and
// the refusals come first because the accepted one leaves its task running. Text arguments arrive
// in lower case, as "grimtusk" shows.
TEST_F(ChatCommandsTest, ValueCommandsSetTheirFieldAndReply) {
    // The reply to "tdc 20" quotes the character's own speed, not the moveSpeed it sets. A value
    // other than 20 tells the two apart.
    me->speed = 7;
    const std::vector<ValueCase> cases = {
        {"delay 250", [] { return AA::pickDelayMs == 250; }, "Delay nhặt: 250ms"},
        {"dk 7", [] { return AA::bossSearchZone == 7; }, "Dò boss từ khu 7"},
        {"clrz", [] { return AA::bossSearchZone == 0; }, "Reset khu dò boss xuống"},
        {"do Grimtusk", [] { return AA::bossSearchName == "grimtusk"; }, "Boss cần dò: grimtusk"},
        {"hpboss 1500000", [] { return AA::ksBossHp == 1500000; }, "HP Boss khi đạt 1.500.000 sẽ oánh bỏ con mẹ boss"},
        {"ths 9", [] { return AA::reviveDelaySeconds == 9; }, "Delay auto hồi sinh: 9s"},
        {"bt 3", [] { return AA::earringDelaySeconds == 3; }, "Delay auto bông tai: 3s"},
        {"bhp 20000", [] { return AA::beanHpThreshold == 20000; }, "HP buff đậu: 20.000"},
        {"bkidt 5", [] { return AA::discipleBeanKiThreshold == 5; }, "KI buff đậu đệ tử: 5"},
        {"ndctg Mua Ban", [] { return AA::worldChatText == "mua ban"; }, "Nội dung chat thế giới : mua ban"},
        {"ndc xin chao", [] { return AA::autoSayText == "xin chao"; }, "Nội dung chat : xin chao"},
        {"avang 1000", [] { return AA::goldLowLimit == 1000; }, "Auto bán/nhận vàng khi vàng < 1000"},
        {"tdc 20", [] { return AA::moveSpeed == 20; }, "Tốc độ phóng: 7"},
        {"l 30", [this] { return me->cx == kMyX - 30 && AA::shiftStep == 30; }, "Dịch trái 30"},
        {"speed 2", [] { return Main::timeScale == 2.0f; }, "Tốc Độ Game: 2.0"},
        {"speed 0", [] { return Main::timeScale == 2.0f; }, "Tốc Độ Game: 2.0"},
        {"goirong 7", [] { return AA::isAutoCallDragon && AA::summonBallStars == 7; }, "Auto gọi rồng: Bật"},
        {"abdkb 0", [] { return !AssistantTasks::isRunning(Kind::TreasureMap); }, "Có con cặc"},
        {"abdkb 111", [] { return !AssistantTasks::isRunning(Kind::TreasureMap); }, "Có con cặc"},
        {"abdkb 110", [] { return AssistantTasks::isRunning(Kind::TreasureMap); }, "Lên đường em êy"},
        {"server 10.0.0.9:14445", [] { return RecordStore::loadString("ServerAdd") == "10.0.0.9:14445"; },
         "Vui lòng out game và xóa dữ liệu"},
    };
    for (const auto& c : cases) {
        type(c.line);
        EXPECT_TRUE(c.holds()) << c.line;
        EXPECT_EQ(lastLine(), c.reply) << c.line;
    }
    EXPECT_EQ(requests.withCommand(-7).size(), 1u) << "the shift's move";
    EXPECT_TRUE(mapChats().empty());
}

// Shifts as large as an int move my character to the edge of an int rather than overflowing.
TEST_F(ChatCommandsTest, ShiftsNearTheIntLimitsStopAtThem) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* line;
        int32_t fromX, fromY, x, y;
    };
    for (const Case c :
         {Case{"r 2147483647", 100, 240, kMax, 240}, Case{"l -2147483648", 100, 240, kMax, 240},
          Case{"l 2147483647", -100, 240, kMin, 240}, Case{"d 2147483647", 100, 240, 100, kMax},
          Case{"u -2147483648", 100, 240, 100, kMax}, Case{"u 2147483647", 100, -240, 100, kMin}}) {
        // The start must lie on the side of the limit under test. From 0, "l 2147483647" would
        // give -2147483647, which still fits; from -100 it falls below kMin and has to be held
        // there.
        me->cx = c.fromX;
        me->cy = c.fromY;
        type(c.line);
        EXPECT_EQ(me->cx, c.x) << c.line;
        EXPECT_EQ(me->cy, c.y) << c.line;
    }
}

// Such a line is neither answered nor sent as chat, and the open box lets the player correct it.
// Two spaces before the number, as in "bhp  500", are already enough to make it unreadable.
TEST_F(ChatCommandsTest, AValueThatDoesNotReadEndsTheLineAndKeepsTheBoxOpen) {
    for (const auto& line : {"bhp  500", "d abc", "goirong x", "delay fast", "smpet 99999999999999999999"}) {
        ChatInput::getInstance()->isShown = true;
        type(line);
        EXPECT_TRUE(isBoxShown()) << line;
    }
    EXPECT_EQ(AA::beanHpThreshold, 0);
    EXPECT_EQ(me->cy, kGroundY);
    EXPECT_FALSE(AA::isAutoCallDragon);
    // 600 is the delay in force before the line, kept because "fast" is no number.
    EXPECT_EQ(AA::pickDelayMs, 600);
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(requests.all().empty());
}

TEST_F(ChatCommandsTest, DropListEditsKeepTheLeadingCommaAndSave) {
    // Each entry carries its own comma in front, so entries are added and removed together with
    // it.
    AA::dropList = ",12,1";
    type("adddo 7");
    EXPECT_EQ(AA::dropList, ",12,1,7");
    type("rmdo 7");
    EXPECT_EQ(AA::dropList, ",12,1");
    EXPECT_EQ(RecordStore::loadString("DoCanVut"), ",12,1");
    // The text ",1" also begins ",12". Removing it without regard to where an entry ends would
    // damage the entry for 12.
    type("rmdo 1");
    EXPECT_EQ(AA::dropList, ",12") << "template 12 stays";
    EXPECT_EQ(RecordStore::loadString("DoCanVut"), ",12");
    EXPECT_EQ(lastLine(), "Đã xóa item 1 khỏi danh sách vứt đồ");
    type("clrdo");
    EXPECT_EQ(AA::dropList, "");
    // Clearing affects only the list in memory; the stored record keeps its last saved content.
    EXPECT_EQ(RecordStore::loadString("DoCanVut"), ",12") << "not rewritten";
}

TEST_F(ChatCommandsTest, SmallToolsShowAndCopy) {
    // Starting from 0 makes sure that the limit read below was set by the command.
    AA::discipleQuitPower = 0;
    type("smpet 1000000");
    EXPECT_EQ(AA::discipleQuitPower, 1000000);
    EXPECT_TRUE(isOkDialogShown());
    const auto other = addChar(5, kMyX + 40);
    me->charFocus = other;
    type("skin");
    // My character takes over head, body and leg from the focused one, in that order.
    EXPECT_EQ(std::vector<int32_t>({me->head, me->body, me->leg}), std::vector<int32_t>({11, 12, 13}));
    EXPECT_EQ(lastLine(), "Thay đổi ngoại hình");
    auto item = std::make_shared<MapItem>(1, 457, kMyX, kGroundY, kMyX, kGroundY);
    item->template_ = std::make_shared<ItemTemplate>();
    item->template_->templateID = 457;
    item->template_->name = "Thỏi vàng";
    me->itemFocus = item;
    type("getitem");
    EXPECT_EQ(lastLine(), "Thỏi vàng: 457");
    // "k" sends its request at once, whereas "kx" hands the zone to a task.
    type("k 3");
    EXPECT_EQ(requests.withCommand(21).size(), 1u);
    type("kx 2");
    EXPECT_TRUE(AssistantTasks::isRunning(Kind::EnterZone));
}

TEST_F(ChatCommandsTest, OtherLinesGoOutAsMapOrPrivateChat) {
    type("Hello World ");
    // A command without arguments has to be the whole line: "ak x" is plain chat and leaves the
    // switch alone. What goes out is trimmed and in lower case.
    type("ak x");
    EXPECT_EQ(mapChats(), (std::vector<std::string>{"hello world", "ak x"}));
    EXPECT_FALSE(AA::isAutoAttack);
    GameScreen::chatBar->speakerId = 91;
    type("Chao Ban", TextTable::chatPlayerCaption);
    // Commands work under the private caption too, yet the private request still leaves, with an
    // empty text.
    type("ak", TextTable::chatPlayerCaption);
    EXPECT_TRUE(AA::isAutoAttack);
    const auto privates = requests.withCommand(-72);
    ASSERT_EQ(privates.size(), 2u);
    EXPECT_EQ(textOf(privates[0], 4), "chao ban");
    EXPECT_EQ(textOf(privates[1], 4), "") << "the command, emptied";
    EXPECT_EQ(mapChats().size(), 2u) << "private lines pass no map handler";
    // With my own id as the partner nothing is sent, so the count stays at the two from before.
    GameScreen::chatBar->speakerId = me->id;
    type("hi", TextTable::chatPlayerCaption);
    EXPECT_EQ(requests.withCommand(-72).size(), 2u) << "never to myself";
}

}  // namespace
