#include "dispatch/SessionMessages.h"

void SessionMessages::onCommandMinus121(const MessagePtr& /*message*/) {}
void SessionMessages::onCommandMinus120(const MessagePtr& /*message*/) {}
void SessionMessages::onCommandMinus111(const MessagePtr& /*message*/) {}
void SessionMessages::onCommandMinus110(const MessagePtr& /*message*/) {}
void SessionMessages::onCommandMinus102(const MessagePtr& /*message*/) {}
void SessionMessages::onCommandMinus101(const MessagePtr& /*message*/) {}
void SessionMessages::onCommand42(const MessagePtr& /*message*/) {}
void SessionMessages::onCommand48(const MessagePtr& /*message*/) {}
void SessionMessages::onCommand114(const MessagePtr& /*message*/) {}
void SessionMessages::onCommand121(const MessagePtr& /*message*/) {}
void SessionMessages::onCommand122(const MessagePtr& /*message*/) {}
