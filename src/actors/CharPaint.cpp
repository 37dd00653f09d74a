/*
 * Builds a character's picture from head, leg and body parts by looking up the pose's rows in
 * poseTable and the matching frame in each part's picture list. paint orders the layers from back
 * to front and reaches the body through paintBodyLayer, which calls paintBody unless the character
 * is invisible. paintBody also refreshes height, which other painters read. Later calls cover
 * earlier ones, so moving a call changes what hides what. Hat and red-eye strips are loaded on
 * first need and kept, and they first show one paint later.
 */
#include <algorithm>
#include <stdexcept>

#include "actors/Char.h"
#include "actors/ChatPopup.h"
#include "actors/ClanImage.h"
#include "actors/Effect.h"
#include "actors/HomingDart.h"
#include "actors/MapItem.h"
#include "actors/PartTemplate.h"
#include "actors/SkillPaint.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "foundation/FrameStrip.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/Arrow.h"
#include "world/TileMap.h"

// The body from the pose table and the part pictures, with its hats, back item and the small marks
// drawn with it; and the order of the layers of a whole character.

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
constexpr int32_t kBottomCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_BOTTOM;
constexpr int32_t kTopCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_TOP;
constexpr int32_t kTopRight = DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP;
// These indexes fix the order of the three rows in a pose. hasPoseHit lists its parts in the same
// order without using the names, so the two must change together.
constexpr int32_t kHeadRow = 0, kLegRow = 1, kBodyRow = 2;

using PoseRow = std::array<int32_t, 3>;

// A pose row holds a picture index, an x offset and a height above the feet. The result points
// into the part's own list, so it must not outlive the part; a missing part, list or index gives
// null.
const PartImage* frameOf(const PartTemplate* part, const PoseRow& row) {
    if (!part || !part->images) return nullptr;
    const int32_t index = row[0];
    if (index < 0 || index >= static_cast<int32_t>(part->images->size())) return nullptr;
    return &(*part->images)[static_cast<size_t>(index)];
}

int32_t frameDy(const PartTemplate* part, const PoseRow& row) {
    const PartImage* f = frameOf(part, row);
    return f ? f->dy : 0;
}

// These poses use the separate side strips of a hat; paintHat has no other use for the
// distinction.
bool isSidewaysPose(int32_t pose) {
    switch (pose) {
        case 2: case 3: case 4: case 5: case 6: case 9: case 10: case 13: case 14: case 15: case 16:
        case 26: case 27: case 28: case 29:
            return true;
        default:
            return false;
    }
}

bool isTallDeadHead(int32_t head) {
    return head == 89 || head == 457 || (head >= 460 && head <= 466);
}

// Where a part picture of a pose row lands, and whether one was drawn.
struct PartPlace {
    int32_t x = 0, y = 0;
    bool drawn = false;
};

PartPlace drawPart(DrawContext& g, const PartTemplate* part, const PoseRow& row, int32_t x, int32_t y, int32_t s,
                   int32_t transform, int32_t anchor) {
    const PartImage* f = frameOf(part, row);
    if (!f) return {};
    // Offsets are mirrored by s, heights are not. At x 100 with dx 3 and row[1] -10 the picture
    // lands at 93 facing right and at 107 facing left, where the top-right anchor makes it extend
    // the other way.
    const PartPlace place{x + s * (f->dx + row[1]), y + f->dy - row[2], true};
    SmallImageStore::drawSmallImage(g, f->imageId, place.x, place.y, transform, anchor);
    return place;
}

}  // namespace

// One x and y shift for each of the poses 0 to 31. The x is for facing right and is negated for
// left; paintHat skips poses beyond the table.
const std::array<std::array<int32_t, 2>, 32> Char::hatOffsets{{
    {5, -7}, {5, -7}, {5, -8}, {5, -7}, {5, -6}, {5, -8}, {5, -7}, {9, 0},  {11, 1}, {4, 0},  {4, -1},
    {4, 8},  {6, 5},  {6, -6}, {2, -5}, {7, -8}, {7, -6}, {8, 0},  {7, 5},  {9, -7}, {7, -3}, {2, 8},
    {4, 5},  {10, -5}, {9, -5}, {9, -5}, {6, -6}, {2, -5}, {7, -8}, {7, -6}, {9, -7}, {7, -3},
}};

