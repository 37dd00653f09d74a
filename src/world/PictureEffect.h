#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/FrameStrip.h"
#include "foundation/ObjectList.h"
#include "foundation/Picture.h"
#include "world/EffectPart.h"

class DrawContext;

// A short animation from a numbered effect picture: a banner (types 0 to 2) that drops onto a line a
// third down the screen and may start a follow-up when it lands, or a sparkle (type 3) of a few
// flashes around a point.
class PictureEffect {
  public:
    PictureEffect(int32_t type, int32_t subtype, int32_t x, int32_t y, int32_t levelPaint, int32_t dir);

    // By effect picture id: frame width, height of the whole strip, number of frames. Stored beside
    // the frame strip, which reads it.
    static inline std::array<std::vector<int16_t>, 9>& frameTable = FrameStrip::effectFrameTable;
    // "/e/e_" + id + ".png"; null for a negative id or a missing picture.
    static PicturePtr loadPicture(int32_t id);

    int32_t type = 0;
    // Banners: the type started on landing, -1 for none. Sparkles: 0 places the parts.
    int32_t subtype = 0;
    int32_t x = 0, y = 0;
    int32_t levelPaint = 0;
    int32_t dir = 0;
    ObjectList<EffectPart> parts;
    std::shared_ptr<FrameStrip> strip;
    int32_t duration = 0;
    int32_t tick = 0;
    // Banner fall: pixels per tick, position, resting line.
    int32_t speed = 0, fallY = 0, restY = 0;
    bool ended = false;
    bool landed = false;

    void update();
    void paint(DrawContext& g);

  private:
    bool isBanner() const { return type >= 0 && type <= 2; }
    bool isSparkle() const { return type == 3; }
    void prepareBanner();
    void prepareSparkle();
    // A new delay and a random place beside the effect's point, left for even parts, right for odd.
    void placePart(EffectPart& part, int32_t index) const;
    void updateBanner();
    void updateSparkle();
    void paintBanner(DrawContext& g) const;
    void paintSparkle(DrawContext& g) const;
};
using PictureEffectPtr = std::shared_ptr<PictureEffect>;
