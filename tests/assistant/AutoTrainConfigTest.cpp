/*
 * Feeds chat lines to AutoTrainConfig's command handler and checks whether each was taken as a
 * command, what the last info line says and which static switch or list changed. The settings are
 * static, so commands within a test build on each other, and the long table is one script whose
 * rows depend on their order. Pointed commands read my character's focus, which the test sets by
 * hand. The final test leaves commands aside and checks how monster deaths are counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/CharClass.h"
#include "actors/ItemTemplate.h"
#include "actors/MapItem.h"
#include "actors/MobTemplate.h"
#include "actors/TemplateRegistry.h"
#include "assistant/AutoTrainConfig.h"
#include "assistant/InfoBar.h"
#include "play/FocusFixture.h"

namespace {

using Config = AutoTrainConfig;
using Shorts = std::vector<int16_t>;
using Sbytes = std::vector<int8_t>;
using Ints = std::vector<int32_t>;

// Compared element by element, so order counts. 225 stands first: removing it leaves the range
// from begin() + 1, and adding it again puts it at the back.
const Shorts kDefaultBlocked{225, 353, 354, 355, 356, 357, 358, 359, 360, 362};

class AutoTrainConfigTest : public playtest::FocusFixture {
  protected:
    // Replies take their names from these templates. Item 457 has type 9, which the pointed type
    // command reports later, and ids without a template are left out on purpose to show how
    // replies look without a name.
    void SetUp() override {
        FocusFixture::SetUp();
        TemplateRegistry::add(
            std::make_shared<ItemTemplate>(457, 9, 0, "Thỏi vàng", "", 1, 0, 4028, -1, false));
        TemplateRegistry::add(std::make_shared<ItemTemplate>(225, 12, 0, "Ngọc", "", 1, 0, 932, -1, false));
        for (int8_t id = 0; id < 2; ++id) {
            auto t = std::make_shared<MobTemplate>();
            t->templateId = id;
            t->name = id == 0 ? "Khủng long" : "Lợn lòi";
            Mob::templates.push_back(t);
        }
        auto charClass = std::make_shared<CharClass>();
        // The ids have a gap so that position and id differ: the third skill has id 6, which tells
        // "skill 3" apart from "skillid 3".
        for (int8_t id : {0, 1, 6}) {
            auto t = std::make_shared<SkillTemplate>();
            t->id = id;
            t->name = "Chiêu " + std::to_string(id);
            charClass->skillTemplates.push_back(t);
        }
        me->charClass = charClass;
    }
    void TearDown() override {
        // The registry is static, so without this the templates would still be there for later
        // tests.
        TemplateRegistry::clear();
        FocusFixture::TearDown();
    }
    // Handles the text; the reply when it was a command, "" otherwise.
    std::string reply(const std::string& text) {
        // A new bar for each call, so the line read back can only come from this command. "(no
        // line)" keeps a command that was accepted without a reply apart from a refused one, which
        // gives "".
        GameScreen::infoBar = std::make_shared<InfoBar>();
        if (!Config::handleCommand(text)) return "";
        const auto& lines = GameScreen::infoBar->lines;
        return lines.empty() ? "(no line)" : lines.back();
    }
};

TEST_F(AutoTrainConfigTest, SwitchesFlipWithTheirCaption) {
    struct Case {
        std::string command;
        bool* value;
        std::string on, off;
    };
    const Case cases[] = {
        {"anhatts", &Config::isPickFromKills, "Auto nhặt của tàn sát: Bật", "Auto nhặt của tàn sát: Tắt"},
        {"itm", &Config::isSkipOthersItems, "Lọc không nhặt vật phẩm của người khác: Bật",
         "Lọc không nhặt vật phẩm của người khác: Tắt"},
        {"sln", &Config::isLimitPicks, "Giới hạn số lần nhặt là 7: Bật", "Giới hạn số lần nhặt là 7: Tắt"},
        {"ts", &Config::isAutoAttackMobs, "Tự động đánh quái: Bật", "Tự động đánh quái: Tắt"},
        {"nsq", &Config::isAvoidSuperMobs, "Tàn sát né siêu quái: Bật", "Tàn sát né siêu quái: Tắt"},
        {"vdhts", &Config::isCrossTerrain, "Tự động đánh quái vượt địa hình: Bật",
         "Tự động đánh quái vượt địa hình: Tắt"},
    };
    for (const auto& c : cases) {
        // Starting from the current value keeps the test free of the defaults. The second run of
        // the command flips the switch back, so no row affects the next.
        const bool before = *c.value;
        EXPECT_EQ(reply(c.command), before ? c.off : c.on);
        EXPECT_EQ(*c.value, !before) << c.command;
        EXPECT_EQ(reply(c.command), before ? c.on : c.off);
        EXPECT_EQ(*c.value, before) << c.command;
    }
}

TEST_F(AutoTrainConfigTest, ValueCommandsEditTheirListsAndReply) {
    struct Case {
        std::string text, reply;
        std::function<bool()> holds;
    };
    // The rows run in order on shared lists. List commands toggle: "addi 457", "addi999" and "addi
    // 457" again leave just 999. One number may follow the word directly or after a space, but the
    // pair for abfts is written without a space before it. A bare abfts first gives 0 and 0, yet
    // after "abfts 50", which leaves 50 and 0, it gives 20 and 20.
    const Case cases[] = {
        {"sln 3", "Số lần nhặt giới hạn là: 3", [] { return Config::pickLimit == 3; }},
        {"sln12", "Số lần nhặt giới hạn là: 12", [] { return Config::pickLimit == 12; }},
        {"addi 457", "Đã thêm vào danh sách chỉ tự động nhặt item: Thỏi vàng[457]",
         [] { return Config::onlyItemIds == Shorts{457}; }},
        {"addi999", "Đã thêm vào danh sách chỉ tự động nhặt item: [999]",
         [] {
             // An id without a template is still added; only the name before the brackets is
             // missing from the reply.
             return Config::onlyItemIds == Shorts{457, 999};
         }},
        {"addi 457", "Đã xoá khỏi danh sách chỉ tự động nhặt item: Thỏi vàng[457]",
         [] { return Config::onlyItemIds == Shorts{999}; }},
        {"blocki 225", "Đã xoá khỏi danh sách không tự động nhặt item: Ngọc[225]",
         [] { return Config::blockItemIds == Shorts(kDefaultBlocked.begin() + 1, kDefaultBlocked.end()); }},
        {"blocki 225", "Đã thêm vào danh sách không tự động nhặt item: Ngọc[225]",
         [] { return Config::blockItemIds.back() == 225 && Config::blockItemIds.size() == 10; }},
        {"addti 5", "Đã thêm vào danh sách chỉ tự động nhặt loại item: 5",
         [] { return Config::onlyItemTypes == Sbytes{5}; }},
        {"blockti-3", "Đã thêm vào danh sách không tự động nhặt loại item: -3",
         [] { return Config::blockItemTypes == Sbytes{-3}; }},
        {"blockti -3", "Đã xoá khỏi danh sách không tự động nhặt loại item: -3",
         [] { return Config::blockItemTypes.empty(); }},
        {"addm 12", "Đã thêm mob: 12", [] { return Config::mobIds == Ints{12}; }},
        {"addtm 1", "Đã thêm loại mob: Lợn lòi[1]", [] { return Config::mobTemplateIds == Ints{1}; }},
        {"addtm 9", "Không có loại mob: 9", [] { return Config::mobTemplateIds == Ints{1}; }},
        {"clrm", "Đã xoá danh sách đánh quái",
         [] { return Config::mobIds.empty() && Config::mobTemplateIds.empty(); }},
        {"skillid 5", "Đã thêm vào danh sách skill sử dụng tự động đánh quái skill: 5",
         [] { return Config::skillIds == Sbytes{0, 2, 17, 4, 13, 5}; }},
        {"skillid0", "Đã xoá khỏi danh sách skill sử dụng tự động đánh quái skill: 0",
         [] {
             // Five ids remain here. The next row counts the class's skills from 1, so "skill 3"
             // finds id 6 and makes six; positions 4 and 0 get a reply but leave the six as they
             // are.
             return Config::skillIds == Sbytes{2, 17, 4, 13, 5};
         }},
        {"skill 3", "Đã thêm vào danh sách skill sử dụng tự động đánh quái skill: Chiêu 6[6]",
         [] { return Config::skillIds.back() == 6; }},
        {"skill 4", "Không có skill số 4", [] { return Config::skillIds.size() == 6; }},
        {"skill0", "Không có skill số 0", [] { return Config::skillIds.size() == 6; }},
        {"clrs", "Đã đặt danh sách skill sử dụng tự động đánh quái về mặc định",
         [] {
             // The removed 0 is back in front, so the defaults are restored in their order and not
             // merely topped up.
             return Config::skillIds == Sbytes{0, 2, 17, 4, 13};
         }},
        {"abfts", "Tự động sử dụng đậu thần: Tắt",
         [] { return Config::beanHpPercent == 0 && Config::beanMpPercent == 0; }},
        {"abfts30 40", "Tự động sử dụng đậu thần khi HP dưới 30%, MP dưới 40%",
         [] { return Config::beanHpPercent == 30 && Config::beanMpPercent == 40; }},
        {"abfts 50", "Tự động sử dụng đậu thần khi HP dưới 50%",
         [] { return Config::beanHpPercent == 50 && Config::beanMpPercent == 0; }},
        {"abfts", "Tự động sử dụng đậu thần khi HP dưới 20%, MP dưới 20%",
         [] { return Config::beanHpPercent == 20 && Config::beanMpPercent == 20; }},
        {"clri", "Danh sách lọc item đã được đặt lại mặc định",
         [] {
             // By now 225 had moved to the back of the blocked list, so equality shows that the
             // whole list was replaced.
             return Config::blockItemIds == kDefaultBlocked && Config::onlyItemIds.empty() &&
                    Config::onlyItemTypes.empty() && Config::blockItemTypes.empty();
         }},
        {"addti 6", "Đã thêm vào danh sách chỉ tự động nhặt loại item: 6", [] { return true; }},
        {"cnnts", "Đã cài đặt chỉ nhặt ngọc (của tàn sát)",
         [] {
             // The row before adds type 6 for this check alone: the empty type list is then the
             // work of cnnts.
             return Config::onlyItemIds == Shorts{77, 861} && Config::blockItemIds == kDefaultBlocked &&
                    Config::onlyItemTypes.empty();
         }},
    };
    // Each condition runs straight after its own command, because a later row may change the same
    // state.
    for (const auto& c : cases) {
        EXPECT_EQ(reply(c.text), c.reply) << c.text;
        EXPECT_TRUE(c.holds()) << c.text;
    }
}

TEST_F(AutoTrainConfigTest, OtherLinesAreNoCommandAndGoOutAsChat) {
    // The refusals cover numbers too big for their list's element type (200 over the int8 limit of
    // 127, 40000 over the int16 limit of 32767), a missing number, a fraction, upper case, a
    // trailing space and the spaced pair for abfts.
    for (const char* text : {"addti200", "addti 200", "addi", "abfts 30 40", "skillid200", "hello", "TS",
                             "ts ", "blocki 40000", "addm 1.5"}) {
        EXPECT_FALSE(Config::handleCommand(text)) << text;
    }
    EXPECT_TRUE(Config::onlyItemTypes.empty());
    // The same text rule decides what is sent: "addti 200" is no command and goes out as chat,
    // while "ts" is swallowed and flips its switch. Hence exactly one frame with command 44.
    RequestSender::getInstance().sendMapChat("addti 200");
    RequestSender::getInstance().sendMapChat("ts");
    const auto chat = requests.withCommand(44);
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_TRUE(Config::isAutoAttackMobs);
}

TEST_F(AutoTrainConfigTest, PointedCommandsUseMyFocusOrAskToPoint) {
    EXPECT_EQ(reply("add"), "Cần trỏ vào quái hay vật phẩm cần thêm vào danh sách");
    EXPECT_EQ(reply("blocki"), "Cần trỏ vào vật phẩm cần chặn khi auto nhặt");
    EXPECT_EQ(reply("addd"), "Cần trỏ vào quái hay vật phẩm cần thêm vào danh sách");

    const auto mob = addMob(kMyX + 30, kGroundY, Mob::STATUS_STAND, 0);
    // Differs from the template id 0, so a mix-up between add, which takes the monster's id, and
    // addd, which takes its template, would show.
    mob->mobId = 4;
    me->mobFocus = mob;
    EXPECT_EQ(reply("add"), "Đã thêm mob: 4");
    EXPECT_EQ(reply("addd"), "Đã thêm loại mob: Khủng long[0]");
    EXPECT_EQ(reply("add"), "Đã xoá mob: 4");
    EXPECT_EQ(Config::mobTemplateIds, Ints{0});
    EXPECT_EQ(reply("blocki"), "Cần trỏ vào vật phẩm cần chặn khi auto nhặt");  // a monster is no item

    // With the monster focus gone, the same words now act on the item: add takes its id and addd
    // its template's type.
    me->mobFocus = nullptr;
    me->itemFocus = std::make_shared<MapItem>(MapItem::OwnedBy{-1}, 1, 457, kMyX, kGroundY, 0);
    EXPECT_EQ(reply("add"), "Đã thêm vào danh sách chỉ tự động nhặt item: Thỏi vàng[457]");
    EXPECT_EQ(reply("addd"), "Đã thêm vào danh sách chỉ tự động nhặt loại item:9");
    EXPECT_EQ(reply("blocki"), "Đã thêm vào danh sách không tự động nhặt item: Thỏi vàng[457]");
    EXPECT_EQ(reply("addd"), "Đã xoá khỏi danh sách chỉ tự động nhặt loại item:9");
    // 457 ends up in the pick list and the blocked list at once; adding an id to one does not take
    // it out of the other.
    EXPECT_EQ(Config::onlyItemIds, Shorts{457});
    EXPECT_EQ(Config::blockItemIds.back(), 457);
    EXPECT_TRUE(Config::onlyItemTypes.empty());
}

TEST_F(AutoTrainConfigTest, SkillWithoutANumberTogglesMyCurrentSkill) {
    const auto skill = giveSkill(17);
    skill->template_->name = "Đấm";
    me->currentSkill = skill;
    EXPECT_EQ(reply("skill"), "Đã xoá khỏi danh sách skill sử dụng tự động đánh quái skill: Đấm[17]");
    EXPECT_EQ(reply("skill"), "Đã thêm vào danh sách skill sử dụng tự động đánh quái skill: Đấm[17]");
    // Removing and adding again moves 17 from the middle to the end. The extra parentheses keep
    // the macro from splitting the braces at their commas.
    EXPECT_EQ(Config::skillIds, (Sbytes{0, 2, 4, 13, 17}));
}

// Needs no fixture, as the monster is a local object. GoogleTest runs suites whose names end in
// DeathTest ahead of the others.
TEST(AutoTrainConfigDeathTest, DeathsOfLiveMonstersCountToTenAndWrap) {
    testsupport::FakeClock clock;
    Mob mob;
    mob.status = Mob::STATUS_DYING;
    AutoTrainConfig::onMobDeath(mob);
    EXPECT_EQ(mob.deathCount, 0);  // a dying monster is not counted twice
    EXPECT_EQ(mob.lastDeathMillis, 0);
    mob.status = Mob::STATUS_STAND;
    // The eleventh death brings the count from 10 to 0 and the twelfth to 1. The status stays as
    // set above, because a call that marked the monster as dying would stop the count at 1.
    for (int32_t expected : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}) {
        AutoTrainConfig::onMobDeath(mob);
        EXPECT_EQ(mob.deathCount, expected);
    }
    // An exact match is possible because nothing moves the fake clock in this test.
    EXPECT_EQ(mob.lastDeathMillis, clock.now());
}

}  // namespace
