#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "actors/EffectBase.h"
#include "actors/EffectTemplate.h"
#include "actors/ItemTemplate.h"
#include "actors/MapItem.h"
#include "actors/TemplateRegistry.h"
#include "dispatch/FightFixture.h"
#include "dispatch/GameDataState.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/SysUtil.h"
#include "net/GameSession.h"
#include "play/GameScreen.h"
#include "support/MapRoad.h"
#include "support/Waiting.h"

using namespace testsupport;
using namespace dispatchtest;

namespace {

constexpr int16_t kGoldTemplate = 9;

// The road to the map, then a fight the server scripts; every wait is bounded by ticks.
class FightLoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(road.run());
        road.tick(5);
        ASSERT_EQ(MainCanvas::currentScreen, GameScreen::instance);
        // What the game data would bring: a gold item and the effect pictures of the fight.
        TemplateRegistry::add(std::make_shared<ItemTemplate>(kGoldTemplate, 9, 0, "Gold", "", 1, 0, 0, -1, false));
        while (GameScreen::effectTemplates.size() < 200) {
            auto t = std::make_shared<EffectTemplate>();
            t->id = static_cast<int32_t>(GameScreen::effectTemplates.size()) + 1;
            t->frames.push_back({});
            GameScreen::effectTemplates.push_back(t);
        }
        me = Char::getOwnCharacter();
    }
    void TearDown() override { TemplateRegistry::clear(); }

    // One update and one frame, whose repaint drains what the session received.
    void step() {
        client.host().tick();
        client.host().repaint();
    }
    // Runs the client until the condition holds; whether it did in time.
    bool runUntil(const std::function<bool()>& done) {
        return waitUntil(done, [this] { step(); });
    }
    // The answer is checked as its handler leaves it, before an update moves on from there (a tick hands
    // out before its update). So the message is handed out once it has arrived, as a frame does but with
    // a budget of its own: what earlier ticks spent and the machine's load do not decide when.
    bool sendAndWait(const MessageBuilder& m, const std::function<bool()>& done) {
        auto& session = GameSession::getInstance();
        const size_t before = session.receivedCount();
        client.send(m);
        waitUntil([&] { return session.receivedCount() > before; }, nullptr);
        while (session.receivedCount() > 0 && !MessageDispatcher::isQueueOnHold) session.update();
        return runUntil(done);
    }
    bool hasEffect(int32_t number, int32_t x, int32_t y) {
        for (const auto& e : attachedEffects())
            if (e == ShownEffect{number, x, y}) return true;
        return false;
    }

    GameDataState state;
    DispatchClient client;
    MapRoad road{client};
    CharPtr me;
};

MessageBuilder playerEnters(int32_t id, int16_t x) {
    MessageBuilder m(-5);
    m.writeInt(id).writeInt(0);
    writeCharInfo(m, x, 192, "P" + std::to_string(id));
    m.writeByte(0).writeByte(0).writeShort(-1).writeByte(0).writeByte(0).writeShort(-1).writeByte(-1).writeShort(-1);
    return m;
}

}  // namespace

