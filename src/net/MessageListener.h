#pragma once
#include <memory>

#include "net/NetMessage.h"

// Receiver of a session's messages (main thread) and connection events (session threads). The events
// carry the session's isMain flag so that one listener can serve both sessions.
class MessageListener {
  public:
    virtual ~MessageListener() = default;
    virtual void onMessage(const std::shared_ptr<NetMessage>& message) = 0;
    virtual void onConnectionFail(bool isMain) = 0;
    virtual void onDisconnected(bool isMain) = 0;
    virtual void onConnectOK(bool isMain) = 0;
};
