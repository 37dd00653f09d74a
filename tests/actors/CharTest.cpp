/*
 * Covers the parts of a character that need little or no map simulation: defaults, the single own
 * character, power level, focus rules, default body parts, exits, lookups, the healing item, and
 * effects. Tests either build a plain Char or fetch the own one, since some calls act only for the
 * latter. Many results depend on static tables such as the power thresholds, the flag table and
 * the waypoint list, which each test fills before calling. StandingOnExitTest extends the fixture
 * with a map id and a screen size for the exit checks.
 */
#include <gtest/gtest.h>

#include "actors/ActorState.h"
#include "actors/Effect.h"
#include "actors/Skill.h"
#include "actors/Task.h"
#include "app/CommandMenu.h"
#include "foundation/BitmapFont.h"
#include "play/CharFlagRecord.h"
#include "support/CapturingSession.h"
#include "support/HeadlessHost.h"
#include "support/TempFolder.h"
#include "world/AttachedEffect.h"
#include "world/NpcTextBubble.h"
#include "world/Waypoint.h"

using actortest::ActorState;

namespace {

class CharTest : public ::testing::Test {
  protected:
    // Held as a member so that it is built before each test body and destroyed after it, around
    // whatever the test does to the statics.
    ActorState state;
};

// Some other kind of map object: it is no focus.
class Marker : public MapObject {
  public:
    int32_t getX() const override { return 0; }
    int32_t getY() const override { return 0; }
    int32_t getWidth() const override { return 1; }
    int32_t getHeight() const override { return 1; }
    void onTargeted() override {}
    bool isUntargetable() const override { return false; }
};

// The lists have eight entries each, which covers the highest step used below, 6.
std::shared_ptr<Task> taskAt(int16_t taskId, int8_t step) {
    return std::make_shared<Task>(taskId, step, "", "", std::vector<std::optional<std::string>>(8),
                                  std::vector<int16_t>(8, -1), 0, std::vector<std::optional<std::string>>(8));
}

}  // namespace

TEST_F(CharTest, FreshCharacterHasItsDefaults) {
    const Char c;
    EXPECT_EQ(c.cx, 24);
    EXPECT_EQ(c.cy, 24);
    EXPECT_EQ(c.state, 6);
    EXPECT_EQ(c.dir, 1);
    EXPECT_EQ(c.speed, 4);
    EXPECT_EQ(c.width, 22);
    EXPECT_EQ(c.height, 32);
    // getWidth() does not return the width field: 24 against 22. For the height, the two agree.
    EXPECT_EQ(c.getWidth(), 24);
    EXPECT_EQ(c.getHeight(), 32);
    for (int32_t part : {c.savedHead, c.savedBody, c.savedLeg, c.savedBag, c.headIcon}) EXPECT_EQ(part, -1);
    for (int16_t id : {c.hatId, c.auraId, c.setEffectId}) EXPECT_EQ(id, -1);
    // -9999 means no partner. Ids can be negative, so a small negative number would not do.
    EXPECT_EQ(c.fightPartnerId, -9999);
    EXPECT_EQ(c.duelPartnerId, -9999);
    EXPECT_EQ(c.lastSentDir, 1);
    // The last sent state already differs from the initial state 6 checked above.
    EXPECT_EQ(c.lastSentState, 5);
    EXPECT_EQ(c.mpPercent, 100);
    EXPECT_TRUE(c.hasDisciple);
    EXPECT_TRUE(c.tutorialDone);
    EXPECT_EQ(c.skillFxIndexA, -1);
    // The frames run up and back down, two entries each, so repeating the list gives a smooth
    // swing from 2 over 1 to 0.
    EXPECT_EQ(c.mountFrames, (std::array<int8_t, 8>{0, 0, 1, 1, 2, 2, 1, 1}));
    EXPECT_EQ(c.redEyeFrames[0], -1);
    EXPECT_EQ(c.redEyeFrames[2], 0);
    EXPECT_EQ(c.redEyeFrames[4], 1);
    EXPECT_EQ(c.redEyeFrames[27], 0);
    EXPECT_EQ(c.redEyeFrames[29], -1);
    EXPECT_FALSE(c.isMe);
}

TEST_F(CharTest, OwnCharacterIsOneObjectMarkedMineAndTheDiscipleIsNot) {
    // The object is created on demand and then shared. After clearOwnCharacter the next call
    // builds a new one; since me still holds the old object, the two addresses cannot coincide.
    const auto me = Char::getOwnCharacter();
    EXPECT_EQ(Char::getOwnCharacter(), me);
    EXPECT_TRUE(me->isMe);
    EXPECT_TRUE(me->isCameraTarget);
    EXPECT_FALSE(Char::getOwnDisciple()->isMe);
    EXPECT_NE(Char::getOwnDisciple(), me);
    Char::clearOwnCharacter();
    EXPECT_NE(Char::getOwnCharacter(), me);
}

