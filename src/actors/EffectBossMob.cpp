/*
 * Runs bosses through a status switch: each tick update picks one step, and the concrete kind
 * supplies its attack, jump and walk steps, sequences and shared sheet through virtual methods. An
 * attack is stored as targets with a parallel list of damages, which the helpers here use to face,
 * lunge, hit or launch darts. A landing only raises a flag; paintWave works it off, so the shock
 * wave spreads per paint and not per tick.
 */
#include "actors/EffectBossMob.h"

#include <algorithm>

#include "actors/Char.h"
#include "actors/Dart.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/FileCheck.h"
#include "foundation/GameMath.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/AttachedEffect.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;

// A quarter of the way from `from` to `to`, truncating.
int32_t quarterStep(int32_t from, int32_t to) {
    // From 0 toward 100 the steps give 25, 43, 57. Gaps under 4 are no longer closed: 98 toward
    // 100 stays 98.
    return from + (to - from) / 4;
}

}  // namespace

EffectBossMob::EffectBossMob() {
    loadShadowPicture();
}

void EffectBossMob::loadShadowPicture() {
    if (!shadowBigPicture) shadowBigPicture = MainCanvas::loadImage("/mainImage/shadowBig.png");
}

bool EffectBossMob::readEffectSheet(int32_t effectId, SpriteSheet& sheet) {
    const std::string id = std::to_string(effectId);
    sheet.id = effectId;
    auto data =
        FileCheck::open("/x" + std::to_string(DrawContext::zoomLevel) + "/effectdata/" + id + "/data");
    if (!data) return false;
    // Ids 101 to 199 keep their piece rectangles unsigned.
    if (effectId >= 101 && effectId <= 199)
        sheet.readDataUnsigned(data->reader);
    else
        sheet.readData(data->reader);
    sheet.image = MainCanvas::loadImage("/effectdata/" + id + "/img.png");
    return true;
}

void EffectBossMob::loadKindSheet(int32_t effectId) {
    SpriteSheetPtr& sheet = kindSheet();
    // The slot is shared, so this replaces the sheet for every boss of the kind. It is filled
    // before reading, which leaves paint a sheet even when the data is not packaged.
    sheet = std::make_shared<SpriteSheet>();
    if (!readEffectSheet(effectId, *sheet)) RequestSender::getInstance().requestMonsterTemplate(templateId);
    w = sheet->width;
    h = sheet->height;
}

void EffectBossMob::storeAttack(const std::vector<std::shared_ptr<Char>>& targets,
                                const std::vector<int32_t>& damages, int8_t type) {
    // Kept as weak references: a target that has gone fails to lock and is passed over.
    this->targets.assign(targets.begin(), targets.end());
    this->damages = damages;
    attackType = type;
}

void EffectBossMob::update() {
    if (status == STATUS_ABSENT) return;
    // Taken before the step moves x, so the shadow trails the body by one tick. It is painted at
    // yFirst and stays on the ground during a jump.
    xSd = x;
    switch (status) {
        case STATUS_DYING:
            updateStandStep();
            if (MainCanvas::gameTick % 5 == 0) addDyingEffect();
            break;
        case STATUS_STAND:
            updateStandStep();
            break;
        case STATUS_ATTACK:
            updateAttackStep();
            break;
        case STATUS_APPEAR:
            updateJumpStep();
            break;
        case STATUS_MOVE:
            updateWalkStep();
            break;
        case STATUS_DROP:
            updateDrop();
            break;
        default:
            break;
    }
}

void EffectBossMob::updateStandStep() {
    stepKindFrame(standSequence());
    if (x != homeX() || y != homeY()) {
        x = quarterStep(x, homeX());
        y = quarterStep(y, homeY());
    }
}

void EffectBossMob::addDyingEffectIn(int32_t left, int32_t top, int32_t width, int32_t height) const {
    const int32_t ex = GameMath::randomRange(left, left + width);
    const int32_t ey = GameMath::randomRange(top, top + height);
    AttachedEffect::addToCharacter(167, ex, ey, 1);
}

CharPtr EffectBossMob::firstTarget() const {
    for (const auto& target : targets) {
        if (CharPtr c = target.lock()) return c;
    }
    return nullptr;
}