// The pointer is borrowed from the shared part table, so use it within the current paint and do
// not store it.
const PartTemplate* Char::partOf(int32_t partId) const {
    const auto& parts = GameScreen::partTemplates;
    if (partId < 0 || partId >= static_cast<int32_t>(parts.size())) return nullptr;
    return parts[static_cast<size_t>(partId)].get();
}

int32_t Char::animatedHeadPart() const {
    // A row belongs to the head id in its first entry, and its entries are then shown for four
    // ticks each. In a row of three, headAnimTick 9 gives entry 2 and 12 returns to entry 0.
    for (const auto& row : animatedHeads) {
        if (row.empty() || row[0] != head) continue;
        return row[static_cast<size_t>((headAnimTick / 4) % static_cast<int32_t>(row.size()))];
    }
    return head;
}

// False once skillFrame has passed the last frame, even if the skill has not been ended yet, for
// instance while its arrow is still flying. The normal body drawing then takes over again.
bool Char::skillAnimationRuns() const {
    const auto* frames = getCurrentSkillAnimation();
    return frames && skillFrame < static_cast<int32_t>(frames->size());
}

bool Char::isVisibleInCamera() const {
    // The 30 extra pixels below are there because the body is drawn upward from cy: with the feet
    // just under the screen edge the upper part can still be seen.
    if (cy < GameScreen::cmy || cy > GameScreen::cmy + GameScreen::screenHeight + 30) return false;
    if (cx < GameScreen::cmx || cx > GameScreen::cmx + GameScreen::screenWidth) return false;
    return !teleportPending && !fusionHold;
}

// Stricter than isVisibleInCamera: there is no margin below, 10 pixels are cut off at the top, and
// an invisible character or one in state 15 does not count.
bool Char::isOnScreen(const Char& c) {
    if (c.state == 15 || c.isInvisible) return false;
    return c.cx >= GameScreen::cmx && c.cx <= GameScreen::cmx + GameScreen::screenWidth &&
           c.cy >= GameScreen::cmy + 10 && c.cy <= GameScreen::cmy + GameScreen::screenHeight;
}

void Char::paint(DrawContext& g) {
    if (isHidden) return;
    // A held character is not drawn, but the camera target must still be updated here.
    if (isHeldInPlace) {
        updateCameraTarget();
        return;
    }
    if (!isVisibleInCamera() || (!isMe && GameScreen::hideOtherChars)) return;
    if (follower) follower->paint(g);
    paintMountBack(g);
    const int32_t map = TileMap::mapId;
    // On maps 45, 46 and 48 a character in the lowest 48 pixels keeps its follower and the back of
    // its mount, and nothing more is drawn.
    if (isTeleportHidden || ((map == 45 || map == 46 || map == 48) && cy >= TileMap::pixelHeight() - 48)) return;
    paintBindLine(g);
    paintPowerAuraBack(g);
    paintServerAura(g, false);
    paintEffects(g, 0);
    paintSetEffect(g, false);
    paintAfterimage(g);
    // Everything above this point still shows in state 15 or while the teleport counter is above
    // zero; the name, the body and the front layers do not.
    if (state == 15 || (teleportIn && (*teleportIn)[0] > 0)) return;
    paintNameAndGauge(g);
    // While skill frames remain, useSkillAnimation draws the body in the skill's pose, so drawing
    // it here as well would show two bodies.
    if (!skillAnimationRuns()) paintBodyLayer(g);
    if (arrow) arrow->paint(g);
    if (homingDart) homingDart->paint(g);
    paintHitMarks(g);
    paintMountFront(g);
    paintSetEffect(g, true);
    paintPowerAuraFront(g);
    paintServerAura(g, true);
    paintEffects(g, 1);
}

