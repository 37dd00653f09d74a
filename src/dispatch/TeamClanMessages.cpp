#include "dispatch/TeamClanMessages.h"

void TeamClanMessages::onCommand20(const MessagePtr& /*message*/) {}
void TeamClanMessages::onCommand24(const MessagePtr& /*message*/) {}
void TeamClanMessages::onCommand90(const MessagePtr& /*message*/) {}
