/*
 * Plays the animation shown while items are combined: icons circle a centre, close in on it, and
 * then either the result appears or the icons fly apart. startSpin chooses the icons and counters
 * for the mode and locks input; updateSpin advances the counters by one step per call, and
 * paintSpin draws the present state over a dark overlay. spinState decides the ending: 0 shows the
 * result, another value apart from -1 scatters the icons, and -1 means that nothing runs.
 * startSpin does not set spinState, so it must be set elsewhere for the animation to move.
 */
#include <algorithm>
#include <cstdlib>

#include "actors/ChatBubble.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/MapItem.h"
#include "actors/Npc.h"
#include "actors/TargetEffect.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

namespace {

// An item that is null or has no template yields -1, which keeps its place in spinIcons.
int16_t iconOf(const ItemPtr& item) {
    return item && item->template_ ? item->template_->iconID : int16_t{-1};
}
// A missing item leaves the icon the dispatcher set.
void takeIcon(int16_t& icon, const ItemPtr& item) {
    if (item && item->template_) icon = item->template_->iconID;
}
bool isStone(const ItemPtr& item) {
    return item && item->template_ && item->template_->type == 14;
}
// True on one tick in n of the shared game clock. The clock does not start with the animation, so
// a wait built on this lasts anywhere from one tick up to n.
bool frameEvery(int32_t n) {
    return MainCanvas::gameTick % n == 0;
}

void addSpinEffect(int32_t id, int32_t x, int32_t y, int32_t loop) {
    EffectManager::addEffect(std::make_shared<Effect>(id, x, y, 4, loop, 1));
}

bool isNpcOf(const std::shared_ptr<Npc>& npc, int32_t npcId) {
    return npc && npc->npcTemplate && npc->npcTemplate->npcTemplateId == npcId;
}

void drawIcon(DrawContext& g, int16_t icon, int32_t x, int32_t y) {
    SmallImageStore::drawSmallImage(g, icon, x, y, 0, DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
}

// The combining NPC again over the dark overlay, with its bubble.
void paintSpinNpcs(DrawContext& g, int32_t npcId) {
    // NPC positions are world coordinates, so the camera offset is applied for this loop and taken
    // back after it. The rest of the animation is placed in screen coordinates.
    g.translate(-GameScreen::cmx, -GameScreen::cmy);
    for (const auto& npc : GameScreen::npcs) {
        if (!isNpcOf(npc, npcId)) continue;
        npc->paint(g);
        if (npc->chatBubble)
            npc->chatBubble->paint(g, npc->cx, npc->cy - npc->height - MainCanvas::groundOffset, npc->dir);
    }
    g.translate(GameScreen::cmx, GameScreen::cmy);
}

}  // namespace

void TabPanel::startSpin(int32_t mode) {
    spinMode = mode;
    const int32_t placed = combineItems.size();
    const ItemPtr lastItem = placed > 0 ? combineItems.at(placed - 1) : nullptr;
    switch (mode) {
        case 0:
            spinIconCount = 5, spinAngle = 90, spinTurnsLeft = 2;
            // Items of template type 14 supply the circling icon and the others the one in the
            // centre. With several of a kind, the last one counts.
            for (const auto& item : combineItems) takeIcon(isStone(item) ? spinIconB : spinIconA, item);
            break;
        case 1:
            spinIconCount = 2, spinAngle = 0, spinTurnsLeft = 1;
            takeIcon(spinIconA, combineItems.at(0));
            for (int32_t i = 1; i < placed; ++i) takeIcon(spinIconB, combineItems.at(i));
            break;
        case 2:
            spinIconCount = 7, spinAngle = 25, spinTurnsLeft = 1;
            takeIcon(spinIconA, lastItem);
            break;
        case 3:
            // The single icon rests in the middle of the screen. The four turns are counted by
            // light effects in updateSpin instead of by the radius.
            spinIconCount = 1, spinAngle = 1, spinTurnsLeft = 4;
            takeIcon(spinIconA, lastItem);
            spinCenterX = MainCanvas::w / 2;
            spinCenterY = MainCanvas::h / 2;
            break;
        default:
            spinIconCount = placed, spinAngle = 25, spinTurnsLeft = 1;
            spinIcons.clear();
            for (const auto& item : combineItems) spinIcons.push_back(iconOf(item));
            break;
    }
    // placeSpinIcons uses up spinAngle as it goes round, so the start angle is kept apart and
    // turned from tick to tick.
    spinBaseAngle = spinAngle;
    spinRadius = 90;
    // Input stays locked until endSpin turns it on again.
    isInputEnabled = false;
    spinSpeed = 1;
    isSpinShrinking = true;
    isSpinDone = false;
    hasSaidLuck = false;
    // Five icons stand 72 degrees apart. Seven get 360 / 7 = 51, so the last gap is 54. With no
    // items the step is 0, which avoids a division by zero.
    spinStepAngle = spinIconCount > 0 ? 360 / spinIconCount : 0;
    for (auto* positions : {&spinDx, &spinDy, &spinX, &spinY})
        positions->assign(static_cast<size_t>(spinIconCount), 0);
    // The radius, the step and the sized arrays must be ready at this point, because the positions
    // are computed from them.
    placeSpinIcons();
    isSpinResultPending = true;
    spinCountdown = 10;
    spinDelay = 10;
    spinPause = 30;
    npcSay(spinNpcId, TextTable::abracadabraText);
}

void TabPanel::placeSpinIcons() {
    const size_t count = std::min({spinDx.size(), spinDy.size(), spinX.size(), spinY.size()});
    for (size_t i = 0; i < count; ++i) {
        int32_t a = spinAngle;
        if (a < 0) a += 360;
        if (a > 359) a -= 360;
        // The sine and cosine are scaled by 1024. The sizes are taken without sign, and the
        // quadrant below decides the side: at 90 degrees with radius 90, dy is 90 and dx is 0, so
        // the icon stands straight above the centre. The following icons go clockwise as the angle
        // falls.
        const int32_t dy = std::abs(spinRadius * GameMath::sin(a) / 1024);
        const int32_t dx = std::abs(spinRadius * GameMath::cos(a) / 1024);
        spinDy[i] = dy, spinDx[i] = dx;
        if (a < 180) {
            spinY[i] = spinCenterY - dy;
            spinX[i] = a < 90 ? spinCenterX + dx : spinCenterX - dx;
        } else {
            spinY[i] = spinCenterY + dy;
            spinX[i] = a < 270 ? spinCenterX - dx : spinCenterX + dx;
        }
        spinAngle = a - spinStepAngle;
    }
}

void TabPanel::npcSay(int32_t npcId, const std::string& text) {
    // Only modes 0 to 2 have a speaking NPC, so callers need not check the mode.
    if (spinMode < 0 || spinMode > 2) return;
    for (const auto& npc : GameScreen::npcs)
        if (isNpcOf(npc, npcId)) npc->addChatBubble(text);
}

void TabPanel::updateSpin() {
    // Ends the draw: the inventory comes back beside the panel; a mode-4 draw closes the panel.
    const auto endSpin = [this] {
        // This has to come before spinState is reset, since the test still reads it.
        if ((spinMode <= 2 || spinState == 1) && panelWidth * 2 < MainCanvas::w) showInventoryRight();
        spinState = -1;
        isInputEnabled = true;
        if (spinMode == 4) hide();
    };
    // The circling step: the radius breathes in and out while the icons turn.
    const auto circleSpin = [this] {
        // Once the turns are used up, the next multiple of 20 on the game clock ends the circling.
        if (spinTurnsLeft <= 0) {
            if (frameEvery(20)) isSpinDone = true;
            return;
        }
        if (spinState != -1 && spinMode != 3) {
            if (frameEvery(2)) {
                // The speed starts at 1 degree per tick and gains 2 on even ticks while shrinking,
                // up to 41. While the circle grows it falls again, down to 9.
                if (isSpinShrinking && spinSpeed < 40) spinSpeed += 2;
                if (!isSpinShrinking && spinSpeed > 10) spinSpeed -= 2;
            }
            if (spinPause == 0) {
                if (isSpinShrinking && spinRadius > 0) {
                    // A radius of 90 reaches the centre in 18 ticks. The turn is counted there, so
                    // the last turn does not widen again: two turns run in, out and in.
                    spinRadius -= 5;
                } else if (isSpinShrinking && frameEvery(10)) {
                    isSpinShrinking = false, --spinTurnsLeft, spinPause = 5, spinCountdown = 10;
                } else if (!isSpinShrinking && spinRadius < 90) {
                    spinRadius += 5;
                } else if (!isSpinShrinking && frameEvery(10)) {
                    isSpinShrinking = true, spinPause = 10;
                }
            }
            spinBaseAngle -= spinSpeed;
            if (spinBaseAngle < 0) spinBaseAngle += 360;
            if (spinBaseAngle > 359) spinBaseAngle -= 360;
            spinAngle = spinBaseAngle;
            placeSpinIcons();
        } else if (spinMode == 3 && frameEvery(10)) {
            addSpinEffect(21, spinCenterX - 10, spinCenterY + 25, 1);
            --spinTurnsLeft;
        }
        if (frameEvery(20)) {
            if (spinMode != 3) TargetEffect::add(132, spinCenterX, spinCenterY, 2);
            TargetEffect::add(114, spinCenterX, spinCenterY + 20, 2);
        }
    };

    // Both counters run from the start. spinDelay holds the icons still at first, and spinPause
    // then lets them circle at full radius before they close in.
    if (spinDelay > 0) --spinDelay;
    if (spinPause > 0) --spinPause;
    if (spinDelay > 0 || spinState == -1) return;
    if (!isSpinDone) {
        circleSpin();
        return;
    }
    const int32_t cx = spinCenterX, cy = spinCenterY;
    if (spinState == 0) {
        // The countdown is at 10 only on the first tick of this ending, so the effect and the
        // speech come once. The result then stays for 60 ticks, until the count reaches -50.
        if (spinCountdown == 10) {
            if (spinMode == 2) {
                addSpinEffect(20, cx - 3, cy + 15, 2);
            } else {
                addSpinEffect(21, cx - 10, cy + 25, 1);
            }
            npcSay(spinNpcId, TextTable::congratulationsDearText);
            isSpinResultPending = false;
        }
        if (spinCountdown <= -50) {
            endSpin();
        } else {
            --spinCountdown;
        }
        return;
    }
    // Setting the countdown to 0 right after this keeps the effect from being added a second time.
    if (spinCountdown == 10) addSpinEffect(22, cx - 3, cy + 25, 1);
    spinCountdown = 0;
    if (spinRadius < 300) {
        // The icons fly outwards by 10 pixels per tick, and isSpinResultPending stays true so they
        // are still the ones drawn. spinAngle is not reset here: five steps of 72 make a full
        // circle and keep their directions, while seven steps of 51 drift by 3 degrees per tick.
        spinRadius += 10;
        if (spinRadius >= 20 && !hasSaidLuck) {
            hasSaidLuck = true;
            npcSay(spinNpcId, TextTable::betterLuckText);
        }
        placeSpinIcons();
    } else if (frameEvery(20)) {
        endSpin();
    }
}

void TabPanel::paintSpin(DrawContext& g) {
    // The translation and clip are reset because the overlay covers the whole screen and not only
    // the panel's list.
    GameScreen::resetTranslate(g);
    g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
    GameScreen::paintDarkOverlay(g);
    if (spinMode <= 2) paintSpinNpcs(g, spinNpcId);
    const auto& flare = MapItem::getFlarePicture();
    if (flare && frameEvery(4)) {
        // Three copies side by side, drawn on one tick in four, make the light flicker.
        for (const int32_t dx : {-5, 5, 0})
            g.drawImage(flare, spinCenterX + dx, spinCenterY + 15, DrawContext::ANCHOR_BOTTOM | DrawContext::ANCHOR_CENTER_X);
    }
    for (int32_t i = 0; i < EffectManager::effects.size(); ++i) {
        const auto effect = EffectManager::effects.at(i);
        if (effect) effect->paint(g);
    }
    // The icons come last so that they lie above the overlay, the NPC and the effects.
    paintSpinIcons(g);
}

void TabPanel::paintSpinIcons(DrawContext& g) {
    const int32_t cx = spinCenterX, cy = spinCenterY;
    const auto atCircle = [&](int16_t icon, size_t i) {
        // The bounds check lets the caller pass any index, even if the icon list and the position
        // arrays differ in length.
        if (i < spinX.size() && i < spinY.size()) drawIcon(g, icon, spinX[i], spinY[i]);
    };
    const bool pending = isSpinResultPending;
    switch (spinMode) {
        case 0:
            // The centre icon stays for both endings; only the circling ones vanish when the
            // result is out.
            drawIcon(g, spinIconA, cx, cy);
            if (pending)
                for (size_t i = 0; i < spinX.size(); ++i) atCircle(spinIconB, i);
            break;
        case 1:
            if (pending) {
                atCircle(spinIconA, 0);
                atCircle(spinIconB, 1);
            } else {
                drawIcon(g, spinResultIcon, cx, cy);
            }
            break;
        case 2:
            if (!pending) {
                drawIcon(g, spinResultIcon, cx, cy);
                break;
            }
            for (size_t i = 0; i < spinX.size(); ++i) atCircle(spinIconA, i);
            break;
        case 3: drawIcon(g, pending ? spinIconA : spinResultIcon, cx, cy); break;
        default:
            if (pending) {
                // Each placed item circles with its own icon. Afterwards a result icon of -1
                // leaves the centre empty.
                for (size_t i = 0; i < spinIcons.size(); ++i) atCircle(spinIcons[i], i);
            } else if (spinResultIcon != -1) {
                drawIcon(g, spinResultIcon, cx, cy);
            }
            break;
    }
}
