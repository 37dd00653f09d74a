#include "dispatch/BagMessages.h"

void BagMessages::onCommandMinus37(const MessagePtr& /*message*/) {}
void BagMessages::onCommandMinus36(const MessagePtr& /*message*/) {}
void BagMessages::onCommandMinus35(const MessagePtr& /*message*/) {}
