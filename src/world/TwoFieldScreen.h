#pragma once
#include <memory>

#include "app/ScreenBase.h"

// The small two-field form over the running game. Stub: the single instance; the form's work adds its
// fields and commands.
class TwoFieldScreen : public ScreenBase {
  public:
    static inline std::shared_ptr<TwoFieldScreen> instance;

    static std::shared_ptr<TwoFieldScreen> getInstance() {
        if (!instance) instance = std::make_shared<TwoFieldScreen>();
        return instance;
    }
};
