/*
 * Enters maps whose tile file is already stored and checks what the one map message builds:
 * monsters, npcs, items, decorations, effects, the arrival and the position reply. Because SetUp
 * writes the tile file, the load runs to its end within the delivery and the results can be read
 * straight afterwards. A test changes a default MapBody, passes it to enter and then looks at the
 * static lists and at the messages the capturing session recorded. The task matters too, as it
 * decides which npcs are made, so it has to be set before the map is entered.
 */
#include <gtest/gtest.h>

#include "actors/Npc.h"

#include <optional>
#include <string>
#include <vector>

#include "actors/BigMob.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/MobTemplate.h"
#include "actors/Task.h"
#include "actors/TransportShip.h"
#include "actors/TwoFormBoss.h"
#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/DrawContext.h"
#include "foundation/NamedImageCache.h"
#include "foundation/RecordStore.h"
#include "panel/TabPanel.h"
#include "platform/Log.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "support/DispatchClient.h"
#include "support/DrawingCanvas.h"
#include "support/MapMessages.h"
#include "world/BackgroundItem.h"
#include "world/BackgroundLayers.h"
#include "world/TileMap.h"

using namespace testsupport;

namespace {

constexpr int32_t kMapId = 1, kWidth = 20, kHeight = 20, kGroundRow = 8;

// Only the id and the step vary between tests. The lists have three entries, which covers steps 0
// to 2, the highest used here.
void giveTask(int16_t taskId, int8_t step) {
    Char::getOwnCharacter()->task = std::make_shared<Task>(
        taskId, step, "task", "detail", std::vector<std::optional<std::string>>(3), std::vector<int16_t>(3, -1),
        0, std::vector<std::optional<std::string>>(3));
}

// Makes the table just long enough and leaves the slots it adds empty: id 3 in an empty table
// gives four slots, of which only the last is filled. The id is narrowed to a signed byte, so it
// must lie between 0 and 127.
void setMobTemplate(int32_t id, int8_t type) {
    if (Mob::templates.size() <= static_cast<size_t>(id)) Mob::templates.resize(static_cast<size_t>(id) + 1);
    auto t = std::make_shared<MobTemplate>();
    t->templateId = static_cast<int8_t>(id);
    t->type = type;
    Mob::templates[static_cast<size_t>(id)] = t;
}

// A client with the packaged tile file of map 1 and a task that shows every npc.
class MapContentTest : public ::testing::Test {
  protected:
    // The tile file has to be there before the first map message; without it the client would ask
    // for the grid and wait instead of finishing the load.
    void SetUp() override {
        writeTileFile(kMapId, kWidth, kHeight, kGroundRow);
        giveTask(20, 0);
        // The npc templates the game data would have brought.
        for (int32_t id = 0; id < 60; ++id) {
            auto t = std::make_shared<NpcTemplate>();
            t->npcTemplateId = id;
            Npc::templates[id] = t;
        }
    }
    // One test sets a log sink that refers to a vector on its own stack, so the sink must not
    // outlive that test.
    void TearDown() override {
        Npc::templates.clear();
        TabPanel::lowGraphic = 0;
        platform::Log::setSink(nullptr);
    }
    static MapHeader header(int32_t mapId = kMapId) {
        MapHeader h;
        h.mapId = mapId;
        return h;
    }
    static MapBody body() { return MapBody{}; }
    // The map needs a stored tile file. SetUp writes only that of map 1, so a test that enters
    // another map writes its own first.
    void enter(const MapBody& b, int32_t mapId = kMapId) { mapMessage(header(mapId), b).deliver(); }

    DispatchClient client;
    CapturingSession sent;
};

}  // namespace

