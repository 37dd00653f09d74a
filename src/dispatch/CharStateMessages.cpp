#include "dispatch/CharStateMessages.h"

void CharStateMessages::onCommandMinus128(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommandMinus124(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommandMinus123(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommandMinus119(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommandMinus115(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommandMinus106(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommand31(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommand51(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommand52(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommand113(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommand123(const MessagePtr& /*message*/) {}
void CharStateMessages::onCommand125(const MessagePtr& /*message*/) {}
