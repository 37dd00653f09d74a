#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/MapObject.h"
#include "actors/MobTemplate.h"
#include "foundation/Picture.h"

// A monster on the map. Stub: what an attack request, the focus and the item marker read; the monster's
// own work completes it.
class Mob : public MapObject {
  public:
    virtual ~Mob() = default;
    // One tick. Stub: the monster's work moves and animates it.
    virtual void update() {}
    int32_t mobId = 0;
    // Index into templates.
    int32_t templateId = 0;
    // A summoned monster carries its owner's int id, which does not fit in one byte.
    bool isSummoned = false;
    int32_t x = 0, y = 0;
    int32_t w = 0, h = 0;
    int32_t status = 0;

    // The HP gauge cells, 9 x 6 each, stacked in rows.
    static inline PicturePtr hpBarPicture;
    // The monster kinds by template id.
    static inline std::vector<MobTemplatePtr> templates;

    int32_t getX() const override { return x; }
    int32_t getY() const override { return y; }
    int32_t getWidth() const override { return w; }
    int32_t getHeight() const override { return h; }
    void onTargeted() override {}
    bool isUntargetable() const override { return status == 0 || status == 1; }
};

using MobPtr = std::shared_ptr<Mob>;