void Char::paintBodyLayer(DrawContext& g) {
    try {
        if (!isInvisible) {
            // An invisible character shows nothing to others. The player's own gets a small marker
            // picture instead, swapped for one tick in every 50.
            paintBody(g, cx, cy + bobOffset, dir, frame, true);
        } else if (isMe) {
            SmallImageStore::drawSmallImage(g, MainCanvas::gameTick % 50 == 48 ? 1196 : 1195, cx, cy - 18, 0,
                                            kCentre);
        }
        if (showMark290) SmallImageStore::drawSmallImage(g, 290, cx, cy, 0, kBottomCentre);
    } catch (const std::exception&) {
        // A bad part or pose ends this layer for the frame only.
    }
}

void Char::paintBody(DrawContext& g, int32_t x, int32_t y, int32_t facing, int32_t pose, bool withBag) {
    // at() throws on a pose outside the table, which paintBodyLayer catches. The later unchecked
    // uses of pose in paintDeadBody rely on this check having passed.
    const auto& rows = poseTable.at(static_cast<size_t>(pose));
    const int32_t s = facing == 1 ? 1 : -1;
    const int32_t transform = facing == 1 ? 0 : 2;
    const int32_t anchor = facing == 1 ? 0 : kTopRight;
    const PartTemplate* headPart = partOf(animatedHeadPart());
    const PartTemplate* bodyPart = partOf(body);
    const PartTemplate* legPart = partOf(leg);

    // The back item comes first so that the body covers it. A character in state 14 or a
    // transformed one has none, and withBag suppresses the drawing but not the request.
    if (bag >= 0 && state != 14 && transformKind == 0) {
        const std::string key = std::to_string(bag);
        const auto found = ClanImage::bagImageSets.find(key);
        if (found == ClanImage::bagImageSets.end()) {
            // Asked for once; the answer fills the empty record.
            auto empty = std::make_shared<ClanImage>();
            empty->id = bag;
            ClanImage::bagImageSets[key] = empty;
            RequestSender::getInstance().requestBagImage(bag);
        } else if (found->second && !found->second->idImage.empty() && withBag) {
            paintBackItem(g, found->second->idImage, x, y, facing, true);
        }
    }

    // The height of the body picture's reference point, from which the hat shifts are measured. If
    // the body frame is missing, its dy counts as 0 and the hat is still placed.
    const int32_t line = y - rows[kBodyRow][2] + frameDy(bodyPart, rows[kBodyRow]);
    PartPlace headAt;
    if (state == 14) {
        // One fixed picture replaces leg and body here, so those two parts are not drawn. The head
        // and both hat halves follow it and lie on top.
        paintDeadBody(g, x, y, transform, pose);
        paintHat(g, false, x, line, facing, pose);
        headAt = drawPart(g, headPart, rows[kHeadRow], x, y, s, transform, anchor);
        paintHat(g, true, x, line, facing, pose);
    } else {
        paintHat(g, false, x, line, facing, pose);
        headAt = drawPart(g, headPart, rows[kHeadRow], x, y, s, transform, anchor);
        paintHat(g, true, x, line, facing, pose);
        drawPart(g, legPart, rows[kLegRow], x, y, s, transform, anchor);
        drawPart(g, bodyPart, rows[kBodyRow], x, y, s, transform, anchor);
    }
    if (head == 934 && (state == 1 || state == 6) && headAt.drawn)
        paintRedEye(g, headAt.x, headAt.y, transform, anchor);

    // Always measured from pose 0, so the height does not jump while the character moves. A head
    // offset of 32 with dy 4 gives 46. It is set after the parts are drawn, so paintDeadBody still
    // works with the previous value, while the flag below gets the new one.
    if (transformKind == 1 || fusionHold)
        height = 60;
    else
        height = poseTable[0][kHeadRow][2] + frameDy(headPart, poseTable[0][kHeadRow]) + 10;
    paintBlink(g, x, y, s, pose);
    if (shieldEffect) shieldEffect->paint(g);
    paintFlag(g);
}

