#include "dispatch/ServerTextMessages.h"

void ServerTextMessages::onCommandMinus26(const MessagePtr& /*message*/) {}
void ServerTextMessages::onCommandMinus25(const MessagePtr& /*message*/) {}
