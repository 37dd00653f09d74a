#include "dispatch/GroundItemMessages.h"

void GroundItemMessages::onCommandMinus21(const MessagePtr& /*message*/) {}
void GroundItemMessages::onCommandMinus20(const MessagePtr& /*message*/) {}
void GroundItemMessages::onCommandMinus19(const MessagePtr& /*message*/) {}
void GroundItemMessages::onCommandMinus18(const MessagePtr& /*message*/) {}
