/*
 * Passes a message to the handler registered for its command; null is ignored.
 */
#include "dispatch/ExtMessageHandler.h"

#include "dispatch/CommandTable.h"
#include "dispatch/MessageDispatcher.h"

void ExtMessageHandler::onMessage(const MessagePtr& message) {
    if (!message) return;
    MessageDispatcher::runGuarded(CommandTable::extHandler(message->command), message);
}
