/*
 * Runs a fixed map figure: update settles it on the ground and picks its task mark, and paint
 * draws a body chosen by template id. update, paint and paintName are separate entry points that
 * meet in the object's fields. Some body branches of paint set labelLift, which the task mark
 * drawn after them uses as its height. The mark's frames and the tree fall advance in paint, not
 * in update, so a figure that is not painted does not move them on. The tree fall state and the
 * template records are shared between NPCs.
 */
#include "actors/Npc.h"

#include <algorithm>
#include <array>

#include "actors/CharClass.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/EffectTemplate.h"
#include "actors/Mob.h"
#include "actors/PartTemplate.h"
#include "actors/Task.h"
#include "app/MainCanvas.h"
#include "app/SmallImage.h"
#include "app/SmallImageStore.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/SysUtil.h"
#include "foundation/TextFormat.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"

namespace {
constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
constexpr int32_t kBottomCentre = DrawContext::ANCHOR_BOTTOM | DrawContext::ANCHOR_CENTER_X;
// The class table of tasks 9 and 10: the NPC template each class reports to.
constexpr std::array<int32_t, 7> kClassNpc{-1, 9, 9, 10, 10, 11, 11};

// An effect template by its table index, or none outside the table.
std::shared_ptr<EffectTemplate> effectTemplateAt(int32_t index) {
    const auto& table = GameScreen::effectTemplates;
    if (index < 0 || index >= static_cast<int32_t>(table.size())) return nullptr;
    return table[static_cast<size_t>(index)];
}

void startEffect(int32_t id, int32_t x, int32_t y) {
    EffectManager::addEffect(std::make_shared<Effect>(id, x, y, 2, 1, -1));
}
}  // namespace

Npc::Npc(int32_t npcIdIn, int32_t status, int32_t x, int32_t y, int32_t templateIdIn, int32_t avatarId) {
    standOnGround = true;
    id = npcId = npcIdIn;
    avatar = avatarId;
    cx = x;
    cy = y;
    state = status;
    if (npcIdIn != -1) {
        const auto it = templates.find(templateIdIn);
        // The pointer is shared with the table, not copied, so a change to the record shows in
        // every NPC of that template.
        if (it != templates.end()) npcTemplate = it->second;
    }
    if (templateIdIn == 23 || templateIdIn == 42) nameLift = 45;
    // Template 51 keeps the y it was given, since update looks for ground just when standOnGround
    // is set. Its status doubles as the index into images.
    if (templateIdIn == 51) {
        standOnGround = false;
        imageSlot = status;
    }
}

void Npc::setTimer(int32_t slot, int32_t seconds) {
    imageSlot = slot;
    // Both clock fields start at the same moment, so the first second comes off a full 1000 ms
    // after this call.
    lastSecond = now = SysUtil::nowMillis();
    secondsLeft = seconds;
}

void Npc::clearTaskMarks() {
    for (const auto& npc : GameScreen::npcs) {
        if (!npc) continue;
        // With the mark gone the next update chooses again. Without this reset an old mark would
        // outlive a change of task, because update leaves a mark that is set alone.
        npc->taskMark.reset();
        npc->taskMarkFrame = -1;
    }
}

bool Npc::isFocused() const { return Char::getOwnCharacter()->npcFocus.get() == this; }

bool Npc::showsFocus() const { return isFocused() && !NpcTextBubble::talk; }

bool Npc::isPaintable() const {
    return !Char::isLoadingMap && !hidden && isVisibleInCamera() && state != 15;
}

// ---- Tick

void Npc::countDown() {
    now = SysUtil::nowMillis();
    if (now - lastSecond < 1000) return;
    // One call takes off one second at most: after a gap of 2500 ms, 10 becomes 9 and the next
    // second is measured from now.
    lastSecond = now;
    secondsLeft = std::max(0, secondsLeft - 1);
}

void Npc::chooseTaskMark() {
    if (!npcTemplate) return;
    const auto me = Char::getOwnCharacter();
    const auto& task = me->task;
    const int32_t classId = me->charClass ? me->charClass->classId : 0;
    // Classes 1 to 6 pass the range test, and 0 stands for a character without a class. Class 3
    // reads 10 from the table, so the NPC of template 10 matches; an NPC that does not match goes
    // on to the ordinary choice below.
    const bool classTask = task && (task->taskId == 9 || task->taskId == 10) && classId >= 1 &&
                           classId < static_cast<int32_t>(kClassNpc.size()) &&
                           kClassNpc[static_cast<size_t>(classId)] == templateId();
    if (classTask) {
        // The mark appears at the last step: with 4 subNames, index 3 passes and index 2 does not.
        // The return below keeps the ordinary mark from showing during the earlier steps.
        if (task->index + 1 == static_cast<int32_t>(task->subNames.size())) taskMark = effectTemplateAt(62);
        if (taskMark) taskMarkFrame = 0;
        return;
    }
    if (GameScreen::getTaskNpcId() != templateId()) return;
    if (!task) {
        taskMarkFrame = 0;
        return;
    }
    taskMark = effectTemplateAt(98);
    if (taskMark) taskMarkFrame = 0;
}

