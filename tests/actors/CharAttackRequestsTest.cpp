/*
 * Checks which attack requests reach the server when the player's own character uses a skill. The
 * client is connected to a loopback server, so the tests read the bytes that were really sent. A
 * test sets a monster or character in focus, starts a skill animation, lets frames() run it to its
 * end and then collects the requests with attacks(). An attack on a monster goes out as command
 * 54, one on a character as command -60.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/SkillFixture.h"
#include "foundation/DrawContext.h"
#include "support/DispatchClient.h"
#include "support/FakeClock.h"
#include "support/RecordingSurface.h"
#include "support/TileFixture.h"

using actortest::ActorState;
using actortest::otherCharAt;
using skilltest::addMob;
using skilltest::fillSkillPaints;
using skilltest::makeSkill;
using testsupport::LoopbackServer;
using testsupport::TileFixture;

namespace {

constexpr int32_t kGroundY = TileFixture::kFlatGroundY;

// My skills' attack requests as the loopback server receives them, with updates and paints running.
class CharAttackRequestsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The connection comes first; if it fails, the rest of the setup is left out and the test
        // is reported as failed.
        ASSERT_TRUE(client.connect());
        actortest::fillEffectTemplates(10);
        fillSkillPaints(20, 4);
        me = Char::getOwnCharacter();
        me->id = 1;
        me->hp = me->maxHp = me->mp = me->maxMp = 100;
        me->cx = me->lastSentX = 100;
        me->cy = me->lastSentY = kGroundY;
        me->state = 1;
        me->currentSkill = makeSkill(2, 1, 5);
    }

    // One tick: the update, then the paint of the running animation.
    void frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            MainCanvas::gameTick = (MainCanvas::gameTick + 1) % 10000;
            me->update();
            // The animation ends during these frames and skillPaint becomes null, so it is checked
            // in every round.
            if (me->skillPaint) me->useSkillAnimation(g);
        }
    }

    std::vector<LoopbackServer::Frame> attacks() {
        std::vector<LoopbackServer::Frame> found;
        // Reads until no further frame arrives, so each call also empties the queue for the next
        // check. Frames with other commands are dropped.
        while (auto frame = client.server().readFrame(250)) {
            if (frame->command == 54 || frame->command == -60) found.push_back(*frame);
        }
        return found;
    }

    // Declared first and so destroyed last, which resets the statics after the client, the map and
    // the character reference are gone.
    ActorState actors;
    skilltest::SkillState skills;
    testsupport::DispatchClient client;
    testsupport::FakeClock clock;
    TileFixture map{TileFixture::flatRows()};
    testsupport::RecordingSurface surface;
    DrawContext g;
    CharPtr me;
};

}  // namespace

TEST_F(CharAttackRequestsTest, OneMonsterRequestPerUseEvenWhenTheAnimationRestarts) {
    me->mobFocus = addMob(3, 130, kGroundY);
    me->useSkill(GameScreen::skillPaints.at(5), 0);
    frames(2);
    // Restarts the animation after two frames of the first run; the request must still go out just
    // once.
    me->setAutoSkillPaint(GameScreen::skillPaints.at(5), 0);
    frames(10);
    EXPECT_FALSE(me->skillPaint);
    EXPECT_TRUE(me->mobFocus) << "the animation's end keeps the focus";
    auto sent = attacks();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, 54);
    // An ordinary monster is named by its id in a single byte.
    EXPECT_EQ(sent[0].payload, std::vector<uint8_t>{3});

    auto summoned = addMob(300, 140, kGroundY);
    summoned->isSummoned = true;
    me->mobFocus = summoned;
    clock.advance(1000);
    me->useSkill(GameScreen::skillPaints.at(5), 0);
    frames(10);
    sent = attacks();
    ASSERT_EQ(sent.size(), 1u);
    // A summoned monster is sent as 255 followed by its id in four bytes, high byte first: 1 * 256
    // + 44 = 300.
    EXPECT_EQ(sent[0].payload, (std::vector<uint8_t>{255, 0, 0, 1, 44}));
}

TEST_F(CharAttackRequestsTest, CharacterRequestOnlyForAnAttackablePlayerAndNoneForABuff) {
    auto other = otherCharAt(130, kGroundY, 1);
    other->id = 7;
    GameScreen::chars.add(other);
    struct Case {
        std::string name;
        int8_t otherFlag;
        int32_t skillType;
        size_t requests;
    };
    // My flag is 8 in each case. Flag 1 on the other side allows the attack and flag 0 does not,
    // while a skill of type 3 sends nothing even against flag 1.
    for (const auto& c : std::vector<Case>{{"flags 8 and 1", 1, 1, 1}, {"flags 8 and 0", 0, 1, 0},
                                           {"a buff skill", 1, 3, 0}}) {
        SCOPED_TRACE(c.name);
        me->flagId = 8;
        other->flagId = c.otherFlag;
        me->currentSkill = makeSkill(2, c.skillType, 5);
        me->charFocus = other;
        me->useSkill(GameScreen::skillPaints.at(5), 0);
        frames(10);
        const auto sent = attacks();
        ASSERT_EQ(sent.size(), c.requests);
        if (c.requests == 1) {
            EXPECT_EQ(sent[0].command, -60);
            // The character's id 7 takes four bytes, high byte first.
            EXPECT_EQ(sent[0].payload, (std::vector<uint8_t>{0, 0, 0, 7}));
        }
    }
}
