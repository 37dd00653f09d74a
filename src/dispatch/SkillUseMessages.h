#pragma once
#include "dispatch/MessagePtr.h"

// Skill use, charge and stun states.
// Stub: each handler reads nothing until its work fills it.
class SkillUseMessages {
  public:
    static void onCommandMinus45(const MessagePtr& message);
};
