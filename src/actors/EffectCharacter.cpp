/*
 * Takes a character through special attacks chosen by mode: -1 is ordinary behaviour, 0 a beam, 1
 * a wind-up leading to 3, a dash from victim to victim, and 2 a looping pose. Calling start sets
 * the mode, target and victims; update then moves the beam or the dash and deals the damage.
 * Frames advance in paint, which also switches 0 to 2 and 1 to 3, so an attack needs both calls. A
 * grab runs beside all this, whatever the mode.
 */
#include "actors/EffectCharacter.h"

#include <cstdlib>

#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/ReadError.h"
#include "foundation/SpriteSheet.h"
#include "play/GameScreen.h"

namespace {
std::vector<int32_t> beamSequence() {
    std::vector<int32_t> s{0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
    // Fills up with frame 5 to 30 entries, so the last picture holds for 20 steps.
    s.resize(30, 5);
    return s;
}

std::vector<int32_t> heldSequence() {
    std::vector<int32_t> s;
    for (int32_t f = 0; f <= 12; ++f) s.insert(s.end(), {f, f});
    return s;
}

void startEffect(int32_t id, int32_t x, int32_t y, int32_t transform = 0) {
    auto e = std::make_shared<Effect>(id, x, y, 2, 1, -1);
    e->transform = transform;
    EffectManager::addEffect(std::move(e));
}
}  // namespace

const std::vector<int32_t>& EffectCharacter::sequenceOf(int32_t m) {
    static const std::vector<int32_t> beam = beamSequence();
    static const std::vector<int32_t> windUp{0, 0, 6, 6, 7, 7, 8, 8, 9, 9, 9, 9, 9, 10, 10};
    static const std::vector<int32_t> held = heldSequence();
    static const std::vector<int32_t> dash{13, 13, 14, 14, 15, 15, 16, 16};
    if (m == 0) return beam;
    if (m == 1) return windUp;
    if (m == 2) return held;
    return dash;
}

std::shared_ptr<SpriteSheet> EffectCharacter::loadSheet(int32_t id) {
    auto sheet = std::make_shared<SpriteSheet>();
    const std::string n = std::to_string(id);
    try {
        sheet->loadDataFileUnsigned("/x" + std::to_string(DrawContext::zoomLevel) + "/effectdata/" + n + "/data");
    } catch (const std::exception&) {
        // A sheet keeps what was read.
    }
    sheet->image = MainCanvas::loadImage("/effectdata/" + n + "/img.png");
    return sheet;
}

EffectCharacter::EffectCharacter() {
    sheet102 = loadSheet(102);
    sheet103 = loadSheet(103);
}

void EffectCharacter::start(int32_t m, int32_t x, int32_t y, std::vector<CharPtr> v, std::vector<int32_t> d) {
    mode = static_cast<int8_t>(m);
    targetX = x;
    targetY = y;
    // Remembered because the attack turns the character toward its target; updateBeam puts it back
    // when the beam arrives.
    savedDir = dir;
    victims = std::move(v);
    damages = std::move(d);
    dir = cx < x ? 1 : -1;
}

void EffectCharacter::grab(int32_t charId) {
    // Held here as well as in the manager, since updateGrab steers it and reads its frameIndex
    // even after it has left the manager's list.
    grabEffect = std::make_shared<Effect>(105, cx, cy + 20, 2, 1, -1);
    EffectManager::addEffect(grabEffect);
    const CharPtr me = Char::getOwnCharacter();
    grabbed = charId == me->id ? me : GameScreen::findCharInMap(charId);
}

// ---- Paint

void EffectCharacter::advance() {
    const auto& s = sequenceOf(mode);
    const int32_t last = static_cast<int32_t>(s.size()) - 1;
    if (mode == 0) {
        // Until this step is reached, updateBeam does nothing.
        if (step == 11) {
            beamOn = true;
            startEffect(19, cx, cy + 20);
        }
        if (step >= last) {
            mode = 2;
            return;
        }
    } else if (mode == 1 && step == last) {
        mode = 3;
        cy -= 15;
        return;
    }
    // The wrap also covers a change of mode: step 29 left by the beam or 14 left by the wind-up
    // lies past the end of the next sequence and goes to 0, which keeps the lookup in range.
    step = step + 1 > last ? 0 : step + 1;
    frame = s[static_cast<size_t>(step)];
}

void EffectCharacter::paint(DrawContext& g) {
    if (mode == -1) {
        Char::paint(g);
        return;
    }
    paintShadow(g);
    advance();
    const auto& sheet = mode == 0 || mode == 1 ? sheet102 : sheet103;
    if (!sheet) return;
    // The sheet lifts layer 2 by the ground offset; this frame stands exactly on the character.
    g.translate(0, MainCanvas::groundOffset);
    sheet->paintFrame(g, frame, cx, cy + flyOffset, dir == 1 ? 0 : 1, 2);
    g.translate(0, -MainCanvas::groundOffset);
}

// ---- Tick

void EffectCharacter::damageVictim(size_t index) {
    // Victims and damages are paired by index; a null victim or a missing damage is skipped.
    if (index < victims.size() && index < damages.size() && victims[index])
        victims[index]->takeDamage(damages[index], 0, false, false);
}

void EffectCharacter::damageVictims() {
    for (size_t i = 0; i < victims.size(); ++i) damageVictim(i);
}

void EffectCharacter::updateGrab() {
    const auto& e = grabEffect;
    if (!e) return;
    // Up to index 29 the effect closes a third of the gap to the grabbed character each tick. From
    // 30 on it returns toward this character and carries the grabbed one along by overwriting its
    // position.
    if (e->frameIndex < 30) {
        e->transform = grabbed->cx < e->x ? 1 : 0;
        e->x += (grabbed->cx - e->x) / 3;
        e->y += (grabbed->cy - e->y) / 3;
        return;
    }
    e->x += (cx - e->x) / 4;
    e->y += (cy - e->y) / 4;
    grabbed->cx = e->x;
    grabbed->cy = e->y;
    grabbed->held = true;
}

void EffectCharacter::updateBeam() {
    if (!beamOn || MainCanvas::gameTick % 2 != 0) return;
    // One piece every second tick: from cx 100 to a target at 190 they appear at 130, 160 and 190,
    // and the third arrives.
    beamLength += targetX > cx ? 30 : -30;
    startEffect(103, cx + beamLength, cy + 20, targetX <= cx ? 1 : 0);
    const bool arrived = (dir == -1 && cx + beamLength <= targetX) || (dir == 1 && cx + beamLength >= targetX);
    if (!arrived) return;
    beamOn = false;
    mode = -1;
    // Length and step are cleared so that the next attack starts from the beginning.
    beamLength = 0;
    step = 0;
    dir = savedDir;
    damageVictims();
}

void EffectCharacter::updateDash() {
    if (victimIndex >= static_cast<int32_t>(victims.size())) {
        // Nothing (left) to dash to: the attack ends.
        mode = -1;
        victimIndex = 0;
        return;
    }
    const CharPtr v = victims[static_cast<size_t>(victimIndex)];
    // A null victim counts as hit, so the dash passes on to the next one.
    bool hit = !v;
    if (v) {
        // Read again each tick, so the dash follows a victim that moves.
        targetX = v->cx;
        targetY = v->cy;
        cx += (targetX - cx) / 3;
        cy += (targetY - cy) / 3;
        if (MainCanvas::gameTick % 5 == 0) startEffect(19, cx, cy);
        // Thirds alone would never quite close the gap: 90 shrinks to 60, 40, 27, 18, and within
        // 20 on both axes the character snaps onto the victim.
        if (std::abs(cx - targetX) <= 20 && std::abs(cy - targetY) <= 20) {
            cx = targetX;
            cy = targetY;
            damageVictim(static_cast<size_t>(victimIndex));
            hit = true;
        }
    }
    if (!hit) return;
    victimIndex += 1;
    if (victimIndex >= static_cast<int32_t>(victims.size())) {
        mode = -1;
        victimIndex = 0;
    }
}

void EffectCharacter::update() {
    if (grabbed) updateGrab();
    // Char::update runs only in this mode, so ordinary behaviour is suspended during an attack.
    if (mode == -1) {
        Char::update();
        return;
    }
    if (mode == 0) updateBeam();
    if (mode == 3) updateDash();
}
