/*
 * Checks single operations of the game screen by calling them directly, without key input: popup
 * size, task and zone data, the player menu, the white flash, bar drawing, notices, flags, skill
 * slots and the special item menu. A test prepares static state, calls one operation and then
 * compares the statics it wrote, the commands it put into a panel or menu, the drawing calls or
 * the requests sent. Since that state is shared, loops set all inputs a case depends on, and
 * filled lists are emptied or replaced between cases.
 */
#include <gtest/gtest.h>

#include "actors/CharClass.h"
#include "actors/ClanInfo.h"
#include "actors/Task.h"
#include "app/CommandMenu.h"
#include "assistant/AutoAssistant.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/TextTable.h"
#include "net/NetMessage.h"
#include "panel/TabPanel.h"
#include "play/FocusFixture.h"
#include "support/MessageBuilder.h"
#include "support/RecordingSurface.h"

namespace {

using testsupport::RecordingSurface;

class OperationsTest : public playtest::FocusFixture {
  protected:
    // Gives my character a task whose two lists have thirty entries, more than the highest step
    // used here, 14. Only the task id and the step matter to the tests.
    static void giveTask(int16_t taskId, int8_t step) {
        Char::getOwnCharacter()->task = std::make_shared<Task>(
            taskId, step, "task", "", std::vector<std::optional<std::string>>(30),
            std::vector<int16_t>(30, -1), 0, std::vector<std::optional<std::string>>{});
    }
};

// The asked size is 200 by 300. A canvas that is too narrow or too low turns it into 126 by 160,
// centred by subtracting half the box, 63 and 80. A touch canvas keeps the full size even at 176
// by 220: x becomes 88 - 100 = -12, while y is 0 and not the centred 110 - 150 = -40.
TEST_F(OperationsTest, PopupBoxShrinksOnSmallCanvases) {
    struct Case {
        int32_t canvasW, canvasH;
        bool touch;
        int32_t x, y, w, h;
    };
    const Case cases[] = {
        {128, 400, false, 64 - 63, 200 - 80, 126, 160},
        {480, 208, false, 240 - 63, 104 - 80, 126, 160},
        {480, 320, false, 240 - 100, 160 - 150, 200, 300},
        {176, 220, true, 88 - 100, 0, 200, 300},
    };
    for (const auto& c : cases) {
        MainCanvas::w = c.canvasW, MainCanvas::h = c.canvasH;
        // The halves are separate fields, and the box is centred on them, so they must change
        // together with the width and height.
        MainCanvas::hw = c.canvasW / 2, MainCanvas::hh = c.canvasH / 2;
        MainCanvas::isTouch = c.touch;
        GameScreen::setPopupSize(200, 300);
        EXPECT_EQ(GameScreen::popupX, c.x) << c.canvasW << "x" << c.canvasH;
        EXPECT_EQ(GameScreen::popupY, c.y) << c.canvasW << "x" << c.canvasH;
        EXPECT_EQ(GameScreen::popupW, c.w) << c.canvasW << "x" << c.canvasH;
        EXPECT_EQ(GameScreen::popupH, c.h) << c.canvasW << "x" << c.canvasH;
    }
    MainCanvas::isTouch = false;
}

TEST_F(OperationsTest, TaskNpcBeyondItsTableIsZero) {
    GameScreen::taskNpcTable = {4, 7, -3};
    // Asked before this test gives a task: no task yields -1, which differs from the 0 for a step
    // past the end of the table.
    EXPECT_EQ(GameScreen::getTaskNpcId(), -1);
    // The step is the index into the table: 1 gives 7, 2 gives -3, and 3 lies just past the three
    // entries. A negative entry is returned as it is.
    for (const auto& [step, expected] : std::vector<std::pair<int8_t, int32_t>>{{1, 7}, {2, -3}, {3, 0}}) {
        giveTask(1, step);
        EXPECT_EQ(GameScreen::getTaskNpcId(), expected) << int(step);
    }
}

// The lists get their full length from the leading count, and entries that were not read stay 0.
// The lag countdown goes to 30 only after a complete list, so a cut or empty message leaves it
// alone.
TEST_F(OperationsTest, ZoneListKeepsWhatWasReadOfACutList) {
    testsupport::MessageBuilder full(29);
    // After the count, a zone has five bytes: the id first, the players third, the capacity
    // fourth, and last a flag that tells whether two names with their values follow. The second
    // zone has flag 0, so its names stay empty and its values 0.
    full.writeByte(2).writeByte(0).writeByte(1).writeByte(5).writeByte(20).writeByte(1);
    full.writeUTF("Top").writeInt(900).writeUTF("Next").writeInt(800);
    full.writeByte(1).writeByte(2).writeByte(6).writeByte(25).writeByte(0);
    screen->readZoneList(full.build());
    EXPECT_EQ(GameScreen::zoneIds, (std::vector<int8_t>{0, 1}));
    EXPECT_EQ(GameScreen::zoneCapacity, (std::vector<int8_t>{20, 25}));
    EXPECT_EQ(GameScreen::zoneTop1Names, (std::vector<std::string>{"Top", ""}));
    EXPECT_EQ(GameScreen::zoneTop2Values, (std::vector<int32_t>{800, 0}));
    EXPECT_EQ(AutoAssistant::lagCountdown, 30);

    AutoAssistant::lagCountdown = 3;
    testsupport::MessageBuilder cut(29);
    // Announces three zones but ends after the third byte of the first. Id 7 and 9 players are
    // kept, and both lists still have three entries.
    cut.writeByte(3).writeByte(7).writeByte(1).writeByte(9);
    screen->readZoneList(cut.build());
    EXPECT_EQ(GameScreen::zoneIds, (std::vector<int8_t>{7, 0, 0}));
    EXPECT_EQ(GameScreen::zonePlayers, (std::vector<int8_t>{9, 0, 0}));
    EXPECT_EQ(AutoAssistant::lagCountdown, 3);
    screen->readZoneList(testsupport::MessageBuilder(29).build());
    EXPECT_EQ(AutoAssistant::lagCountdown, 3);
}

TEST_F(OperationsTest, CharMenuOffersItsEntriesByTaskStepClanAndState) {
    MainCanvas::panel = std::make_shared<TabPanel>();
    const auto& texts = *TextTable::playerMenuTexts;
    const std::string challenge = texts.at(0), practice = texts.at(1), invite = texts.at(4);
    auto support = std::make_shared<SkillTemplate>();
    support->id = 9, support->type = 2, support->name = "Heal";
    me->charClass = std::make_shared<CharClass>();
    me->charClass->skillTemplates = {support};
    auto other = std::make_shared<Char>();
    other->id = 5;
    me->id = 1;
    me->charFocus = other;
    // Reads the captions and empties the list in one go. The menu is filled only when the list is
    // empty, so without the clearing the next case would see old entries.
    const auto captions = [] {
        std::vector<std::string> out;
        for (const auto& c : MainCanvas::panel->playerMenuCommands) out.push_back(c->caption);
        MainCanvas::panel->playerMenuCommands.clear();
        return out;
    };
    struct Case {
        const char* what;
        int8_t step;
        // With a clan of my own, the other character's membership decides the entry: no clan
        // brings the invitation, the same clan brings practice, which also needs a later step.
        bool myClan, otherInClan;
        int32_t otherState;
        int32_t healLevel;  // -1: not learnt at all
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a new player", 1, false, false, 1, -1, {}},
        {"past step 1", 2, false, false, 1, -1, {"Kết bạn", "Giao dịch"}},
        {"a clan leader and one without a clan", 2, true, false, 1, -1, {"Kết bạn", "Giao dịch", invite}},
        {"past step 13", 14, false, false, 1, -1, {"Kết bạn", "Giao dịch", challenge}},
        {"a clan mate", 14, true, true, 1, -1, {"Kết bạn", "Giao dịch", challenge, practice}},
        {"a dead clan mate", 14, true, true, 14, -1, {"Kết bạn", "Giao dịch"}},
        {"a learnt support skill", 1, false, false, 1, 1, {"Heal"}},
        {"an unlearnt support skill", 1, false, false, 1, 0, {}},
    };
    for (const auto& c : cases) {
        giveTask(20, c.step);
        me->clan = c.myClan ? std::make_shared<ClanInfo>() : nullptr;
        // My clan id must equal the 3 given to the other character below, since that match makes
        // the two clan mates.
        if (me->clan) me->clan->clanId = 3;
        me->clanRole = 0;
        other->clanId = c.otherInClan ? 3 : -1;
        other->state = c.otherState;
        me->skills.clear();
        // Level 0 puts the skill in my list without having learnt it, which must offer as little
        // as not having it at all.
        if (c.healLevel >= 0) {
            auto heal = std::make_shared<Skill>();
            heal->template_ = support;
            heal->level = c.healLevel;
            me->skills.add(heal);
        }
        // Set above 0 each time, as opening the menu must stop the repeated fire even when it has
        // no entry to offer.
        GameScreen::autoFireTicks = 10;
        screen->openCharMenu(nullptr);
        EXPECT_EQ(GameScreen::autoFireTicks, 0);
        EXPECT_EQ(captions(), c.expected) << c.what;
    }
    // A list already filled is left as it is.
    MainCanvas::panel->playerMenuCommands.push_back(std::make_shared<Command>("x", 1));
    screen->openCharMenu(nullptr);
    EXPECT_EQ(MainCanvas::panel->playerMenuCommands.size(), 1u);
}

// The flash is stored relative to the camera: 300 - 100 = 200. The second call would give 400, but
// a running flash keeps its place and its radius.
TEST_F(OperationsTest, WhiteFlashStartsOnlyWhenNoneRuns) {
    GameScreen::cmx = 100;
    screen->startWhiteFlash(300, 50);
    EXPECT_TRUE(GameScreen::whiteFlash);
    EXPECT_EQ(GameScreen::whiteFlashX, 200);
    GameScreen::whiteFlashRadius = 40;
    screen->startWhiteFlash(500, 50);
    EXPECT_EQ(GameScreen::whiteFlashX, 200);
    EXPECT_EQ(GameScreen::whiteFlashRadius, 40);
}

// The pieces are 15 wide and the bar covers x 10 to 70, so the middle has to fill 25 to 55,
// between the left piece and the right one at 70 - 15 = 55. Everything is clipped to the filled
// 50, not to the whole width of 60.
TEST_F(OperationsTest, StretchedBarRepeatsItsMiddleClippedToTheFill) {
    RecordingSurface surface;
    DrawContext g;
    const auto left = Picture::createImage(15, 13), middle = Picture::createImage(15, 13),
               right = Picture::createImage(15, 13);
    GameScreen::paintStretchedBar(left, middle, right, 10, 20, 60, 50, g);
    std::vector<std::pair<std::string, float>> drawn;
    for (const auto& call : surface.calls) {
        // Looks only at clips opened before the first picture; a clip begun later is not compared
        // with the fill.
        if (call.kind == RecordingSurface::Kind::BeginClip && drawn.empty()) {
            EXPECT_EQ(call.rect.w, 50.0f);
        }
        if (call.kind != RecordingSurface::Kind::Texture &&
            call.kind != RecordingSurface::Kind::TextureRegion)
            continue;
        // Pieces are told apart by their texture pointer, and whatever is neither left nor middle
        // counts as right.
        const std::string which = call.texture == left->texture.get()     ? "left"
                                  : call.texture == middle->texture.get() ? "middle"
                                                                          : "right";
        drawn.emplace_back(which, call.rect.x);
    }
    const std::vector<std::pair<std::string, float>> expected{
        {"middle", 25}, {"middle", 40}, {"left", 10}, {"middle", 40}, {"right", 55}};
    EXPECT_EQ(drawn, expected);
}

// The boss name is the text between "BOSS " and the Vietnamese words for having just appeared. A
// leading "!" is removed before the line is queued and read.
TEST_F(OperationsTest, BossNoticesAreQueuedDarkenTheLineAndKeepTheLatestFive) {
    MainCanvas::w = 480;
    const auto bossLine = [](int i) {
        return "BOSS Boss" + std::to_string(i) + " vừa xuất hiện tại Town khu vực 1";
    };
    screen->addServerNotice("!" + bossLine(1));
    EXPECT_EQ(GameScreen::serverNotices, std::vector<std::string>{bossLine(1)});
    EXPECT_TRUE(GameScreen::noticeDark);
    ASSERT_EQ(AutoAssistant::bossNoticeList.size(), 1);
    EXPECT_EQ(AutoAssistant::bossNoticeList.at(0)->bossName, "Boss1");
    for (int i = 2; i <= 6; ++i) screen->addServerNotice(bossLine(i));
    screen->addServerNotice("plain news");
    // Contains the word but does not have the form of a boss line. Had it been taken, Boss2 would
    // have been pushed out of the five.
    screen->addServerNotice("The BOSS appears");
    ASSERT_EQ(AutoAssistant::bossNoticeList.size(), 5);
    EXPECT_EQ(AutoAssistant::bossNoticeList.at(0)->bossName, "Boss2");
    // The limit of five is for the boss list alone. The notice queue holds all eight: six boss
    // lines and the two others.
    EXPECT_EQ(GameScreen::serverNotices.size(), 8u);
}

// A notice starts at the canvas width, 100, and moves 2 to the left per update. The dark line
// belongs to the whole queue: it stays on for "second", which came without a "!", and ends with
// the last notice.
TEST_F(OperationsTest, TheNoticeLineMovesTwoPixelsAndDarkensUntilItsQueueEnds) {
    MainCanvas::w = 100;
    screen->addServerNotice("!first");
    // Fixed by hand so that the number of updates can be worked out exactly.
    GameScreen::noticeWidth = 10;
    screen->addServerNotice("second");
    screen->updateNotices();
    EXPECT_EQ(GameScreen::noticeX, 98);
    // The first notice has passed once x falls below minus its width.
    for (int i = 0; i < 54; ++i) screen->updateNotices();
    EXPECT_EQ(GameScreen::noticeX, -10);
    EXPECT_EQ(GameScreen::serverNotices.size(), 2u);
    screen->updateNotices();
    EXPECT_EQ(GameScreen::noticeX, 100);
    EXPECT_EQ(GameScreen::serverNotices, std::vector<std::string>{"second"});
    EXPECT_TRUE(GameScreen::noticeDark && GameScreen::noticeRunning);
    GameScreen::noticeWidth = 0;
    // With width 0, fifty updates bring x from 100 to 0, and the next one goes below and empties
    // the queue.
    for (int i = 0; i < 51; ++i) screen->updateNotices();
    EXPECT_TRUE(GameScreen::serverNotices.empty());
    EXPECT_FALSE(GameScreen::noticeDark || GameScreen::noticeRunning);
}

// The flag cannot be shown without its table, so the old icon 4 stays and the flag number 7 goes
// out in the request.
TEST_F(OperationsTest, CharFlagWithoutATableAsksForItOnce) {
    me->flagIconId = 4;
    screen->setCharFlag(me->id, 7);
    const auto asked = requests.withCommand(-103);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].payload, (std::vector<int8_t>{2, 7}));
    EXPECT_EQ(me->flagIconId, 4);
}

