#include "dispatch/BaseStatMessages.h"

void BaseStatMessages::onCommandMinus42(const MessagePtr& /*message*/) {}
void BaseStatMessages::onCommandMinus41(const MessagePtr& /*message*/) {}
