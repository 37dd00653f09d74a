#pragma once
#include <memory>

#include "net/NetMessage.h"

// Something that takes outgoing messages.
class ISession {
  public:
    virtual ~ISession() = default;
    virtual void sendMessage(std::shared_ptr<NetMessage> message) = 0;
};
