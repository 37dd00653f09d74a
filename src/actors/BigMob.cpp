/*
 * Moves and animates a monster as a small state machine: outside calls set a target or an attack,
 * and update advances the current status by one tick. Nothing runs until the template's frame
 * table has arrived, so update keeps trying to fetch it. Table rows drive the pictures and also
 * decide when an attack lands and with which effect. Painting needs only the sprite sheet and adds
 * the shadow found by update and a health bar.
 */
#include "actors/BigMob.h"

#include <algorithm>
#include <cstdlib>

#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "world/AttachedEffect.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
// Row 0 is standing, row 1 walking, and rows 2 to 11 are attack types 1 to 10. Rows 15 and 16 hold
// one column per attack type instead of a frame sequence.
constexpr size_t kDyingRow = 13, kHitFrameRow = 15, kHitEffectRow = 16;

bool isGround(int32_t x, int32_t y) {
    return TileMap::tileTypeAt(x, y, TileMap::FLAG_GROUND);
}

}  // namespace

BigMob::BigMob(int32_t id, int16_t px, int16_t py, int32_t templateID, int32_t hp, int32_t maxHp,
               int32_t /*s*/) {
    if (!shadowBigPicture) shadowBigPicture = SysUtil::createImage("/mainImage/shadowBig.png");
    mobId = id;
    this->hp = hp;
    this->maxHp = maxHp;
    // The targets start at the position itself; otherwise the first standing tick would pull the
    // monster toward (0, 0).
    x = xFirst = xTo = px + 20;
    y = yFirst = yTo = py;
    templateId = templateID;
    // The placed monster already tried the packaged file.
    if (const MobTemplatePtr t = getTemplate(); t && !t->spriteSheet)
        RequestSender::getInstance().requestMonsterTemplate(templateId);
    status = STATUS_STAND;
}

void BigMob::moveTo(int16_t x, int16_t y) {
    // A y of -1 means a horizontal move: yTo keeps its old value, and the walk puts the monster at
    // that height.
    if (y == -1) {
        xTo = x;
        status = STATUS_MOVE;
        return;
    }
    if (GameMath::distance(this->x, this->y, xTo, yTo) > 100) {
        // Placed at once; standing then draws it back toward the old target.
        this->x = x;
        this->y = y;
        status = STATUS_STAND;
        return;
    }
    xTo = x;
    yTo = y;
    status = STATUS_MOVE;
}

void BigMob::setAttack(const std::vector<std::shared_ptr<Char>>& targets, const std::vector<int32_t>& damages,
                       int8_t type, int8_t dir) {
    this->dir = dir;
    // The list holds weak pointers, so a pending attack does not keep a character alive.
    this->targets.assign(targets.begin(), targets.end());
    this->damages = damages;
    attackType = type;
    status = STATUS_ATTACK;
    drawTowardTarget();
}

void BigMob::startJump() {
    status = STATUS_APPEAR;
    jumpUp = true;
}

const std::vector<int32_t>& BigMob::row(size_t index) const {
    // Static because the method returns a reference, which must outlive the call when the row is
    // missing.
    static const std::vector<int32_t> none;
    return frameTable && index < frameTable->size() ? (*frameTable)[index] : none;
}

// Leaves value untouched on failure, so callers set their default first. Attack type 3 reads
// column 2.
bool BigMob::columnEntry(size_t rowIndex, int32_t& value) const {
    const std::vector<int32_t>& entries = row(rowIndex);
    const int32_t column = attackType - 1;
    if (column < 0 || static_cast<size_t>(column) >= entries.size()) return false;
    value = entries[static_cast<size_t>(column)];
    return true;
}

void BigMob::takeFrameTable() {
    const SpriteSheetPtr sheet = sheetOfTemplate();
    if (!sheet) return;
    frameTable = MessageDispatcher::mobTemplateImages.get(std::to_string(templateId));
    w = sheet->width;
    h = sheet->height;
}

void BigMob::update() {
    if (!frameTable) takeFrameTable();
    if (!frameTable || status == STATUS_ABSENT) return;
    updateShadow();
    switch (status) {
        case STATUS_DYING:
            updateDying();
            break;
        case STATUS_STAND:
            stepKindFrame(row(0));
            drawTowardTarget();
            break;
        case STATUS_ATTACK:
            updateAttack();
            break;
        case STATUS_MOVE:
            updateWalk();
            break;
        case STATUS_DROP:
            updateDrop();
            break;
        default:
            break;
    }
}