TEST_F(CharTest, PowerLevelFollowsTheThresholds) {
    // Entry i is the power at which level i begins.
    GameScreen::powerLevelThresholds = {0, 100, 300};
    struct Case {
        int64_t power;
        int32_t level;
        int64_t percent;
    };
    // The percentage is in hundredths: 150 lies 50 of 200 points into level 1, so 25 percent reads
    // 2500. Reaching a threshold exactly starts its level at 0. The top level has no next
    // threshold, and 10 points above 300 give 100000, that is 10 * 10000. Negative power counts as
    // level 0 with 0 percent.
    for (const Case& c : {Case{150, 1, 2500}, Case{300, 2, 0}, Case{310, 2, 100000}, Case{0, 0, 0},
                          Case{99, 0, 9900}, Case{-5, 0, 0}}) {
        Char me;
        me.power = c.power;
        // Both fields start with a stale 77, so an update that skips one of them is noticed.
        me.powerLevel = me.powerLevelPercent = 77;
        me.updatePowerLevel();
        EXPECT_EQ(me.powerLevel, c.level) << c.power;
        EXPECT_EQ(me.powerLevelPercent, c.percent) << c.power;
    }
    // Without thresholds there is nothing to compare with, and the level falls back to 0 instead
    // of keeping the old 3.
    GameScreen::powerLevelThresholds.clear();
    Char none;
    none.power = 5;
    none.powerLevel = 3;
    none.updatePowerLevel();
    EXPECT_EQ(none.powerLevel, 0);
}

TEST_F(CharTest, PowerLevelTextShowsTwoFractionDigits) {
    Char me;
    me.powerLevelNames = {"Novice", "Fighter"};
    me.powerLevel = 1;
    // The fraction must be padded: 1205 splits into 12 and 5, which has to read 12.05 and not
    // 12.5.
    for (const auto& [percent, text] : std::vector<std::pair<int64_t, std::string>>{{1205, "Fighter+12.05%"},
                                                                                    {2505, "Fighter+25.05%"},
                                                                                    {2550, "Fighter+25.50%"},
                                                                                    {0, "Fighter+0.00%"}}) {
        me.powerLevelPercent = percent;
        EXPECT_EQ(me.getPowerLevelText(), text);
    }
    // Two names allow the levels 0 and 1. Level 2 throws instead of reading past the list.
    me.powerLevel = 2;
    EXPECT_THROW(me.getPowerLevelText(), std::out_of_range);
}

TEST_F(CharTest, SetFocusKeepsOneKindAndAlwaysMarksTheChange) {
    auto me = Char::getOwnCharacter();
    const auto mob = std::make_shared<Mob>();
    const auto npc = std::make_shared<Npc>();
    const auto other = std::make_shared<Char>();
    const auto item = std::make_shared<MapItem>(1, 2, 0, 0, 0, 0);
    auto focusAll = [&] {
        me->mobFocus = mob;
        me->npcFocus = npc;
        me->charFocus = other;
        me->itemFocus = item;
    };
    struct Case {
        std::shared_ptr<MapObject> target;
        bool mob, npc, character, item;
    };
    const auto otherNpc = std::make_shared<Npc>();
    for (const Case& c : {Case{mob, true, false, false, false}, Case{otherNpc, false, true, false, false},
                          Case{other, false, false, true, false}, Case{item, false, false, false, true}}) {
        focusAll();
        // Only the npc focus stays set. A monster, character or item found afterwards therefore
        // comes from setFocus, and the old npc must be gone or, for an npc target, replaced by the
        // other one.
        me->mobFocus.reset();
        me->charFocus.reset();
        me->itemFocus.reset();
        Char::focusChanged = false;
        me->setFocus(c.target);
        EXPECT_TRUE(Char::focusChanged);
        EXPECT_EQ(me->mobFocus != nullptr, c.mob);
        EXPECT_EQ(me->npcFocus != nullptr, c.npc);
        EXPECT_EQ(me->charFocus != nullptr, c.character);
        EXPECT_EQ(me->itemFocus != nullptr, c.item);
        if (c.npc) {
            EXPECT_EQ(me->npcFocus, otherNpc);
        }
    }
    // A null target and a kind that cannot be focused leave all four fields alone, yet the change
    // is still flagged.
    for (const auto& ignored :
         {std::shared_ptr<MapObject>{}, std::shared_ptr<MapObject>(std::make_shared<Marker>())}) {
        focusAll();
        Char::focusChanged = false;
        me->setFocus(ignored);
        EXPECT_TRUE(Char::focusChanged);
        EXPECT_EQ(me->mobFocus, mob);
        EXPECT_EQ(me->npcFocus, npc);
        EXPECT_EQ(me->charFocus, other);
        EXPECT_EQ(me->itemFocus, item);
    }
}

