#include "dispatch/ClanSearchMessages.h"

void ClanSearchMessages::onCommandMinus47(const MessagePtr& /*message*/) {}
void ClanSearchMessages::onCommandMinus46(const MessagePtr& /*message*/) {}
