#pragma once
#include "app/Command.h"

// Base of the dialogs. Stub: the soft keys the screen base tests; its own work completes it.
class Dialog {
  public:
    virtual ~Dialog() = default;
    CommandPtr left, center, right;
};