TEST_F(CharTest, ClearFocusKeepsTheChosenKindOnly) {
    Char me;
    const auto mob = std::make_shared<Mob>();
    const auto npc = std::make_shared<Npc>();
    const auto other = std::make_shared<Char>();
    const auto item = std::make_shared<MapItem>(1, 2, 0, 0, 0, 0);
    // The numbers 0 to 3 name the kind to keep: monster, npc, character, item. A value outside
    // that range clears nothing, as 5 and -1 show.
    for (int32_t keep : {0, 1, 2, 3, 5, -1}) {
        me.mobFocus = mob;
        me.npcFocus = npc;
        me.charFocus = other;
        me.itemFocus = item;
        me.clearFocus(keep);
        const bool keepsAll = keep < 0 || keep > 3;
        EXPECT_EQ(me.mobFocus != nullptr, keepsAll || keep == 0) << keep;
        EXPECT_EQ(me.npcFocus != nullptr, keepsAll || keep == 1) << keep;
        EXPECT_EQ(me.charFocus != nullptr, keepsAll || keep == 2) << keep;
        EXPECT_EQ(me.itemFocus != nullptr, keepsAll || keep == 3) << keep;
    }
}

TEST_F(CharTest, ClearNpcFocusKeepsTheBubbleWhileTheCommandMenuShows) {
    testsupport::TempAppFolders folders;
    testsupport::HeadlessHost host;
    // The warm-up has to come first because the command menu checked next must exist.
    host.warmUp();
    ASSERT_TRUE(MainCanvas::menu);
    auto me = Char::getOwnCharacter();
    for (bool menuShown : {true, false}) {
        MainCanvas::menu->isShown = menuShown;
        me->npcFocus = std::make_shared<Npc>();
        Char::npcBubble = std::make_shared<NpcTextBubble>();
        // Changing to another npc drops the old bubble, unless the command menu is open at that
        // moment.
        me->setFocus(std::make_shared<Npc>());
        EXPECT_EQ(Char::npcBubble != nullptr, menuShown);
        me->clearNpcFocus();
        EXPECT_EQ(me->npcFocus, nullptr);
    }
    // Only my own character drops the bubble.
    Char other;
    // For another character the call changes nothing at all: its own npc focus stays, and so does
    // the shared bubble.
    other.npcFocus = std::make_shared<Npc>();
    Char::npcBubble = std::make_shared<NpcTextBubble>();
    other.clearNpcFocus();
    EXPECT_NE(other.npcFocus, nullptr);
    EXPECT_NE(Char::npcBubble, nullptr);
    // The menu is static, so it is left hidden for whatever runs next.
    MainCanvas::menu->isShown = false;
}

TEST_F(CharTest, DefaultPartsFollowThePlanet) {
    struct Case {
        int32_t planet, body, leg;
    };
    // Planets 0 and 2 share the parts 57 and 58, while planet 1 has 59 and 60. For planet 3 no
    // default exists, and the character keeps the 7 and 8 it had.
    for (const Case& c : {Case{0, 57, 58}, Case{1, 59, 60}, Case{2, 57, 58}, Case{3, 7, 8}}) {
        Char a;
        a.planet = c.planet;
        a.body = 7;
        a.leg = 8;
        a.resetDefaultBody();
        EXPECT_EQ(a.body, c.body) << c.planet;
        EXPECT_EQ(a.leg, c.leg) << c.planet;
        Char b;
        b.planet = c.planet;
        b.body = 7;
        b.leg = 8;
        // The two setters work separately: after the body call the leg must still be 8, and only
        // the leg call changes it.
        b.setDefaultBodyPart();
        EXPECT_EQ(b.body, c.body);
        EXPECT_EQ(b.leg, 8);
        b.setDefaultLegPart();
        EXPECT_EQ(b.leg, c.leg);
    }
}

