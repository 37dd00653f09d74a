#pragma once
#include <cstdint>
#include <vector>

#include "net/RequestSender.h"
#include "net/RequestSenderFixture.h"

namespace testsupport {

// Points the request sender's main session at a capturing session for one test.
class CapturingSession {
  public:
    struct Sent {
        int8_t command;
        std::vector<int8_t> payload;
    };

    CapturingSession() : previous_(RequestSender::getInstance().session) {
        RequestSender::getInstance().session = &capture_;
    }
    ~CapturingSession() { RequestSender::getInstance().session = previous_; }
    CapturingSession(const CapturingSession&) = delete;
    CapturingSession& operator=(const CapturingSession&) = delete;

    // Messages of one command, in send order.
    std::vector<Sent> withCommand(int8_t command) {
        std::vector<Sent> found;
        for (const auto& s : capture_.sent()) {
            if (s.command == command) found.push_back(Sent{s.command, {s.payload.begin(), s.payload.end()}});
        }
        return found;
    }
    // Every message, in send order.
    std::vector<Sent> all() {
        std::vector<Sent> found;
        for (const auto& s : capture_.sent()) found.push_back(Sent{s.command, {s.payload.begin(), s.payload.end()}});
        return found;
    }
    // Every message as its command followed by its payload bytes, in send order.
    std::vector<std::vector<int>> commandBytes() {
        std::vector<std::vector<int>> found;
        for (const auto& s : capture_.sent()) {
            std::vector<int> bytes{s.command};
            bytes.insert(bytes.end(), s.payload.begin(), s.payload.end());
            found.push_back(bytes);
        }
        return found;
    }
    void clear() { capture_.clear(); }

  private:
    requesttest::CapturingSession capture_;
    ISession* previous_;
};

}  // namespace testsupport
