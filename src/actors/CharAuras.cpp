/*
 * Paints the layers behind and in front of a standing character and runs the effects of the weaker
 * auras. Both front passes call checkAuraHide, which in a state other than 1 or 6 pushes
 * auraHideUntil ahead and arms two dust puffs; the back passes and the dust work from that clock.
 * While serverAuraShown holds, the power aura passes return early, so the two auras are not drawn
 * together. The set effect ignores the clock and keeps its own strips.
 */
#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "app/SmallImage.h"
#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "foundation/FrameStrip.h"
#include "foundation/SysUtil.h"
#include "panel/TabPanel.h"
#include "world/AttachedEffect.h"

// The power aura of a strong character, the aura the server gives, the set effect, and the dust that
// comes before an aura shows again after the character stood still.

namespace {

constexpr int32_t kBottomCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_BOTTOM;
constexpr int64_t kHideAfterMoveMs = 1500;

bool isMainPanelOpen() {
    return MainCanvas::panel && MainCanvas::panel->isShow;
}

// The small image of the power aura behind the character, or -1.
int32_t powerAuraBackImage(int32_t level) {
    if (level >= 25) return 7678;
    if (level >= 22) return 7677;
    if (level >= 19) return 7676;
    if (level >= 16) return 7598;
    return -1;
}

// One of the four frames stacked in the icon, chosen by the tick.
void paintStackedIcon(DrawContext& g, int32_t imageId, int32_t x, int32_t y) {
    const auto icon = SmallImageStore::imageAt(imageId);
    if (!icon || !icon->image) return SmallImageStore::requestImage(imageId);
    const int32_t w = DrawContext::getImageWidth(icon->image), h = DrawContext::getImageHeight(icon->image);
    // Each frame is a quarter of the icon's height and stays for four ticks: with h = 80 and tick
    // 9 the source starts at 2 * 20 = 40.
    g.drawRegion(icon->image, 0, ((MainCanvas::gameTick / 4) % 4) * (h / 4), w, h / 4, 0, x, y, kBottomCentre);
}

void paintStrip(DrawContext& g, const std::shared_ptr<FrameStrip>& strip, int32_t x, int32_t y, int32_t dir) {
    if (!strip) return;
    // The lower bound of 1 keeps the modulo from dividing by zero when a strip has no frames.
    strip->drawFrame((MainCanvas::gameTick / 4) % std::max(strip->frameCount, 1), x, y, dir == 1 ? 0 : 2,
                     kBottomCentre, g);
}

}  // namespace

bool Char::serverAuraShown() const {
    return auraId >= 0 && (!isMe || isPaintAura);
}

bool Char::auraShown() const {
    return (state == 1 || state == 6) && !isMainPanelOpen() && SysUtil::nowMillis() > auraHideUntil;
}

bool Char::checkAuraHide() {
    if (state == 1 || state == 6) return true;
    auraHideUntil = SysUtil::nowMillis() + kHideAfterMoveMs;
    dustPending1 = dustPending2 = true;
    return false;
}

void Char::runAuraDust() {
    // The result is negative until the aura is due: -999 is reached 501 ms after the last call
    // that hid it, -499 after 1001 ms. If both puffs are due in one call, they merge into one.
    const int64_t sinceHidden = SysUtil::nowMillis() - auraHideUntil;
    bool first = false;
    if (sinceHidden >= -999 && dustPending1) {
        dustPending1 = false;
        first = true;
    }
    if (sinceHidden >= -499 && dustPending2) {
        dustPending2 = false;
    } else if (!first) {
        return;
    }
    dustBothSides();
    spawnLandingDust(1);
}

void Char::paintPowerAuraBack(DrawContext& g) const {
    if (serverAuraShown() || specialAura || !auraShown()) return;
    const int32_t imageId = powerAuraBackImage(powerLevel);
    if (imageId >= 0) paintStackedIcon(g, imageId, cx, cy + 2);
}

