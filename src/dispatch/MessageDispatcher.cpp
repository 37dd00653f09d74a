#include "dispatch/MessageDispatcher.h"

#include "foundation/SysUtil.h"

namespace {
// Clears the any-session flag, then raises it again when a session still has the event. Raising sets the
// session's flag before the shared one, so this order never loses a raise.
void refreshShared(std::atomic<bool>& shared, const std::atomic<bool>& main,
                   const std::atomic<bool>& second) {
    shared = false;
    if (main || second) shared = true;
}
}  // namespace

MessageDispatcher::PendingEvents MessageDispatcher::mainPending_;
MessageDispatcher::PendingEvents MessageDispatcher::secondPending_;

std::shared_ptr<MessageDispatcher> MessageDispatcher::getInstance() {
    static const auto instance = std::make_shared<MessageDispatcher>();
    return instance;
}

MessageDispatcher::PendingEvents& MessageDispatcher::pending(bool isMain) {
    return isMain ? mainPending_ : secondPending_;
}

void MessageDispatcher::onMessage(const std::shared_ptr<NetMessage>& /*message*/) {}

void MessageDispatcher::onConnectionFail(bool isMain) {
    isMainSession = isMain;
    pending(isMain).connectFail = true;
    SysUtil::setMessageFlagA();
}

void MessageDispatcher::onDisconnected(bool isMain) {
    isMainSession = isMain;
    pending(isMain).disconnected = true;
    SysUtil::setMessageFlagC();
}

void MessageDispatcher::onConnectOK(bool isMain) {
    isMainSession = isMain;
    pending(isMain).connectOK = true;
    SysUtil::setMessageFlagB();
}

MessageDispatcher::ConnectionEvents MessageDispatcher::takeConnectionEvents(bool isMain) {
    PendingEvents& own = pending(isMain);
    ConnectionEvents events;
    events.connectOK = own.connectOK.exchange(false);
    events.disconnected = own.disconnected.exchange(false);
    events.connectFail = own.connectFail.exchange(false);
    refreshShared(isConnectOKPending, mainPending_.connectOK, secondPending_.connectOK);
    refreshShared(isDisconnectedPending, mainPending_.disconnected, secondPending_.disconnected);
    refreshShared(isConnectFailPending, mainPending_.connectFail, secondPending_.connectFail);
    return events;
}
