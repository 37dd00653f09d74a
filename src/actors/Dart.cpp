#include "actors/Dart.h"

std::shared_ptr<Dart> Dart::add(int32_t x, int32_t y, bool isBoss, int32_t dame, int32_t dameMp,
                                const std::shared_ptr<Char>& c, int32_t dartType) {
    auto dart = std::make_shared<Dart>();
    dart->x = x;
    dart->y = y;
    dart->isBoss = isBoss;
    dart->dame = dame;
    dart->dameMp = dameMp;
    dart->c = c;
    dart->dartType = dartType;
    worldEffects.add(dart);
    return dart;
}
