#include "dispatch/SkillUseMessages.h"

void SkillUseMessages::onCommandMinus45(const MessagePtr& /*message*/) {}
