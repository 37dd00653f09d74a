/*
 * Finds the mount a character wears, flies it in and out, and draws it as a back and a front
 * layer. checkMountCall decides when it is due and startMountArrival places it beyond the screen
 * edge; updateMount then advances it one step per call. The shared flags mountArriving, mountShown
 * and mountLeaving choose the phase. Painting reads the position and counters left by the last
 * update, except for the sprite mount, which counts its own frames while being painted.
 */
#include <cstdlib>

#include "actors/Char.h"
#include "actors/Item.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/FileCheck.h"
#include "foundation/FrameStrip.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

// The mount: it flies in when the character leaves the ground, carries it, and leaves once it lands.

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
constexpr int32_t kSpriteMountTemplate = 50;
constexpr int32_t kDragonPart = 396, kSpritePart = 532, kVariantBelow = 352;

// Indexes into Char::mountPictures: the back and front pictures of kinds 1 and 2 and the front of kind 0,
// plain and variant.
struct KindPictures {
    int32_t back, backVariant, front, frontVariant;
};
// -1 marks a layer the kind lacks: kind 0 has just a front, kind 2 just a back. For kind 1 with
// the variant set, the back is entry 4, which loadMountPictures fills from name "22".
constexpr KindPictures kKinds[3] = {{-1, -1, 0, 1}, {2, 4, 3, 5}, {6, 7, -1, -1}};

bool isNoMountMap(int32_t map) {
    return map == 51 || map == 103 || map == 112 || map == 113 || map == 129 || map == 130;
}

}  // namespace

// Another character's mount passes on position alone; the player's own must also be in one of the
// three phases. Both screen edges are excluded.
bool Char::mountInView() const {
    if (mountX <= GameScreen::cmx || mountX >= GameScreen::cmx + GameScreen::screenWidth) return false;
    return !isMe || mountArriving || mountLeaving || mountShown;
}

void Char::loadMountPictures() {
    if (mountPicturesLoaded) return;
    // Set before loading, so a picture that fails to load is not tried again each frame;
    // paintBuiltInMount skips a null one.
    mountPicturesLoaded = true;
    static const char* const names[8] = {"10", "11", "20", "21", "22", "23", "30", "31"};
    for (size_t k = 0; k < mountPictures.size(); ++k)
        mountPictures[k] = MainCanvas::loadImage(std::string("/mainImage/myTexture2dthucuoi") + names[k] + ".png");
    dragonPicture = MainCanvas::loadImage("/mainImage/myTexture2drong.png");
    dragonWingPicture = MainCanvas::loadImage("/mainImage/myTexture2dcanhrong.png");
}

void Char::paintBuiltInMount(DrawContext& g, const PicturePtr& picture, int32_t w, int32_t h) const {
    if (!picture || mountStep < 0 || mountStep >= static_cast<int32_t>(mountFrames.size())) return;
    // Frames are stacked from top to bottom, so frame 2 of a 40 pixel high mount is cut from y =
    // 80.
    g.drawRegion(picture, 0, mountFrames[static_cast<size_t>(mountStep)] * h, w, h, mountTransform,
                 mountX + mountOffsetX, mountY + mountOffsetY + bobOffset, 0);
}

void Char::paintMountKind(DrawContext& g, bool front) const {
    if (mountKind < 0 || mountKind > 2) return;
    const KindPictures& kind = kKinds[mountKind];
    const int32_t index = front ? (mountVariant ? kind.frontVariant : kind.front)
                                : (mountVariant ? kind.backVariant : kind.back);
    if (index >= 0) paintBuiltInMount(g, mountPictures[static_cast<size_t>(index)], 50, 40);
}

