#pragma once
#include "dispatch/MessagePtr.h"

// My character's base stats and power level names.
class BaseStatMessages {
  public:
    static void onCommandMinus42(const MessagePtr& message);
    static void onCommandMinus41(const MessagePtr& message);
};
