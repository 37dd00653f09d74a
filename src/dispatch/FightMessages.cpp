#include "dispatch/FightMessages.h"

void FightMessages::onCommandMinus112(const MessagePtr& /*message*/) {}
void FightMessages::onCommandMinus95(const MessagePtr& /*message*/) {}
void FightMessages::onCommandMinus90(const MessagePtr& /*message*/) {}
void FightMessages::onCommandMinus84(const MessagePtr& /*message*/) {}
void FightMessages::onCommandMinus75(const MessagePtr& /*message*/) {}
void FightMessages::onCommandMinus73(const MessagePtr& /*message*/) {}
void FightMessages::onCommandMinus65(const MessagePtr& /*message*/) {}
void FightMessages::onCommandMinus64(const MessagePtr& /*message*/) {}
void FightMessages::onCommandMinus61(const MessagePtr& /*message*/) {}
void FightMessages::onCommandMinus60(const MessagePtr& /*message*/) {}
