#include "dispatch/CounterMessages.h"

void CounterMessages::onCommandMinus107(const MessagePtr& /*message*/) {}
void CounterMessages::onCommandMinus97(const MessagePtr& /*message*/) {}
void CounterMessages::onCommandMinus94(const MessagePtr& /*message*/) {}
void CounterMessages::onCommandMinus79(const MessagePtr& /*message*/) {}
void CounterMessages::onCommandMinus69(const MessagePtr& /*message*/) {}
void CounterMessages::onCommandMinus68(const MessagePtr& /*message*/) {}
