#include <gtest/gtest.h>

#include "actors/ActorState.h"
#include "actors/Char.h"
#include "actors/PartTemplate.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "play/GameScreen.h"
#include "support/DrawingCanvas.h"
#include "support/HeadlessHost.h"

namespace {

using testsupport::DrawingCanvas;

constexpr int32_t kHeadRgb = 0xE03030, kBodyRgb = 0x3050E0, kLegRgb = 0x30B040;

PicturePtr filled(int32_t w, int32_t h, int32_t rgb) {
    return Picture::createRGBImage(std::vector<int32_t>(static_cast<size_t>(w * h), int32_t(0xFF000000u | rgb)), w,
                                   h, true);
}

// A part whose every frame is a block of one colour, with a small image per frame from base on.
void addPart(int32_t id, int32_t type, int32_t base, int32_t w, int32_t h, int32_t rgb) {
    auto part = std::make_shared<PartTemplate>(type);
    for (size_t k = 0; k < part->images->size(); ++k) {
        (*part->images)[k].imageId = static_cast<int16_t>(base + static_cast<int32_t>(k));
        SmallImageStore::setImage(base + static_cast<int32_t>(k), filled(w, h, rgb));
    }
    GameScreen::partTemplates[static_cast<size_t>(id)] = part;
}

CharPtr figure(int32_t x, int32_t frame, int32_t dir) {
    auto c = std::make_shared<Char>();
    c->id = 9;
    c->head = 1, c->body = 2, c->leg = 3, c->bag = -1;
    c->cx = x, c->cy = 150;
    c->state = 6;
    c->frame = frame;
    c->dir = dir;
    return c;
}

// A frame of characters in several poses facing both ways, one on a mount and one with the power aura,
// saved for a person to look at.
TEST(CharFrame, PosesMountAndAuraCanBeLookedAt) {
    actortest::ActorState actors;
    testsupport::HeadlessHost::resetClientState();
    DrawingCanvas drawing{480, 200, 1};
    GameScreen::screenWidth = 480, GameScreen::screenHeight = 200;
    GameScreen::cmx = GameScreen::cmy = 0;
    SmallImageStore::images.assign(4000, nullptr);
    GameScreen::partTemplates.assign(4, nullptr);
    addPart(1, 0, 1000, 14, 14, kHeadRgb);
    addPart(2, 1, 1100, 16, 14, kBodyRgb);
    addPart(3, 2, 1200, 12, 12, kLegRgb);
    Char::mountPicturesLoaded = true;
    Char::mountPictures[3] = filled(50, 120, 0xC0A020);  // kind 1, front
    for (auto& p : MainCanvas::blueImages) p = filled(40, 30, 0x60C0FF);

    DrawContext g;
    drawing.clear();
    int32_t x = 30;
    for (const int32_t frame : {0, 3, 11, 25, 32}) {
        for (const int32_t dir : {1, -1}) {
            figure(x, frame, dir)->paint(g);
            x += 36;
        }
    }
    const CharPtr rider = figure(400, 0, 1);
    rider->mountKind = 1, rider->mountShown = true;
    rider->mountX = 400, rider->mountY = 150, rider->mountOffsetX = -31, rider->mountOffsetY = -17;
    rider->paint(g);
    const CharPtr strong = figure(450, 0, -1);
    strong->powerLevel = 14;
    strong->paint(g);
    DrawingCanvas::save("char-poses.png");

    // Pose 0 facing right: the head's frame sits 13 px left of the feet and 34 px above them.
    EXPECT_EQ(DrawingCanvas::pixel(30 - 13 + 2, 150 - 34 + 2), static_cast<uint32_t>(kHeadRgb));
    // Facing left the same head is mirrored to the right of the feet.
    EXPECT_EQ(DrawingCanvas::pixel(66 + 13 - 2, 150 - 34 + 2), static_cast<uint32_t>(kHeadRgb));
    EXPECT_EQ(DrawingCanvas::pixel(30 - 9 + 2, 150 - 16 + 2), static_cast<uint32_t>(kBodyRgb));

    SmallImageStore::images.clear();
    GameScreen::partTemplates.clear();
    Char::mountPicturesLoaded = false;
    Char::mountPictures = {};
    MainCanvas::blueImages = {};
    GameScreen::screenWidth = GameScreen::screenHeight = 0;
    testsupport::HeadlessHost::resetClientState();
}

}  // namespace
