/*
 * Checks how map NPCs pick their task mark, place their label and paint themselves, and how the
 * bean tree counts down, harvests and asks the server. The fixture fills static client tables with
 * small pictures and templates before a test and empties them afterwards, because those tables
 * outlive a single test. Tests build an NPC through the helpers, set its fields directly, call
 * update or paint, and then read the fields or the calls caught by the recording surface. Draws
 * are told apart by texture, so pictures with different purposes are separate objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ActorState.h"
#include "actors/BeanTreeNpc.h"
#include "actors/CharClass.h"
#include "actors/EffectManager.h"
#include "actors/EffectTemplate.h"
#include "actors/Npc.h"
#include "actors/PartTemplate.h"
#include "actors/Task.h"
#include "app/SmallImage.h"
#include "app/SmallImageStore.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "support/CapturingSession.h"
#include "support/FakeClock.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"
#include "support/TempFolder.h"
#include "world/AttachedEffect.h"
#include "world/NpcTextBubble.h"

using testsupport::RecordingSurface;

namespace {

// Both numbers must stay below 100, the size SetUp gives the image table, and must differ so that
// their draws can be counted separately.
constexpr int32_t kTaskMarkImage = 77, kTimedImage = 5;

class NpcTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::HeadlessHost::resetClientState();
        BitmapFont::init();
        GameScreen::screenWidth = 1000;
        GameScreen::screenHeight = 1000;
        TileMap::mapId = 1;
        Mob::hpBarPicture = Picture::createImage(9, 30);
        TileMap::shadowPicture = Picture::createImage(20, 6);
        // A template's index equals its id, and its one frame holds one piece of the mark picture.
        // Whichever template becomes a task mark therefore shows up as one draw of that picture.
        for (int32_t i = 0; i < 100; ++i) {
            auto t = std::make_shared<EffectTemplate>();
            t->id = i;
            t->frames = {{kTaskMarkImage, 0, 0}};
            GameScreen::effectTemplates.push_back(t);
        }
        // The table gets its size first, so that slots 5 and 77 exist when the pictures are
        // stored.
        SmallImageStore::images.assign(100, nullptr);
        SmallImageStore::setImage(kTaskMarkImage, Picture::createImage(6, 6));
        SmallImageStore::setImage(kTimedImage, Picture::createImage(10, 10));
    }
    void TearDown() override {
        EffectManager::effects.clear();
        SmallImageStore::images.clear();
        TileMap::shadowPicture.reset();
        TileMap::mapId = 0;
        GameScreen::screenWidth = GameScreen::screenHeight = 0;
        testsupport::HeadlessHost::resetClientState();
    }
    static std::shared_ptr<NpcTemplate> addTemplate(int32_t id, std::string name = "Npc") {
        auto t = std::make_shared<NpcTemplate>();
        t->npcTemplateId = id;
        t->name = std::move(name);
        Npc::templates[id] = t;
        return t;
    }
    // The template has to be registered before the constructor runs, because the constructor looks
    // it up by id and leaves npcTemplate null for an unknown one.
    static std::shared_ptr<Npc> npcOf(int32_t templateId, int32_t npcId = 1) {
        if (!Npc::templates.count(templateId)) addTemplate(templateId);
        auto npc = std::make_shared<Npc>(npcId, 0, 100, 200, templateId, 0);
        GameScreen::npcs.add(npc);
        return npc;
    }
    // The step texts are empty and the step counts are -1; what matters is how many there are.
    // With steps = 3 the last step has index 2.
    static void giveTask(int16_t taskId, int8_t step, int32_t steps) {
        Char::getOwnCharacter()->task = std::make_shared<Task>(
            taskId, step, "task", "", std::vector<std::optional<std::string>>(static_cast<size_t>(steps)),
            std::vector<int16_t>(static_cast<size_t>(steps), -1), 0, std::vector<std::optional<std::string>>{});
    }
    // Compares texture pointers, not sizes, so two pictures of equal size still count apart.
    int32_t drawsOf(const PicturePtr& picture) const {
        int32_t n = 0;
        for (const auto& call : surface.calls)
            if (call.texture == picture->texture.get()) ++n;
        return n;
    }
    // The focus marker is drawn from the hp bar picture, so counting draws of that picture counts
    // markers.
    int32_t focusMarkers() const { return drawsOf(Mob::hpBarPicture); }
    // The y the label text was drawn at, or none.
    std::optional<float> labelY(Npc& npc) {
        surface.clear();
        npc.paintName(g);
        const auto texts = surface.callsOf(RecordingSurface::Kind::Text);
        if (texts.empty()) return std::nullopt;
        return texts.back().rect.y;
    }

    actortest::ActorState state;
    testsupport::TempAppFolders folders;
    RecordingSurface surface;
    DrawContext g;
};

}  // namespace

// The class cases need the task at its last step and an NPC that fits the player's class: task 9
// has 2 steps, so step 1 qualifies and step 0 does not. Other tasks compare the NPC's template
// with the table entry for the step.
TEST_F(NpcTest, TaskMarkFollowsTheClassTableOrTheStepsNpc) {
    const struct {
        const char* name;
        int16_t taskId;
        int8_t step;
        int32_t steps, classId, npcTemplate, stepNpc;
        int32_t mark;  // effect template index, -1 for none
    } cases[] = {
        {"task 9 at its last step, class 1", 9, 1, 2, 1, 9, 0, 62},
        {"task 10 at its last step, class 3", 10, 2, 3, 3, 10, 0, 62},
        {"task 9 before its last step", 9, 0, 2, 1, 9, 0, -1},
        {"task 9 with another class's npc", 9, 1, 2, 5, 9, 0, -1},
        {"a step whose npc is this template", 3, 1, 3, 0, 20, 20, 98},
        {"a step whose npc is another", 3, 1, 3, 0, 20, 21, -1},
    };
    for (const auto& c : cases) {
        GameScreen::npcs.clear();
        auto me = Char::getOwnCharacter();
        giveTask(c.taskId, c.step, c.steps);
        me->charClass = std::make_shared<CharClass>();
        me->charClass->classId = c.classId;
        // Three equal entries, so steps 0 to 2 find the same NPC whichever of them a case uses.
        GameScreen::taskNpcTable = std::vector<int32_t>(3, c.stepNpc);
        const auto npc = npcOf(c.npcTemplate);
        npc->update();
        // Mark and frame go together: a null mark has frame -1, and a newly chosen mark starts at
        // frame 0.
        if (c.mark < 0) {
            EXPECT_EQ(npc->taskMark, nullptr) << c.name;
            EXPECT_EQ(npc->taskMarkFrame, -1) << c.name;
        } else {
            EXPECT_EQ(npc->taskMark, GameScreen::effectTemplates[static_cast<size_t>(c.mark)]) << c.name;
            EXPECT_EQ(npc->taskMarkFrame, 0) << c.name;
        }
    }
    // Without a task nothing is marked; a mark outside the table is none.
    Char::getOwnCharacter()->task.reset();
    const auto plain = npcOf(20);
    plain->update();
    EXPECT_EQ(plain->taskMarkFrame, -1);
    giveTask(3, 1, 3);
    GameScreen::effectTemplates.resize(50);
    plain->update();
    EXPECT_EQ(plain->taskMark, nullptr);
    EXPECT_EQ(plain->taskMarkFrame, -1);
}

// Focus lifts the label by an amount that depends on the template: 2 for template 3, 8 for
// template 6, 7 for template 20. Positive k puts the label lower, as for template 50 without
// focus.
TEST_F(NpcTest, LabelOffsetsByTemplateKindFocusedAndNot) {
    const int32_t h7 = BitmapFont::tahoma_7->getHeight();
    const auto base = npcOf(20);
    const auto baseY = labelY(*base);
    ASSERT_TRUE(baseY);
    // The label's drawn y less the y it was asked for, from the plain case (k = -8).
    const float shift = *baseY - static_cast<float>(base->cy - 8 - base->nameLift - h7);
    const struct {
        int32_t templateId;
        bool focused;
        int32_t k;
    } cases[] = {{3, false, -3}, {3, true, -5}, {6, false, -8}, {6, true, -16},
                 {20, true, -15}, {47, false, -40}, {47, true, -47}, {50, false, 8}, {51, true, 0}};
    // The slot cleared for templates 50 and 51 stays empty for the rest of the test. They come
    // last in the table, so the earlier cases still run with the picture loaded.
    for (const auto& c : cases) {
        const auto npc = npcOf(c.templateId, 10 + c.templateId);
        npc->images = {kTimedImage};
        npc->imageSlot = 0;
        if (c.templateId >= 50) SmallImageStore::clearSlot(kTimedImage);  // not loaded: height 0
        Char::getOwnCharacter()->npcFocus = c.focused ? npc : nullptr;
        const auto y = labelY(*npc);
        ASSERT_TRUE(y) << c.templateId;
        // Taking off the shift turns the drawn y back into the one asked for. With equal cy and
        // nameLift, template 47 in focus (k = -47) must land 39 above the plain case (k = -8).
        EXPECT_FLOAT_EQ(*y - shift, static_cast<float>(npc->cy + c.k - npc->nameLift - h7))
            << c.templateId << (c.focused ? " focused" : "");
    }
    Char::getOwnCharacter()->npcFocus.reset();
    // No label for the tree's template, a timed image without images, or part-drawn NPCs in map 113.
    EXPECT_FALSE(labelY(*npcOf(4)));
    EXPECT_FALSE(labelY(*npcOf(50)));
    TileMap::mapId = 113;
    // The same NPC did get a label in map 1, so the map number alone makes the difference.
    EXPECT_FALSE(labelY(*base));
}

// The NPC is also given focus, so the single recorded call shows that neither a focus marker nor a
// shadow is painted beside the mark.
TEST_F(NpcTest, TreeTemplateOutsideTheTreeDrawsOnlyItsTaskMark) {
    const auto npc = npcOf(4);
    npc->taskMark = GameScreen::effectTemplates[98];
    npc->taskMarkFrame = 0;
    Char::getOwnCharacter()->npcFocus = npc;
    npc->paint(g);
    ASSERT_EQ(surface.calls.size(), 1u);
    EXPECT_EQ(drawsOf(SmallImageStore::imageAt(kTaskMarkImage)->image), 1);
}

// Only the first NPC is painted, yet both end with template id 4, so the end of the show reaches
// NPCs of the template that took no part in painting.
TEST_F(NpcTest, FallingBeanShowEndsWithEveryNpcOfTheTemplateGone) {
    const auto first = npcOf(50, 1);
    const auto second = npcOf(50, 2);
    first->images = {kTimedImage};
    Npc::treeFall = true;
    const auto& picture = SmallImageStore::imageAt(kTimedImage)->image;
    // The show is driven by paint calls: during each of the 110 paints the picture is still drawn
    // once, and the flag is down after the last one.
    for (int32_t paint = 1; paint <= 110; ++paint) {
        surface.clear();
        MainCanvas::gameTick = paint;
        first->paint(g);
        ASSERT_EQ(drawsOf(picture), 1) << paint;
    }
    EXPECT_FALSE(Npc::treeFall);
    EXPECT_EQ(first->npcTemplate->npcTemplateId, 4);
    EXPECT_EQ(second->npcTemplate->npcTemplateId, 4);
    EXPECT_GT(EffectManager::effects.size(), 0);
    // With template id 4 and no task mark there is nothing left to draw, as in the tree template
    // test.
    surface.clear();
    first->paint(g);
    EXPECT_TRUE(surface.calls.empty());
}

// The id -1 gives no template even though template 20 is registered here, 999 is not registered,
// and the third NPC has a template but is flagged hidden.
TEST_F(NpcTest, NpcsWithoutATemplateOrHiddenDrawNothing) {
    addTemplate(20);
    const auto bare = std::make_shared<Npc>(-1, 0, 100, 200, 20, 0);
    EXPECT_EQ(bare->npcTemplate, nullptr);
    const auto unknown = std::make_shared<Npc>(3, 0, 100, 200, 999, 0);
    EXPECT_EQ(unknown->npcTemplate, nullptr);
    const auto hidden = npcOf(20);
    hidden->hidden = true;
    for (const auto& npc : {bare, unknown, hidden}) {
        surface.clear();
        npc->paint(g);
        npc->paintName(g);
        EXPECT_TRUE(surface.calls.empty()) << npc->npcId;
    }
}

TEST_F(NpcTest, PiecesOutsideTheirTablesAreLeftOut) {
    // Head 0 has its pictures; body 1 has none for the pose; legs 500 lie past the table.
    auto head = std::make_shared<PartTemplate>(0);
    // Every picture of the head gets the same image, so the count does not depend on which one the
    // pose selects.
    for (auto& image : *head->images) image.imageId = kTimedImage;
    GameScreen::partTemplates = {head, std::make_shared<PartTemplate>(7)};
    const auto t = addTemplate(20);
    t->headId = 0, t->bodyId = 1, t->legId = 500;
    const auto parts = npcOf(20);
    const auto timed = npcOf(50, 2);
    timed->images = {kTimedImage};
    // The list has one image, so slot 3 points past its end and nothing may be drawn. The parts
    // NPC above still draws its head, one draw in total.
    timed->imageSlot = 3;
    const auto& picture = SmallImageStore::imageAt(kTimedImage)->image;
    parts->paint(g);
    EXPECT_EQ(drawsOf(picture), 1);
    surface.clear();
    timed->paint(g);
    EXPECT_EQ(drawsOf(picture), 0);
    GameScreen::partTemplates.clear();
}

// The first paint, in map 1, shows that a focused NPC normally has its marker, which gives the
// zero count in map 51 its meaning.
TEST_F(NpcTest, InMap51PartDrawnNpcsFaceMeAndShowNoFocusMarker) {
    const auto npc = npcOf(20);
    const auto me = Char::getOwnCharacter();
    me->npcFocus = npc;
    npc->paint(g);
    EXPECT_EQ(focusMarkers(), 1);
    // An odd template beside it shows the pose the character update leaves; even templates toggle it.
    const auto odd = npcOf(21);
    TileMap::mapId = 51;
    // The player stands at 10 and then at 300, on either side of the NPC, so dir must go from -1
    // to 1.
    me->cx = 10;
    npc->update();
    odd->update();
    EXPECT_EQ(npc->dir, -1);
    // The odd NPC serves as the reference: if it shows frame 0 the even one must show 1, otherwise
    // 0.
    EXPECT_EQ(npc->frame, odd->frame == 0 ? 1 : 0);
    me->cx = 300;
    npc->update();
    odd->update();
    EXPECT_EQ(npc->dir, 1);
    EXPECT_EQ(npc->frame, odd->frame == 0 ? 1 : 0);
    surface.clear();
    npc->paint(g);
    EXPECT_EQ(focusMarkers(), 0);
}

// ---- Bean tree

namespace {
// Adds a bean tree under template 4, with an empty name, to the common fixture. Calling the helper
// again registers a fresh template and puts one more tree in the NPC list.
class BeanTreeTest : public NpcTest {
  protected:
    std::shared_ptr<BeanTreeNpc> tree() {
        addTemplate(4, "");
        auto t = std::make_shared<BeanTreeNpc>(9, 0, 100, 200, 4, 0);
        GameScreen::npcs.add(t);
        return t;
    }
};
}  // namespace

TEST_F(BeanTreeTest, AsksForItsStateTwentyTicksAfterTheCountdownEnds) {
    testsupport::FakeClock clock;
    testsupport::CapturingSession session;
    const auto t = tree();
    t->beans = 2;
    t->maxBeans = 5;
    t->secondsLeft = 1;
    t->lastSecond = clock.now();
    // The clock moves once by the one second that is left and then stands still. The first update
    // ends the countdown, and the waiting after it is counted in updates, not in time.
    clock.advance(1000);
    std::vector<int32_t> sentAt;
    for (int32_t tick = 1; tick <= 60; ++tick) {
        t->update();
        // The session is emptied after every tick, so a message is recorded only under the tick
        // that sent it. Without an answer the request repeats every 20 updates.
        for (const auto& sent : session.withCommand(-34)) {
            EXPECT_EQ(sent.payload, (std::vector<int8_t>{2}));
            sentAt.push_back(tick);
        }
        session.clear();
    }
    EXPECT_EQ(sentAt, (std::vector<int32_t>{20, 40, 60}));
    // The server's answer: a full tree asks no more.
    t->beans = 5;
    // These fields are set by hand to play the part of the answer. The 40 updates that follow
    // would hold two more requests if the tree were not full.
    t->requestPending = false;
    t->requestDelay = 0;
    for (int32_t tick = 0; tick < 40; ++tick) t->update();
    EXPECT_TRUE(session.withCommand(-34).empty());
}

TEST_F(BeanTreeTest, ATapOnTheBubbleAsksTheServer) {
    testsupport::CapturingSession session;
    const auto t = tree();
    t->maxBeans = t->beans = 1;
    // The bubble has its command only after an update, so this has to run before the tap. The tap
    // sends 1 where the timed request sends 2.
    t->update();
    ASSERT_TRUE(t->bubble->command);
    t->bubble->command->perform();
    const auto sent = session.withCommand(-34);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, (std::vector<int8_t>{1}));
}

TEST_F(BeanTreeTest, HarvestDropsOneBeanPerTickAndAlwaysEnds) {
    const struct {
        int32_t beans, positions, target;
        int32_t ticks, effects, beansLeft;
    } cases[] = {
        {5, 5, 2, 3, 3, 2},  // beans 5, 4, 3 drop with their effect
        {6, 3, 0, 6, 3, 0},  // beans without a position drop without an effect
        {2, 2, 4, 1, 1, 1},  // a target above the beans ends at once
    };
    for (const auto& c : cases) {
        // World effects are shared between cases, and the count below must hold only those of this
        // harvest.
        EffectBase::worldEffects.clear();
        const auto t = tree();
        t->beans = c.beans;
        t->maxBeans = c.beans;
        t->beanXs = std::vector<int32_t>(static_cast<size_t>(c.positions), 3);
        t->beanYs = std::vector<int32_t>(static_cast<size_t>(c.positions), -4);
        t->harvestTarget = c.target;
        t->harvesting = true;
        int32_t ticks = 0;
        // The cap of 100 turns a harvest that never ends into a failed tick count instead of a
        // hanging test.
        while (t->harvesting && ticks < 100) {
            t->update();
            ++ticks;
        }
        // For 6 beans, 3 positions and target 0, six ticks take the beans to 0, but only the three
        // beans with a position add an effect.
        EXPECT_EQ(ticks, c.ticks) << c.beans << "/" << c.target;
        EXPECT_EQ(EffectBase::worldEffects.size(), c.effects) << c.beans << "/" << c.target;
        EXPECT_EQ(t->beans, c.beansLeft) << c.beans << "/" << c.target;
        EXPECT_TRUE(t->bubble->isShown);
        EXPECT_TRUE(t->refreshBubble);
    }
}

// Without positions and a capacity the slot stays 0. With 3 of 6 beans the tree is half full, and
// the slot is 2, halfway through the four positions.
TEST_F(BeanTreeTest, BeanSlotNeedsPositionsAndACapacity) {
    const auto t = tree();
    t->beans = 3;
    t->update();
    EXPECT_EQ(t->beanSlot, 0);
    t->maxBeans = 6;
    t->beanXs = {1, 2, 3, 4};
    t->update();
    EXPECT_EQ(t->beanSlot, 2);
}