TEST_F(OperationsTest, SlotLayoutsByTemplateIdOrByDefault) {
    const auto a = giveSkill(3), b = giveSkill(5);
    // Without a layout the skills fill the slots in the order they were given, and the result is
    // sent as ten template ids with -1 for an empty slot.
    GameScreen::setOnScreenSkills(nullptr);
    EXPECT_EQ(GameScreen::onScreenSkills[0], a);
    EXPECT_EQ(GameScreen::onScreenSkills[1], b);
    EXPECT_FALSE(GameScreen::onScreenSkills[2]);
    const auto sent = requests.withCommand(-113);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, (std::vector<int8_t>{3, 5, -1, -1, -1, -1, -1, -1, -1, -1}));

    // An unknown id leaves its slot empty; entries past ten are ignored.
    const std::vector<int8_t> ids{5, 9, 3, 1, 1, 1, 1, 1, 1, 1, 3};
    GameScreen::setKeySkills(&ids);
    EXPECT_EQ(GameScreen::keySkills[0], b);
    EXPECT_FALSE(GameScreen::keySkills[1]);
    EXPECT_EQ(GameScreen::keySkills[2], a);
    // Still the one request from the default layout: taking over a given layout sends nothing
    // back.
    EXPECT_EQ(requests.withCommand(-113).size(), 1u);
}

