/*
 * Tests the NPC talk box and the bean tree's bubble in two ways. The first test runs the client
 * against a loopback server: a talk message opens the box, fire key presses step and close it, and
 * a tap on the tree's bubble must reach the server. The second skips the network, opens a talk
 * directly, paints it and the guide hand on a drawing canvas and probes single pixels. Both work
 * on static client state, such as the open talk and the captions, so they clear the captions at
 * their end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "actors/BeanTreeNpc.h"
#include "actors/Npc.h"
#include "actors/Task.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "dispatch/GameDataState.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/TextTable.h"
#include "net/GameSession.h"
#include "platform/Key.h"
#include "play/GameScreen.h"
#include "support/DispatchClient.h"
#include "support/DrawingCanvas.h"
#include "support/HeadlessHost.h"
#include "support/LoopbackServer.h"
#include "support/MapRoad.h"
#include "world/GuideHand.h"
#include "world/NpcTextBubble.h"

using platform::Key;
using testsupport::DrawingCanvas;
using testsupport::HeadlessHost;
using testsupport::LoopbackServer;

namespace {

// An index into SmallImageStore::images, which the painting test sizes to 100 entries beforehand.
constexpr int32_t kPortrait = 40;

// Registers the template under its id, replacing one already there, so that an Npc can then be
// built with that id.
std::shared_ptr<NpcTemplate> addTemplate(int32_t id) {
    auto t = std::make_shared<NpcTemplate>();
    t->npcTemplateId = id;
    t->name = "Elder";
    Npc::templates[id] = t;
    return t;
}

// The lists have three entries, so step has to be from 0 to 2.
void giveTask(int16_t taskId, int8_t step) {
    Char::getOwnCharacter()->task = std::make_shared<Task>(
        taskId, step, "task", "", std::vector<std::optional<std::string>>(3), std::vector<int16_t>(3, -1), 0,
        std::vector<std::optional<std::string>>{});
}

// Down and up both arrive before the tick, so a single tick deals with the complete press.
void pressFire(HeadlessHost& host) {
    host.keyDown(Key::Return);
    host.keyUp(Key::Return);
    host.tick();
}

// A finger down and up on the world point, then the wait that tells a single tap from a double one.
void tapWorld(HeadlessHost& host, int32_t x, int32_t y) {
    // Taking off the camera and multiplying by the zoom turns a world point into a screen point:
    // with the camera at 120 and zoom 2, x = 200 becomes 160.
    const int32_t zoom = DrawContext::zoomLevel;
    const auto screenX = static_cast<float>((x - GameScreen::cmx) * zoom);
    const auto screenY = static_cast<float>((y - GameScreen::cmy) * zoom);
    host.pointerDown(screenX, screenY);
    host.tick();
    host.pointerUp(screenX, screenY);
    host.tick();
    host.endFrame();
    // The wait is in real time and no tick follows it here, so the caller has to keep the loop
    // running for the tap to take effect.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
}

// The map group with npc templates 0 to 4 (4 is the bean tree) and one monster template.
std::vector<int8_t> mapGroupWithTree() {
    testsupport::MessageBuilder m(0);
    m.writeByte(6).writeByte(1).writeUTF("Town");
    // The count must match the names that follow, or the reader would get out of step. Templates
    // are numbered by position, which makes Tree number 4.
    m.writeByte(5);
    for (const char* name : {"Elder", "Smith", "Guard", "Monk", "Tree"})
        m.writeUTF(name).writeShort(10).writeShort(11).writeShort(12).writeByte(0);
    m.writeByte(1).writeByte(4).writeUTF("Slime").writeInt(100).writeByte(30).writeByte(2).writeByte(1);
    return m.payload();
}

}  // namespace

// The client's own loop and session on a map with a bean tree and the task's NPC (template 0 of step 0):
// the server's talk is stepped by the fire key, the tree's bubble asks the server.
TEST(TextBoxEndToEnd, TalkPagesFollowTheFireKeyAndTheTreeBubbleReachesTheServer) {
    dispatchtest::GameDataState state;
    testsupport::DispatchClient client;
    testsupport::MapRoad road{client};
    HeadlessHost& host = client.host();
    TextTable::closeCaption = "Close";
    TextTable::continueCaption = "Continue";
    ASSERT_TRUE(road.logIn());
    ASSERT_TRUE(road.loadGameData(mapGroupWithTree()));
    road.sendTileTypesAndTask();
    road.sendMyCharacter(testsupport::MapRoad::defaultCharacter());
    auto body = testsupport::MapRoad::defaultBody();
    // The first number is the template: 0 for the task's NPC and 4 for the tree. Later checks rely
    // on this order, as they take the task's NPC from npcs.at(0).
    body.npcs = {testsupport::MapNpc{0, 360, 192}, testsupport::MapNpc{4, 200, 192}};
    ASSERT_TRUE(road.enterMap(testsupport::MapRoad::defaultHeader(), body, 20, 20, 8).has_value());
    ASSERT_TRUE(host.tickUntil([] { return GameScreen::npcs.size() == 2; }, 200));
    const auto tree = GameScreen::beanTree;
    ASSERT_TRUE(tree);
    EXPECT_EQ(GameScreen::findTaskNpc(), GameScreen::npcs.at(0));

    // The short 0 picks the NPC. The line break splits the text into two pages counted from 0, so
    // the first accepted press shows page 1 and the next closes the talk.
    client.send(testsupport::MessageBuilder(38).writeShort(0).writeUTF("Welcome, traveller.\nTake this to the village."));
    // The limit of 200 rounds makes a missing message fail the assertion below instead of hanging
    // the test.
    for (int i = 0; i < 200 && !NpcTextBubble::talk; ++i) {
        host.tick();
        host.repaint();  // the session's messages are handled on the frame
    }
    ASSERT_TRUE(NpcTextBubble::talk);
    const auto first = NpcTextBubble::talk;
    EXPECT_EQ(first->npc, GameScreen::npcs.at(0));
    EXPECT_TRUE(Char::talkOpen);
    // The box does not react to a press this soon, so the same object must still be open. Ten more
    // ticks are enough for the key to count.
    pressFire(host);  // too soon after opening
    EXPECT_EQ(NpcTextBubble::talk, first);
    host.tick(10);
    pressFire(host);
    ASSERT_TRUE(NpcTextBubble::talk);
    EXPECT_EQ(NpcTextBubble::talk->page, 1);
    EXPECT_EQ(NpcTextBubble::talk->lines.front(), "Take this to the village.");
    host.tick(10);
    pressFire(host);
    EXPECT_EQ(NpcTextBubble::talk, nullptr);
    EXPECT_FALSE(Char::talkOpen);

    // A tap on the bubble: after the double-tap wait the play screen presses it, and the command runs
    // when the press ends.
    ASSERT_TRUE(host.tickUntil([&] { return tree->bubble->command != nullptr; }, 20));
    // Aims at the middle of the bubble in world coordinates. The tap needs the bubble's command,
    // hence the wait for it above.
    tapWorld(host, tree->bubble->x + tree->bubble->w / 2, tree->bubble->y + tree->bubble->h / 2);
    std::optional<testsupport::LoopbackServer::Frame> asked;
    // A message with command -34 but another payload may come first, so up to three are taken
    // until one holds the single byte 1.
    for (int i = 0; i < 3 && !(asked && asked->payload == std::vector<uint8_t>{1}); ++i)
        asked = client.awaitFrame(-34);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->payload, (std::vector<uint8_t>{1}));
    TextTable::closeCaption.clear();
    TextTable::continueCaption.clear();
}

namespace {
// The coordinates are ignored: each picture gets one flat colour, so a single pixel is enough to
// recognise it.
uint32_t red(int, int) { return 0xFFFF0000u; }
uint32_t blue(int, int) { return 0xFF0000FFu; }
uint32_t yellow(int, int) { return 0xFFFFFF00u; }
uint32_t grey(int, int) { return 0xFF777777u; }
}  // namespace

// A frame of the open talk on the software renderer, saved for a person to look at.
TEST(TextBoxEndToEnd, TalkFrameShowsBoxPortraitStarsAndTheHand) {
    HeadlessHost::resetClientState();
    // At zoom 1 logical and canvas pixels coincide, so the box's own coordinates can be probed
    // directly.
    DrawingCanvas canvas(400, 300, 1);
    DrawContext g;
    MainCanvas::w = GameScreen::screenWidth = 400;
    MainCanvas::h = GameScreen::screenHeight = 300;
    BitmapFont::init();
    TextTable::closeCaption = "Close";
    canvas.writeResource("x1/mainImage/starE", testsupport::pngOf(8, 8, grey));
    canvas.writeResource("x1/mainImage/star", testsupport::pngOf(8, 8, yellow));
    canvas.writeResource("x1/mainImage/star8", testsupport::pngOf(8, 8, yellow));
    canvas.writeResource("x1/mainImage/myTexture2dbantay", testsupport::pngOf(14, 16, blue));
    // Makes room for index 40 before setImage puts the portrait there.
    SmallImageStore::images.assign(100, nullptr);
    const auto portrait = testsupport::pngOf(20, 20, red);
    SmallImageStore::setImage(kPortrait, Picture::createImage(std::vector<int8_t>(portrait.begin(), portrait.end())));
    MainCanvas::currentScreen = GameScreen::getInstance();
    // Registered before the Npc that is built with template 30.
    addTemplate(30);
    giveTask(0, 2);
    const auto elder = std::make_shared<Npc>(3, 0, 200, 200, 30, kPortrait);

    NpcTextBubble::showTalk("|2|1|Reward: 500 gold", 100000, elder);
    const auto talk = NpcTextBubble::talk;
    ASSERT_TRUE(talk);
    // The stars are set by hand on the open talk and the box is made 20 pixels higher. update
    // follows, so painting and probing come after it has run with the new values.
    talk->starCount = 5;
    talk->filledStars = 3;
    talk->height += 20;
    talk->update();
    GuideHand::update();
    // A colour none of the pictures has, so that a point nothing was painted on can be recognised.
    g.setColor(0x204060);
    g.fillRect(0, 0, 400, 300);
    talk->paint(g);
    GuideHand::paint(g);
    EXPECT_FALSE(DrawingCanvas::save("text-box.png").empty());

    // The portrait starts 14 pixels in from the box's left edge and stands above its top. The
    // hand's corner is at (185, 285), so (192, 293) is the middle of its 14 x 16 picture. The last
    // point, 2 pixels in, lies left of the portrait and must still show the background.
    EXPECT_EQ(DrawingCanvas::pixel(talk->x + 4, talk->y + talk->height / 2), 0xFFFFFFu);      // box
    EXPECT_EQ(DrawingCanvas::pixel(talk->x + 14 + 10, talk->y - 10), 0xFF0000u);              // portrait
    EXPECT_EQ(DrawingCanvas::pixel(400 / 2 - 15 + 7, 300 - 15 + 8), 0x0000FFu);               // hand
    EXPECT_EQ(DrawingCanvas::pixel(talk->x + 2, talk->y - 10), 0x204060u);                    // beside it
    SmallImageStore::images.clear();
    TextTable::closeCaption.clear();
    HeadlessHost::resetClientState();
}