TEST_F(FightLoopbackTest, AScriptedFightOnTheMap) {
    // My stats: 1000 HP and 500 MP.
    MessageBuilder stats(-42);
    stats.writeInt(900).writeInt(400).writeInt(10).writeInt(1000).writeInt(500).writeInt(1000).writeInt(500);
    stats.writeByte(5).writeByte(20).writeByte(20).writeByte(1).writeInt(10).writeInt(5).writeByte(1);
    stats.writeLong(0).writeShort(1).writeShort(0).writeByte(0);
    ASSERT_TRUE(sendAndWait(stats, [&] { return me->hp == 1000; }));

    // Two players enter, one walks, one leaves.
    client.send(playerEnters(7, 200));
    ASSERT_TRUE(sendAndWait(playerEnters(8, 260), [] { return GameScreen::chars.size() == 2; }));
    const auto walker = GameScreen::findCharInMap(7);
    ASSERT_TRUE(sendAndWait(MessageBuilder(-7).writeInt(7).writeShort(150).writeShort(192),
                            [&] { return walker->cx == 150; }));
    ASSERT_TRUE(sendAndWait(MessageBuilder(-6).writeInt(8), [] { return GameScreen::chars.size() == 1; }));
    EXPECT_EQ(GameScreen::chars.at(0), walker);
    EXPECT_TRUE(hasEffect(60, 260, 192));

    // The first monster is hit, then dies with a gold drop.
    const auto mob = GameScreen::mobs.at(0);
    ASSERT_NE(mob, nullptr);
    ASSERT_TRUE(sendAndWait(MessageBuilder(-9).writeByte(0).writeInt(60).writeInt(40).writeBool(false).writeByte(-1),
                            [&] { return mob->hp == 60; }));
    EXPECT_EQ(shownFlyTexts().back(), (FlyText{"-40", 5}));
    const int32_t mobX = mob->x;
    MessageBuilder death(-12);
    death.writeByte(0).writeInt(60).writeBool(false).writeByte(1);
    death.writeShort(30).writeShort(kGoldTemplate).writeShort(static_cast<int16_t>(me->cx + 30)).writeShort(192);
    death.writeInt(me->id);
    ASSERT_TRUE(sendAndWait(death, [&] { return mob->isKilled; }));
    EXPECT_EQ(mob->hp, 0);
    ASSERT_EQ(GameScreen::items.size(), 2);
    const auto gold = GameScreen::items.at(1);
    EXPECT_EQ(gold->itemMapID, 30);
    EXPECT_EQ(gold->xEnd, me->cx + 30);
    // On its way from the monster to its end point.
    EXPECT_LE(std::abs(gold->x - mobX), std::abs(gold->xEnd - mobX));

    // I pick the gold up; it flies to me and leaves the list when it arrives.
    const int64_t goldBefore = me->gold;
    ASSERT_TRUE(sendAndWait(MessageBuilder(-20).writeShort(30).writeUTF("").writeShort(1).writeShort(250),
                            [&] { return me->gold == goldBefore + 250; }));
    EXPECT_EQ(me->goldText, SysUtil::formatShortNumber(goldBefore + 250));
    bool shown = false;
    for (const auto& t : shownFlyTexts()) shown = shown || t == FlyText{"+250", 1};
    EXPECT_TRUE(shown);
    EXPECT_EQ(gold->status, 2);
    ASSERT_TRUE(runUntil([&] { return !GameScreen::items.contains(gold); }));
    EXPECT_EQ(GameScreen::items.size(), 1);

    // The monster comes back home with full HP and attacks me.
    ASSERT_TRUE(sendAndWait(MessageBuilder(-13).writeByte(0).writeByte(0).writeByte(0).writeInt(100),
                            [&] { return !mob->isKilled; }));
    EXPECT_EQ(mob->hp, 100);
    EXPECT_EQ(mob->maxHp, 100);
    EXPECT_EQ(mob->x, mob->xFirst);
    EXPECT_EQ(mob->y, mob->yFirst);
    const int32_t hpBefore = me->hp;
    ASSERT_TRUE(sendAndWait(MessageBuilder(-11).writeByte(0).writeInt(30).writeInt(0),
                            [&] { return me->hp == hpBefore - 30; }));

    // I die and come back.
    ASSERT_TRUE(sendAndWait(MessageBuilder(-17).writeByte(0).writeShort(static_cast<int16_t>(me->cx))
                                .writeShort(192).writeLong(me->power),
                            [&] { return me->awaitingRevive; }));
    EXPECT_EQ(me->state, 5);
    EXPECT_EQ(me->storedValueA, 0);
    ASSERT_TRUE(sendAndWait(MessageBuilder(-16), [&] { return !me->awaitingRevive; }));
    EXPECT_EQ(me->state, 1);
    EXPECT_EQ(me->hp, me->maxHp);
    EXPECT_EQ(me->mp, me->maxMp);
}

TEST_F(FightLoopbackTest, MyTeleportHoldsLaterMessagesUntilTheScreenReleasesThem) {
    // Kind 1 starts my departing ship, which ends the hold on its first update; kind 2 waits 50.
    struct Case {
        int8_t kind;
        int minUpdates, releaseUpdates;
        bool hides;
    };
    for (const Case c : {Case{1, 1, 500, false}, Case{2, 50, 50, true}}) {
        me->isHidden = false;
        const int64_t goldBefore = me->gold;
        ASSERT_TRUE(sendAndWait(MessageBuilder(-65).writeInt(me->id).writeByte(c.kind),
                                [] { return MessageDispatcher::isQueueOnHold.load(); }))
            << int(c.kind);
        EXPECT_EQ(me->isHidden, c.hides);
        client.send(MessageBuilder(63).writeInt(5));
        client.send(MessageBuilder(-1).writeInt(10));
        client.send(MessageBuilder(63).writeInt(6));
        // They arrive while held: the frames drain nothing.
        for (int i = 0; i < 50; ++i) {
            client.host().repaint();
            platform::Thread::sleepMillis(2);
        }
        int updates = 0;
        while (me->gold == goldBefore && updates <= c.releaseUpdates) {
            step();
            ++updates;
        }
        EXPECT_EQ(me->gold, goldBefore + 10) << int(c.kind);
        EXPECT_GE(updates, c.minUpdates) << int(c.kind);
        EXPECT_LE(updates, c.releaseUpdates) << int(c.kind);
        EXPECT_EQ(me->duelPartnerId, 6) << "in order";
        EXPECT_FALSE(MessageDispatcher::isQueueOnHold);
    }
}

TEST_F(FightLoopbackTest, ATeleportOfKindZeroChangesNothing) {
    const int64_t goldBefore = me->gold;
    client.send(MessageBuilder(-65).writeInt(me->id).writeByte(0));
    ASSERT_TRUE(sendAndWait(MessageBuilder(-1).writeInt(10), [&] { return me->gold == goldBefore + 10; }));
    EXPECT_FALSE(MessageDispatcher::isQueueOnHold);
    EXPECT_EQ(GameScreen::holdReleaseTicks, 0);
    EXPECT_FALSE(me->isHidden);
}