void Char::paintDeadBody(DrawContext& g, int32_t x, int32_t y, int32_t transform, int32_t pose) {
    const auto& bodyRow = poseTable[static_cast<size_t>(pose)][kBodyRow];
    // Shown on three of every four ticks, which makes the flare flicker.
    if (MainCanvas::gameTick % 4 != 0) {
        if (const auto& flare = MapItem::getFlarePicture()) g.drawImage(flare, x, y - height - 11, kCentre);
    }
    const int32_t d = isTallDeadHead(head) ? 15 : 0;
    SmallImageStore::drawSmallImage(g, 834, x, y + d - 2 - bodyRow[2] + frameDy(partOf(body), bodyRow), transform,
                                    kTopCentre);
    SmallImageStore::drawSmallImage(g, 79, x, y - height - 8, 0, kBottomCentre);
}

void Char::paintHat(DrawContext& g, bool front, int32_t x, int32_t line, int32_t facing, int32_t pose) {
    if (hatId < 0 || pose < 0 || pose >= static_cast<int32_t>(hatOffsets.size())) return;
    try {
        // The strips follow the hat: a new hat id makes them anew.
        if (hatStripsOf != hatId) {
            hatBackStrip.reset(), hatFrontStrip.reset(), hatBackStripSide.reset(), hatFrontStripSide.reset();
            hatStripsOf = hatId;
        }
        const bool side = isSidewaysPose(pose);
        auto& strip = front ? (side ? hatFrontStripSide : hatFrontStrip) : (side ? hatBackStripSide : hatBackStrip);
        // A strip is made on the first paint that needs it and drawn from the next one. If making
        // it yields nothing, the slot stays empty and the next paint tries again.
        if (!strip) {
            const std::string& prefix = front ? hatFrontPrefix : hatBackPrefix;
            strip = SysUtil::createFrameImage(prefix + (side ? hatSidePrefix : "") + std::to_string(hatId));
            return;
        }
        const auto& offset = hatOffsets[static_cast<size_t>(pose)];
        const int32_t s = facing == 1 ? 1 : -1;
        // At least 1, because a strip reporting no frames would otherwise cause a modulo by zero.
        const int32_t count = std::max(strip->frameCount, 1);
        strip->drawFrame((MainCanvas::gameTick / 4) % count, x + offset[0] * s, line + offset[1], facing == 1 ? 0 : 2,
                         kBottomCentre, g);
    } catch (const std::exception&) {
        // A hat that fails to draw is left out.
    }
}

void Char::paintRedEye(DrawContext& g, int32_t x, int32_t y, int32_t transform, int32_t anchor) const {
    if (!redEyeStrip) {
        if (const auto picture = MainCanvas::loadImage("/redeye.png"))
            redEyeStrip = std::make_shared<FrameStrip>(picture, 14, 10);
        return;
    }
    if (redEyeStep < 0 || redEyeStep >= static_cast<int32_t>(redEyeFrames.size())) return;
    const int32_t eyeFrame = redEyeFrames[static_cast<size_t>(redEyeStep)];
    // An entry of -1 is a step without an eye picture, so the list can contain pauses.
    if (eyeFrame == -1) return;
    redEyeStrip->drawFrame(eyeFrame, x + (transform == 2 ? -8 : 8), y + 15, transform, anchor, g);
}

