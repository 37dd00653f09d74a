/*
 * Sends single messages through the dispatcher and checks which handler runs and how many payload
 * bytes are consumed on the way. The first test uses CommandTable::routeOf to choose between
 * expecting an untouched payload and expecting one call on a spy; the rest cover partial reads, a
 * throwing handler and a message with no reader. The handler slots are shared state, so a test
 * that swaps one has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "dispatch/CommandTable.h"
#include "dispatch/MessageDispatcher.h"
#include "support/DispatchClient.h"
#include "support/HandlerSpy.h"
#include "support/MessageBuilder.h"

using testsupport::deliver;
using testsupport::HandlerSpy;

namespace {
const std::vector<int8_t> kPayload{1, 2, 3, 4};

void throwOutOfRange(const MessagePtr&) {
    throw std::out_of_range("no such entry");
}
}  // namespace

TEST(MessageDispatcherRouting, EachHandledCommandReachesItsOneHandlerWithThePayloadUnread) {
    testsupport::DispatchClient client;
    // The counter is wider than the command because an int8_t can't exceed 127 and the loop would
    // never end.
    for (int32_t c = -128; c <= 127; ++c) {
        const auto command = static_cast<int8_t>(c);
        const auto route = CommandTable::routeOf(command);
        if (route == CommandTable::Route::none) {
            auto message = deliver(command, kPayload);
            EXPECT_EQ(message->reader->available(), 4) << "unhandled command " << c << " was read";
            continue;
        }
        HandlerSpy spy(command, route == CommandTable::Route::ext);
        deliver(command, kPayload);
        // This has to be an ASSERT: front() below is undefined on an empty list.
        ASSERT_EQ(spy.calls(), 1) << "command " << c;
        EXPECT_EQ(spy.unreadOnEntry().front(), 4) << "command " << c << " was read before its handler";
    }
}

TEST(MessageDispatcherRouting, PanelDataOfAnotherKindReadsOnlyTheKind) {
    testsupport::DispatchClient client;
    for (int8_t kind : {int8_t{2}, int8_t{-1}, int8_t{127}}) {
        const std::vector<int8_t> payload{kind, 9, 9, 9};
        EXPECT_EQ(testsupport::bytesRead(deliver(112, payload), payload), 1) << int{kind};
    }
}

TEST(MessageDispatcherRouting, AFailingSecondDispatcherStillLetsTheOwnSelectionRun) {
    testsupport::DispatchClient client;
    // Command 0 has no handler in either: a thrower in the second dispatcher's slot and a spy in the
    // dispatcher's own show that the failure ends only the second dispatcher's part.
    MessageHandler& ext = CommandTable::extEntry(0);
    const MessageHandler saved = ext;
    ext = &throwOutOfRange;
    {
        HandlerSpy spy(0, false);
        deliver(0, kPayload);
        EXPECT_EQ(spy.calls(), 1);
    }
    // Without this, later tests would still find the thrower in the slot.
    ext = saved;
}

TEST(MessageDispatcherRouting, AMessageWithoutReaderReadsAsEmpty) {
    testsupport::DispatchClient client;
    auto message = std::make_shared<NetMessage>(int8_t{112});
    deliver(message);
    ASSERT_TRUE(message->reader.has_value());
    EXPECT_EQ(message->reader->available(), 0);
    // There is nothing to expect here; the test passes if a null message returns normally.
    MessageDispatcher::getInstance()->onMessage(nullptr);
}