void Char::paintServerMount(DrawContext& g, bool front) const {
    const auto strip =
        SysUtil::createFrameImage(mountPrefix + std::to_string(mountId - serverMountBase) + (front ? "_1" : "_0"));
    if (!strip) return;
    // Each frame lasts two ticks; std::max prevents a division by zero when the strip reports no
    // frames.
    strip->drawFrame((mountTick / 2) % std::max(strip->frameCount, 1), mountX, mountY + bobOffset, mountTransform,
                     kCentre, g);
}

void Char::paintMountBack(DrawContext& g) {
    if (!mountInView() || isSpriteMount) return;
    if (mountId >= serverMountBase) return paintServerMount(g, false);
    loadMountPictures();
    // The dragon is drawn in every phase, but another character's ordinary mount appears just
    // while it is ridden.
    if (isDragonMount)
        paintBuiltInMount(g, dragonWingPicture, 60, 60);
    else if (isMe || mountShown)
        paintMountKind(g, false);
}

void Char::paintMountFront(DrawContext& g) {
    if (!mountInView()) return;
    if (isSpriteMount) return paintSpriteMount(g);
    if (mountId >= serverMountBase) return paintServerMount(g, true);
    loadMountPictures();
    if (isDragonMount) paintBuiltInMount(g, dragonPicture, 60, 60);
    if ((isMe && !isDragonMount) || (!isMe && mountShown)) paintMountKind(g, true);
}

void Char::paintSpriteMount(DrawContext& g) {
    spriteMountStep = spriteMountStep + 1 >= static_cast<int32_t>(spriteMountFrames.size()) ? 0 : spriteMountStep + 1;
    spriteMountFrame = spriteMountFrames[static_cast<size_t>(spriteMountStep)];
    auto& templates = Mob::templates;
    if (templates.size() <= static_cast<size_t>(kSpriteMountTemplate)) return;
    const auto& t = templates[kSpriteMountTemplate];
    if (!t) return;
    // The call that finds no sheet starts the loading and draws nothing. Local data is preferred;
    // without it the server is asked for the template.
    if (!t->spriteSheet) {
        // Stored at once, so the next frames neither load nor ask again.
        auto sheet = std::make_shared<SpriteSheet>();
        t->spriteSheet = sheet;
        const std::string path = "/Mob/" + std::to_string(kSpriteMountTemplate);
        if (auto data = FileCheck::open(path + "/data")) {
            sheet->readData(data->reader);
            sheet->image = MainCanvas::loadImage(path + "/img.png");
        } else {
            RequestSender::getInstance().requestMonsterTemplate(kSpriteMountTemplate);
        }
        Mob::loadedTemplateIds.add(std::make_shared<std::string>(std::to_string(kSpriteMountTemplate)));
        return;
    }
    t->spriteSheet->paintFrame(g, spriteMountFrame, dir == 1 ? mountX - 8 : mountX + 8, mountY + 35,
                               dir == 1 ? 0 : 1, 0);
}

// The first worn item of type 23 or 24 decides. A part of 0 or more yields part + customMountBase
// and sets mountId; a negative part yields the template id, so id 396 gives the dragon and id 300
// the variant pictures. The fields are reset before that, so nothing remains of a mount worn
// earlier.
bool Char::findWornMount() {
    int32_t part = -1;
    bool found = false;
    for (const auto& item : bodyItems) {
        if (!item || !item->template_ || (item->template_->type != 23 && item->template_->type != 24)) continue;
        const auto& t = *item->template_;
        part = t.part >= 0 ? t.part + customMountBase : t.templateID;
        found = true;
        break;
    }
    mountVariant = 0;
    isDragonMount = isSpriteMount = false;
    mountId = -1;
    if (part < kVariantBelow) mountVariant = 1;
    if (part == kDragonPart) isDragonMount = true;
    if (part == kSpritePart) isSpriteMount = true;
    if (part >= customMountBase) mountId = static_cast<int16_t>(part);
    return found;
}

