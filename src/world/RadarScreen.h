#pragma once
#include <cstdint>
#include <memory>

#include "app/ScreenBase.h"
#include "foundation/ObjectList.h"
#include "world/RadarCard.h"

// The card collection over the play screen. Stub: the lists and counts the server sets; the radar work
// pages, paints and answers it.
class RadarScreen : public ScreenBase {
  public:
    static std::shared_ptr<RadarScreen> getInstance();
    static inline std::shared_ptr<RadarScreen> instance;

    static inline ObjectList<RadarCard> allCards;
    // The cards of allCards in use.
    static inline ObjectList<RadarCard> usedCards;
    static inline int32_t ownedCount = 0, totalCount = 0;

    static void setCards(const ObjectList<RadarCard>& list, int32_t owned, int32_t total);
    static void setCounts(int32_t owned, int32_t total);
    static void refreshUsed();
};
