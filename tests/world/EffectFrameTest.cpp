/*
 * Paints one effect placed at a fixed point and one attached to a character, then reads pixels
 * back to see where each landed. The first is handed to EffectManager, while the second is painted
 * by walking EffectBase::worldEffects, so both update calls and both paint steps are needed.
 */
#include <gtest/gtest.h>

#include "actors/ActorState.h"
#include "actors/Effect.h"
#include "actors/EffectFixture.h"
#include "actors/EffectManager.h"
#include "foundation/DrawContext.h"
#include "support/CapturingSession.h"
#include "support/DrawingCanvas.h"
#include "world/AttachedEffect.h"

using testsupport::DrawingCanvas;

namespace {
constexpr uint32_t kSheetColour = 0xE02020;
constexpr uint32_t kTemplateColour = 0x20E020;
}  // namespace

TEST(EffectFrameTest, PositionAndAttachedEffectsLandAtTheirPlaces) {
    DrawingCanvas canvas{320, 240, 1};
    actortest::ActorState state;
    testsupport::CapturingSession session;
    GameScreen::screenWidth = 320, GameScreen::screenHeight = 240;
    effecttest::writeEffect(5, {0, 0, 0}, kSheetColour);
    effecttest::putSmallImage(7, kTemplateColour);
    actortest::fillEffectTemplates(1);
    GameScreen::effectTemplates[0]->frames = {EffectFrame{7, 0, 0}, EffectFrame{7, 0, -10}};

    auto effect = std::make_shared<Effect>(5, 100, 80, 2, -1, 1);
    EffectManager::addEffect(effect);
    auto c = std::make_shared<Char>();
    c->cx = 200, c->cy = 120;
    GameScreen::chars.add(c);
    AttachedEffect::addToCharacter(1, c, 3);
    EffectManager::updateAll();
    EffectBase::updateAll();

    DrawContext g;
    canvas.clear();
    EffectManager::paintLayer2(g);
    for (const auto& e : EffectBase::worldEffects) e->paint(g);
    EXPECT_FALSE(DrawingCanvas::save("effects.png").empty());

    // The sheet's 10 x 10 piece is centred on its point; the template's second frame is 10 px up.
    EXPECT_EQ(DrawingCanvas::pixel(100, 80), kSheetColour);
    // Half of 10 is 5, so the piece spans about 95 to 105 across: 96 falls inside it and 106
    // outside.
    EXPECT_EQ(DrawingCanvas::pixel(96, 76), kSheetColour);
    EXPECT_NE(DrawingCanvas::pixel(106, 80), kSheetColour);
    EXPECT_EQ(DrawingCanvas::pixel(200, 110), kTemplateColour);
    // Character y 120 plus the second frame's -10 gives 110. A bare pixel at 120 shows that the
    // single update moved past the first frame, whose offset is 0.
    EXPECT_NE(DrawingCanvas::pixel(200, 120), kTemplateColour);
    EXPECT_NE(DrawingCanvas::pixel(160, 100), kSheetColour);
    EXPECT_NE(DrawingCanvas::pixel(160, 100), kTemplateColour);
    SmallImageStore::images.clear();
}
