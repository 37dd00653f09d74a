/*
 * Checks how the client takes in a server list sent with command -29 and the frame lists of a mob
 * template. Messages are delivered to the handler directly, without first reaching a map. The
 * results are read from static state, ServerSelectScreen for the servers and MessageDispatcher's
 * cache for the frames, so the order of the reads within a test matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dispatch/MessageDispatcher.h"
#include "foundation/RecordStore.h"
#include "login/ServerSelectScreen.h"
#include "support/DispatchClient.h"
#include "support/MessageBuilder.h"

using testsupport::MessageBuilder;

namespace {
class ServerListMessagesTest : public ::testing::Test {
  protected:
    // Makes one entry per letter and a closing "1,0", so "AB" gives two servers named A and B. The
    // port is that of the test's own loopback server.
    std::string list(const std::string& names) {
        std::string text;
        for (char name : names)
            text += std::string(1, name) + ":127.0.0.1:" + std::to_string(client.server().port()) + ":1,";
        return text + "1,0";
    }
    testsupport::DispatchClient client;
};

std::shared_ptr<MessageDispatcher::FrameLists> framesOf(int32_t templateId) {
    return MessageDispatcher::mobTemplateImages.get(std::to_string(templateId));
}
}  // namespace

TEST_F(ServerListMessagesTest, OnlySubCommandTwoReadsOn) {
    const std::string before = ServerSelectScreen::builtInList;
    for (int8_t sub : {int8_t{0}, int8_t{1}, int8_t{3}, int8_t{-2}}) {
        const auto message = MessageBuilder(-29).writeByte(sub).writeUTF(list("XY"));
        // One byte read means the handler stopped after the sub command, although a well-formed
        // list follows.
        EXPECT_EQ(testsupport::bytesRead(message.deliver(), message.payload()), 1) << int{sub};
    }
    EXPECT_EQ(ServerSelectScreen::builtInList, before);
}

TEST_F(ServerListMessagesTest, ServerListReplacesTheListWithOrWithoutTheTrailingByte) {
    for (bool trailing : {true, false}) {
        // The two passes use different names and lengths, so the second cannot pass on the first
        // one's list.
        const std::string text = list(trailing ? "AB" : "CDE");
        MessageBuilder message(-29);
        message.writeByte(2).writeUTF(text);
        if (trailing) message.writeByte(1);
        message.deliver();
        EXPECT_EQ(ServerSelectScreen::builtInList, text);
        EXPECT_EQ(ServerSelectScreen::serverNames, trailing ? (std::vector<std::string>{"A", "B"})
                                                            : (std::vector<std::string>{"C", "D", "E"}));
        EXPECT_TRUE(RecordStore::loadBytes("VLlink2").has_value());
    }
}

TEST_F(ServerListMessagesTest, FrameListsAreKeptPerTemplateUnlessTheListsAreBroken) {
    auto read = [](int32_t templateId, std::vector<int8_t> bytes) {
        MessageDispatcher::readMobTemplateImage(testsupport::receivedMessage(11, std::move(bytes)),
                                                templateId);
    };
    // A count of zero is valid and stores an empty entry, which differs from the null of a
    // template never read.
    read(7, {0});
    ASSERT_NE(framesOf(7), nullptr);
    EXPECT_TRUE(framesOf(7)->empty());

    // Two lists: the first has 2 values, 1 and -3, the second has 1 value, 4. They replace the
    // empty entry.
    read(7, {2, 2, 1, -3, 1, 4});
    const MessageDispatcher::FrameLists expected{{1, -3}, {4}};
    ASSERT_NE(framesOf(7), nullptr);
    EXPECT_EQ(*framesOf(7), expected);

    // In turn: the last value is missing, the number of lists is negative, a list's length is
    // negative, and there are no bytes at all. Each must leave the earlier entry whole.
    const std::vector<std::vector<int8_t>> broken{{2, 2, 1, -3, 1}, {-1}, {1, -2, 5}, {}};
    for (const auto& bytes : broken) {
        read(7, bytes);
        EXPECT_EQ(*framesOf(7), expected);
    }
    EXPECT_EQ(framesOf(8), nullptr);
}