TEST_F(MapContentTest, PackagedMapIsAppliedFromTheMapMessageAlone) {
    MapBody b = body();
    b.x = 96;
    b.y = 168;
    b.exits = {MapExit{}};
    b.mobs = {MapMob{0, 50, 100, 160}, MapMob{1, 60, 200, 160}};
    // Two npcs are sent but only template 1 reaches the npc list; template 6 does not go there.
    b.npcs = {MapNpc{6, 30, 160}, MapNpc{1, 60, 160}};
    b.items = {MapGroundItem{7, 3, 120, 168}};
    enter(b);

    // The client did not ask for the tile grid, so the stored file was enough.
    EXPECT_TRUE(sent.withCommand(-28).empty());
    EXPECT_EQ(MainCanvas::currentScreen, GameScreen::instance);
    ASSERT_EQ(GameScreen::mobs.size(), 2);
    EXPECT_EQ(GameScreen::mobs.at(1)->mobId, 1);
    ASSERT_EQ(GameScreen::npcs.size(), 1);
    EXPECT_EQ(GameScreen::npcs.at(0)->npcTemplate->npcTemplateId, 1);
    EXPECT_EQ(GameScreen::npcs.at(0)->cy, 163);  // plain npcs stand 3 px lower
    ASSERT_EQ(GameScreen::items.size(), 1);
    const auto me = Char::getOwnCharacter();
    EXPECT_EQ(me->cx, 96);
    EXPECT_EQ(me->cy, 168);
    // This is the state straight after the load; the loopback test sees 1 after its ticks.
    EXPECT_EQ(me->state, 4);
    EXPECT_FALSE(Char::isLoadingMap);
    EXPECT_FALSE(MainCanvas::isLoadingMap);
    const auto moves = sent.withCommand(-7);
    ASSERT_EQ(moves.size(), 1u);
    // The position is sent one pixel above the arrival point, 168 - 1 = 167, while the character
    // itself stays at 168.
    EXPECT_EQ(me->lastSentY, 167);
}

TEST_F(MapContentTest, TheEndOfTheLoadRefreshesTheGuideHandsTaskPointers) {
    MapBody b = body();
    // The fifth value, 0, makes the first monster a dead one, so the pointer has to pass over it
    // to the second.
    b.mobs = {MapMob{0, 50, 100, 160, 0}, MapMob{1, 60, 200, 160}};
    enter(b);
    // The pointer to a monster marks the first one that is not dead.
    EXPECT_FALSE(GameScreen::mobs.at(0)->isPointed);
    EXPECT_TRUE(GameScreen::mobs.at(1)->isPointed);
}

TEST_F(MapContentTest, NoJumpOnEnterSendsNoPosition) {
    AutoAssistant::isNoJumpOnEnter = true;
    enter(body());
    EXPECT_TRUE(sent.withCommand(-7).empty());
    EXPECT_FALSE(Char::isLoadingMap);
}

TEST_F(MapContentTest, FacingAfterArrivalDependsOnTheEdge) {
    struct Case {
        int16_t x;
        int32_t dirBefore, dirAfter;
    };
    // The map is 20 columns of 24 pixels, 480 wide. Arriving at 50, near the left edge, turns the
    // character right, and at 440, near the right edge, turns it left. At 240, in the middle, the
    // direction stays as it was, which is why that case is tried with both.
    const int16_t right = kWidth * 24;
    for (const Case c : {Case{50, -1, 1}, Case{static_cast<int16_t>(right - 40), 1, -1}, Case{240, -1, -1},
                         Case{240, 1, 1}}) {
        Char::getOwnCharacter()->dir = c.dirBefore;
        MapBody b = body();
        b.x = c.x;
        enter(b);
        EXPECT_EQ(Char::getOwnCharacter()->dir, c.dirAfter) << "x " << c.x;
    }
}

TEST_F(MapContentTest, GroupMonstersSpreadByPosition) {
    setMobTemplate(2, 1);
    MapBody b = body();
    for (int i = 0; i < 21; ++i) b.mobs.push_back(MapMob{2, 100, 200, 160});
    enter(b);
    ASSERT_EQ(GameScreen::mobs.size(), 21);
    struct Case {
        int index, dir, x;
    };
    // All 21 monsters are sent at x 200. The first ends at 210, the second at 209 and the last at
    // 210 again, so the offset comes round instead of growing with the index. The direction does
    // not repeat along with it: monsters 0 and 20 share an x but face opposite ways.
    for (const Case c : {Case{0, -1, 210}, Case{1, 1, 209}, Case{20, 1, 210}}) {
        EXPECT_EQ(GameScreen::mobs.at(c.index)->dir, c.dir) << c.index;
        EXPECT_EQ(GameScreen::mobs.at(c.index)->x, c.x) << c.index;
    }
}