void Char::checkMountCall() {
    if (isMe) hasMount = !isNoMountMap(TileMap::mapId) && findWornMount();
    if (!hasMount) return;
    const int32_t aboveGround = groundY - cy;
    // Near the ground the lift-off point follows the character, so mountDrift measures sideways
    // travel since take-off. From 500, x = 565 gives 65 and waits, while 572 gives 72 and goes on.
    // At 100 or more the value is held, even if the character turns back, until rideMount zeroes
    // it.
    if (aboveGround <= 20) mountLiftX = cx;
    if (mountDrift < 100) {
        mountDrift = std::abs(mountLiftX - cx);
        if (mountDrift < 70) return;
    }
    // Calling needs more than 30 above ground while rideMount dismisses at 23 or less, so the
    // mount is not called at a height that would end the ride. mountArriving stays set during the
    // ride and blocks a second call.
    if (aboveGround > 30 && !mountArriving && !mountLeaving) {
        startMountArrival(id, dir, planet);
        mountArriving = true;
    }
}

// The mount enters from behind: for a character facing left it starts right of the screen,
// otherwise left of it. The transform doubles as flight direction for bringMount and updateMount,
// 0 for left and 2 for right.
void Char::startMountArrival(int32_t aux, int32_t facing, int32_t kind) {
    mountAux = aux;
    mountKind = kind;
    mountStepLength = 30;
    if (facing == -1) {
        mountTransform = 0;
        mountX = GameScreen::cmx + GameScreen::screenWidth + 50;
        mountOffsetX = -19;
    } else {
        mountTransform = 2;
        mountX = GameScreen::cmx - 100;
        mountOffsetX = -33;
    }
    mountOffsetY = -17;
    mountStep = 0;
    mountTick = 0;
    mountY = cy;
    mountShown = false;
    mountLeaving = false;
}

void Char::updateMount() {
    mountStep = mountStep + 1 >= static_cast<int32_t>(mountFrames.size()) ? 0 : mountStep + 1;
    mountTick = mountTick + 1 > 1000 ? 0 : mountTick + 1;
    // Tested before mountArriving, because both are true during the ride.
    if (mountShown) return rideMount();
    if (mountArriving) return bringMount();
    if (!mountLeaving) {
        // Waits off screen until it is called.
        mountX = GameScreen::cmx - 100;
        mountY = GameScreen::cmy - 100;
        return;
    }
    const bool right = mountTransform == 2;
    mountX += right ? 20 : -20;
    const bool gone = right ? mountX >= GameScreen::cmx + GameScreen::screenWidth + 50 : mountX <= GameScreen::cmx - 100;
    if (gone) mountArriving = mountShown = mountLeaving = false;
}

void Char::bringMount() {
    mountY = cy;
    // Closes in by mountStepLength, then snaps when less remains: from 400 to 475 it goes 430,
    // 460, 475. The last branch also catches a character that has passed the mount.
    if (mountTransform == 2 && cx - mountX >= mountStepLength) {
        mountX += mountStepLength;
    } else if (mountTransform == 0 && mountX - cx >= mountStepLength) {
        mountX -= mountStepLength;
    } else {
        mountX = cx;
        mountShown = true;
        mountLeaving = false;
    }
}

void Char::rideMount() {
    // Landing turns the ride into a departure, and zeroing mountDrift demands another 70 pixels of
    // travel before the next call.
    if (groundY - cy <= 23 && !mountLeaving) {
        mountArriving = mountShown = false;
        mountLeaving = true;
        mountDrift = 0;
        mountX = cx;
        mountY = cy;
        return;
    }
    frame = stateTimer % 15 > 4 ? 1 : 0;
    updatePowerAura();
    if (dir == -1) {
        mountTransform = 0;
        mountOffsetX = -19;
    } else {
        mountTransform = 2;
        mountOffsetX = isDragonMount ? -38 : -31;
    }
    mountOffsetY = skillAnimationRuns() ? -15 : -17;
    mountX = cx;
    mountY = cy;
}
