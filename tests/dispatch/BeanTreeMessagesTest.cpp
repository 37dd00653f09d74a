/*
 * Feeds command -34 to the client and checks what its leading byte selects: 0 fills the bean tree,
 * 1 opens a menu of captions, 2 starts a harvest. The handler and the tests meet in the static
 * GameScreen::beanTree, so a tree has to be planted before a state or harvest message can have an
 * effect.
 */
#include <gtest/gtest.h>

#include "dispatch/ServerTalkRoad.h"
#include "support/MessageBuilder.h"

using testsupport::MessageBuilder;

namespace {

class BeanTreeMessagesTest : public dispatchtest::ServerTalkRoad {
  protected:
    // The test keeps the same object that the handler reaches through the static, so fields can be
    // checked directly after delivery.
    std::shared_ptr<BeanTreeNpc> plantTree() {
        auto tree = std::make_shared<BeanTreeNpc>(0, 0, 0, 0, 4, 0);
        GameScreen::beanTree = tree;
        return tree;
    }
};

// Field order matters here: image id, name, position, level, beans, maximum, a text, seconds, then
// a count of 2 followed by x,y pairs. The pairs (-5,-30) and (6,-40) must come out as beanXs {-5,
// 6} and beanYs {-30, -40}.
MessageBuilder treeState(bool growing) {
    MessageBuilder m(-34);
    m.writeByte(0).writeShort(14).writeUTF("Tree").writeShort(300).writeShort(200).writeByte(4);
    m.writeShort(3).writeShort(5).writeUTF("info").writeInt(120).writeByte(2);
    m.writeByte(-5).writeByte(-30).writeByte(6).writeByte(-40).writeBool(growing);
    return m;
}

}  // namespace

TEST_F(BeanTreeMessagesTest, StateFillsTheTreeAndStartsItsCountdown) {
    const auto withoutTree = treeState(false).build();
    testsupport::deliver(withoutTree);
    // With no tree planted, reading stops after the leading byte, hence 1.
    EXPECT_EQ(testsupport::bytesRead(withoutTree, treeState(false).payload()), 1);

    const auto tree = plantTree();
    over(treeState(true));
    EXPECT_EQ(tree->imageId, 14);
    EXPECT_EQ(tree->name, "Tree");
    EXPECT_EQ(std::make_pair(tree->cx, tree->cy), std::make_pair(300, 200));
    EXPECT_EQ(std::make_tuple(tree->level, tree->beans, tree->maxBeans), std::make_tuple(4, 3, 5));
    EXPECT_EQ(std::make_pair(tree->secondsLeft, tree->secondsTotal), std::make_pair(120, 120));
    EXPECT_EQ(tree->beanXs, (std::vector<int32_t>{-5, 6}));
    EXPECT_EQ(tree->beanYs, (std::vector<int32_t>{-30, -40}));
    EXPECT_TRUE(tree->growing);
    EXPECT_TRUE(tree->refreshBubble);
    EXPECT_GT(tree->countdownStart, 0);
    EXPECT_EQ(tree->lastSecond, tree->countdownStart);

    // Cut short, what was read stays and the clocks do not move.
    tree->countdownStart = tree->lastSecond = 1;
    const auto full = treeState(false).payload();
    MessageBuilder cut(-34);
    // The leading byte takes one and the image id two, leaving six for the name: a two-byte length
    // plus the four letters of Tree. The message then ends before the position.
    cut.writeBytes(std::vector<int8_t>(full.begin(), full.begin() + 9));
    over(cut);
    EXPECT_EQ(tree->name, "Tree");
    EXPECT_EQ(tree->countdownStart, 1);
}

TEST_F(BeanTreeMessagesTest, MenuCaptionsAnswerWithTheTreeMenu) {
    MessageBuilder m(-34);
    m.writeByte(1).writeUTF("Harvest").writeUTF("Upgrade").writeUTF("Close");
    m.writeByte(0);  // a cut caption ends the list
    over(m);
    const auto& menu = *MainCanvas::menu;
    ASSERT_EQ(menu.commands.size(), 3);
    for (const auto& c : menu.commands) EXPECT_EQ(c->action, 888392);

    // The captions share one action id, so the row must be told apart by the menu's selected
    // index; the 1 set here comes back as the second byte of the answer.
    MainCanvas::menu->selected = 1;
    menu.commands.at(1)->perform();
    const auto answer = client.awaitFrame(22);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->payload, (std::vector<uint8_t>{4, 1, 0}));
}

TEST_F(BeanTreeMessagesTest, HarvestNeedsATree) {
    // Nothing is asserted for this first delivery: it only has to pass without a tree.
    over(MessageBuilder(-34).writeByte(2).writeShort(0).writeInt(30));
    const auto tree = plantTree();
    tree->beans = 3;
    GameScreen::npcs.add(tree);  // as the map's loader keeps it
    over(MessageBuilder(-34).writeByte(2).writeShort(0).writeInt(30));
    EXPECT_EQ(tree->harvestTarget, 0);
    EXPECT_EQ(tree->secondsLeft, 30);
    // The client's ticks play the harvest: one bean a tick, down to the target.
    road.tick(3);
    // Three beans with target 0 need exactly the three ticks above, and the last one also ends the
    // harvest.
    EXPECT_EQ(tree->beans, 0);
    EXPECT_FALSE(tree->harvesting);
}
