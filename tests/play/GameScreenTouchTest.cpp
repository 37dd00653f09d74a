/*
 * Feeds finger and mouse gestures into the play screen's HUD step and checks what they leave
 * behind: key flags, focus, the chosen skill, opened boxes and the commands caught by `sent`. A
 * gesture first fills MainCanvas's pointer state through tap, swipe or pointerMove; then one hud()
 * pass reads it. Pointer state, key flags and most screen fields are static, so the looping cases
 * reset what an earlier round may have left before they look again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/Skill.h"
#include "app/ChatInput.h"
#include "app/InfoBubble.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "assistant/TravelRunner.h"
#include "play/InputFixture.h"
#include "world/TileMap.h"

namespace {

class RecordingListener : public ActionListener {
  public:
    std::vector<int32_t> actions;
    void perform(int32_t action, std::shared_ptr<void>) override { actions.push_back(action); }
};

// The HUD boxes where the client's layout puts them on a 480 x 320 canvas: the bean button at (435, 275),
// the chat button at (440, 2) and two rows of five 40-px slots from x 17 at y 280 and 248. In pad mode
// (the large pad) fire is at (435, 275), focus at (435, 230) and the bean at (390, 275).
class TouchHudTest : public playtest::InputFixture {
  protected:
    void SetUp() override {
        InputFixture::SetUp();
        screen->resetScreenState();
    }
    void hud() { screen->updateTouchHud(); }
    // The press x of slot i: the bar's boxes start at 17 - 20 + 12.
    static int32_t slotCentreX(int32_t i) { return 9 + 40 * (i % 5) + 20; }
    // A monster inside the camera's view.
    static std::shared_ptr<Mob> addMob(int32_t x) {
        auto mob = std::make_shared<Mob>();
        // Mobs live in world coordinates, so the camera offset is added: addMob(200) stands at x
        // 200, y 100 of the canvas wherever the camera is.
        mob->x = GameScreen::cmx + x, mob->y = GameScreen::cmy + 100, mob->w = mob->h = 20;
        mob->status = Mob::STATUS_STAND;
        mob->hp = mob->maxHp = 100;
        GameScreen::mobs.add(mob);
        return mob;
    }
};

TEST_F(TouchHudTest, PadFireTakesASlideWhileOtherButtonsNeedAClick) {
    padOn();
    // The finger goes down outside the fire box and is lifted inside it, so a set key here can
    // only come from the slide.
    swipe(380, 200, 450, 290);
    hud();
    EXPECT_EQ(ScreenBase::pressedButton, 5);
    EXPECT_TRUE(MainCanvas::isKeyPressed[static_cast<size_t>(fire())]);

    // Drops the fire flag, so that the checks below see just what their own passes set.
    MainCanvas::clearKeyPressed();
    // The same kind of slide onto the bean button marks it as pressed but sets no key; the tap
    // that follows both starts and ends in the box.
    swipe(380, 150, 400, 290);
    hud();
    EXPECT_EQ(ScreenBase::pressedButton, 10);
    EXPECT_FALSE(MainCanvas::isKeyPressed[10]);
    tap(400, 290);
    hud();
    EXPECT_TRUE(MainCanvas::isKeyPressed[10]);
}

TEST_F(TouchHudTest, PadFocusButtonMovesTheFocusToTheNextObjectOnScreen) {
    padOn();
    const auto first = addMob(200), second = addMob(300);
    me->setFocus(first);
    swipe(380, 150, 445, 240);
    hud();
    EXPECT_EQ(ScreenBase::pressedButton, 13);
    EXPECT_EQ(me->mobFocus, first) << "a slide onto it is no click";
    tap(445, 240);
    hud();
    EXPECT_EQ(me->mobFocus, second);
    tap(445, 240);
    hud();
    EXPECT_EQ(me->mobFocus, first) << "past the last it wraps";
    EXPECT_FALSE(MainCanvas::isPointerJustRelease);
}

TEST_F(TouchHudTest, BeanButtonUsesABeanInTheSameTick) {
    auto bean = std::make_shared<Item>();
    bean->template_ = std::make_shared<ItemTemplate>();
    bean->template_->type = 6;
    me->bagItems.push_back(bean);
    tap(450, 290);
    // Runs updateKey instead of the touch step alone: one call has to turn the tap into a press
    // and the press into command -43.
    keys();
    EXPECT_EQ(sent.withCommand(-43).size(), 1U);
}

TEST_F(TouchHudTest, ChatButtonOpensTheChatBoxExceptOnTheSpecialMaps) {
    // Map 1 is the control where the button works; on the others the same tap must open nothing.
    for (const int32_t map : {1, 21, 22, 23, 39, 40, 41}) {
        TileMap::mapId = map;
        // Without the reset, the box opened on map 1 would still count as open on the maps after
        // it.
        ChatInput::instance.reset();
        tap(450, 10);
        hud();
        const bool opened = ChatInput::instance && ChatInput::instance->isShown;
        EXPECT_EQ(opened, map == 1) << "map " << map;
        // A release that no button took would otherwise reach the next round.
        MainCanvas::clearPointerEvents();
    }
}

TEST_F(TouchHudTest, MenuCornerPerformsMyTalkCommandAndLights) {
    const auto listener = std::make_shared<RecordingListener>();
    me->menuButton = std::make_shared<Command>("", listener, 11111, nullptr);
    // The command's box lies far from (20, 20), so the first action can only have come from the
    // corner.
    me->menuButton->x = 200, me->menuButton->y = 100;
    // A walk in progress, which the tap on the corner has to cancel.
    me->moveStep = MoveStep(300, 240);
    tap(20, 20);
    hud();
    EXPECT_EQ(listener->actions, std::vector<int32_t>{11111});
    EXPECT_TRUE(screen->menuCornerTapped);
    EXPECT_EQ(screen->menuCornerTicks, 5);
    EXPECT_FALSE(me->moveStep);
    // The command's own 34 x 34 box acts too, as button 20.
    tap(210, 110);
    hud();
    EXPECT_EQ(ScreenBase::pressedButton, 20);
    EXPECT_EQ(listener->actions.size(), 2U);
}

// Over empty slots the pressed slot shows; over filled ones the slot's skill is chosen, and choosing a
// skill forgets the pressed slot again.
TEST_F(TouchHudTest, SkillSlotComesFromThePressPosition) {
    // Two sets of distinct objects, so that comparing pointers tells which row a skill was taken
    // from.
    std::array<SkillPtr, 10> keySkills{}, screenSkills{};
    for (size_t i = 0; i < 10; ++i) {
        keySkills[i] = std::make_shared<Skill>();
        screenSkills[i] = std::make_shared<Skill>();
    }
    struct Case {
        std::string name;
        bool pc;
        int32_t pressX, pressY, releaseX, releaseY;
        int32_t slot;
    };
    // With boxes from x 9 and 40 px apart, x 149 gives (149 - 9) / 40 = 3. In the upper row 5 is
    // added: x 109 gives 2 + 5 = 7, and x 230 gives 5 + 5 = 10, which is capped to 9. A press at x
    // 5 lies left of the first box and gives -1, although it is lifted over slot 1.
    const std::vector<Case> cases{
        {"first slot", true, slotCentreX(0), 290, slotCentreX(0), 290, 0},
        {"fourth slot", true, slotCentreX(3), 290, slotCentreX(3), 290, 3},
        {"upper row", true, slotCentreX(2), 255, slotCentreX(2), 255, 7},
        {"past the bar, capped", true, 230, 255, 200, 255, 9},
        {"dragged on from the left", true, 5, 255, slotCentreX(1), 255, -1},
        {"on phones", false, slotCentreX(3), 290, slotCentreX(3), 290, 3},
    };
    for (const bool filled : {false, true}) {
        GameScreen::keySkills = filled ? keySkills : std::array<SkillPtr, 10>{};
        GameScreen::onScreenSkills = filled ? screenSkills : std::array<SkillPtr, 10>{};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + (filled ? ", filled slots" : ", empty slots"));
            Main::isPC = c.pc;
            me->currentSkill.reset();
            // No case expects slot 5, so a pass that leaves the old value in place fails the check
            // below.
            screen->pressedSlot = 5;
            swipe(c.pressX, c.pressY, c.releaseX, c.releaseY);
            hud();
            EXPECT_EQ(screen->pressedSlot, filled ? -1 : c.slot);
            // The desktop takes its skills from keySkills, phones from onScreenSkills.
            const auto& row = c.pc ? keySkills : screenSkills;
            const SkillPtr chosen = filled && c.slot >= 0 ? row[static_cast<size_t>(c.slot)] : nullptr;
            EXPECT_EQ(me->currentSkill, chosen);
            MainCanvas::clearPointerEvents();
        }
    }
    // The flag is static and decides which key indexes fire(), up() and the rest return, so it is
    // put back for later tests.
    Main::isPC = true;
}

TEST_F(TouchHudTest, DesktopHoverIdsFollowTheMouse) {
    // Covers x 100 to 160 and y 10 to 30, which makes (110, 15) the menu row of the table.
    screen->menuCommand = std::make_shared<Command>("Menu", 11000, 100, 10);
    screen->menuCommand->w = 60, screen->menuCommand->h = 20;
    struct Case {
        int32_t x, y, state, map, id;
    };
    // The fire box (415, 262) lies under the bean box: the bean wins where they overlap.
    for (const Case c : {Case{450, 10, 1, 1, 15}, Case{450, 290, 1, 1, 10}, Case{420, 265, 1, 1, 5},
                         Case{110, 15, 1, 1, 1}, Case{300, 100, 1, 1, -1}, Case{450, 10, 1, 21, 7},
                         Case{450, 290, 14, 1, 7}, Case{420, 265, 14, 1, 7}}) {
        // No box in the table has id 7, so a row that expects 7 shows that the pass left the hover
        // id alone, as on map 21 or in state 14. A point over no box does write, namely -1.
        ScreenBase::hoverButton = 7;
        TileMap::mapId = c.map;
        me->state = c.state;
        MainCanvas::pointerMove(c.x, c.y);
        hud();
        EXPECT_EQ(ScreenBase::hoverButton, c.id) << c.x << "," << c.y << " state " << c.state << " map " << c.map;
    }
}

TEST_F(TouchHudTest, LiftingTheFingerClearsTheDirectionHolds) {
    for (const int32_t k : {1, up(), 3, left(), right()}) hold(k);
    // This point is over no HUD box, so the holds are cleared by the lift itself and not by a
    // button.
    tap(300, 100);
    hud();
    for (const int32_t k : {1, up(), 3, left(), right()}) EXPECT_FALSE(MainCanvas::isKeyHold[static_cast<size_t>(k)]);
    EXPECT_FALSE(MainCanvas::isPointerJustRelease);
}

TEST_F(TouchHudTest, CaptchaLettersHitUpToTheRowsRightEdge) {
    GameScreen::captchaMob = std::make_shared<Mob>();
    GameScreen::captchaLetters = "abc";
    GameScreen::captchaText = "---";
    // Starts with one mark for three letters; the pass has to bring the list to the length of the
    // row.
    GameScreen::captchaLetterMarks = {-1};
    // Three letters of 40 px centred on 480: the row runs from 180 to 300, 40 px above the bottom.
    struct Case {
        int32_t x, letter;
    };
    // The taps try the left edge, the last pixel of the middle letter and the right edge: (259 -
    // 180) / 40 = 1, while (300 - 180) / 40 = 3 must still count as letter 2.
    for (const Case c : {Case{180, 0}, Case{259, 1}, Case{300, 2}}) {
        tap(c.x, 290);
        hud();
        // An assertion, because the loop below would index past a shorter list.
        ASSERT_EQ(GameScreen::captchaLetterMarks.size(), 3U);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(GameScreen::captchaLetterMarks[static_cast<size_t>(i)], i == c.letter ? 1 : -1) << c.x;
    }
    // The letters were offered in lower case and are taken in upper case, one command for each
    // tap.
    EXPECT_EQ(GameScreen::captchaText, "ABC");
    EXPECT_EQ(sent.withCommand(-85).size(), 3U);
}

TEST_F(TouchHudTest, AssistantRowsTeleportFocusAndTravel) {
    auto other = std::make_shared<Char>();
    other->cx = 700, other->cy = 200;
    AutoAssistant::isShowPlayersInfo = true;
    AutoAssistant::overlayPlayers[3] = other;  // the first row that holds a character
    tap(400, 97);
    hud();
    EXPECT_EQ(me->charFocus, other);
    // The tap moves my character from x 240 to the other one's place, besides focusing it.
    EXPECT_EQ(me->cx, 700);
    EXPECT_EQ(sent.withCommand(-7).size(), 3U);

    // A map's id is its index in this list, so "Far Woods" is map 1.
    TileMap::mapNames = {"Home", "Far Woods", "Sea"};
    AutoAssistant::isBossNotices = true;
    auto notice = std::make_shared<BossNotice>("boss at far woods");
    // Differs from the listed name in case and outer spaces, which the lookup has to ignore.
    notice->mapName = " far WOODS ";
    AutoAssistant::bossNoticeList.add(notice);
    tap(465, 38);
    hud();
    EXPECT_TRUE(AutoTravel::isTravelling);
    EXPECT_EQ(TravelRunner::targetMapId.load(), 1);
    // The same tap during a journey stops it, which also leaves the unknown name below an idle
    // start.
    tap(465, 38);
    hud();
    EXPECT_FALSE(AutoTravel::isTravelling);
    notice->mapName = "Nowhere";
    tap(465, 38);
    hud();
    EXPECT_FALSE(AutoTravel::isTravelling) << "a name that matches no map starts nothing";
}

}  // namespace
