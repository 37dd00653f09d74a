#include <gtest/gtest.h>

#include "dispatch/ServerTalkState.h"
#include "support/CapturingSession.h"
#include "support/DispatchClient.h"
#include "support/MessageBuilder.h"

using testsupport::MessageBuilder;

namespace {

class BeanTreeMessagesTest : public ::testing::Test {
  protected:
    std::shared_ptr<BeanTreeNpc> plantTree() {
        auto tree = std::make_shared<BeanTreeNpc>(0, 0, 0, 0, 4, 0);
        GameScreen::beanTree = tree;
        return tree;
    }

    dispatchtest::ServerTalkState state;
    testsupport::DispatchClient client;
};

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
    EXPECT_EQ(testsupport::bytesRead(withoutTree, treeState(false).payload()), 1);

    const auto tree = plantTree();
    treeState(true).deliver();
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
    testsupport::deliver(-34, std::vector<int8_t>(full.begin(), full.begin() + 9));
    EXPECT_EQ(tree->name, "Tree");
    EXPECT_EQ(tree->countdownStart, 1);
}

TEST_F(BeanTreeMessagesTest, MenuCaptionsAnswerWithTheTreeMenu) {
    MessageBuilder m(-34);
    m.writeByte(1).writeUTF("Harvest").writeUTF("Upgrade").writeUTF("Close");
    auto payload = m.payload();
    payload.push_back(0);  // a cut caption ends the list
    testsupport::deliver(-34, payload);
    const auto& menu = *MainCanvas::menu;
    ASSERT_EQ(menu.commands.size(), 3);
    for (const auto& c : menu.commands) EXPECT_EQ(c->action, 888392);

    testsupport::CapturingSession sent;
    MainCanvas::menu->selected = 1;
    menu.commands.at(1)->perform();
    const auto answers = sent.withCommand(22);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].payload, (std::vector<int8_t>{4, 1, 0}));
}

TEST_F(BeanTreeMessagesTest, HarvestNeedsATree) {
    MessageBuilder(-34).writeByte(2).writeShort(0).writeInt(30).deliver();
    const auto tree = plantTree();
    tree->beans = 3;
    MessageBuilder(-34).writeByte(2).writeShort(0).writeInt(30).deliver();
    EXPECT_TRUE(tree->harvesting);
    EXPECT_EQ(tree->harvestTarget, 0);
    EXPECT_EQ(tree->secondsLeft, 30);
    EXPECT_TRUE(tree->refreshBubble);
    // The tree's update plays the harvest: one bean a tick, down to the target.
    for (int32_t tick = 0; tick < 3; ++tick) tree->update();
    EXPECT_EQ(tree->beans, 0);
    EXPECT_FALSE(tree->harvesting);
}
