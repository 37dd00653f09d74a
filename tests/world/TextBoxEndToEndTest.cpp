#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "actors/BeanTreeNpc.h"
#include "actors/Npc.h"
#include "actors/Task.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/SmallImageStore.h"
#include "login/TextTable.h"
#include "net/GameSession.h"
#include "platform/Key.h"
#include "play/GameScreen.h"
#include "support/DrawingCanvas.h"
#include "support/HeadlessHost.h"
#include "support/LoopbackServer.h"
#include "world/GuideHand.h"
#include "world/NpcTextBubble.h"

using platform::Key;
using testsupport::DrawingCanvas;
using testsupport::HeadlessHost;
using testsupport::LoopbackServer;

namespace {

constexpr int32_t kPortrait = 40;

std::shared_ptr<NpcTemplate> addTemplate(int32_t id) {
    auto t = std::make_shared<NpcTemplate>();
    t->npcTemplateId = id;
    t->name = "Elder";
    Npc::templates[id] = t;
    return t;
}

void giveTask(int16_t taskId, int8_t step) {
    Char::getOwnCharacter()->task = std::make_shared<Task>(
        taskId, step, "task", "", std::vector<std::optional<std::string>>(3), std::vector<int16_t>(3, -1), 0,
        std::vector<std::optional<std::string>>{});
}

void pressFire(HeadlessHost& host) {
    host.keyDown(Key::Return);
    host.keyUp(Key::Return);
    host.tick();
}

}  // namespace

// The client's own loop and session: the talk is stepped by the fire key, the tree's bubble asks the server.
TEST(TextBoxEndToEnd, TalkPagesFollowTheFireKeyAndTheTreeBubbleReachesTheServer) {
    HeadlessHost host;
    host.warmUp();
    BitmapFont::init();
    TextTable::closeCaption = "Close";
    TextTable::continueCaption = "Continue";
    MainCanvas::currentScreen = GameScreen::getInstance();
    addTemplate(4);
    addTemplate(30);
    GameScreen::taskNpcTable = {30, 30, 30};
    giveTask(0, 2);
    const auto elder = std::make_shared<Npc>(3, 0, 200, 200, 30, kPortrait);
    const auto tree = std::make_shared<BeanTreeNpc>(4, 0, 260, 200, 4, 0);
    GameScreen::npcs.add(elder);
    GameScreen::npcs.add(tree);

    LoopbackServer server;
    GameSession& session = GameSession::getInstance();
    session.connect("127.0.0.1", server.port());
    ASSERT_TRUE(server.waitForClient());
    ASSERT_TRUE(server.expectOpening());
    server.sendKey({0x15, 0x2A});
    host.tickUntil([&] { return session.isConnected(); }, 200);

    NpcTextBubble::showTalk("Welcome, traveller.\nTake this to the village.", 100000, elder);
    const auto first = NpcTextBubble::talk;
    ASSERT_TRUE(first);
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

    // A tap on the bubble lands on the tree's command once its press has run out.
    host.tick();
    ASSERT_TRUE(tree->bubble->command);
    tree->bubble->pressTimer = 1;
    host.tick();
    // The session's own opening requests come first.
    std::optional<std::vector<uint8_t>> payload;
    for (int i = 0; i < 20 && !payload; ++i) {
        const auto frame = server.readFrame();
        if (!frame) break;
        if (frame->command == -34) payload = frame->payload;
    }
    EXPECT_EQ(payload, (std::vector<uint8_t>{1}));
    session.close();
    TextTable::closeCaption.clear();
    TextTable::continueCaption.clear();
}

namespace {
uint32_t red(int, int) { return 0xFFFF0000u; }
uint32_t blue(int, int) { return 0xFF0000FFu; }
uint32_t yellow(int, int) { return 0xFFFFFF00u; }
uint32_t grey(int, int) { return 0xFF777777u; }
}  // namespace

// A frame of the open talk on the software renderer, saved for a person to look at.
TEST(TextBoxEndToEnd, TalkFrameShowsBoxPortraitStarsAndTheHand) {
    HeadlessHost::resetClientState();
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
    SmallImageStore::images.assign(100, nullptr);
    const auto portrait = testsupport::pngOf(20, 20, red);
    SmallImageStore::setImage(kPortrait, Picture::createImage(std::vector<int8_t>(portrait.begin(), portrait.end())));
    MainCanvas::currentScreen = GameScreen::getInstance();
    addTemplate(30);
    giveTask(0, 2);
    const auto elder = std::make_shared<Npc>(3, 0, 200, 200, 30, kPortrait);

    NpcTextBubble::showTalk("|2|1|Reward: 500 gold", 100000, elder);
    const auto talk = NpcTextBubble::talk;
    ASSERT_TRUE(talk);
    talk->starCount = 5;
    talk->filledStars = 3;
    talk->height += 20;
    talk->update();
    GuideHand::update();
    g.setColor(0x204060);
    g.fillRect(0, 0, 400, 300);
    talk->paint(g);
    GuideHand::paint(g);
    EXPECT_FALSE(DrawingCanvas::save("text-box.png").empty());

    EXPECT_EQ(DrawingCanvas::pixel(talk->x + 4, talk->y + talk->height / 2), 0xFFFFFFu);      // box
    EXPECT_EQ(DrawingCanvas::pixel(talk->x + 14 + 10, talk->y - 10), 0xFF0000u);              // portrait
    EXPECT_EQ(DrawingCanvas::pixel(400 / 2 - 15 + 7, 300 - 15 + 8), 0x0000FFu);               // hand
    EXPECT_EQ(DrawingCanvas::pixel(talk->x + 2, talk->y - 10), 0x204060u);                    // beside it
    SmallImageStore::images.clear();
    TextTable::closeCaption.clear();
    HeadlessHost::resetClientState();
}
