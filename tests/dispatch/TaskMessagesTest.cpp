/*
 * Follows tasks from the server: command 40 gives a new task, 41 moves to the next step, 43 sets
 * the progress, and 96 and 97 add and count side tasks. Messages go to the client and the results
 * are read from my character, the task tables of the game screen and the mark of an NPC. Commands
 * 41 and 43 need a task to work on, so the order of messages within a test matters.
 */
#include <gtest/gtest.h>

#include "actors/ActorState.h"
#include "actors/Task.h"
#include "actors/TaskRecord.h"
#include "support/DispatchClient.h"
#include "support/MessageBuilder.h"

using actortest::ActorState;
using testsupport::MessageBuilder;

namespace {

// The map id travels as a byte and the NPC id as a short, so values must fit those sizes although
// the fields are wider.
struct Step {
    std::string name;
    int32_t mapId, npcId;
    std::string info;
};

// Command 40 up to its steps; the progress fields are left to the caller.
MessageBuilder newTask(int16_t taskId, int8_t index, const std::vector<Step>& steps) {
    MessageBuilder m(40);
    m.writeShort(taskId).writeByte(index).writeUTF("Name").writeUTF("Detail").writeByte(
        static_cast<int32_t>(steps.size()));
    for (const Step& s : steps) m.writeUTF(s.name).writeByte(s.mapId).writeShort(s.npcId).writeUTF(s.info);
    return m;
}

// A started client; the messages are handed to the dispatcher directly.
class TaskMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override { me = Char::getOwnCharacter(); }
    ActorState state;
    testsupport::DispatchClient client;
    CharPtr me;
};

}  // namespace

TEST_F(TaskMessagesTest, NewTaskKeepsItsStepsAndMissingCounts) {
    // The message ends after its steps, so the count falls back to 0 and each step gets -1. The
    // second step has an empty name: its name and info are dropped, but map 5 and NPC 13 stay in
    // the tables.
    newTask(15, 0, {{"Go", 4, 12, "to town"}, {"", 5, 13, "hidden"}}).deliver();
    ASSERT_TRUE(me->task);
    const Task& task = *me->task;
    EXPECT_EQ(task.taskId, 15);
    EXPECT_EQ(task.name, "Name");
    EXPECT_EQ(task.detail, "Detail");
    EXPECT_EQ(task.subNames, (std::vector<std::optional<std::string>>{"Go", std::nullopt}));
    EXPECT_EQ(task.contentInfo, (std::vector<std::optional<std::string>>{"to town", std::nullopt}));
    EXPECT_EQ(task.counts, (std::vector<int16_t>{-1, -1}));
    EXPECT_EQ(task.count, 0);
    EXPECT_EQ(GameScreen::taskMapTable, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(GameScreen::taskNpcTable, (std::vector<int32_t>{12, 13}));
    EXPECT_TRUE(GameScreen::isTaskMarkShown);

    auto withCounts = newTask(16, 1, {{"A", 1, 2, ""}, {"B", 1, 2, ""}});
    // The first short is the current count, then follows one short per step.
    withCounts.writeShort(3).writeShort(10).writeShort(20).deliver();
    EXPECT_EQ(me->task->count, 3);
    EXPECT_EQ(me->task->counts, (std::vector<int16_t>{10, 20}));

    auto empty = newTask(17, 0, {});
    // With no steps a single short is left, the current count.
    empty.writeShort(6).deliver();
    EXPECT_TRUE(me->task->subNames.empty());
    EXPECT_TRUE(me->task->counts.empty());
    EXPECT_TRUE(GameScreen::taskMapTable.empty());
    EXPECT_EQ(me->task->count, 6);

    // A negative step count or a cut step changes no task.
    MessageBuilder(40).writeShort(18).writeByte(0).writeUTF("").writeUTF("").writeByte(-2).deliver();
    const auto cut = newTask(19, 0, {{"A", 1, 2, "x"}}).payload();
    // The last text is stored as 0, 1, 'x'. Without the final two bytes half of its length is
    // missing, so the step cannot be read and task 17 stays.
    testsupport::deliver(40, std::vector<int8_t>(cut.begin(), cut.end() - 2));
    EXPECT_EQ(me->task->taskId, 17);
}

TEST_F(TaskMessagesTest, NextStepAndProgressNeedATask) {
    // With no task yet, neither command may create one or fail.
    MessageBuilder(41).deliver();
    MessageBuilder(43).writeShort(4).deliver();
    EXPECT_EQ(me->task, nullptr);

    auto task = newTask(3, 0, {{"a", 0, 0, ""}, {"b", 0, 0, ""}, {"c", 0, 0, ""}, {"d", 0, 0, ""}});
    task.writeShort(5).deliver();
    auto npc = std::make_shared<Npc>();
    npc->taskMarkFrame = 2;
    GameScreen::npcs.add(npc);
    MessageBuilder(43).writeShort(4).deliver();
    EXPECT_EQ(me->task->count, 4);
    EXPECT_EQ(npc->taskMarkFrame, 2);  // no NPC in focus
    // Progress clears the mark of the NPC in focus, which is why the same command left it at 2
    // before.
    me->npcFocus = npc;
    MessageBuilder(43).writeShort(7).deliver();
    EXPECT_EQ(npc->taskMarkFrame, -1);
    me->npcFocus.reset();

    // Moving to the next step clears the mark even with no NPC in focus. Two moves take the index
    // from 0 to 2 and set the count from 7 back to 0.
    npc->taskMarkFrame = 1;
    MessageBuilder(41).deliver();
    MessageBuilder(41).deliver();
    EXPECT_EQ(me->task->index, 2);
    EXPECT_EQ(me->task->count, 0);
    EXPECT_EQ(npc->taskMarkFrame, -1);
}

TEST_F(TaskMessagesTest, SideTasksAreAddedAndCounted) {
    MessageBuilder side(96);
    side.writeByte(7)
        .writeShort(1)
        .writeShort(10)
        .writeUTF("Hunt")
        .writeUTF("Ten wolves")
        .writeByte(3)
        .writeByte(4);
    side.deliver();
    MessageBuilder(96)
        .writeByte(8)
        .writeShort(0)
        .writeShort(5)
        .writeUTF("")
        .writeUTF("")
        .writeByte(0)
        .writeByte(0)
        .deliver();
    ASSERT_EQ(me->taskMarks.size(), 2);
    // Held across the next message: the count is changed in this same object, so the new value is
    // seen through the pointer.
    const auto hunt = me->taskMarks.at(0);
    EXPECT_EQ(hunt->name, "Hunt");
    EXPECT_EQ(hunt->description, "Ten wolves");
    EXPECT_EQ(hunt->maxCount, 10);
    EXPECT_EQ(hunt->killId, 3);
    EXPECT_EQ(hunt->mapId, 4);

    MessageBuilder(97).writeByte(7).writeShort(6).deliver();
    EXPECT_EQ(hunt->count, 6);
    const std::vector<int8_t> unknown = MessageBuilder(97).writeByte(9).writeShort(6).payload();
    // Of the three bytes just the id is read, since no side task has the id 9, and task 8 keeps
    // its count of 0.
    EXPECT_EQ(testsupport::bytesRead(testsupport::deliver(97, unknown), unknown), 1);
    EXPECT_EQ(me->taskMarks.at(1)->count, 0);
}
