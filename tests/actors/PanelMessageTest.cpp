#include <gtest/gtest.h>

#include "actors/PanelMessage.h"

namespace {
std::shared_ptr<PanelMessage> message(int32_t id, int32_t count = 0, int32_t maxCount = 0) {
    auto m = std::make_shared<PanelMessage>();
    m->id = id;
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
    PanelMessage::addMessage(message(3), -1, true);
    EXPECT_EQ(ids(), (std::vector<int32_t>{3, 1, 2}));
    PanelMessage::messages.insertAt(message(8, 5, 5), 1);
    PanelMessage::messages.insertAt(message(9, 2, 2), 1);
    PanelMessage::addMessage(message(4), 0, false);
    EXPECT_EQ(ids(), (std::vector<int32_t>{4, 3, 1, 2}));
    PanelMessage::messages.clear();
}

TEST(PanelMessageTest, TheTwentyFirstEntryPushesOutTheLast) {
    PanelMessage::messages.clear();
    for (int32_t id = 1; id <= 21; ++id) PanelMessage::addMessage(message(id), 0, false);
    EXPECT_EQ(PanelMessage::messages.size(), 20);
    EXPECT_EQ(PanelMessage::messages.first()->id, 21);
    EXPECT_EQ(PanelMessage::messages.last()->id, 2);
    PanelMessage::messages.clear();
}
