#pragma once
#include <cstdint>

#include "foundation/Picture.h"

class DrawContext;

// The small creature that follows my character during a captcha check, carrying the server's picture and
// the letters typed so far. One shared companion; positions are screen points.
class CaptchaBox {
  public:
    static inline PicturePtr picture;
    static inline int32_t x = 0, y = 0, targetX = 0, targetY = 0;
    // Sixteenths of a pixel left over by the smooth follow.
    static inline int32_t fractionX = 0, fractionY = 0;
    static inline int32_t facing = 1;
    static inline int32_t frame = 0, frameTicks = 0;
    static inline int32_t holdTicks = 0;
    static inline bool hold = false;
    static inline bool finished = false;

    static void loadImage();
    // Once per paint while the check runs, with my character's map position.
    static void paint(DrawContext& g, int32_t charX, int32_t charY);
    static void reset();

  private:
    static void aim(int32_t charX, int32_t charY);
    static void finish();
    static void follow(int32_t& position, int32_t target, int32_t& fraction);
};