void Npc::update() {
    if (templateId() == 51) countDown();
    if (standOnGround) findGroundBelow();
    // If the effect table has no entry for the mark, taskMark stays null and the choice is tried
    // again at the next update.
    if (!taskMark) chooseTaskMark();
    Char::update();
    if (TileMap::mapId != 51) return;
    // On map 51 the figure turns towards my character, and even template ids swap between frames 0
    // and 1 at every update. An NPC without a template has id -1, which is not even, so it keeps
    // its frame.
    dir = Char::getOwnCharacter()->cx < cx ? -1 : 1;
    if (templateId() % 2 == 0) frame = frame == 0 ? 1 : 0;
}

// ---- Paint

int32_t Npc::plainFontHeight() { return BitmapFont::tahoma_7 ? BitmapFont::tahoma_7->getHeight() : 0; }

int32_t Npc::smallImageHeight(int32_t imageId) {
    const auto& atlas = SmallImageStore::atlas;
    if (atlas && imageId >= 0 && imageId < static_cast<int32_t>(atlas->size())) {
        // An atlas entry with a positive slot 3 gives the height from slot 4, with no need to
        // fetch the picture. Otherwise the picture itself is measured, and a missing holder counts
        // as height 0.
        const auto& entry = (*atlas)[static_cast<size_t>(imageId)];
        if (entry[3] > 0) return entry[4];
    }
    const auto holder = SmallImageStore::imageAt(imageId);
    return holder ? DrawContext::getImageHeight(holder->image) : 0;
}

int32_t Npc::imageHeight() const {
    if (imageSlot < 0 || imageSlot >= static_cast<int32_t>(images.size())) return 0;
    return smallImageHeight(images[static_cast<size_t>(imageSlot)]);
}

void Npc::paintFocusMarker(DrawContext& g, int32_t x, int32_t y) {
    if (Mob::hpBarPicture) g.drawRegion(Mob::hpBarPicture, 0, 0, 9, 6, 0, x, y, kBottomCentre);
}

void Npc::paintTaskMark(DrawContext& g, int32_t x, int32_t y) {
    if (taskMarkFrame < 0 || !taskMark || typePk != 0) return;
    const auto& frames = taskMark->frames;
    // The frame may come from a longer effect, so it is brought back into range before it is used
    // as an index. The empty test also protects the modulo below from dividing by zero.
    if (taskMarkFrame >= static_cast<int32_t>(frames.size())) {
        taskMarkFrame = 0;
        if (frames.empty()) return;
    }
    const auto& f = frames[static_cast<size_t>(taskMarkFrame)];
    SmallImageStore::drawSmallImage(g, f.imageId, x + f.dx, y + f.dy, 0, kCentre);
    if (MainCanvas::gameTick % 2 == 0) taskMarkFrame = (taskMarkFrame + 1) % static_cast<int32_t>(frames.size());
}

void Npc::paintPart(DrawContext& g, int32_t partId, const std::array<int32_t, 3>& pose) {
    const auto& parts = GameScreen::partTemplates;
    if (partId < 0 || partId >= static_cast<int32_t>(parts.size())) return;
    const auto& part = parts[static_cast<size_t>(partId)];
    if (!part || !part->images) return;
    const int32_t index = pose[0];
    if (index < 0 || index >= static_cast<int32_t>(part->images->size())) return;
    const auto& image = (*part->images)[static_cast<size_t>(index)];
    // A pose holds the image index, the x offset and a y offset that counts upwards, hence the
    // minus.
    const int32_t y = cy + image.dy - pose[2];
    if (dir == 1) {
        SmallImageStore::drawSmallImage(g, image.imageId, cx + pose[1] + image.dx, y, 0, 0);
    } else {
        // Facing the other way, the offsets change sign and the picture hangs by its right edge.
        // With cx 100, pose x -5 and image dx 2, the left edge sits at 97 when dir is 1, and the
        // right edge at 103 here.
        SmallImageStore::drawSmallImage(g, image.imageId, cx - pose[1] - image.dx, y, 2,
                                        DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP);
    }
}

void Npc::paintParts(DrawContext& g) {
    // The clamp keeps any frame inside rows 0 to 32, so 40 draws row 32. The caller must have
    // checked npcTemplate, which is read without a test. Body comes last and so covers head and
    // legs where they overlap.
    const auto& pose = poseTable[static_cast<size_t>(std::clamp(frame, 0, 32))];
    paintPart(g, npcTemplate->headId, pose[0]);
    paintPart(g, npcTemplate->legId, pose[1]);
    paintPart(g, npcTemplate->bodyId, pose[2]);
    if (TileMap::mapId != 51 && showsFocus())
        paintFocusMarker(g, cx, cy - (templateId() == 47 ? 32 : 0) - nameLift - 7);
    labelLift = 65;
}