TEST_F(MapContentTest, BossTemplatesMakeTheirKindsAndIsBigWins) {
    MapBody b = body();
    // Both have template 70, which on its own gives the two-form boss. The last value of the first
    // one marks it as big, and that is looked at before the template.
    b.mobs = {MapMob{70, 100, 200, 160, 5, true}, MapMob{70, 100, 240, 160}};
    enter(b);
    ASSERT_EQ(GameScreen::mobs.size(), 2);
    EXPECT_NE(std::dynamic_pointer_cast<BigMob>(GameScreen::mobs.at(0)), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<TwoFormBoss>(GameScreen::mobs.at(0)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TwoFormBoss>(GameScreen::mobs.at(1)), nullptr);
}

TEST_F(MapContentTest, TwoItemsWithOneMapIdKeepTheFirst) {
    MapBody b = body();
    // The second item differs in template and place but has the same id, so it is left out. A drop
    // message does the opposite and replaces the item already there.
    b.items = {MapGroundItem{4, 1, 100, 168}, MapGroundItem{4, 2, 200, 168, -2, 30}};
    enter(b);
    ASSERT_EQ(GameScreen::items.size(), 1);
    EXPECT_EQ(GameScreen::items.at(0)->x, 100);
}

TEST_F(MapContentTest, TaskDecidesWhichNpcsAreMade) {
    struct Case {
        int16_t taskId;
        int8_t step;
        std::vector<int> made;
    };
    // Task 5 lets only npc 4 through, step 1 of task 7 adds 16, and step 2 adds 7, 8 and 9. The
    // expected lists keep the order in which the message names the npcs.
    for (const auto& c : {Case{5, 0, {4}}, Case{7, 1, {16, 4}}, Case{7, 2, {7, 8, 9, 16, 4}}}) {
        giveTask(c.taskId, c.step);
        MapBody b = body();
        for (int8_t t : {6, 7, 8, 9, 16, 4}) b.npcs.push_back(MapNpc{t, 60, 160});
        enter(b);
        std::vector<int> made;
        for (const auto& npc : GameScreen::npcs) made.push_back(npc->npcTemplate->npcTemplateId);
        EXPECT_EQ(made, c.made) << "task " << c.taskId << " step " << int(c.step);
        // Template 6 is in each of these messages and in none of the expected lists; the bean tree
        // is set instead.
        EXPECT_NE(GameScreen::beanTree, nullptr);
    }
}

TEST_F(MapContentTest, LowGraphicsSkipsDecorationsAndEffectsButAppliesTheEnd) {
    // Map 10 is not the one SetUp prepared, so it needs its own tile file for the load to finish.
    writeTileFile(10, kWidth, kHeight, kGroundRow);
    MainCanvas::isLowGraphic = true;
    auto kept = std::make_shared<Effect>(12, 10, 10, 1, -1, 1);
    EffectManager::addEffect(kept);
    MapBody b = body();
    b.decorations = {MapDecoration{0, 1, 1}};
    b.effects = {{"eff", "5.2.100.200.1"}};
    // The background and the arrival kind must still be applied although the decorations and
    // effects are skipped, so their bytes have to be read past and not just ignored.
    b.bgVariant = 3;
    b.arrivalKind = 2;
    enter(b, 10);
    EXPECT_EQ(TileMap::backgroundItems.size(), 0);
    EXPECT_EQ(TileMap::bgType, 3);
    EXPECT_EQ(EffectManager::effects.size(), 2);  // the kept one and the appear effect of arrival kind 2
    EXPECT_TRUE(sent.withCommand(-39).size() <= 1u);
    EXPECT_FALSE(Char::isLoadingMap);
}

TEST_F(MapContentTest, ArrivalKindsShowShipsOrTheAppearEffect) {
    struct Case {
        int8_t kind;
        bool ship;
        int32_t planet;
        bool appear;
    };
    // Planet 2 differs from the 3 that arrival kind 3 brings, which shows that kind 1 takes the
    // ship's planet from the character and kind 3 does not.
    Char::getOwnCharacter()->planet = 2;
    for (const Case c : {Case{1, true, 2, false}, Case{2, false, 0, true}, Case{3, true, 3, false}}) {
        // An appear effect or a hidden character left over from the case before would spoil the
        // checks below. The ships are not cleared here, so the count of 0 for kind 2 shows that
        // the load itself removes the ship of kind 1.
        EffectManager::effects.clear();
        Char::getOwnCharacter()->isTeleportHidden = false;
        MapBody b = body();
        b.y = 5;
        b.arrivalKind = c.kind;
        enter(b);
        ASSERT_EQ(TransportShip::ships.size(), c.ship ? 1 : 0) << int(c.kind);
        if (c.ship) {
            EXPECT_EQ(TransportShip::ships.at(0)->planet, c.planet);
        }
        EXPECT_EQ(Char::getOwnCharacter()->isTeleportHidden, c.ship);
        EXPECT_EQ(EffectManager::findEffect(107) != nullptr, c.appear) << int(c.kind);
    }
}

TEST_F(MapContentTest, EffectTextsStartEffectsAndLayers) {
    MapBody b = body();
    // The numbers are separated by dots, and longer texts add fields at the end. The first text
    // stops after x 240 and y 300 and gets loop -1; the seventh number is the animation type; the
    // eighth and ninth, 4 and 9, are the loop range. Four "eff" entries make four effects, "beff"
    // makes one background layer and the unknown name makes nothing.
    b.effects = {{"eff", "12.1.240.300"},
                 {"eff", "13.2.10.20.-1.1"},
                 {"eff", "14.1.10.20.2.3.0"},
                 {"eff", "15.1.10.20.2.3.0.4.9"},
                 {"beff", "1"},
                 {"other", "x"}};
    enter(b);
    ASSERT_EQ(EffectManager::effects.size(), 4);
    EXPECT_EQ(EffectManager::effects.at(0)->x, 240);
    EXPECT_EQ(EffectManager::effects.at(0)->loop, -1);
    EXPECT_EQ(EffectManager::effects.at(2)->animType, 0);
    EXPECT_EQ(EffectManager::effects.at(3)->loopFrom, 4);
    EXPECT_EQ(EffectManager::effects.at(3)->loopTo, 9);
    EXPECT_EQ(BackgroundLayers::layers.size(), 1);
}

TEST_F(MapContentTest, BadEffectTextEndsTheLoadAsAReloadWithOneRequest) {
    std::vector<std::string> lines;
    platform::Log::setSink([&](const std::string&, const std::string& line) { lines.push_back(line); });
    // The play screen's switch asks for -39 only while its HUD shows; the reload is asked once either way.
    for (const bool hideHud : {false, true}) {
        // A good load comes first, and its messages and log lines are thrown away, so the counts
        // below belong to the failing load alone.
        enter(body());
        sent.clear();
        lines.clear();
        GameScreen::hideHud = hideHud;
        MapBody b = body();
        b.x = 200;
        // This text has five numbers, whereas the ones accepted in the test above have four, six,
        // seven or nine. The load breaks off here, so no position is sent, yet the loading flag is
        // cleared and the play screen stays up.
        b.effects = {{"eff", "5.2.100.200.1"}};
        b.arrivalKind = 1;
        enter(b);
        size_t logged = 0;
        // Searching backwards from position 0 can only match at the very start, so this counts the
        // lines that begin with the text.
        for (const auto& line : lines) logged += line.rfind("LOI TAI LOADMAP INFO ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(logged, 1u) << hideHud;
        EXPECT_EQ(sent.withCommand(-39).size(), 1u) << hideHud;
        EXPECT_TRUE(sent.withCommand(-7).empty()) << hideHud;
        EXPECT_FALSE(Char::isLoadingMap) << hideHud;
        EXPECT_EQ(MainCanvas::currentScreen, GameScreen::instance) << hideHud;
    }
}

TEST_F(MapContentTest, DataTheNewMapDoesNotUseIsDropped) {
    // Two decoration templates with pictures 31 and 32; the first map uses both, the second only 31.
    for (int16_t image : {31, 32}) {
        auto t = std::make_shared<BackgroundItem>();
        // Read before the template is added, the size is the index it is about to get: 0 for
        // picture 31 and 1 for picture 32.
        t->templateId = TileMap::backgroundItemTemplates.size();
        t->imageId = image;
        TileMap::backgroundItemTemplates.add(t);
        BackgroundItem::pictureCache.put(std::to_string(image), Picture::createImage(8, 8));
        BackgroundItem::cachedImageIds.add(std::make_shared<std::string>(std::to_string(image)));
    }
    for (int32_t id : {12, 13}) {
        auto sheet = std::make_shared<SpriteSheet>();
        sheet->id = id;
        Effect::addData(sheet);
        Effect::loadedDataIds.add(std::make_shared<std::string>(std::to_string(id)));
    }
    setMobTemplate(3, 0);
    // Ids 3 and 4 are both listed as loaded, but only 3 appears on the map entered below, so 4 has
    // to leave the list.
    Mob::loadedTemplateIds.add(std::make_shared<std::string>("3"));
    Mob::loadedTemplateIds.add(std::make_shared<std::string>("4"));
    MapBody b = body();
    // Decoration template 0, effect 12 and monster template 3 are in use on this map. Their
    // counterparts, picture 32, effect 13 and monster 4, are what the load should drop.
    b.decorations = {MapDecoration{0, 1, 1}};
    b.effects = {{"eff", "12.1.240.300"}};
    b.mobs = {MapMob{3, 50, 100, 160}};
    enter(b);
    EXPECT_NE(BackgroundItem::pictureCache.get("31"), nullptr);
    EXPECT_EQ(BackgroundItem::pictureCache.get("32"), nullptr);
    EXPECT_TRUE(Effect::isKeyListed("12"));
    EXPECT_NE(Effect::findData(12), nullptr);
    EXPECT_EQ(Effect::findData(13), nullptr);
    EXPECT_FALSE(Effect::loadedDataIds.contains(std::make_shared<std::string>("13")));
    // The pointer passed in is newly made and still found, so the list compares the text and not
    // the pointer.
    EXPECT_TRUE(Mob::loadedTemplateIds.contains(std::make_shared<std::string>("3")));
    EXPECT_FALSE(Mob::loadedTemplateIds.contains(std::make_shared<std::string>("4")));
}

TEST_F(MapContentTest, ResetToLoginLeavesTheMapListsEmpty) {
    MapBody b = body();
    b.mobs = {MapMob{0, 50, 100, 160}};
    b.npcs = {MapNpc{1, 60, 160}};
    b.items = {MapGroundItem{7, 3, 120, 168}};
    enter(b);
    // Makes sure the map really filled the list, since the zeros after the reset would otherwise
    // prove nothing.
    ASSERT_NE(GameScreen::mobs.size(), 0);
    GameApp::canvas->doResetToLoginScr(MainCanvas::loginScreen);
    EXPECT_EQ(GameScreen::mobs.size(), 0);
    EXPECT_EQ(GameScreen::npcs.size(), 0);
    EXPECT_EQ(GameScreen::items.size(), 0);
}

TEST_F(MapContentTest, NamedPictureIsCachedAndStored) {
    const auto bytes = testsupport::pngOf(4, 2, [](int, int) { return 0xFF00FF00u; });
    const std::vector<int8_t> png(bytes.begin(), bytes.end());
    // The message carries the name, the frame count, the byte length and then the picture itself.
    MessageBuilder(66).writeUTF("flag").writeByte(3).writeInt(static_cast<int32_t>(png.size())).writeBytes(png).deliver();
    const auto cached = NamedImageCache::table.get("flag");
    ASSERT_NE(cached, nullptr);
    EXPECT_NE(cached->picture, nullptr);
    EXPECT_EQ(cached->frameCount, 3);
    // The zoom level starts the record's key, so at zoom 1 it is "1ImgByName_flag". The record is
    // one byte longer than the picture.
    const auto record = RecordStore::loadBytes(std::to_string(DrawContext::zoomLevel) + "ImgByName_flag");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->size(), png.size() + 1);

    // Three bytes that are no PNG may leave either no entry or an entry without a picture; both
    // are accepted.
    MessageBuilder(66).writeUTF("junk").writeByte(1).writeInt(3).writeBytes({1, 2, 3}).deliver();
    const auto junk = NamedImageCache::table.get("junk");
    EXPECT_TRUE(!junk || !junk->picture);
}
