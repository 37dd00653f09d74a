#include "dispatch/TradeMessages.h"

void TradeMessages::onCommandMinus86(const MessagePtr& /*message*/) {}
void TradeMessages::onCommandMinus81(const MessagePtr& /*message*/) {}
void TradeMessages::onCommandMinus76(const MessagePtr& /*message*/) {}
