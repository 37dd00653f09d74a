/*
 * Runs GameSession and SecondSession over real loopback connections and checks handshake, framing,
 * delivery order, connection events and memory use. A test connects, lets the server take the
 * opening message and usually answers with a key. Frames the server then sends are queued by the
 * session's reader until update(), called on the test thread, hands them to the RecordingListener.
 * Connection events come from the session's own threads, so the listener guards them with a mutex
 * and tests wait for them. The hold flag, the clock source and the SecondSession instance are
 * shared by the whole process, so what one test leaves there can reach the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dispatch/MessageDispatcher.h"
#include "net/GameSession.h"
#include "net/SecondSession.h"
#include "platform/Clock.h"
#include "platform/TcpSocket.h"
#include "platform/Thread.h"
#include "support/LoopbackServer.h"

using testsupport::LoopbackServer;

namespace {
// Generous for a busy machine: every wait ends as soon as what it waits for has come.
constexpr int kWaitMs = 30000;

// Records connection events (session threads) and delivered messages (test thread).
class RecordingListener : public MessageListener {
  public:
    void onMessage(const std::shared_ptr<NetMessage>& message) override {
        // Reading uses the message up, so the bytes are copied out here. The listener keeps no
        // message, which lets the session reclaim its memory after delivery.
        std::vector<uint8_t> payload;
        while (message->reader->available() > 0)
            payload.push_back(static_cast<uint8_t>(message->reader->readByte()));
        std::lock_guard<std::mutex> lock(mutex_);
        messages.push_back({message->command, payload});
    }
    // An event becomes one word and a side, such as "lost main", so that a test can compare the
    // whole history as a list of strings.
    void onConnectionFail(bool isMain) override { record(std::string("fail ") + side(isMain)); }
    void onDisconnected(bool isMain) override { record(std::string("lost ") + side(isMain)); }
    void onConnectOK(bool isMain) override { record(std::string("ok ") + side(isMain)); }

    // Waits until `count` events have come; returns them.
    std::vector<std::string> waitEvents(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate is tested before waiting, so events that came earlier count too. After a
        // timeout the shorter list is returned, so callers have to compare its contents or size.
        changed_.wait_for(lock, std::chrono::milliseconds(kWaitMs), [&] { return events_.size() >= count; });
        return events_;
    }
    std::vector<std::string> events() {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    // Runs the session's update until `count` messages have been delivered (bounded).
    bool pumpMessages(GameSession& session, size_t count) {
        // `count` is the total since the listener was made, not the number of new messages. A
        // caller that reuses a listener therefore passes what it has already seen plus one.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (std::chrono::steady_clock::now() < deadline) {
            session.update();
            if (messages.size() >= count) return true;
            platform::Thread::sleepMillis(2);
        }
        return false;
    }

    // Read by the tests without the lock, which works because messages are added inside update(),
    // on the thread that reads them.
    std::vector<LoopbackServer::Frame> messages;

  private:
    static const char* side(bool isMain) { return isMain ? "main" : "second"; }
    void record(const std::string& event) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(event);
        changed_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
};

std::shared_ptr<NetMessage> message(int8_t command, std::vector<int8_t> payload) {
    auto m = std::make_shared<NetMessage>(command);
    for (int8_t b : payload) m->writer->writeByte(b);
    return m;
}

// Takes ints so that values above 127 need no casts at the call. Only the low 8 bits stay: -8
// becomes 0xF8.
std::vector<uint8_t> bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The flag is static, so a test that stopped while holding would otherwise block delivery
        // in the next one.
        MessageDispatcher::isQueueOnHold = false;
        session.setHandler(listener);
    }
    // Connects to the server and answers the opening message with the key.
    void connectKeyed(GameSession& s, LoopbackServer& server, const std::vector<int8_t>& key) {
        s.connect("127.0.0.1", server.port());
        ASSERT_TRUE(server.waitForClient());
        ASSERT_TRUE(server.expectOpening());
        // Returns once the key is sent, not once the session has taken it. Frames the server sends
        // afterwards still follow the key on the same stream, so they are read with it.
        server.sendKey(key);
    }

    // The order of these members matters: they are destroyed in reverse, so the session ends its
    // threads while the server and the listener still exist.
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    LoopbackServer server;
    GameSession session;
};
}  // namespace

TEST_F(SessionTest, OpeningThenQueuedFramesAfterTheKeyInOrder) {
    // Both messages are queued before there is a connection, so their arrival shows that
    // connecting keeps the queue and its order.
    session.sendMessage(message(7, {1, 2, 3}));
    session.sendMessage(message(-8, {}));
    session.connect("127.0.0.1", server.port());
    ASSERT_TRUE(server.waitForClient());
    EXPECT_TRUE(server.expectOpening());
    EXPECT_EQ(listener->waitEvents(1), std::vector<std::string>{"ok main"});
    EXPECT_TRUE(server.staysSilent(100)) << "nothing but the opening message leaves before the key";

    server.sendKey({0x01, 0x02, 0x04});  // chained: 01 03 07
    EXPECT_EQ(server.expectFrame(7), bytes({1, 2, 3}));
    // The empty frame is three XORed bytes; the wire form is checked against the chained key by hand:
    // the frame before took 6 key bytes, so this one starts at key byte 0 again.
    EXPECT_EQ(server.receiveRaw(3), bytes({0xF8 ^ 0x01, 0x00 ^ 0x03, 0x00 ^ 0x07}));
    // Asked only after keyed frames have arrived, which proves the session has handled the key.
    // Asked right after sendKey it would be a race.
    EXPECT_TRUE(session.isKeyed());
}

TEST_F(SessionTest, IncomingFramesAreUnXoredAndDeliveredInOrder) {
    connectKeyed(session, server, {0x11, 0x7F, -0x30});
    // 70000 bytes are more than the 65535 a 2-byte length can express, so this payload needs the
    // 3-byte form.
    const std::vector<uint8_t> big(70000, 0x5C);
    server.sendFrame(5, bytes({9, 8, 7}));
    server.sendFrame(-67, big, true);
    // An empty frame after the big one shows that the reader is still in step with both the length
    // and the key.
    server.sendFrame(6, {});
    ASSERT_TRUE(listener->pumpMessages(session, 3));
    EXPECT_EQ(listener->messages[0].command, 5);
    EXPECT_EQ(listener->messages[0].payload, bytes({9, 8, 7}));
    EXPECT_EQ(listener->messages[1].payload, big);
    EXPECT_EQ(listener->messages[2].command, 6);

    // The two directions keep their own positions.
    session.sendMessage(message(3, {1, 2, 3, 4, 5}));
    // The frames received took 6 + 70004 + 3 = 70013 key bytes, which moves the position in a
    // 3-byte key by 2. If sending shared that position, this frame would arrive garbled.
    EXPECT_EQ(server.expectFrame(3), bytes({1, 2, 3, 4, 5}));
}

TEST(SessionFraming, LongLengthCommandsOnBothSessions) {
    // Both sides must agree on the length form. A long length of 3 travels as 83 80 80 before the
    // key XOR. Read as a short length it would be 0x8380, or 33664, and the reader would wait for
    // bytes that never come.
    struct Case {
        int8_t command;
        bool longOnMain;
        bool longOnSecond;
    } cases[] = {{-87, true, true}, {-74, true, true}, {-67, true, true}, {-66, true, true},
                 {-32, true, true}, {11, true, true},  {66, true, false}, {12, false, false}};
    for (bool main : {true, false}) {
        auto listener = std::make_shared<RecordingListener>();
        LoopbackServer server;
        // A new SecondSession, not the shared instance, so nothing from other tests can be in its
        // queues.
        std::unique_ptr<GameSession> session =
            main ? std::make_unique<GameSession>() : std::make_unique<SecondSession>();
        session->setHandler(listener);
        session->connect("127.0.0.1", server.port());
        ASSERT_TRUE(server.waitForClient());
        ASSERT_TRUE(server.expectOpening());
        server.sendKey({0x33, 0x44});
        for (const auto& c : cases) {
            // The first payload byte repeats the command, -67 as 189, so a payload paired with the
            // wrong command shows up.
            server.sendFrame(c.command, bytes({c.command & 0xFF, 1, 2}),
                             main ? c.longOnMain : c.longOnSecond);
            server.sendFrame(1, bytes({0xAB}));  // still in step after it
        }
        ASSERT_TRUE(listener->pumpMessages(*session, 2 * std::size(cases))) << (main ? "main" : "second");
        // Two frames were sent per case, so case i is found at 2i and its follower at 2i + 1.
        for (size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(listener->messages[2 * i].command, cases[i].command) << (main ? "main" : "second");
            EXPECT_EQ(listener->messages[2 * i].payload, bytes({cases[i].command & 0xFF, 1, 2}));
            EXPECT_EQ(listener->messages[2 * i + 1].payload, bytes({0xAB}));
        }
    }
}

TEST(SessionLifecycle, LossWithin500msIsAConnectFailureLaterALostConnection) {
    // Atomic because the session's threads may read the clock while the test moves it.
    std::atomic<int64_t> now{1000000};
    platform::Clock::setSource([&] { return now.load(); });
    struct Case {
        int64_t openFor;
        // 500 ms is the last value that still counts as a failed connect.
        const char* expected;
    } cases[] = {{0, "fail main"}, {500, "fail main"}, {501, "lost main"}};
    for (const auto& c : cases) {
        auto listener = std::make_shared<RecordingListener>();
        LoopbackServer server;
        GameSession session;
        session.setHandler(listener);
        session.connect("127.0.0.1", server.port());
        ASSERT_TRUE(server.waitForClient());
        ASSERT_TRUE(server.expectOpening());
        // The connection must be reported open before the clock moves. Otherwise the jump could
        // come before the opening time is taken and the measured span would be too short.
        listener->waitEvents(1);
        // The clock is not set back between cases, as only the difference counts: the third opens
        // at 1000500 and is lost at 1001001.
        now += c.openFor;
        server.closeClient();
        EXPECT_EQ(listener->waitEvents(2), (std::vector<std::string>{"ok main", c.expected})) << c.openFor;
        EXPECT_FALSE(session.isConnected());
    }
    platform::Clock::setSource(nullptr);
}

TEST(SessionLifecycle, OwnCloseReportsNothing) {
    auto listener = std::make_shared<RecordingListener>();
    LoopbackServer server;
    {
        GameSession session;
        session.setHandler(listener);
        session.connect("127.0.0.1", server.port());
        ASSERT_TRUE(server.waitForClient());
        ASSERT_TRUE(server.expectOpening());
        // Makes sure that "ok main" is recorded before the close, so the final list does not
        // depend on which came first.
        listener->waitEvents(1);
        session.close();
        EXPECT_FALSE(session.isConnected());
        EXPECT_TRUE(server.waitForClientClose());
    }  // the session waits for its threads here
    // The session's threads have ended, so no late event can follow and one look without waiting
    // is enough.
    EXPECT_EQ(listener->events(), std::vector<std::string>{"ok main"});
}

TEST(SessionLifecycle, RefusedConnectIsAConnectFailure) {
    int32_t port = 0;
    {
        // Opened only to learn a port number. Once this server is gone nothing listens there, and
        // the connect is refused.
        LoopbackServer closed;
        port = closed.port();
    }
    auto listener = std::make_shared<RecordingListener>();
    GameSession session;
    session.setHandler(listener);
    session.connect("127.0.0.1", port);
    EXPECT_EQ(listener->waitEvents(1), std::vector<std::string>{"fail main"});
    // Both states must already be cleared when the failure is reported, so that a listener could
    // connect again.
    EXPECT_FALSE(session.isConnected());
    EXPECT_FALSE(session.isConnecting());
}

TEST_F(SessionTest, HoldKeepsTheQueueUntilReleased) {
    connectKeyed(session, server, {0x21});
    // Set before the frames are sent, so none can be delivered early.
    MessageDispatcher::isQueueOnHold = true;
    for (int i = 0; i < 3; ++i) server.sendFrame(static_cast<int8_t>(40 + i), bytes({i}));
    server.closeClient();
    listener->waitEvents(2);  // the loss comes after the reader has queued all three
    session.update();
    EXPECT_TRUE(listener->messages.empty());
    MessageDispatcher::isQueueOnHold = false;
    // The connection is already lost here: messages received before the loss stay deliverable.
    session.update();
    ASSERT_EQ(listener->messages.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(listener->messages[i].command, 40 + i);
}

TEST_F(SessionTest, BurstsArriveWholeAndInOrderAndWaitWhileHeld) {
    connectKeyed(session, server, {0x13, 0x57, -0x21, 0x42, 0x7F});
    constexpr int kBurst = 5000;
    // Commands 20 to 59 all take the 2-byte length.
    auto payloadOf = [](int i) { return bytes({i >> 8, i & 0xFF, 0xA5, i % 7}); };
    // Numbering goes on from burst to burst, so a frame's number is also its index in the
    // listener's list. Number 5001 has command 21 and payload 13 89 A5 03.
    auto sendBurst = [&](int first) {
        for (int i = first; i < first + kBurst; ++i)
            server.sendFrame(static_cast<int8_t>(20 + i % 40), payloadOf(i));
    };
    // Returns the number of mismatches, so one slipped frame gives a single failure instead of
    // thousands. It indexes without a check, so the list must already hold `to` messages.
    auto outOfOrder = [&](int from, int to) {
        int wrong = 0;
        for (int i = from; i < to; ++i)
            wrong +=
                listener->messages[i].command != 20 + i % 40 || listener->messages[i].payload != payloadOf(i);
        return wrong;
    };
    sendBurst(0);
    ASSERT_TRUE(listener->pumpMessages(session, kBurst)) << listener->messages.size() << " delivered";
    EXPECT_EQ(outOfOrder(0, kBurst), 0);

    // While the dispatcher holds, a burst waits in the queue; released, it comes in order.
    MessageDispatcher::isQueueOnHold = true;
    sendBurst(kBurst);
    server.closeClient();
    listener->waitEvents(2);  // the loss comes after the reader has queued the burst
    session.update();
    // Still only the first burst: the update during the hold handed out nothing.
    EXPECT_EQ(listener->messages.size(), static_cast<size_t>(kBurst));
    MessageDispatcher::isQueueOnHold = false;
    // One hand-out has a time budget, so a slow machine takes several for the burst.
    for (int updates = 0; session.receivedCount() > 0 && updates < 2 * kBurst; ++updates) session.update();
    ASSERT_EQ(listener->messages.size(), static_cast<size_t>(2 * kBurst));
    EXPECT_EQ(outOfOrder(kBurst, 2 * kBurst), 0);
}

TEST_F(SessionTest, FramesOfEverySizeComeWholeAndABacklogsMemoryGoesOnceDrained) {
    session.connect("127.0.0.1", server.port());
    ASSERT_TRUE(server.waitForClient());
    ASSERT_TRUE(server.expectOpening());
    constexpr int kFrames = 4000;
    // Mostly small frames, decoded into slabs; every tenth larger than a slab takes.
    auto sizeOf = [](int i) -> size_t { return i % 10 == 9 ? (i % 20 == 9 ? 4097 : 20000) : (i * 37) % 1500; };
    // The bytes depend on both the frame's number and the offset, so data from a neighbouring
    // frame or a shifted start would be noticed.
    auto payloadOf = [&](int i) {
        std::vector<uint8_t> payload(sizeOf(i));
        for (size_t b = 0; b < payload.size(); ++b) payload[b] = static_cast<uint8_t>(i * 31 + b * 7);
        return payload;
    };
    // Unkeyed, so plain, and sent in one go: the reader finds most frames whole in what it reads.
    std::vector<uint8_t> stream;
    for (int i = 0; i < kFrames; ++i) {
        const auto payload = payloadOf(i);
        stream.push_back(static_cast<uint8_t>(20 + i % 40));  // commands 20 to 59: the 2-byte length
        // The length goes high byte first: 4097 is sent as 10 01 and 20000 as 4E 20.
        stream.push_back(static_cast<uint8_t>(payload.size() >> 8));
        stream.push_back(static_cast<uint8_t>(payload.size() & 0xFF));
        stream.insert(stream.end(), payload.begin(), payload.end());
    }
    // Holding before the send makes the whole stream pile up in the session, which is what drives
    // the slab count up.
    MessageDispatcher::isQueueOnHold = true;
    server.sendRaw(stream);
    server.closeClient();
    listener->waitEvents(2);  // the loss comes after the reader has queued every frame
    EXPECT_GT(session.slabCount(), GameSession::kKeptSlabs) << "the held backlog fills many slabs";

    MessageDispatcher::isQueueOnHold = false;
    for (int updates = 0; session.receivedCount() > 0 && updates < kFrames; ++updates) session.update();
    ASSERT_EQ(listener->messages.size(), static_cast<size_t>(kFrames));
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_EQ(listener->messages[i].command, 20 + i % 40) << i;
        ASSERT_EQ(listener->messages[i].payload, payloadOf(i)) << i;
    }
    // The listener copied the payloads and let the messages go, so slabs beyond the kept ones have
    // no holder left.
    EXPECT_LE(session.slabCount(), GameSession::kKeptSlabs);
}

TEST_F(SessionTest, AMessageIsHandedOnWhileTheNextIsStillOnItsWay) {
    session.connect("127.0.0.1", server.port());
    ASSERT_TRUE(server.waitForClient());
    ASSERT_TRUE(server.expectOpening());
    // Not keyed yet, so plain: a whole frame and the start of one announcing 100 bytes, in one send.
    server.sendRaw(bytes({21, 0, 2, 7, 8, 22, 0, 100, 1, 2, 3}));
    ASSERT_TRUE(listener->pumpMessages(session, 1)) << "the first waits for the second's bytes";
    // The second frame has only 3 of its 100 bytes, so it must not hold back the first. The test
    // then ends the session with that frame still incomplete.
    EXPECT_EQ(listener->messages[0].command, 21);
    EXPECT_EQ(listener->messages[0].payload, bytes({7, 8}));
}

// Asking the socket how much has come costs a system call of its own: the reader reads until the socket
// has nothing more and only then waits, so a frame that comes alone costs a wait and a read.
TEST_F(SessionTest, AFrameThatComesAloneCostsTheReaderAboutAWaitAndARead) {
    constexpr int kFrames = 20;
    session.connect("127.0.0.1", server.port());
    ASSERT_TRUE(server.waitForClient());
    ASSERT_TRUE(server.expectOpening());
    // This first frame is left out of the count, so that reads belonging to the connect and the
    // opening do not blur the figure.
    server.sendRaw(bytes({21, 0, 1, 0}));
    ASSERT_TRUE(listener->pumpMessages(session, 1));
    const int64_t before = platform::TcpSocket::readingCalls();
    for (int i = 1; i <= kFrames; ++i) {
        server.sendRaw(bytes({21, 0, 1, i}));
        // Waiting for delivery before the next send is what makes each frame come alone. The extra
        // one in the count is the uncounted first frame.
        ASSERT_TRUE(listener->pumpMessages(session, static_cast<size_t>(i) + 1)) << i;
        EXPECT_EQ(listener->messages[static_cast<size_t>(i)].payload, bytes({i}));
    }
    // The counter is static, so only its growth is compared. A wait and a read make 2 calls per
    // frame. The limit of 60 for 20 frames leaves one spare for each.
    EXPECT_LE(platform::TcpSocket::readingCalls() - before, 3 * kFrames);
}

TEST_F(SessionTest, RequestQueuedWhileTheSenderIsIdleGoesOutAtOnce) {
    connectKeyed(session, server, {0x5A, 0x3C});
    std::vector<double> latencyMs;
    for (int i = 0; i < 20; ++i) {
        platform::Thread::sleepMillis(15);  // the sender has nothing to do and waits
        // Taken before sendMessage, so the time covers queueing, waking the sender and the whole
        // trip to the server.
        const auto queued = std::chrono::steady_clock::now();
        session.sendMessage(message(static_cast<int8_t>(30 + i), {static_cast<int8_t>(i)}));
        ASSERT_EQ(server.expectFrame(static_cast<int8_t>(30 + i)), bytes({i}));
        latencyMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - queued).count());
    }
    // The median, item 10 of the 20 sorted times, is judged so that a few rounds delayed by a busy
    // machine do not fail the test.
    std::sort(latencyMs.begin(), latencyMs.end());
    RecordProperty("median_latency_us", static_cast<int>(latencyMs[latencyMs.size() / 2] * 1000));
    // Generous for a loaded machine; a sender that polled would still pass, but one that missed the
    // signal would wait for its backstop.
    EXPECT_LT(latencyMs[latencyMs.size() / 2], 250.0);
}

TEST_F(SessionTest, FrameCutByTheEndOfTheStreamIsNotDelivered) {
    connectKeyed(session, server, {0x0F, 0x10});
    server.sendFrame(5, bytes({1}));
    server.sendFrame(9, bytes({1, 2, 3, 4}), false, 10);
    server.closeClient();
    const auto events = listener->waitEvents(2);
    ASSERT_EQ(events.size(), 2u);
    session.update();
    // The whole frame sent before the cut is still delivered after the loss, and nothing of the
    // cut one is.
    ASSERT_EQ(listener->messages.size(), 1u);
    EXPECT_EQ(listener->messages[0].command, 5);
}

TEST_F(SessionTest, RefusedAndOverlongMessagesAreDropped) {
    auto refused = std::make_shared<NetMessage>(int8_t{20});
    refused->writer->writeUTF(std::string(40000, 'a'));
    session.sendMessage(refused);
    auto overlong = std::make_shared<NetMessage>(int8_t{21});
    // 65536 is one more than a 2-byte length can hold, while the 65535 bytes of the next message
    // are the most that fit.
    for (int i = 0; i < 65536; ++i) overlong->writer->writeByte(i);
    session.sendMessage(overlong);
    auto fits = std::make_shared<NetMessage>(int8_t{22});
    for (int i = 0; i < 65535; ++i) fits->writer->writeByte(7);
    session.sendMessage(fits);
    connectKeyed(session, server, {0x42, 0x24});
    // The three were queued in order, so had either of the first two gone out, command 22 would
    // not be the first frame here.
    EXPECT_EQ(server.expectFrame(22).size(), 65535u);
}

TEST_F(SessionTest, FastCloseAndConnectKeepsTheNewConnection) {
    for (int round = 0; round < 10; ++round) {
        connectKeyed(session, server, {static_cast<int8_t>(round + 1), 0x55});
        session.close();
        // Connects again at once, while threads of the closed connection may still be ending. They
        // must neither disturb the new connection nor report its loss.
        session.connect("127.0.0.1", server.port());
        ASSERT_TRUE(server.waitForClient()) << round;  // drops the old one
        ASSERT_TRUE(server.expectOpening()) << round;
        // Differs from the key before it, so frames handled with leftover key state would not
        // decode.
        server.sendKey({0x66, static_cast<int8_t>(round)});
        server.sendFrame(8, bytes({round}));
        // The listener collects over all rounds and a round adds one message, so the total
        // expected is the round number plus one.
        ASSERT_TRUE(listener->pumpMessages(session, static_cast<size_t>(round) + 1)) << round;
        session.sendMessage(message(9, {static_cast<int8_t>(round)}));
        EXPECT_EQ(server.expectFrame(9), bytes({round})) << round;
        EXPECT_TRUE(session.isConnected()) << round;
        session.close();
    }
    // Closing on purpose reports nothing, so a "fail" or "lost" here would come from an old
    // connection taken for the current one.
    for (const auto& event : listener->events()) EXPECT_EQ(event, "ok main");
}

TEST(SecondSessionStart, KeyFlagOpensTheSecondSessionOnlyForAUsableAddress) {
    auto listener = std::make_shared<RecordingListener>();
    // The shared instance, because that is the session a key message on the main connection opens.
    SecondSession& second = SecondSession::getInstance();
    second.setHandler(listener);
    LoopbackServer mainServer;
    LoopbackServer secondServer;
    // Ports 0 and 70000 lie outside the usable range of 1 to 65535. The case that opens comes
    // last, because the checks after the loop need its connection.
    struct Case {
        std::string host;
        int32_t port;
        bool opens;
    } cases[] = {{"", secondServer.port(), false},
                 {"127.0.0.1", 0, false},
                 {"127.0.0.1", 70000, false},
                 {"127.0.0.1", secondServer.port(), true}};
    for (const auto& c : cases) {
        GameSession session;
        session.setHandler(listener);
        session.connect("127.0.0.1", mainServer.port());
        ASSERT_TRUE(mainServer.waitForClient());
        ASSERT_TRUE(mainServer.expectOpening());
        mainServer.sendKey({0x01}, c.host, c.port, true);
        mainServer.sendFrame(2, {});
        // The key is handled before the next frame is delivered.
        const size_t seen = listener->messages.size();
        ASSERT_TRUE(listener->pumpMessages(session, seen + 1));
        EXPECT_EQ(second.isConnected(), c.opens) << c.host << ":" << c.port;
        session.close();
    }
    ASSERT_TRUE(secondServer.waitForClient());
    EXPECT_TRUE(secondServer.expectOpening());
    // The second session's own key message never opens another session.
    secondServer.sendKey({0x02}, "127.0.0.1", mainServer.port(), true);
    secondServer.sendFrame(3, {});
    // Counting after the send is no race, as the list grows only when this thread runs update().
    const size_t seen = listener->messages.size();
    ASSERT_TRUE(listener->pumpMessages(second, seen + 1));
    // The key message named this server's port with the flag set, so a session opened by it would
    // show up here. The frame delivered above proves that the key message was already handled.
    EXPECT_FALSE(mainServer.waitForClient(100));
    // The instance lives on after the test, so it is closed to leave no open connection to later
    // tests.
    second.close();
    EXPECT_TRUE(secondServer.waitForClientClose());
}
