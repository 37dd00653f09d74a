#include "dispatch/WorldMessages.h"

void WorldMessages::onCommand2(const MessagePtr& /*message*/) {}
void WorldMessages::onCommand11(const MessagePtr& /*message*/) {}
void WorldMessages::onCommand29(const MessagePtr& /*message*/) {}
void WorldMessages::onCommand39(const MessagePtr& /*message*/) {}
void WorldMessages::onCommand65(const MessagePtr& /*message*/) {}
void WorldMessages::onCommand68(const MessagePtr& /*message*/) {}