void Npc::runTreeFall() {
    // Counts paints, not updates. The steps at 100 and 110 test for equality and nothing here
    // returns the count to 0, so a new show has to start with it reset.
    treeFallCount += 1;
    if (MainCanvas::gameTick % 3 == 0) startEffect(19, cx + GameMath::randomRange(-50, 50), cy);
    if (MainCanvas::gameTick % 15 == 0)
        startEffect(18, cx + GameMath::randomRange(-5, 5), cy + GameMath::randomRange(-90, 0));
    if (treeFallCount == 100) GameScreen::getInstance()->startWhiteFlash(cx, cy);
    if (treeFallCount == 110) {
        treeFall = false;
        // This writes to the shared template record, so every NPC of that template becomes kind 4,
        // which has no body and no label. paint read its kind earlier, so the image is still drawn
        // once more in this pass.
        npcTemplate->npcTemplateId = 4;
    }
}

void Npc::paintTimedImage(DrawContext& g) {
    if (images.empty()) return;
    if (templateId() == 50 && treeFall) runTreeFall();
    const int32_t h = imageHeight();
    if (imageSlot >= 0 && imageSlot < static_cast<int32_t>(images.size()))
        SmallImageStore::drawSmallImage(g, images[static_cast<size_t>(imageSlot)],
                                        cx + GameMath::randomRange(-1, 1), cy, 0, kBottomCentre);
    int32_t offset = -12;
    if (showsFocus()) {
        offset = -20;
        paintFocusMarker(g, cx, cy - h - nameLift + 7);
    }
    // The text clears the top of the image: with cy 200, height 40, nameLift 0 and a font height
    // of 11 it is drawn at 137, or at 129 when focused to make room for the marker.
    if (BitmapFont::tahoma_7b_white)
        BitmapFont::tahoma_7b_white->drawStringShadow(g, TextFormat::formatCountdown(secondsLeft), cx,
                                                      cy + offset - h - nameLift - plainFontHeight(),
                                                      BitmapFont::ALIGN_CENTER, BitmapFont::tahoma_7b_brown);
}

void Npc::paintZoneNumber(DrawContext& g) {
    SmallImageStore::drawSmallImage(g, 545, cx, cy + 5, 0, kBottomCentre);
    if (showsFocus()) paintFocusMarker(g, cx, cy - nameLift - 9);
    if (BitmapFont::tahoma_7b_white)
        BitmapFont::tahoma_7b_white->drawString(g, std::to_string(TileMap::zoneId), cx,
                                                cy - nameLift - plainFontHeight() + 19, BitmapFont::ALIGN_CENTER);
}

void Npc::paint(DrawContext& g) {
    if (!isPaintable()) return;
    // A non-zero typePk hands the whole drawing to Char, before the template test, so such a
    // figure needs no template.
    if (typePk != 0) {
        Char::paint(g);
        return;
    }
    if (!npcTemplate) return;
    const int32_t kind = templateId();
    if (kind != 4 && kind != 50 && kind != 51 && TileMap::shadowPicture)
        g.drawImage(TileMap::shadowPicture, cx, cy, kCentre);
    if (kind == 3) {
        SmallImageStore::drawSmallImage(g, 265, cx, cy, 0, kBottomCentre);
        if (showsFocus()) paintFocusMarker(g, cx, cy - nameLift + 4);
        labelLift = 60;
    } else if (kind == 6) {
        paintZoneNumber(g);
    } else if (kind == 50 || kind == 51) {
        paintTimedImage(g);
    } else if (kind != 4) {
        paintParts(g);
    }
    // Must follow the body, which sets labelLift for kind 3 and for figures made of parts. The
    // other kinds leave the value as it was.
    paintTaskMark(g, cx, cy - labelLift);
}

void Npc::paintName(DrawContext& g) {
    if (!isPaintable() || !npcTemplate) return;
    const int32_t kind = templateId();
    const bool focused = isFocused();
    int32_t k = 0;
    if (kind == 4) return;
    if (kind == 3) {
        k = focused ? -5 : -3;
        labelLift = 60;
    } else if (kind == 6) {
        k = focused ? -16 : -8;
    } else if (kind == 50 || kind == 51) {
        if (images.empty()) return;
        // An image 40 high gives k -32, or -40 when focused, so the label moves up with the image.
        k = 8 - imageHeight() - (focused ? 8 : 0);
    } else {
        // Set before the map test, so the mark height is stored even on the two maps that show no
        // label.
        labelLift = 65;
        if (TileMap::mapId == 51 || TileMap::mapId == 113) return;
        k = (focused ? -15 : -8) - (kind == 47 ? 32 : 0);
    }
    if (!BitmapFont::tahoma_7_yellow) return;
    const std::string label = "[" + std::to_string(kind) + "]" + npcTemplate->name;
    BitmapFont::tahoma_7_yellow->drawStringShadow(g, label, cx, cy + k - nameLift - plainFontHeight(),
                                                  BitmapFont::ALIGN_CENTER, BitmapFont::tahoma_7_grey);
}
