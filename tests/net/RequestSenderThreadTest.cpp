/*
 * Sends requests from two threads at once through the one RequestSender and checks what reaches
 * two loopback servers, one behind the main session and one behind the second. Both sessions are
 * connected and given keys first, then a worker and the test thread each send two kinds of request
 * with rising numbers. After the join, the frames are read back and grouped by command, and the
 * numbers of a command must run from 0 to 199 without a gap.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <thread>
#include <vector>

#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"
#include "platform/Thread.h"
#include "support/LoopbackServer.h"

using testsupport::LoopbackServer;

namespace {

constexpr int kRequestsPerKind = 200;

// Waits (bounded) until an earlier connect attempt of the session is over.
bool waitIdle(GameSession& session) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (session.isConnected() && std::chrono::steady_clock::now() < deadline) {
        platform::Thread::sleepMillis(2);
    }
    // Asked afresh after the loop, so running out of time gives false and fails the caller's
    // assertion.
    return !session.isConnected();
}

void connectKeyed(GameSession& session, LoopbackServer& server, const std::vector<int8_t>& key) {
    ASSERT_TRUE(waitIdle(session));
    // The sessions are singletons that outlive a test, so a request left queued earlier would
    // reach this server as an unexpected frame.
    session.clearSendQueue();
    session.connect("127.0.0.1", server.port());
    ASSERT_TRUE(server.waitForClient());
    ASSERT_TRUE(server.expectOpening());
    server.sendKey(key);
}

// Big-endian: {0x00, 0xC7} gives 199. The shift is done unsigned, because shifting a negative
// value left is not portable.
int32_t valueOf(const std::vector<uint8_t>& payload) {
    int32_t v = 0;
    for (uint8_t b : payload) v = static_cast<int32_t>((static_cast<uint32_t>(v) << 8) | b);
    return v;
}

// Reads `count` frames and groups their values by command, in arrival order; checks each payload's size.
std::map<int8_t, std::vector<int32_t>> readValues(LoopbackServer& server, int count,
                                                  const std::map<int8_t, size_t>& sizes) {
    std::map<int8_t, std::vector<int32_t>> values;
    for (int i = 0; i < count; ++i) {
        const auto frame = server.readFrame();
        if (!frame) {
            ADD_FAILURE() << "frame " << i << " of " << count << " missing";
            break;
        }
        const auto size = sizes.find(frame->command);
        if (size == sizes.end()) {
            ADD_FAILURE() << "unexpected command " << int{frame->command};
            // The stray frame still uses up one of the `count` reads.
            continue;
        }
        EXPECT_EQ(frame->payload.size(), size->second) << "command " << int{frame->command};
        values[frame->command].push_back(valueOf(frame->payload));
    }
    return values;
}

std::vector<int32_t> upTo(int n) {
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(i);
    return out;
}

}  // namespace

TEST(RequestSenderThreads, RequestsFromTwoThreadsArriveWholeOnTheirOwnSessions) {
    LoopbackServer mainServer;
    LoopbackServer secondServer;
    GameSession& mainSession = GameSession::getInstance();
    SecondSession& secondSession = SecondSession::getInstance();
    connectKeyed(mainSession, mainServer, {0x21, 0x43, 0x65});
    connectKeyed(secondSession, secondServer, {0x7A, -0x11});
    ASSERT_TRUE(secondSession.isConnected() && !secondSession.isConnecting());

    RequestSender& sender = RequestSender::getInstance();
    std::thread worker([&] {
        for (int i = 0; i < kRequestsPerKind; ++i) {
            sender.selectSkill(i);  // main session
            sender.requestIcon(i);  // chooser: the second session
        }
    });
    for (int i = 0; i < kRequestsPerKind; ++i) {
        sender.openNpcMenu(i);                 // main session
        sender.requestBackgroundItemImage(i);  // chooser: the second session
    }
    worker.join();

    // Two kinds of 200 make 400 frames on each server. The map gives the payload size expected for
    // a command.
    const auto onMain = readValues(mainServer, 2 * kRequestsPerKind, {{34, 2}, {33, 2}});
    const auto onSecond = readValues(secondServer, 2 * kRequestsPerKind, {{-67, 4}, {-32, 2}});
    const auto inOrder = upTo(kRequestsPerKind);
    // A command that never came compares as an empty list, where `at` alone would throw. How the
    // two commands interleave is not checked, since the threads race.
    EXPECT_EQ(onMain.count(34) ? onMain.at(34) : std::vector<int32_t>{}, inOrder);
    EXPECT_EQ(onMain.count(33) ? onMain.at(33) : std::vector<int32_t>{}, inOrder);
    EXPECT_EQ(onSecond.count(-67) ? onSecond.at(-67) : std::vector<int32_t>{}, inOrder);
    EXPECT_EQ(onSecond.count(-32) ? onSecond.at(-32) : std::vector<int32_t>{}, inOrder);
    // Exactly 400 frames were read, so only this wait would notice a surplus one.
    EXPECT_TRUE(mainServer.staysSilent(50));
    EXPECT_TRUE(secondServer.staysSilent(50));

    mainSession.close();
    secondSession.close();
    mainSession.clearSendQueue();
    secondSession.clearSendQueue();
}
