#pragma once
#include <memory>

#include "app/ScreenBase.h"

// The character creation screen. Stub: the single instance and the flag the play screen clears; the
// creation screen's work completes it.
class CreateCharacterScreen : public ScreenBase {
  public:
    // The server opened the screen; cleared when the play screen comes back on a preview map.
    static inline bool justOpenedByServer = false;
    static inline std::shared_ptr<CreateCharacterScreen> instance;

    static std::shared_ptr<CreateCharacterScreen> getInstance() {
        if (!instance) instance = std::make_shared<CreateCharacterScreen>();
        return instance;
    }
};
