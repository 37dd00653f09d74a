#include "dispatch/FriendListMessages.h"

void FriendListMessages::onCommandMinus99(const MessagePtr& /*message*/) {}
void FriendListMessages::onCommandMinus96(const MessagePtr& /*message*/) {}
void FriendListMessages::onCommandMinus80(const MessagePtr& /*message*/) {}