void Char::paintBlink(DrawContext& g, int32_t x, int32_t y, int32_t s, int32_t pose) const {
    if (state != 1 || id < 1 || isTransformed || isUsingSkill10Or11() || isMeditating || pose == 23 || skillPaint ||
        bag >= 0)
        return;
    // Adding the id spreads the blinks, so characters do not blink together: id 7 blinks at ticks
    // 23, 53 and so on. The sum is taken in 64 bits because a large id plus the tick could
    // overflow. A suspended character keeps the picture on.
    if ((int64_t{id} + MainCanvas::gameTick) % 30 != 0 && !isSuspended) return;
    const size_t which = planet == 1 ? 1 : 0;
    if (!blinkPictures[which]) {
        blinkPictures[which] = MainCanvas::loadImage(planet == 1 ? "/mainImage/myTexture2dmat-namec.png"
                                                                 : "/mainImage/myTexture2dmat-trai-dat.png");
    }
    if (!blinkPictures[which]) return;
    g.drawImage(blinkPictures[which], x - 2 * s, y - 21 - pose - (planet == 1 ? 1 : 0), s == 1 ? 0 : kTopRight);
}

void Char::paintBackItem(DrawContext& g, const std::vector<int16_t>& ids, int32_t x, int32_t y, int32_t facing,
                         bool animate) {
    const int32_t n = static_cast<int32_t>(ids.size());
    if (n == 0) return;
    int32_t ox = 0, oy = 0;
    switch (state) {
        case 1: ox = 8, oy = stateTimer % 15 < 5 ? 17 : 18; break;
        case 2: ox = 7, oy = frame < 4 ? 17 : 18; break;
        case 3: case 9: ox = 5, oy = 20; break;
        case 6: ox = 8, oy = 17; break;
        case 10: frame == 8 ? (ox = 0, oy = 23) : (ox = 5, oy = 22); break;
        case 4: frame == 8 ? (ox = 5, oy = 16) : (ox = 5, oy = 20); break;
        default: break;
    }
    // Being hurt overrides the state's offset, and a running skill overrides both, so these two
    // lines must stay in this order after the switch.
    if (hurtFrames > 0) ox = 5, oy = 18;
    if (skillAnimationRuns()) ox = -1, oy = 17;
    // Counted per call rather than per tick, so a ghost drawn by paintAfterimage moves the item's
    // animation on too.
    bagAnimTick = bagAnimTick >= 10000 ? 0 : bagAnimTick + 1;
    int32_t i = (bagAnimTick / 4) % n;
    const int32_t tick = MainCanvas::gameTick;
    if (!animate) {
        if (n == 3) i = ids[2] < 0 ? 1 : (tick % 10 < 6 ? 2 : 1);
        else if (n == 2) i = 1;
    } else if (n > 1 && (i == 0 || i == 1) && state != 1 && state != 6) {
        bagAnimTick = 0;
        i = tick % 10 > 5 ? 1 : 0;
    }
    SmallImageStore::drawSmallImage(g, ids[static_cast<size_t>(i)], facing == 1 ? x - ox : x + ox, y - oy,
                                    facing == 1 ? 0 : 2, kCentre);
}

// Uses the plain head id and pose 0, so this portrait ignores both head animation and the current
// pose.
void Char::paintHeadAt(DrawContext& g, int32_t x, int32_t y, int32_t transform) const {
    const auto& row = poseTable[0][kHeadRow];
    const PartImage* f = frameOf(partOf(head), row);
    if (!f) return;
    SmallImageStore::drawSmallImage(g, f->imageId, x + row[1] + f->dx - 3, y + 3, transform,
                                    DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_BOTTOM);
}

void Char::paintHeadPose(DrawContext& g, int32_t x, int32_t y, bool flip) const {
    const PartImage* f = frameOf(partOf(head), poseTable[0][kHeadRow]);
    if (!f) return;
    SmallImageStore::drawSmallImage(g, f->imageId, x, y, flip ? 2 : 0,
                                    DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_CENTER_Y);
}

// Searches all poses, not just the current one, and compares against the plain head rather than
// its animated variants.
bool Char::hasPoseHit(int32_t pictureId) const {
    const PartTemplate* parts[3] = {partOf(head), partOf(leg), partOf(body)};
    for (const auto& rows : poseTable) {
        for (int32_t r = 0; r < 3; ++r) {
            const PartImage* f = frameOf(parts[r], rows[static_cast<size_t>(r)]);
            if (f && f->imageId == pictureId) return true;
        }
    }
    return false;
}
