#include "dispatch/MessageDispatcher.h"

#include <exception>

#include "dispatch/CommandTable.h"
#include "dispatch/ExtMessageHandler.h"
#include "dispatch/MapContentMessages.h"
#include "dispatch/ServerListMessages.h"
#include "foundation/ByteReader.h"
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

void MessageDispatcher::onMessage(const std::shared_ptr<NetMessage>& message) {
    if (!message) return;
    // A message built for sending has no reader; it reads as an empty payload.
    if (!message->reader) message->reader.emplace(std::vector<int8_t>{});
    ExtMessageHandler::onMessage(message);
    runGuarded(CommandTable::ownHandler(message->command), message);
    message->cleanup();
}

void MessageDispatcher::runGuarded(MessageHandler handler, const MessagePtr& message) {
    if (!handler) return;
    try {
        handler(message);
    } catch (const std::exception&) {
        // A broken message is dropped quietly: what was applied stays, the rest of it is ignored.
    }
}

void MessageDispatcher::readMobTemplateImage(const MessagePtr& message, int32_t templateId) {
    ServerListMessages::readMobTemplateImage(message, templateId);
}

void MessageDispatcher::loadMapInfo(const MessagePtr& message) {
    MapContentMessages::loadMapInfo(message);
}

void MessageDispatcher::finishMapLoad(int8_t arrivalKind) {
    MapContentMessages::finishMapLoad(arrivalKind);
}

void MessageDispatcher::requestReload() {
    MapContentMessages::requestReload();
}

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
