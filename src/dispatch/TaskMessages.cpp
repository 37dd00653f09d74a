/*
 * Keeps my character's current task and the list of task records in step with the server. Message
 * 40 builds a new Task in place of the old one, while 41 and 43 change that object and so throw
 * when no task is set. Message 96 adds a record to taskMarks, and 97 finds it by its id to renew
 * the count. The map and npc tables in GameScreen share their indexes with the task's steps.
 */
#include "dispatch/TaskMessages.h"

#include <stdexcept>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/Task.h"
#include "actors/TaskRecord.h"
#include "foundation/ByteReader.h"
#include "foundation/GameMath.h"
#include "foundation/ReadError.h"
#include "play/GameScreen.h"

namespace {
// Clears the marks only while an npc is in focus; message 41 clears them without this test.
void clearMarksWhileTalking() {
    if (Char::getOwnCharacter()->npcFocus) Npc::clearTaskMarks();
}
}  // namespace

Task& TaskMessages::myTask() {
    const auto task = Char::getOwnCharacter()->task;
    if (!task) throw std::out_of_range("no current task");
    return *task;
}

void TaskMessages::onCommand40(const MessagePtr& message) {
    ByteReader& r = *message->reader;
    const int16_t taskId = r.readShort();
    const int8_t index = r.readByte();
    const std::string name = GameMath::filterText(r.readUTF());
    const std::string detail = GameMath::filterText(r.readUTF());
    const int8_t stepCount = r.readByte();
    // Tested before the cast, since -1 as a size_t would ask for an enormous list.
    if (stepCount < 0) throw std::out_of_range("negative step count");
    const auto n = static_cast<size_t>(stepCount);
    std::vector<std::optional<std::string>> subNames(n), contentInfo(n);
    std::vector<int16_t> counts(n, -1);
    GameScreen::taskMapTable.assign(n, 0);
    GameScreen::taskNpcTable.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        std::string stepName = GameMath::filterText(r.readUTF());
        GameScreen::taskMapTable[i] = r.readByte();
        GameScreen::taskNpcTable[i] = r.readShort();
        std::string info = GameMath::filterText(r.readUTF());
        // A step without a name keeps its place, so the indexes agree in all the lists: its texts
        // stay unset, but its map and npc are already stored.
        if (stepName.empty()) continue;
        subNames[i] = std::move(stepName);
        contentInfo[i] = std::move(info);
    }
    // The progress may be left out; what is missing keeps its default.
    int16_t count = 0;
    try {
        count = r.readShort();
        // If the payload ends after two of four counts, the list holds those two values followed
        // by -1 and -1.
        for (size_t i = 0; i < n; ++i) counts[i] = r.readShort();
    } catch (const ReadError&) {
    }
    Char::getOwnCharacter()->task = std::make_shared<Task>(taskId, index, name, detail, std::move(subNames),
                                                           std::move(counts), count, std::move(contentInfo));
    clearMarksWhileTalking();
    Char::updateTaskStep(false);
}

void TaskMessages::onCommand41(const MessagePtr&) {
    Task& task = myTask();
    task.index = static_cast<int8_t>(task.index + 1);
    task.count = 0;
    Npc::clearTaskMarks();
    Char::updateTaskStep(true);
}

void TaskMessages::onCommand43(const MessagePtr& message) {
    const int16_t count = message->reader->readShort();
    myTask().count = count;
    clearMarksWhileTalking();
}

void TaskMessages::onCommand96(const MessagePtr& message) {
    ByteReader& r = *message->reader;
    const int8_t taskId = r.readByte();
    const int16_t count = r.readShort();
    const int16_t maxCount = r.readShort();
    std::string name = r.readUTF();
    std::string description = r.readUTF();
    const int8_t killId = r.readByte();
    const int8_t mapId = r.readByte();
    Char::getOwnCharacter()->taskMarks.add(std::make_shared<TaskRecord>(
        taskId, count, maxCount, std::move(name), std::move(description), killId, mapId));
}

void TaskMessages::onCommand97(const MessagePtr& message) {
    ByteReader& r = *message->reader;
    const int8_t taskId = r.readByte();
    for (const auto& mark : Char::getOwnCharacter()->taskMarks) {
        // The first record with the id takes the count. When none matches, nothing changes and the
        // count stays unread.
        if (!mark || mark->taskId != taskId) continue;
        mark->count = r.readShort();
        return;
    }
}
