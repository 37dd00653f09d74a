/*
 * Runs the short texts that fly up or down over the map, and also places map effects and the
 * dragon with its darkened screen. The fly texts live in parallel arrays in which one index is one
 * text: startFlyText takes a free slot, updateFlyTexts moves and ages it, and paintFlyTexts draws
 * it. A state of -1 marks a slot as free, and any other state is the distance flown so far.
 */
#include <cstdlib>

#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "play/GameScreen.h"
#include "world/EffectList.h"
#include "world/PictureEffect.h"

namespace {
constexpr int32_t kFlyStep = 5;
constexpr int32_t kFirstLimit = 10;
constexpr int32_t kStackRaise = 10;
constexpr int32_t kStackReach = 20;
constexpr int32_t kStandTicks = 25;
constexpr int32_t kDragon = 17, kDragonAlt = 25;
constexpr int32_t kDragonAbove = 77;
constexpr float kDarkBlend = 0.4f;
}  // namespace

void GameScreen::startFlyText(const std::string& text, int32_t x, int32_t y, int32_t dx, int32_t dySign,
                              int32_t kind) {
    size_t slot = 0;
    while (slot < flyTextState.size() && flyTextState[slot] != -1) ++slot;
    // When every slot is taken the new text is dropped, and the running ones are left alone.
    if (slot == flyTextState.size()) return;
    flyTextKind[slot] = kind;
    flyTextText[slot] = text;
    flyTextX[slot] = x;
    flyTextY[slot] = y;
    flyTextDx[slot] = dx;
    flyTextDy[slot] = dySign < 0 ? -kFlyStep : kFlyStep;
    flyTextState[slot] = 0;
    flyTextHold[slot] = 0;
    flyTextLimit[slot] = kFirstLimit;
    // Falling texts keep the first limit and are not stacked.
    if (flyTextDy[slot] > 0) return;
    // A rising text over older ones stops above them.
    for (size_t older = 0; older < slot; ++older) {
        if (flyTextState[older] == -1 || std::abs(x - flyTextX[older]) > kStackReach) continue;
        // With one text at limit 10 nearby, the new one gets 20; with texts at 10 and then 20, it
        // gets 30. Texts more than 20 pixels away to the side do not count.
        if (flyTextLimit[older] == flyTextLimit[slot]) flyTextLimit[slot] += kStackRaise;
    }
}

void GameScreen::updateFlyTexts() {
    for (size_t i = 0; i < flyTextState.size(); ++i) {
        if (flyTextState[i] == -1) continue;
        // The limit is tested before the step, so a text passes it by one step: limit 10 gives
        // states 5, 10 and 15, a flight of 15 pixels. It then stands still and its slot is freed
        // on the 25th standing call.
        if (flyTextState[i] <= flyTextLimit[i]) {
            flyTextState[i] += std::abs(flyTextDy[i]);
            flyTextX[i] += flyTextDx[i];
            flyTextY[i] += flyTextDy[i];
        } else if (++flyTextHold[i] >= kStandTicks) {
            flyTextState[i] = -1;
            flyTextHold[i] = flyTextLimit[i] = flyTextDx[i] = flyTextX[i] = 0;
        }
    }
}

namespace {
struct FlyTextForm {
    // A pointer to the font variable, not a copy of the font, so a font loaded after this table
    // was built is still found when painting.
    FontPtr* font;
    bool outlined;
    // Null: the fly-text outline font.
    FontPtr* outline = nullptr;
};

// By colour code 0..10.
const FlyTextForm flyTextForms[11] = {
    {&BitmapFont::number_red, false},
    {&BitmapFont::number_yellow, false},
    {&BitmapFont::number_green, false},
    {&BitmapFont::number_yellow, true},
    {&BitmapFont::tahoma_7b_white, true, &BitmapFont::tahoma_7_grey},
    {&BitmapFont::number_orange, false},
    {&BitmapFont::number_yellow, true},
    {&BitmapFont::tahoma_7b_white, true},
    {&BitmapFont::number_green, true},
    {&BitmapFont::number_red, true},
    {&BitmapFont::tahoma_7_blue1, true},
};

// At zoom 1 the fly texts have no outline font of their own.
FontPtr flyTextOutline(const FlyTextForm& form) {
    // A form's own outline holds at every zoom. So at zoom 1 code 4 still gets its grey shadow,
    // while the other outlined codes are drawn plain.
    if (form.outline) return *form.outline;
    return DrawContext::zoomLevel > 1 ? BitmapFont::staccato_black : nullptr;
}

void paintFlyText(DrawContext& g, const FlyTextForm& form, const std::string& text, int32_t x, int32_t y) {
    const FontPtr& font = *form.font;
    if (!font) return;
    const FontPtr outline = form.outlined ? flyTextOutline(form) : nullptr;
    if (!outline) {
        font->drawStringPlain(g, text, x, y, BitmapFont::ALIGN_CENTER);
    } else if (DrawContext::zoomLevel == 1) {
        // At zoom 1 an outline is a one-pixel shadow.
        font->drawStringShadow(g, text, x, y, BitmapFont::ALIGN_CENTER, outline);
    } else {
        font->drawStringWithOutline(g, text, x, y, BitmapFont::ALIGN_CENTER, outline);
    }
}
}  // namespace

void GameScreen::paintFlyTexts(DrawContext& g) {
    for (size_t i = 0; i < flyTextState.size(); ++i) {
        if (flyTextState[i] == -1) continue;
        const int32_t x = flyTextX[i], y = flyTextY[i];
        // A text outside the view is skipped here but goes on ageing in updateFlyTexts.
        if (!MainCanvas::isInCamera(x, y)) continue;
        const int32_t code = flyTextKind[i];
        // The code indexes a table of eleven forms, so anything outside 0..10 is not drawn.
        if (code < 0 || code > 10) continue;
        paintFlyText(g, flyTextForms[code], flyTextText[i], x, y);
    }
}

void GameScreen::addMapEffect(int32_t type, int32_t subtype, int32_t x, int32_t y, int32_t levelPaint,
                              int32_t dir) {
    auto effect = std::make_shared<PictureEffect>(type, subtype, x, y, levelPaint, dir);
    if (levelPaint == 0)
        EffectList::addLevelZero(effect);
    else if (levelPaint == 1)
        EffectList::addLevelOne(effect);
    else
        EffectList::addOtherLevel(effect);
}

void GameScreen::summonDragonAt(int32_t x, int32_t y) {
    // The overlay is switched on along with the effect, which hangs 77 pixels above the given
    // point; dragonAlt selects its number.
    darkenScreen();
    EffectManager::addEffect(
        std::make_shared<Effect>(dragonAlt ? kDragonAlt : kDragon, x, y - kDragonAbove, 2, -1, 1));
}

void GameScreen::darkenScreen() {
    darkOverlay = true;
    // Black until a background has given its colours.
    const int32_t c = MainCanvas::bgLayerTopColor.empty() ? 0 : MainCanvas::bgLayerTopColor.back();
    darkColour = DrawContext::blendChannel(kDarkBlend, 0x000000, c);
}
