/*
 * Looks up a frame's image; a negative index becomes huge, so at() throws.
 */
#include "actors/AttackTarget.h"

#include <stdexcept>

#include "actors/EffectTemplate.h"

int32_t AttackTarget::imageIdOf() const {
    if (!template_) throw std::out_of_range("attack target without an effect");
    return template_->frames.at(static_cast<size_t>(index)).imageId;
}
