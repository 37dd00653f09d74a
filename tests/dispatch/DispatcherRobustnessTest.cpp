/*
 * Feeds each command well-formed, cut and random payloads and checks that messages after them are
 * still handled. sampleOf builds the payloads from validPayload and a seeded generator. One test
 * delivers them directly and probes with command -120 after each payload; the other sends them
 * through the test server and counts the -120 answers at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "dispatch/MessageDispatcher.h"
#include "support/CapturingSession.h"
#include "support/DispatchClient.h"
#include "support/MessageBuilder.h"

using testsupport::MessageBuilder;

namespace {
using Bytes = std::vector<int8_t>;
constexpr int kRandomPayloads = 3;
// Both ends are included, so a random payload may also be empty.
constexpr int kMaxRandomLength = 24;

// One well-formed payload per command: the real fields where the handler reads them, else a few bytes.
Bytes validPayload(int8_t command, int32_t port) {
    MessageBuilder m(command);
    switch (command) {
        case -120:
        case -121:
            break;
        case -111:
            m.writeShort(1).writeUTF("img").writeByte(2);
            break;
        case -110:
            m.writeByte(0).writeInt(7).writeShort(2).writeBytes({1, 2});
            break;
        case -102:
            m.writeByte(1);
            break;
        case -101:
            m.writeUTF("guest7");
            break;
        case -29:
            // The text names the port of the running test server, which is why this function needs
            // the port at all.
            m.writeByte(2).writeUTF("L:127.0.0.1:" + std::to_string(port) + ":1,1,0").writeByte(0);
            break;
        case -26:
        case -25:
            m.writeUTF("text");
            break;
        case 42:
            m.writeByte(1);
            break;
        case 48:
            m.writeByte(0);
            break;
        case 112:
            m.writeByte(0).writeShort(1).writeUTF("x");
            break;
        case 114:
            m.writeUTF("a").writeByte(1).writeByte(2);
            break;
        case 121:
            m.writeUTF("a").writeUTF("b");
            break;
        case 122:
            m.writeShort(3);
            break;
        default:
            // Read as two shorts, these bytes give 1 and 2.
            m.writeBytes({0, 1, 0, 2});
            break;
    }
    return m.payload();
}

// The payloads each command gets: every cut of the valid payload (the empty one first, the whole one
// last) and a few seeded random ones.
std::vector<Bytes> sampleOf(int8_t command, int32_t port, std::mt19937& random) {
    const Bytes valid = validPayload(command, port);
    std::vector<Bytes> sample;
    // The bound includes the full size, so a payload of 4 bytes gives 5 cuts, and 8 samples with
    // the random ones.
    for (size_t cut = 0; cut <= valid.size(); ++cut) sample.emplace_back(valid.begin(), valid.begin() + cut);
    // The distributions draw int because the standard does not define them for 8-bit types; the
    // value is narrowed afterwards.
    std::uniform_int_distribution<int> length(0, kMaxRandomLength), byte(-128, 127);
    for (int i = 0; i < kRandomPayloads; ++i) {
        Bytes payload(static_cast<size_t>(length(random)));
        for (auto& b : payload) b = static_cast<int8_t>(byte(random));
        sample.push_back(std::move(payload));
    }
    return sample;
}
}  // namespace

TEST(DispatcherRobustness, EveryCommandSurvivesCutAndRandomPayloadsAndTheNextMessageIsHandled) {
    testsupport::DispatchClient client;
    testsupport::CapturingSession sent;
    std::mt19937 random(20261230);
    // The counter is wider than the command: an int8_t could never pass 127, and the loop would
    // not end.
    for (int32_t c = -128; c <= 127; ++c) {
        const auto command = static_cast<int8_t>(c);
        for (const Bytes& payload : sampleOf(command, client.server().port(), random)) {
            testsupport::deliver(command, payload);
            // Counted after the payload and before the probe, because the payloads of command -120
            // are answered too and must not be taken for the probe's answer.
            const size_t answered = sent.withCommand(-120).size();
            testsupport::deliver(-120);
            ASSERT_EQ(sent.withCommand(-120).size(), answered + 1)
                << "command " << c << " with " << payload.size() << " bytes";
        }
    }
}

TEST(DispatcherRobustness, OverTheWireTheSampleIsFollowedByAnAnsweredTimeMark) {
    testsupport::DispatchClient client;
    ASSERT_TRUE(client.connect());
    std::mt19937 random(20261230);
    int timeMarks = 0;
    for (int32_t c = -128; c <= 127; ++c) {
        const auto command = static_cast<int8_t>(c);
        // 48 closes the session by design; -27 is the stream key, which the session keeps for itself.
        if (command == 48 || command == -27) continue;
        for (const Bytes& payload : sampleOf(command, client.server().port(), random)) {
            client.send(MessageBuilder(command).writeBytes(payload));
            // The valid payload of -120 is empty, so it gives one cut and three random samples.
            // With the final mark, five answers are expected.
            if (command == -120) ++timeMarks;
        }
    }
    client.send(MessageBuilder(-120));
    ++timeMarks;

    int answered = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (answered < timeMarks && std::chrono::steady_clock::now() < deadline) {
        // A teleport of my own character holds the queue; the play screen would end it.
        MessageDispatcher::isQueueOnHold = false;
        // Each wait is short so that the loop soon clears the hold again; a hold set in between
        // would otherwise keep the remaining marks unanswered.
        if (client.awaitFrame(-120, 200)) ++answered;
    }
    EXPECT_EQ(answered, timeMarks);
}