// Adds what the exit checks need on top of the common state: fonts, a map id and a screen size.
class StandingOnExitTest : public CharTest {
  protected:
    void SetUp() override {
        BitmapFont::init();
        TileMap::mapId = 20;
        MainCanvas::w = 480;
        MainCanvas::h = 320;
    }
    // These values are static, so they go back to 0 and do not leak into other tests.
    void TearDown() override {
        TileMap::mapId = 0;
        MainCanvas::w = MainCanvas::h = 0;
    }
    // An exit whose bubble is shown.
    static WaypointPtr exitAt(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY, bool isOffline) {
        // create also registers the exit in TileMap::waypoints. No test adds it there itself, yet
        // the lookups find it.
        auto waypoint = Waypoint::create(minX, minY, maxX, maxY, true, isOffline, "Exit");
        waypoint->popup->isShown = true;
        return waypoint;
    }
};

TEST_F(StandingOnExitTest, BoundsAreInclusiveAndTheOfflineFlagChoosesTheTest) {
    auto me = Char::getOwnCharacter();
    const auto online = exitAt(100, 200, 150, 260, false);
    const auto offline = exitAt(300, 200, 350, 260, true);
    struct Case {
        int32_t x, y;
        WaypointPtr a, b;
    };
    // The first lookup returns only offline exits and the second only online ones. Corners such as
    // 100,200 and 150,260 still count as inside, while one pixel beyond, at 99, 261 or 351, does
    // not.
    for (const Case& c : {Case{100, 200, nullptr, online}, Case{150, 260, nullptr, online},
                          Case{99, 230, nullptr, nullptr}, Case{125, 261, nullptr, nullptr},
                          Case{300, 260, offline, nullptr}, Case{351, 230, nullptr, nullptr}}) {
        me->cx = c.x;
        me->cy = c.y;
        EXPECT_EQ(me->isStandingOnWaypointA(), c.a) << c.x << "," << c.y;
        EXPECT_EQ(me->isStandingOnWaypointB(), c.b) << c.x << "," << c.y;
    }
}

TEST_F(StandingOnExitTest, FirstTaskStepsAndHiddenBubblesHoldMeOnTheMap) {
    auto me = Char::getOwnCharacter();
    const auto exit = exitAt(100, 200, 150, 260, false);
    me->cx = 120;
    me->cy = 230;
    struct Case {
        int16_t taskId;
        int8_t step;
        bool onExit;
    };
    // Task 0 holds the character until step 6, even though it stands inside the exit. Task 1 does
    // not hold it at step 0, and neither does having no task, as checked below.
    for (const Case& c : {Case{0, 3, false}, Case{0, 5, false}, Case{0, 6, true}, Case{1, 0, true}}) {
        me->task = taskAt(c.taskId, c.step);
        EXPECT_EQ(me->isStandingOnWaypointB() != nullptr, c.onExit) << c.taskId << "/" << int(c.step);
    }
    me->task.reset();
    EXPECT_EQ(me->isStandingOnWaypointB(), exit);
    // A hidden bubble earlier in the list stops the walk before the exit that holds me.
    TileMap::waypoints.clear();
    const auto hidden = exitAt(500, 200, 550, 260, false);
    hidden->popup->isShown = false;
    // The character at 120,230 stands inside this second exit, so the null result comes from the
    // hidden one before it.
    exitAt(100, 200, 150, 260, false);
    EXPECT_EQ(me->isStandingOnWaypointB(), nullptr);
}

TEST_F(CharTest, LookupsOfSkillsFlagsAndAvatars) {
    Char me;
    auto templateOf = [](int8_t id) {
        auto t = std::make_shared<SkillTemplate>();
        t->id = id;
        return t;
    };
    auto skillOf = [](const SkillTemplatePtr& t) {
        auto s = std::make_shared<Skill>();
        s->template_ = t;
        return s;
    };
    const auto two = templateOf(2);
    const auto first = skillOf(two);
    me.skills.add(std::make_shared<Skill>());  // no template
    me.skills.add(skillOf(templateOf(1)));
    me.skills.add(first);
    me.skills.add(skillOf(two));
    // The argument is a new template object with the same id, so the search compares ids and not
    // pointers. Of the two skills with id 2, the one added first is returned.
    EXPECT_EQ(me.findSkillByTemplate(templateOf(2)), first);
    EXPECT_EQ(me.findSkillByTemplate(templateOf(9)), nullptr);
    EXPECT_EQ(me.findSkillByTemplate(nullptr), nullptr);

    EXPECT_TRUE(me.hasFlagEntry(4));  // no table yet
    // The table may contain null rows, and the lookup has to pass over them. With a filled table,
    // only listed ids are found; before that, every check succeeds.
    GameScreen::flagTable = {nullptr, std::make_shared<CharFlagRecord>(CharFlagRecord{3, 100}),
                             std::make_shared<CharFlagRecord>(CharFlagRecord{4, 101})};
    EXPECT_TRUE(me.hasFlagEntry(4));
    EXPECT_TRUE(me.hasFlagEntry(3));
    EXPECT_FALSE(me.hasFlagEntry(5));

    // The two lists belong together by index. Head 32 is at index 2, but the values end at index
    // 1, so it yields -1, the same as the unknown head 33.
    Char::headIconIds = {30, 31, 32};
    Char::headIconValues = {700, 701};
    for (const auto& [head, icon] :
         std::vector<std::pair<int32_t, int32_t>>{{31, 701}, {30, 700}, {32, -1}, {33, -1}}) {
        me.head = head;
        EXPECT_EQ(me.getAvatarIcon(), icon) << head;
    }
}

