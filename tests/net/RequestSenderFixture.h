/*
 * Lets request tests read the exact bytes a request would put on the wire. The byte builders
 * compose an expected payload, and the fixture swaps the request sender's two sessions for
 * capturing ones, whose copies a test compares with it. The sender is a singleton, so the previous
 * sessions are saved in SetUp and put back in TearDown; a subclass that overrides either must call
 * the base version.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/ISession.h"
#include "net/RequestSender.h"

namespace requesttest {

using Bytes = std::vector<uint8_t>;

inline Bytes B(int32_t v) {
    return {static_cast<uint8_t>(v & 0xFF)};
}
// High byte first, keeping the low 16 bits: 500 gives {1, 244} and -1 gives {255, 255}.
inline Bytes S(int32_t v) {
    return {static_cast<uint8_t>((v >> 8) & 0xFF), static_cast<uint8_t>(v & 0xFF)};
}
inline Bytes I(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 8),
            static_cast<uint8_t>(u)};
}
// The length prefix counts bytes, not characters, so a letter stored as two bytes adds 2 to it.
inline Bytes UTF(const std::string& text) {
    Bytes out = S(static_cast<int32_t>(text.size()));
    for (char c : text) out.push_back(static_cast<uint8_t>(c));
    return out;
}
inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A session that keeps what it is given: the command and payload of each message.
class CapturingSession : public ISession {
  public:
    struct Sent {
        int8_t command;
        Bytes payload;
    };
    // A message without data is kept with an empty payload.
    void sendMessage(std::shared_ptr<NetMessage> message) override {
        Sent sent{message->command, {}};
        if (auto data = message->getData()) sent.payload.assign(data->begin(), data->end());
        std::lock_guard<std::mutex> lock(mutex_);
        sent_.push_back(std::move(sent));
    }
    std::vector<Sent> sent() {
        std::lock_guard<std::mutex> lock(mutex_);
        return sent_;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        sent_.clear();
    }

  private:
    std::mutex mutex_;
    std::vector<Sent> sent_;
};

// Points the request sender at two capturing sessions; the second one's flags are the test's.
class RequestSenderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        RequestSender& sender = RequestSender::getInstance();
        savedMain_ = sender.session;
        savedSecond_ = sender.secondSession;
        sender.session = &main;
        // The lambdas read the flags at call time, so a test can flip them after SetUp.
        sender.secondSession = {&second, [this] { return secondConnected; },
                                [this] { return secondConnecting; }};
        RequestSender::isMainSessionFallback = false;
    }
    void TearDown() override {
        RequestSender& sender = RequestSender::getInstance();
        sender.session = savedMain_;
        sender.secondSession = savedSecond_;
        RequestSender::isMainSessionFallback = false;
    }

    RequestSender& sender() { return RequestSender::getInstance(); }

    CapturingSession main;
    CapturingSession second;
    bool secondConnected = false;
    bool secondConnecting = false;

  private:
    ISession* savedMain_ = nullptr;
    RequestSender::SecondRoute savedSecond_;
};

}  // namespace requesttest