TEST_F(OperationsTest, CurrentSkillOfAnUnknownIdStaysAndIsStillSent) {
    const auto a = giveSkill(3), b = giveSkill(5);
    me->currentSkill = b;
    const std::vector<int8_t> unknown{9};
    GameScreen::setCurrentSkill(&unknown);
    EXPECT_EQ(me->currentSkill, b);
    const auto sent = requests.withCommand(34);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, (std::vector<int8_t>{0, 5}));
    GameScreen::setCurrentSkill(nullptr);
    EXPECT_EQ(me->currentSkill, a);
}

TEST_F(OperationsTest, ASpecialItemOfAPlanetOutsideTheTableGetsNoAvatar) {
    GameScreen::infoBar->faceIcons[1][2] = 55;
    for (const auto& [planet, avatar] : std::vector<std::pair<int32_t, int32_t>>{{1, 55}, {3, 0}, {-1, 0}}) {
        // A fresh menu for each planet, so the two commands counted below come from this call
        // alone.
        MainCanvas::menu = std::make_shared<CommandMenu>();
        me->planet = planet;
        screen->askPickSpecialItem();
        ASSERT_EQ(MainCanvas::menu->commands.size(), 2);
        // The command keeps its payload as an untyped pointer. The cast is valid only because the
        // first command carries the Npc; nothing checks the type at run time.
        const auto npc = std::static_pointer_cast<Npc>(MainCanvas::menu->commands.at(0)->p);
        EXPECT_EQ(npc->avatar, avatar) << planet;
        EXPECT_EQ(npc->specialMark, 673);
        EXPECT_EQ(MainCanvas::menu->commands.at(1)->action, 11057);
    }
}

}  // namespace
