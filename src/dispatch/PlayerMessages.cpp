#include "dispatch/PlayerMessages.h"

void PlayerMessages::onCommandMinus14(const MessagePtr& /*message*/) {}
void PlayerMessages::onCommandMinus8(const MessagePtr& /*message*/) {}
void PlayerMessages::onCommandMinus7(const MessagePtr& /*message*/) {}
void PlayerMessages::onCommandMinus6(const MessagePtr& /*message*/) {}
void PlayerMessages::onCommandMinus5(const MessagePtr& /*message*/) {}
void PlayerMessages::onCommandMinus4(const MessagePtr& /*message*/) {}
void PlayerMessages::onCommand18(const MessagePtr& /*message*/) {}
void PlayerMessages::onCommand54(const MessagePtr& /*message*/) {}
void PlayerMessages::onCommand58(const MessagePtr& /*message*/) {}
