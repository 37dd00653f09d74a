#include "dispatch/ServerDialogMessages.h"

void ServerDialogMessages::onCommandMinus98(const MessagePtr& /*message*/) {}
void ServerDialogMessages::onCommandMinus92(const MessagePtr& /*message*/) {}
void ServerDialogMessages::onCommandMinus91(const MessagePtr& /*message*/) {}
void ServerDialogMessages::onCommandMinus88(const MessagePtr& /*message*/) {}
void ServerDialogMessages::onCommandMinus85(const MessagePtr& /*message*/) {}
void ServerDialogMessages::onCommandMinus83(const MessagePtr& /*message*/) {}
void ServerDialogMessages::onCommandMinus70(const MessagePtr& /*message*/) {}
void ServerDialogMessages::onCommandMinus59(const MessagePtr& /*message*/) {}
void ServerDialogMessages::onCommandMinus57(const MessagePtr& /*message*/) {}