TEST_F(CharTest, HealItemIsTheFirstBeanOfTheBag) {
    testsupport::CapturingSession session;
    auto me = Char::getOwnCharacter();
    // With nothing in the bag the call reports false.
    EXPECT_FALSE(me->useHealItemFromBag());
    auto item = [](ItemTemplatePtr t) {
        auto i = std::make_shared<Item>();
        i->template_ = std::move(t);
        return i;
    };
    // The search must get past an empty slot, an item without a template and an item of another
    // type. Of the two items registered with 6, the earlier one, 595, is used.
    me->bagItems = {nullptr, item(nullptr), item(actortest::registerTemplate(10, 1)),
                    item(actortest::registerTemplate(595, 6)), item(actortest::registerTemplate(596, 6))};
    EXPECT_TRUE(me->useHealItemFromBag());
    const auto sent = session.withCommand(-43);
    ASSERT_EQ(sent.size(), 1u);
    // The last two bytes hold the template id with the high byte first: 0x02 * 256 + 0x53 = 512 +
    // 83 = 595.
    EXPECT_EQ(sent[0].payload, (std::vector<int8_t>{0, 1, -1, 0x02, 0x53}));
}

TEST_F(CharTest, StopAttackStateUnlocksMyMovesUnlessDead) {
    auto me = Char::getOwnCharacter();
    // States 5 and 14 keep the move lock, but charging, casting and automatic fire stop in every
    // state tried.
    for (const auto& [st, locked] :
         std::vector<std::pair<int32_t, bool>>{{1, false}, {5, true}, {14, true}}) {
        me->state = st;
        me->isMoveLocked = me->isCharging = me->isCasting = true;
        GameScreen::autoFireTicks = 9;
        me->stopAttackState();
        EXPECT_EQ(me->isMoveLocked, locked) << st;
        EXPECT_FALSE(me->isCharging);
        EXPECT_FALSE(me->isCasting);
        EXPECT_EQ(GameScreen::autoFireTicks, 0);
    }
}

TEST_F(CharTest, EffectsOnTheCharacterAreReplacedByIdAndHitShakeStartsEffectEight) {
    auto me = Char::getOwnCharacter();
    const auto a = std::make_shared<Effect>(5, 0, 0, 0, 1, -1);
    const auto b = std::make_shared<Effect>(6, 0, 0, 0, 1, -1);
    const auto a2 = std::make_shared<Effect>(5, 0, 0, 0, 1, -1);
    me->addEffect(a);
    me->addEffect(b);
    // The new effect with id 5 does not take over the old slot. The old one is removed and the new
    // one appended, so the effect with id 6 moves to the front.
    me->addEffect(a2);
    ASSERT_EQ(me->effects.size(), 2);
    EXPECT_EQ(me->effects.at(0), b);
    EXPECT_EQ(me->effects.at(1), a2);
    // No effect has id 7, so nothing is removed. A first argument of -1 clears the list without
    // regard to the id.
    me->removeEffect(0, 7);
    EXPECT_EQ(me->effects.size(), 2);
    me->removeEffect(-1, 0);
    EXPECT_EQ(me->effects.size(), 0);

    // The shake looks up an effect template, so the table must be filled before the call.
    actortest::fillEffectTemplates(8);
    me->playHitShake();
    EXPECT_EQ(GameScreen::hitShake, (std::array<int32_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(me->hurtFrames, 6);
    EXPECT_TRUE(me->hitHold);
    // Effects added to the character earlier are kept in its own list, so the shake's effect is
    // the only one in the world list.
    ASSERT_EQ(EffectBase::worldEffects.size(), 1);
    const auto effect = std::dynamic_pointer_cast<AttachedEffect>(EffectBase::worldEffects.at(0));
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->template_->id, 8);
    // The effect refers to the character itself and not just to its position at the time of the
    // hit.
    EXPECT_EQ(effect->character, me);
}
