#pragma once
#include "foundation/ObjectList.h"

class RadarCard;

// The radar screen. Stub: the card list my character's state replaces; the screen's work completes it.
class RadarScreen {
  public:
    static inline ObjectList<RadarCard> allCards;
};
