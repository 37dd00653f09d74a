#include "dispatch/BeanTreeMessages.h"

void BeanTreeMessages::onCommandMinus34(const MessagePtr& /*message*/) {}