void BigMob::updateShadow() {
    // Searches downward from the monster in steps of 24, at most 30 times, so up to 720 pixels.
    // The height is aligned to the tile only if ground was found.
    xSd = x;
    ySd = y;
    if (!isGround(x, y)) {
        for (int32_t i = 0; i < 30 && !isGround(xSd, ySd); ++i) ySd += 24;
    }
    if (isGround(xSd, ySd)) ySd = TileMap::alignY(ySd);
}

void BigMob::drawTowardTarget() {
    if (x == xTo && y == yTo) return;
    // Covers a quarter of the gap per tick: 100 away moves 25, then 75 away moves 18. Division
    // truncates, so a gap of 3 or less no longer closes.
    x += (xTo - x) / 4;
    y += (yTo - y) / 4;
}

void BigMob::updateDying() {
    const std::vector<int32_t>& seq = row(kDyingRow);
    if (!seq.empty()) {
        // Holds the last frame once reached, and also pulls in an index left over from a longer
        // sequence.
        frameIndex = std::clamp(frameIndex + 1, 0, static_cast<int32_t>(seq.size()) - 1);
        frame = seq[static_cast<size_t>(frameIndex)];
    }
    drawTowardTarget();
}

void BigMob::updateAttack() {
    const std::vector<int32_t>& seq =
        attackType >= 1 && attackType <= 10 ? row(attackType + 1) : row(SIZE_MAX);
    if (seq.empty()) {
        // No frames for this attack: it ends at once and still deals its damage.
        status = STATUS_STAND;
        hitEach(targets, damages, 0);
        return;
    }
    const auto length = static_cast<int32_t>(seq.size());
    // Tested before the step, so the status changes while the rest of this tick can still deal the
    // hit.
    if (length == frameIndex + 1) status = STATUS_STAND;
    stepKindFrame(seq);
    // The last frame is the hit frame unless row 15 names another for this attack type.
    int32_t hitFrame = length - 1;
    columnEntry(kHitFrameRow, hitFrame);
    if (frameIndex != hitFrame) return;
    int32_t effectId = 0;
    columnEntry(kHitEffectRow, effectId);
    hitEach(targets, damages, effectId);
}

void BigMob::updateWalk() {
    stepKindFrame(row(1));
    const MobTemplatePtr t = getTemplate();
    const int32_t speed = t ? t->speed : 0;
    // Capped by the remaining distance to avoid overshooting: 3 pixels away at speed 5 moves 3.
    // Without a template the speed is 0 and the monster stays at its x.
    const int32_t step = std::min(speed, std::abs(x - xTo));
    x += x < xTo ? step : -step;
    y = yTo;
    if (x < xTo)
        dir = 1;
    else if (x > xTo)
        dir = -1;
    if (std::abs(x - xTo) <= 1) {
        x = xTo;
        status = STATUS_STAND;
    }
}

bool BigMob::isShadowUnclipped() {
    const int32_t id = TileMap::mapId;
    return (id >= 114 && id <= 120) || id == 127 || id == 128;
}

void BigMob::paint(DrawContext& g) {
    const SpriteSheetPtr sheet = sheetOfTemplate();
    if (!sheet) return;
    if (showShadow) {
        if (!isShadowUnclipped()) clipToLedge(g, xSd, ySd);
        g.drawImage(shadowBigPicture, xSd, ySd - 5, kCentre);
        restoreCameraClip(g);
    }
    paintSheetFrame(g, *sheet);
    // Scaled to 50 pixels in 64 bits, so a large hp cannot overflow: 30 of 120 gives 12. A result
    // of 0 draws no bar, not even its frame.
    const int64_t bar = maxHp == 0 ? 0 : int64_t{hp} * 50 / maxHp;
    if (bar == 0) return;
    g.setColor(0x000000);
    g.fillRect(x - 27, y - h - 7, 54, 8);
    g.setColor(0xff0000);
    g.fillRect(x - 25, y - h - 5, static_cast<int32_t>(bar), 4);
}
