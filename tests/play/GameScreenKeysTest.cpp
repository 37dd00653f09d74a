/*
 * Feeds held, pressed and typed keys into the game screen and checks what one or more ticks do to
 * my character, the screen and the sent messages. A test sets keys through the fixture or
 * MainCanvas, calls keys() for each tick, then reads the outcome. Key flags, the screen's switches
 * and several helpers are static, so loops put them back before the next case. The last two tests
 * press no keys: they cover the revive offer, first as resetScreenState() makes it, then as a
 * later stats message withdraws it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterNote.h"
#include "actors/ChatBubble.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/Skill.h"
#include "app/ChatInput.h"
#include "app/WaitInfo.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/ConfirmDialog.h"
#include "play/InputFixture.h"
#include "support/MessageBuilder.h"

namespace {

// Keeps the action numbers in the order they were performed and drops the payload, so a test can
// compare the whole sequence, repeats included.
class RecordingListener : public ActionListener {
  public:
    std::vector<int32_t> actions;
    void perform(int32_t action, std::shared_ptr<void>) override { actions.push_back(action); }
};

class KeyInputTest : public playtest::InputFixture {
  protected:
    // Type 6 is the one property set on the item, and it is enough for the bean key to accept it.
    void giveBean() {
        auto bean = std::make_shared<Item>();
        bean->template_ = std::make_shared<ItemTemplate>();
        bean->template_->type = 6;
        me->bagItems.push_back(bean);
    }
    // Counts over everything recorded since the test began, so later expectations are running
    // totals, not the uses of one step.
    size_t beansUsed() { return sent.withCommand(-43).size(); }
};

// A script: the state to start from, the keys held and pressed in each tick, and what must hold after.
struct KeyScript {
    std::string name;
    // Runs after the common reset, so it names only what differs from a standing character that
    // faces right with 100 mana.
    std::function<void(Char&)> start;
    // One inner list is one tick. Keys do not carry over: {{U}, {R}} lets go of up before right is
    // held.
    std::vector<std::vector<int32_t>> heldPerTick;
    std::function<void(const Char&)> check;
};

// The two fall scripts mark the boundary of turning into flight: after five ticks with left held
// the state is still 4 and jumpCount is 5, and the sixth tick gives state 10 with jumpCount and vy
// back at 0.
TEST_F(KeyInputTest, MovementKeysActByState) {
    const int32_t L = left(), R = right(), U = up();
    const std::vector<KeyScript> scripts{
        {"first left only turns, holding it runs", [](Char&) {}, {{L}},
         [](const Char& c) { EXPECT_EQ(c.dir, -1); EXPECT_EQ(c.state, 1); EXPECT_EQ(c.vx, 0); }},
        {"held left runs at speed", [](Char&) {}, {{L}, {L}},
         [](const Char& c) { EXPECT_EQ(c.state, 2); EXPECT_EQ(c.vx, -c.speed); }},
        {"up jumps from standing", [](Char&) {}, {{U}},
         [](const Char& c) { EXPECT_EQ(c.state, 3); EXPECT_EQ(c.vy, -10); EXPECT_EQ(c.jumpCount, 0); }},
        {"a move lock keeps my character standing", [](Char& c) { c.isMoveLocked = true; }, {{U}, {R}},
         [](const Char& c) { EXPECT_EQ(c.state, 1); EXPECT_EQ(c.vx, 0); }},
        {"slowed walking goes at speed - 2", [](Char& c) { c.state = 7; }, {{R}},
         [](const Char& c) { EXPECT_EQ(c.vx, c.speed - 2); }},
        {"flying goes at speed + 1", [](Char& c) { c.state = 10; }, {{R}},
         [](const Char& c) { EXPECT_EQ(c.vx, c.speed + 1); }},
        {"flying without mana ignores the keys", [](Char& c) { c.state = 10, c.mp = 0; }, {{R}},
         [](const Char& c) { EXPECT_EQ(c.vx, 0); }},
        {"a long fall with left held turns into flight",
         [](Char& c) { c.state = 4, c.dir = -1, c.vy = 7; }, {{L}, {L}, {L}, {L}, {L}, {L}},
         [](const Char& c) { EXPECT_EQ(c.state, 10); EXPECT_EQ(c.jumpCount, 0); EXPECT_EQ(c.vy, 0); }},
        {"a short fall stays a fall", [](Char& c) { c.state = 4, c.dir = -1, c.vy = 7; }, {{L}, {L}, {L}, {L}, {L}},
         [](const Char& c) { EXPECT_EQ(c.state, 4); EXPECT_EQ(c.jumpCount, 5); }},
        {"other states take no movement key", [](Char& c) { c.state = 14; }, {{L}, {L}},
         [](const Char& c) { EXPECT_EQ(c.dir, 1); EXPECT_EQ(c.vx, 0); }},
    };
    for (const auto& s : scripts) {
        SCOPED_TRACE(s.name);
        // The scripts share one character. Without this reset a move lock or empty mana from one
        // script would decide the result of the next.
        me->state = 1, me->dir = 1, me->vx = me->vy = me->jumpCount = 0, me->mp = 100, me->isMoveLocked = false;
        s.start(*me);
        for (const auto& heldKeys : s.heldPerTick) {
            // Clearing first makes the tick's list the complete set of held keys; otherwise the
            // earlier ticks' keys would pile up.
            MainCanvas::clearKeyHold();
            for (const int32_t k : heldKeys) hold(k);
            keys();
        }
        MainCanvas::clearKeyHold();
        s.check(*me);
    }
}

// Twelve ticks are more than the limit of eight, so the count shows where lifting stops and not
// where the loop ends. Without the ability to fly, or without mana, not one tick lifts.
TEST_F(KeyInputTest, HeldUpLiftsAJumpAtMostEightTimesWhileMyCharacterCanFly) {
    struct Case {
        bool canFly;
        int32_t mp;
        int32_t lifts;
    };
    for (const Case c : {Case{true, 100, 8}, Case{false, 100, 0}, Case{true, 0, 0}}) {
        me->state = 3, me->jumpCount = 0, me->canFly = c.canFly, me->mp = c.mp;
        hold(up());
        int32_t lifts = 0;
        for (int32_t i = 0; i < 12; ++i) {
            // A lift shows as vy going to -7. Putting -3 back each tick keeps one lift from being
            // counted again in the next.
            me->vy = -3;  // the jump has slowed down
            keys();
            lifts += me->vy == -7 ? 1 : 0;
        }
        EXPECT_EQ(lifts, c.lifts) << "canFly " << c.canFly << " mp " << c.mp;
    }
}

// The same key can differ by state: up keeps the auto attack in states 1 and 2 but ends it in
// state 4. In flight, left ends it and right does not.
TEST_F(KeyInputTest, MovementKeysClearTheAutoAttackWhereTheyShould) {
    struct Case {
        int32_t state;
        int32_t key;
        bool stillOn;
    };
    for (const Case c : {Case{1, left(), false}, Case{1, up(), true}, Case{2, up(), true}, Case{3, -1, false},
                         Case{4, up(), false}, Case{10, left(), false}, Case{10, right(), true}}) {
        me->state = c.state, me->vy = 0;
        GameScreen::autoAttackOn = true;
        MainCanvas::clearKeyHold();
        // A key of -1 means that nothing is held, so in state 3 the auto attack ends without any
        // key.
        if (c.key >= 0) hold(c.key);
        keys();
        EXPECT_EQ(GameScreen::autoAttackOn, c.stillOn) << "state " << c.state << " key " << c.key;
    }
    // A pressed movement key stops the repeated fire too.
    GameScreen::autoFireTicks = 10;
    press(left());
    keys();
    EXPECT_EQ(GameScreen::autoFireTicks, 0);
}

// My character already faces left, so the first tick runs instead of only turning. Exactly one
// position message goes out, and lastSentX takes the 300 set here.
TEST_F(KeyInputTest, StartingToRunSendsTheMovedPosition) {
    me->dir = -1;
    me->cx = 300;
    hold(left());
    keys();
    const auto moves = sent.withCommand(-7);
    ASSERT_EQ(moves.size(), 1U);
    EXPECT_EQ(me->lastSentX, 300);
}

TEST_F(KeyInputTest, NothingActsWhileInputIsHeld) {
    // Each function switches its hold on and off again. A flag left on would block the cases after
    // it and hide which hold did the work.
    const std::vector<std::pair<std::string, std::function<void(bool)>>> holds{
        {"queue on hold", [](bool on) { MessageDispatcher::isQueueOnHold = on; }},
        {"riding a ship", [this](bool on) { me->isTeleportHidden = on; }},
        {"wait notice", [](bool on) { WaitInfo::isWaiting = on; }},
    };
    for (const auto& [name, set] : holds) {
        SCOPED_TRACE(name);
        set(true);
        // Facing left beforehand matters: a single tick with left held would otherwise start a
        // run, so an unchanged state 1 proves that the input was held back.
        me->dir = -1;
        hold(left());
        keys(2);
        EXPECT_EQ(me->state, 1);
        // The held key is not consumed while input is blocked; its flag is still set after both
        // ticks.
        EXPECT_TRUE(MainCanvas::isKeyHold[static_cast<size_t>(left())]);
        set(false);
        MainCanvas::clearKeyHold();
    }
}

// The fire action stops my character first, so a vx that drops to 0 tells that it fired.
TEST_F(KeyInputTest, FireActsOnItsPressOnlyAndNeverWhileSlowed) {
    struct Case {
        std::string name;
        bool pc;
        int32_t state;
        // One entry for each tick of a single long press, so {true, false, false} means that
        // holding the key does not fire again.
        std::vector<bool> firedPerTick;
    };
    const std::vector<Case> cases{
        {"held on phones while standing", false, 1, {true, false, false}},
        {"on the desktop while running", true, 2, {true, false}},
        {"slowed walking", true, 7, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Main::isPC = c.pc;
        me->state = c.state, me->vy = 0;
        // The key goes down once before the ticks and comes up after them. The desktop case sends
        // code -5 and the phone case '5', and both must reach the fire key.
        MainCanvas::keyPressed(c.pc ? -5 : '5');
        for (const bool fired : c.firedPerTick) {
            // Set anew each tick, since a vx still at 0 from the last shot would look like another
            // one.
            me->vx = 3;
            keys();
            EXPECT_EQ(me->vx == 0, fired);
            // The press is used up even when slowed walking keeps it from firing, so it cannot go
            // off later.
            EXPECT_FALSE(MainCanvas::isKeyPressed[static_cast<size_t>(fire())]);
        }
        EXPECT_EQ(me->state, c.state) << "no jump";
        EXPECT_EQ(me->vy, 0);
        MainCanvas::keyReleased(c.pc ? -5 : '5');
        MainCanvas::clearKeyHold();
    }
    // isPC is static and the first case turns it off, so it is set back to true for whatever runs
    // next.
    Main::isPC = true;
}

// The clock counts in milliseconds. The first use starts the wait, a press at 9999 is refused, and
// one more millisecond makes 10000, where the next is accepted. The single bean serves both uses,
// so sending the request does not itself empty the bag.
TEST_F(KeyInputTest, StarAndSpaceUseABeanAtMostOnceIn10Seconds) {
    giveBean();
    // Pressed and released within one tick, the key still acts once.
    MainCanvas::keyPressed('*');
    MainCanvas::keyReleased('*');
    keys(2);
    EXPECT_EQ(beansUsed(), 1U);
    clock.advance(9999);
    MainCanvas::keyPressed(' ');
    keys();
    EXPECT_EQ(beansUsed(), 1U);
    clock.advance(1);
    // Here the space arrives as a typed character and not as a key press; both ways lead to the
    // same action.
    MainCanvas::lastChar = ' ';
    keys();
    EXPECT_EQ(beansUsed(), 2U);
    EXPECT_TRUE(GameScreen::infoBar->lines.empty());
}

TEST_F(KeyInputTest, WithoutBeansTheInfoLineSaysSo) {
    press(10);
    keys();
    EXPECT_EQ(beansUsed(), 0U);
    ASSERT_FALSE(GameScreen::infoBar->lines.empty());
    EXPECT_EQ(GameScreen::infoBar->lines.back(), TextTable::outOfBeans);
    // Two empty strings would also be equal, so this makes sure that the comparison above was made
    // with a real text.
    EXPECT_FALSE(TextTable::outOfBeans.empty());
}

TEST_F(KeyInputTest, HashKeyRunsTheDialogElseOpensTheMessageLog) {
    std::vector<std::string> panelCalls;
    // The callback holds a reference to the local list, so it must be removed before the test
    // returns.
    TabPanel::onCallNoted = [&](const TabPanel&, const std::string& name) { panelCalls.push_back(name); };
    MainCanvas::panel = std::make_shared<TabPanel>();
    // Drops whatever the panel noted while it was being created, so that only calls caused by keys
    // are compared.
    panelCalls.clear();
    press(11);
    press(left());
    keys();
    EXPECT_TRUE(panelCalls.empty());
    // Left was pressed in the same tick as the hash key and its press is gone too, although no
    // panel call was made.
    EXPECT_FALSE(MainCanvas::isKeyPressed[static_cast<size_t>(left())]);

    auto bubble = std::make_shared<ChatBubble>();
    GameScreen::chatBar->bubble = bubble;
    bubble->current = std::make_shared<CharacterNote>("hi");
    // The bubble's current note, with a character attached, is what gives the hash key a message
    // log to open.
    bubble->current->character = std::make_shared<Char>();
    press(11);
    keys();
    EXPECT_EQ(panelCalls, (std::vector<std::string>{"showMessages", "setPosition 0", "show"}));

    // With a confirm dialog the hash key and the typed "y" perform its command instead.
    const auto listener = std::make_shared<RecordingListener>();
    screen->confirmDialog = std::make_shared<ConfirmDialog>();
    screen->confirmDialog->acceptCommand = std::make_shared<Command>("Yes", listener, 77, nullptr);
    panelCalls.clear();
    press(11);
    keys();
    MainCanvas::lastChar = 'y';
    keys();
    EXPECT_EQ(listener->actions, (std::vector<int32_t>{77, 77}));
    // The bubble is still in place, so the empty list shows that the dialog goes before the
    // message log.
    EXPECT_TRUE(panelCalls.empty());
    TabPanel::onCallNoted = nullptr;
}

// Key '1' is slot 0 and '0' is slot 9. While a captcha monster is set, typed characters enter the
// code from the right and push out the leftmost: "---" becomes "--1", then "-1A".
TEST_F(KeyInputTest, DigitsChooseKeySlotsUnlessACaptchaMonsterAsksForACode) {
    auto first = std::make_shared<Skill>(), tenth = std::make_shared<Skill>();
    GameScreen::keySkills[0] = first;
    GameScreen::keySkills[9] = tenth;
    MainCanvas::keyPressed('1');
    keys();
    EXPECT_EQ(me->currentSkill, first);
    MainCanvas::keyPressed('0');
    keys();
    EXPECT_EQ(me->currentSkill, tenth);

    GameScreen::captchaMob = std::make_shared<Mob>();
    GameScreen::captchaText = "---";
    MainCanvas::keyPressed('1');
    keys();
    // The digit went to the code alone; outside the captcha, '1' would have chosen the first
    // skill.
    EXPECT_EQ(me->currentSkill, tenth);
    EXPECT_EQ(GameScreen::captchaText, "--1");
    MainCanvas::keyPressed('a');
    keys();
    EXPECT_EQ(GameScreen::captchaText, "-1A");
    const auto codes = sent.withCommand(-85);
    ASSERT_EQ(codes.size(), 2U);
    // The text on screen is upper case, but the message carries the character as typed, in two
    // bytes with the high one first.
    EXPECT_EQ(codes[1].payload, (std::vector<int8_t>{0, 'a'}));
}

TEST_F(KeyInputTest, TypedROpensTheChatBox) {
    MainCanvas::keyPressed('r');
    keys();
    ASSERT_TRUE(ChatInput::instance);
    EXPECT_TRUE(ChatInput::instance->isShown);
    EXPECT_EQ(ChatInput::instance->caption, "");
}

TEST_F(KeyInputTest, ResetScreenStateOffersTheReviveOrStartsTheReturn) {
    struct Case {
        std::string name;
        int32_t hp;
        bool goback;
        // Becomes gobackMapId. With -1 there is no place to return to, so the revive is offered
        // even though the return is switched on.
        int32_t mode;
        bool reviveOffered, returnStarted, hud;
    };
    const std::vector<Case> cases{
        {"alive", 50, true, 0, false, false, true},
        {"dead, return off", 0, false, 0, true, false, false},
        {"dead, return without a place", 0, true, -1, true, false, false},
        {"dead, return on", 0, true, 0, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        screen->center.reset();
        GameScreen::reviveCommand.reset();
        AssistantTasks::dropAll();
        GameScreen::autoAttackOn = true;
        // Starts at the opposite of the expected value, so the check passes only if
        // resetScreenState() sets it.
        GameScreen::hudEnabled = !c.hud;
        me->hp = c.hp;
        me->state = c.hp > 0 ? 1 : 14;
        me->awaitingRevive = c.hp <= 0;
        AutoAssistant::isGoback = c.goback;
        AutoAssistant::gobackMapId = c.mode;
        screen->resetScreenState();
        EXPECT_EQ(GameScreen::hudEnabled, c.hud);
        EXPECT_EQ(AssistantTasks::isRunning(AssistantTasks::Kind::Goback), c.returnStarted);
        EXPECT_EQ(sent.withCommand(-15).size(), c.returnStarted ? 1U : 0U);
        // Only a started return ends the auto attack; being alive or getting the revive offer
        // leaves it on.
        EXPECT_EQ(GameScreen::autoAttackOn, !c.returnStarted);
        ASSERT_EQ(screen->center != nullptr, c.reviveOffered);
        if (!c.reviveOffered) continue;
        EXPECT_EQ(screen->center, GameScreen::reviveCommand);
        EXPECT_EQ(screen->center->action, 11038);
        EXPECT_EQ(screen->center->caption, "Exhausted");
        EXPECT_EQ(me->hp, 0);
    }
}

// Stats with HP above 0 must remove the offer from both places that hold it and bring the HUD
// back. Stats with HP 0 must leave it alone.
TEST_F(KeyInputTest, MyHpArrivingAfterTheMapTakesTheReviveOfferAway) {
    // The map came before my HP: the screen took my character for dead.
    me->hp = 0;
    me->awaitingRevive = false;
    screen->resetScreenState();
    ASSERT_EQ(screen->center, GameScreen::reviveCommand);
    ASSERT_FALSE(GameScreen::hudEnabled);
    testsupport::MessageBuilder stats(-42);
    stats.writeInt(100).writeInt(100).writeInt(10).writeInt(500).writeInt(100).writeInt(500).writeInt(100);
    stats.writeByte(5).writeByte(20).writeByte(20).writeByte(1).writeInt(10).writeInt(10).writeByte(1);
    stats.writeLong(0).writeShort(1).writeShort(10).writeByte(1);
    stats.deliver();
    EXPECT_EQ(me->hp, 500);
    EXPECT_EQ(screen->center, nullptr);
    EXPECT_EQ(GameScreen::reviveCommand, nullptr);
    EXPECT_TRUE(GameScreen::hudEnabled);

    // Stats of a character that is still dead leave the offer.
    me->hp = 0;
    testsupport::MessageBuilder zero(-42);
    // Differs from the first message only in the sixth int, 0 in place of 500, which is my HP.
    zero.writeInt(100).writeInt(100).writeInt(10).writeInt(500).writeInt(100).writeInt(0).writeInt(100);
    zero.writeByte(5).writeByte(20).writeByte(20).writeByte(1).writeInt(10).writeInt(10).writeByte(1);
    zero.writeLong(0).writeShort(1).writeShort(10).writeByte(1);
    // The first message removed the offer, so it has to be made again before the second can be
    // shown to keep it.
    screen->resetScreenState();
    zero.deliver();
    EXPECT_EQ(screen->center, GameScreen::reviveCommand);
    // The line above would also hold with both pointers null, so this proves that an offer is
    // there.
    EXPECT_NE(GameScreen::reviveCommand, nullptr);
}

}  // namespace
