#include "actors/Skill.h"

#include <algorithm>

#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "foundation/LayoutConst.h"
#include "foundation/SysUtil.h"

namespace {
constexpr int32_t kMarkSize = 20;
constexpr platform::Color kMarkColour{0.16015625f, 0.53125f, 0.37890625f, 0.7f};
constexpr platform::Color kBlinkMarkColour{0.05078125f, 0.37890625f, 0.2421875f, 1.0f};
}  // namespace

void Skill::paint(int32_t x, int32_t y, DrawContext& g) {
    if (template_) SmallImageStore::drawSmallImage(g, template_->iconId, x, y, 0, LayoutConst::CENTER);
    // A clock set back counts as just used, and a cooldown of 0 or less is always over, so the
    // mark never grows past the icon and nothing divides by 0.
    const int64_t elapsed = std::max<int64_t>(0, SysUtil::nowMillis() - lastUsedAt);
    if (elapsed >= cooldownMs) {
        blinkCooldown = false;
        return;
    }
    g.setColorRgba(blinkCooldown && MainCanvas::gameTick % 6 > 2 ? kBlinkMarkColour : kMarkColour);
    const auto k = static_cast<int32_t>(elapsed * kMarkSize / cooldownMs);
    g.fillRect(x - kMarkSize / 2, y - kMarkSize / 2 + k, kMarkSize, kMarkSize - k);
}
