#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "net/ISession.h"
#include "net/NetMessage.h"
#include "net/RequestSender.h"

namespace testsupport {

// Takes the request sender's messages for one test and keeps their command and payload.
class CapturingSession : public ISession {
  public:
    struct Sent {
        int8_t command;
        std::vector<int8_t> payload;
    };

    CapturingSession() : previous_(RequestSender::getInstance().session) { RequestSender::getInstance().session = this; }
    ~CapturingSession() override { RequestSender::getInstance().session = previous_; }

    void sendMessage(std::shared_ptr<NetMessage> message) override {
        sent.push_back(Sent{message->command, message->getData().value_or(std::vector<int8_t>{})});
    }

    // Messages of one command, in send order.
    std::vector<Sent> withCommand(int8_t command) const {
        std::vector<Sent> found;
        for (const Sent& s : sent) {
            if (s.command == command) found.push_back(s);
        }
        return found;
    }

    std::vector<Sent> sent;

  private:
    ISession* previous_;
};

}  // namespace testsupport
