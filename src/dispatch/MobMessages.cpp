#include "dispatch/MobMessages.h"

void MobMessages::onCommandMinus13(const MessagePtr& /*message*/) {}
void MobMessages::onCommandMinus12(const MessagePtr& /*message*/) {}
void MobMessages::onCommandMinus11(const MessagePtr& /*message*/) {}
void MobMessages::onCommandMinus10(const MessagePtr& /*message*/) {}
void MobMessages::onCommandMinus9(const MessagePtr& /*message*/) {}
void MobMessages::onCommand45(const MessagePtr& /*message*/) {}
void MobMessages::onCommand74(const MessagePtr& /*message*/) {}
void MobMessages::onCommand81(const MessagePtr& /*message*/) {}
void MobMessages::onCommand82(const MessagePtr& /*message*/) {}
void MobMessages::onCommand83(const MessagePtr& /*message*/) {}
void MobMessages::onCommand85(const MessagePtr& /*message*/) {}
void MobMessages::onCommand86(const MessagePtr& /*message*/) {}
void MobMessages::onCommand87(const MessagePtr& /*message*/) {}
