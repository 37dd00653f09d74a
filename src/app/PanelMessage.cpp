/*
 * Adds messages to a bounded list, replacing the first entry with the same id, and keeps each
 * message's age in seconds.
 */
#include "app/PanelMessage.h"

#include "foundation/SysUtil.h"
#include "foundation/Wrapping.h"

void PanelMessage::addMessage(const std::shared_ptr<PanelMessage>& message, int32_t index, bool toTop) {
    bool isReplaced = false;
    // Collect first, then change the list.
    std::vector<std::shared_ptr<PanelMessage>> kept;
    int32_t replacedAt = -1;
    for (const auto& entry : messages) {
        if (!entry) continue;
        if (!isReplaced && entry->id == message->id) {
            isReplaced = true;
            // Counts only kept entries, so dropped ones don't shift the slot: with one dropped and
            // one kept before the match, it is 1.
            replacedAt = static_cast<int32_t>(kept.size());
            continue;
        }
        // A maxCount of 0 means the entry is never dropped for its count.
        if (entry->maxCount != 0 && entry->maxCount == entry->count) continue;
        kept.push_back(entry);
    }
    messages.clear();
    for (const auto& entry : kept) messages.add(entry);
    if (isReplaced) {
        messages.insertAt(message, toTop ? 0 : replacedAt);
    } else if (index == -1) {
        messages.add(message);
    } else {
        messages.insertAt(message, 0);
    }
    // A call adds one entry at most, so removing the last one is enough.
    if (messages.size() > maxMessages) messages.removeAt(messages.size() - 1);
}

void PanelMessage::update() {
    if (receivedTime == 0) return;
    const int64_t seconds = SysUtil::nowMillis() / 1000;
    ageSeconds = Wrapping::sub(static_cast<int32_t>(seconds), static_cast<int32_t>(receivedTime));
}