void Char::paintPowerAuraFront(DrawContext& g) {
    if (serverAuraShown() || !checkAuraHide()) return;
    if (SysUtil::nowMillis() <= auraHideUntil || isMainPanelOpen()) return;
    // Here the hide time is already over, so both armed puffs are due at once and show as one. The
    // server aura runs its dust before that test and can show two.
    if (powerLevel >= 14 && !specialAura && !MainCanvas::isLowGraphic) runAuraDust();
    const std::array<PicturePtr, 7>* set = nullptr;
    if (specialAura) {
        set = &MainCanvas::violetImages;
    } else if (powerLevel == 14) {
        set = &MainCanvas::blueImages;
    } else if (powerLevel >= 16 && powerLevel <= 21) {
        return paintStackedIcon(g, 7599, cx, cy + 2);
    }
    // Level 15 and levels from 22 up have no front picture; from 22 up only the back icon is
    // drawn.
    if (!set) return;
    if (auraFrame < 0 || auraFrame > 6) auraFrame = 0;
    g.drawImage((*set)[static_cast<size_t>(auraFrame)], cx, cy + 9, kBottomCentre);
    if (MainCanvas::gameTick % 2 == 0) auraFrame = auraFrame >= 6 ? 0 : auraFrame + 1;
}

void Char::paintServerAura(DrawContext& g, bool front) {
    if (!serverAuraShown()) return;
    if (front) {
        // This must come before the low graphics return: the back layer is still drawn in that
        // mode and relies on the hide time set here.
        if (!checkAuraHide()) return;
        if (!MainCanvas::isLowGraphic) runAuraDust();
        if (MainCanvas::isLowGraphic) return;
    }
    if (!auraShown()) return;
    const auto strip = SysUtil::createFrameImage(auraPrefix + std::to_string(auraId) + (front ? "_1" : "_0"));
    paintStrip(g, strip, cx, front ? cy + 2 : cy, dir);
}

void Char::paintSetEffect(DrawContext& g, bool front) {
    if (setEffectId < 0) return;
    // The strips belong to one effect id. When the id changes both are dropped, otherwise the old
    // effect would go on showing.
    if (setEffectStripsOf != setEffectId) {
        setEffectBack.reset(), setEffectFront.reset();
        setEffectStripsOf = setEffectId;
    }
    auto& strip = front ? setEffectFront : setEffectBack;
    // The first paint of a layer only loads its strip; drawing starts with the next one, and a
    // load that gave null is tried again.
    if (!strip) {
        strip = SysUtil::createFrameImage(setEffectPrefix + std::to_string(setEffectId) + (front ? "_1" : "_0"));
        return;
    }
    paintStrip(g, strip, cx, front ? cy + 8 : cy + 3, dir);
}

void Char::updatePowerAura() {
    if (isMainPanelOpen() || teleportPending || fusionHold || specialAura || isDollarName || isHashName ||
        transformKind == 1)
        return;
    if ((!isMe || isPaintAura) && auraId >= 0) return;
    // Counts calls spent standing; walking, jumping and falling set it back to 0. Dust comes at 40
    // and 50, the attached effects from 51.
    ++idleFrames;
    if (powerLevel > 13) return;
    if (powerLevel >= 9 && !MainCanvas::isLowGraphic && (idleFrames == 40 || idleFrames == 50)) {
        spawnLandingDust(1);
        dustBothSides();
    }
    if (idleFrames <= 50 || powerLevel < 9) return;
    const auto me = weak_from_this().lock();
    const int32_t tick = MainCanvas::gameTick;
    // Levels 9 to 12 get one effect of their planet, level 13 gets a second one.
    const bool high = powerLevel > 12;
    const auto attach = [&](int32_t effectId, int32_t every) {
        if (tick % every == 0) AttachedEffect::addToCharacter(effectId, me, 1);
    };
    if (planet == 0) {
        attach(114, 25);
        if (high) attach(132, 4);
    } else if (planet == 1) {
        attach(132, 4);
        if (high) attach(131, 7);
    } else if (planet == 2) {
        attach(131, 7);
        if (high) attach(114, 25);
    }
}
