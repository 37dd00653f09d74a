#include "dispatch/ClanMessages.h"

void ClanMessages::onCommandMinus53(const MessagePtr& /*message*/) {}
void ClanMessages::onCommandMinus52(const MessagePtr& /*message*/) {}
void ClanMessages::onCommandMinus51(const MessagePtr& /*message*/) {}
void ClanMessages::onCommandMinus50(const MessagePtr& /*message*/) {}
