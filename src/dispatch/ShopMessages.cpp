#include "dispatch/ShopMessages.h"

void ShopMessages::onCommandMinus44(const MessagePtr& /*message*/) {}
void ShopMessages::onCommandMinus43(const MessagePtr& /*message*/) {}
