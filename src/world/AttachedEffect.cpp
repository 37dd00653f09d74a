/*
 * Plays a template's frames at a fixed point, on a character or on a mob. The creating overloads
 * all end in the one that looks up the template and adds the effect to worldEffects, and they
 * return null when the template or the target is absent. From then on update steps the frames and
 * takes the effect off the list, while paint moves it to its target.
 */
#include "world/AttachedEffect.h"

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/TargetEffect.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"

namespace {
constexpr int32_t kListCheckTicks = 11;
constexpr int32_t kCentred = DrawContext::ANCHOR_CENTER_X + DrawContext::ANCHOR_CENTER_Y;
}  // namespace

std::shared_ptr<AttachedEffect> AttachedEffect::addToCharacter(int32_t templateId, int32_t x, int32_t y,
                                                               int32_t loops, int32_t transform) {
    auto found = TargetEffect::templateAt(templateId);
    // An effect never exists without a template, and update and paint use template_ unchecked on
    // that ground.
    if (!found) return nullptr;
    auto effect = std::make_shared<AttachedEffect>();
    effect->template_ = std::move(found);
    effect->x = x;
    effect->y = y;
    effect->loops = static_cast<int16_t>(loops);
    effect->transform = transform;
    worldEffects.add(effect);
    return effect;
}

std::shared_ptr<AttachedEffect> AttachedEffect::addToCharacter(int32_t templateId, int32_t x, int32_t y,
                                                               int32_t loops) {
    return addToCharacter(templateId, x, y, loops, 0);
}

std::shared_ptr<AttachedEffect> AttachedEffect::addToCharacter(int32_t templateId,
                                                               const std::shared_ptr<Char>& character,
                                                               int32_t loops) {
    if (!character) return nullptr;
    auto effect = addToCharacter(templateId, character->cx, character->cy, loops, 0);
    // Setting the target after creation makes paint follow it; the position passed above serves
    // only until the first paint.
    if (effect) effect->character = character;
    return effect;
}

std::shared_ptr<AttachedEffect> AttachedEffect::addToCharacter(int32_t templateId,
                                                               const std::shared_ptr<Mob>& mob,
                                                               int32_t loops) {
    if (!mob) return nullptr;
    auto effect = addToCharacter(templateId, mob->x, mob->y, loops, 0);
    if (effect) effect->mob = mob;
    return effect;
}

void AttachedEffect::update() {
    // With loops 3 the frames run three times: the count falls to 2, then 1, and the end of the
    // third pass removes the effect. A count of 0 or less still plays one pass.
    if (++frame >= static_cast<int32_t>(template_->frames.size())) {
        if (loops <= 1) {
            leave(worldEffects);
            return;
        }
        --loops;
        frame = 0;
    }
    // The search through the character list is made only on every eleventh tick, so an effect may
    // outlive its character's departure by a few ticks.
    if (MainCanvas::gameTick % kListCheckTicks == 0 && lostItsCharacter()) leave(worldEffects);
}

bool AttachedEffect::lostItsCharacter() const {
    // My own character is exempt from the list test. Effects on a mob or a fixed point have no
    // character and are never counted as lost.
    return character && character != Char::getOwnCharacter() && !GameScreen::chars.contains(character);
}

void AttachedEffect::paint(DrawContext& g) {
    // Without a draw slot nothing below runs, so x and y keep the position of the last paint that
    // got one.
    if (!TargetEffect::takeDrawSlot()) return;
    if (character) {
        x = character->cx;
        y = character->cy + MainCanvas::groundOffset;
    } else if (mob) {
        x = mob->x;
        y = mob->y + MainCanvas::groundOffset;
    }
    // When the last pass ends, update leaves frame equal to the frame count, so the index is
    // checked before use.
    if (frame < 0 || static_cast<size_t>(frame) >= template_->frames.size()) return;
    const EffectFrame& f = template_->frames[static_cast<size_t>(frame)];
    const int32_t px = x + f.dx, py = y + f.dy;
    // The camera test uses the frame's own offset position, so frames of one effect can be skipped
    // separately.
    if (MainCanvas::isInCamera(px, py))
        SmallImageStore::drawSmallImage(g, f.imageId, px, py, transform, kCentred);
}