void EffectBossMob::faceFirstTarget() {
    // Without a target the facing stays.
    if (const CharPtr c = firstTarget()) dir = x < c->cx ? 1 : -1;
}

void EffectBossMob::attackStepWithEnd(const Seq& seq) {
    // Checked before the frame moves on: with ten entries the attack ends on the tick that begins
    // at index 9, and that tick still takes its step.
    if (static_cast<int32_t>(seq.size()) == frameIndex + 1) status = STATUS_STAND;
    faceFirstTarget();
    stepKindFrame(seq);
}

void EffectBossMob::lungeToFirstTarget(bool alsoY) {
    const CharPtr c = firstTarget();
    if (!c) return;
    x = quarterStep(x, c->cx);
    if (alsoY) y = quarterStep(y, c->cy);
}

void EffectBossMob::hitTargets(int32_t effectId) {
    hitEach(targets, damages, effectId);
}

void EffectBossMob::launchDarts(int32_t dx, int32_t dy) {
    // Only complete pairs count: three targets with two damages give two darts.
    const size_t count = std::min(targets.size(), damages.size());
    for (size_t i = 0; i < count; ++i) {
        const CharPtr c = targets[i].lock();
        if (c) Dart::add(dir == 1 ? x + dx : x - dx, y - dy, true, damages[i], 0, c, 24);
    }
}

void EffectBossMob::updateJump(const Seq& rise, const Seq& fall) {
    if (jumpUp) {
        // The climb gains one pixel of speed a tick: 1, 3, 6, 10 pixels in all from a standing
        // start.
        ++jumpSpeed;
        y -= jumpSpeed;
        stepKindFrame(rise);
        if (y < -499) {
            jumpUp = false;
            dropDown = true;
            jumpSpeed = 0;
        }
    }
    if (dropDown) {
        // The sideways move happens in one go at the top, and the fall begins in the same tick
        // that ended the rise.
        x = xTo;
        jumpSpeed += 2;
        y += jumpSpeed;
        stepKindFrame(fall);
        // The fall adds 2 to its speed each tick and can overshoot the ground, so y is set back to
        // yFirst.
        if (y > yFirst) {
            y = yFirst;
            dropDown = false;
            jumpSpeed = 0;
            status = STATUS_STAND;
            GameScreen::shakeCount = 10;
            waveActive = true;
        }
    }
}

void EffectBossMob::paint(DrawContext& g) {
    const SpriteSheetPtr sheet = kindSheet();
    if (!sheet) return;
    paintBody(g, *sheet);
    paintWave();
}

void EffectBossMob::paintBody(DrawContext& g, const SpriteSheet& sheet) {
    if (showShadow && status != STATUS_ABSENT) {
        g.drawImage(shadowBigPicture, xSd, yFirst, kCentre);
        restoreCameraClip(g);
    }
    paintSheetFrame(g, sheet);
    // Scaled to 50 pixels: 300 of 1000 gives 15. The product is 64 bits wide because large hit
    // points times 50 would overflow 32. Below a fiftieth of maxHp the result is 0 and the box is
    // not drawn either.
    const int64_t bar = maxHp == 0 ? 0 : int64_t{hp} * 50 / maxHp;
    if (bar == 0) return;
    const int32_t top = y - barRise();
    g.setColor(0x000000);
    g.fillRect(x - 27, top, 54, 8);
    g.setColor(0xff0000);
    // The clip cuts the full strip down to the bar's width; the wide clip afterwards frees later
    // drawing from it.
    g.setClip(x - 25, top + 2, static_cast<int32_t>(bar), 4);
    g.fillRect(x - 25, top + 2, 50, 4);
    g.setClip(0, 0, 3000, 3000);
}

void EffectBossMob::paintWave() {
    if (!waveActive) return;
    // Each paint adds one effect on either side, 50 pixels further out: 50, 100 and so on up to
    // 2500 at the fiftieth.
    const int32_t c = waveCounter++;
    const int32_t id = attackType == 2 ? 19 : 22;
    EffectManager::addEffect(std::make_shared<Effect>(id, x + 50 * c + 50, y + 25, 2, 1, -1));
    EffectManager::addEffect(std::make_shared<Effect>(id, x - 50 * (c + 1), y + 25, 2, 1, -1));
    if (waveCounter >= 50) {
        waveCounter = 0;
        waveActive = false;
    }
}
