#include "dispatch/DeathMessages.h"

void DeathMessages::onCommandMinus17(const MessagePtr& /*message*/) {}
void DeathMessages::onCommandMinus16(const MessagePtr& /*message*/) {}
void DeathMessages::onCommandMinus3(const MessagePtr& /*message*/) {}
void DeathMessages::onCommandMinus2(const MessagePtr& /*message*/) {}
void DeathMessages::onCommandMinus1(const MessagePtr& /*message*/) {}
void DeathMessages::onCommand6(const MessagePtr& /*message*/) {}
void DeathMessages::onCommand19(const MessagePtr& /*message*/) {}
void DeathMessages::onCommand46(const MessagePtr& /*message*/) {}
void DeathMessages::onCommand47(const MessagePtr& /*message*/) {}
void DeathMessages::onCommand56(const MessagePtr& /*message*/) {}
void DeathMessages::onCommand62(const MessagePtr& /*message*/) {}
void DeathMessages::onCommand63(const MessagePtr& /*message*/) {}
void DeathMessages::onCommand64(const MessagePtr& /*message*/) {}
void DeathMessages::onCommand84(const MessagePtr& /*message*/) {}
void DeathMessages::onCommand95(const MessagePtr& /*message*/) {}
