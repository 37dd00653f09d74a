#include "dispatch/BossMessages.h"

void BossMessages::onCommand101(const MessagePtr& /*message*/) {}
void BossMessages::onCommand102(const MessagePtr& /*message*/) {}
