/*
 * Checks the order, replacement, clean-up and size limit of the panel's message list. The list is
 * static, so each test empties it at its start and end.
 */
#include <gtest/gtest.h>

#include "actors/PanelMessage.h"

namespace {
// The defaults describe a donation request without a need (0 of 0), which clean-up keeps.
std::shared_ptr<PanelMessage> message(int32_t id, int32_t count = 0, int32_t maxCount = 0,
                                      int32_t type = PanelMessage::donationType) {
    auto m = std::make_shared<PanelMessage>();
    m->id = id;
    m->type = type;
    m->count = count;
    m->maxCount = maxCount;
    return m;
}
std::vector<int32_t> ids() {
    std::vector<int32_t> out;
    for (const auto& m : PanelMessage::messages) out.push_back(m->id);
    return out;
}
}  // namespace

TEST(PanelMessageTest, ReplacesInPlaceOrAtTheFrontAndDropsFinishedRequests) {
    PanelMessage::messages.clear();
    for (int32_t id : {1, 2, 3}) PanelMessage::addMessage(message(id), -1, false);
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2, 3}));
    PanelMessage::addMessage(message(2), -1, false);
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2, 3}));
    // The true flag moves the replaced entry to the front; with false it kept its place.
    PanelMessage::addMessage(message(3), -1, true);
    EXPECT_EQ(ids(), (std::vector<int32_t>{3, 1, 2}));
    // Inserting directly skips the clean-up, leaving 3, 9, 8, 1, 2. The next add must remove both
    // neighbours, 9 and 8.
    PanelMessage::messages.insertAt(message(8, 5, 5), 1);
    PanelMessage::messages.insertAt(message(9, 2, 2), 1);
    PanelMessage::addMessage(message(4), 0, false);
    EXPECT_EQ(ids(), (std::vector<int32_t>{4, 3, 1, 2}));
    PanelMessage::messages.clear();
}

TEST(PanelMessageTest, WalkEndsAtTheReplacedEntryAndDropsOnlyDonationsThatHaveWhatTheyNeed) {
    PanelMessage::messages.clear();
    for (const auto& m :
         {message(1, 6, 5), message(2, 5, 5, 0), message(3, 4, 0), message(4), message(5, 5, 5)})
        PanelMessage::messages.add(m);
    PanelMessage::addMessage(message(4), -1, false);
    // 1 had more than it needed; the chat entry and the request without a need stay; 5 lies past the walk.
    EXPECT_EQ(ids(), (std::vector<int32_t>{2, 3, 4, 5}));
    PanelMessage::messages.clear();
}

TEST(PanelMessageTest, TheTwentyFirstEntryPushesOutTheLast) {
    PanelMessage::messages.clear();
    // Position 0 puts new entries in front, so the oldest, 1, is last and falls out.
    for (int32_t id = 1; id <= 21; ++id) PanelMessage::addMessage(message(id), 0, false);
    EXPECT_EQ(PanelMessage::messages.size(), 20);
    EXPECT_EQ(PanelMessage::messages.first()->id, 21);
    EXPECT_EQ(PanelMessage::messages.last()->id, 2);
    PanelMessage::messages.clear();
}
