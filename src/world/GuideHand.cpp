/*
 * Shows a pointing hand, and an arrow at the screen's edge, that lead the player through tasks 0
 * to 2; one step of task 9 uses the arrow alone. update picks the target anew from task id and
 * step: chooseTarget resets the flags, a chooser per task finds the spot, and aim stores it as a
 * world or screen position. animate then shifts that spot for the jab, so it must run after the
 * choice. paint moves world targets by the camera and takes screen targets as they are. Some state
 * lasts across ticks: taskTwoStarted, taskTwoDone and the isPointed mark of mobs.
 */
#include "world/GuideHand.h"

#include <cstdlib>

#include "actors/Char.h"
#include "actors/ItemTemplate.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/Task.h"
#include "app/CommandMenu.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {
constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;

std::shared_ptr<TabPanel> openPanel() {
    const auto& p = MainCanvas::panel;
    return p && p->isShow ? p : nullptr;
}

bool isMenuShown() { return MainCanvas::menu && MainCanvas::menu->isShown; }

bool isMenuSliding() { return MainCanvas::menu && MainCanvas::menu->isAnimating(); }

bool isPlayScreen() {
    return MainCanvas::currentScreen && MainCanvas::currentScreen == GameScreen::instance;
}
}  // namespace

// Also drops the pictures, which are loaded again when a paint next needs them.
void GuideHand::reset() {
    x = y = 0;
    world = mirrored = false;
    mode = 0;
    visible = edgeArrow = animating = flare = false;
    counter = 0;
    taskTwoStarted = taskTwoDone = false;
    handPicture = flarePicture = arrowPicture = nullptr;
}

bool GuideHand::isTaskStep(int32_t taskId, int32_t step) {
    const auto& task = Char::getOwnCharacter()->task;
    return task && task->taskId == taskId && task->index == step;
}

bool GuideHand::isBubbleOutOfSight(const InfoBubble& bubble) {
    const auto me = Char::getOwnCharacter();
    const int32_t camX = GameScreen::cmx, camY = GameScreen::cmy;
    const bool aboveOrBelow = bubble.y + bubble.h < camY || bubble.y > camY + MainCanvas::h;
    if (me->task && me->task->taskId == 0)
        return bubble.x + bubble.w < camX || bubble.x > camX + MainCanvas::w || aboveOrBelow;
    // Outside task 0 the distance from the character counts, not the sides of the view: a bubble
    // with x 300 and w 24 has its middle at 312 and is out of sight for a character at 200, even
    // while it is on the canvas.
    return std::abs(bubble.x + bubble.w / 2 - me->cx) > 100 || aboveOrBelow;
}

// In task 0 the step decides: step 1 shows the bubble, steps 0 and 2 to 5 hide it, and other steps
// leave it alone. Otherwise a hidden bubble appears on the call that brings showCount to 50. The
// count is not cleared here.
void GuideHand::autoShowBubble(InfoBubble& bubble) {
    const auto me = Char::getOwnCharacter();
    if (me->task && me->task->taskId == 0) {
        if (me->task->index == 1) {
            bubble.isShown = true;
        } else if (me->task->index >= 0 && me->task->index <= 5) {
            bubble.isShown = false;
        }
        return;
    }
    const bool withoutTask = !me->task;
    if (bubble.isShown) return;
    if (withoutTask) edgeArrow = false;
    if (++bubble.showCount >= 50) {
        bubble.isShown = true;
        if (withoutTask) edgeArrow = true;
    }
}

void GuideHand::aim(int32_t targetX, int32_t targetY, bool inWorld) {
    x = targetX;
    y = targetY;
    world = inWorld;
}

// ---- Choosing the target

void GuideHand::update() {
    const auto& task = Char::getOwnCharacter()->task;
    if (!task || !isPlayScreen()) {
        visible = edgeArrow = false;
    } else {
        chooseTarget(task->taskId, task->index);
    }
    // Runs without a target too, so the jab's counter keeps going while the hand is hidden.
    animate();
}

// Starts from a visible hand in screen coordinates and lets the choosers correct that. x and y are
// not reset, so a chooser that never calls aim leaves the hand at its last spot.
void GuideHand::chooseTarget(int32_t task, int32_t step) {
    world = mirrored = false;
    mode = 0;
    visible = edgeArrow = true;
    if (task > 0 && isMenuShown()) visible = false;
    if (task < 0 || task > 2) {
        if (task == 9 && step == 2) {
            for (const auto& b : InfoBubble::bubbles) {
                if (!b || b->y > 24) continue;
                aim(b->x + b->w / 2, b->y + 30, true);
                // The hand is hidden but edgeArrow stays true, so the arrow can still show the way
                // while the bubble is out of view.
                visible = false;
                return;
            }
        }
        visible = edgeArrow = false;
        return;
    }
    // Comes before the task choosers, so an open talk replaces their target. Being a screen
    // target, it also keeps the edge arrow away.
    if (NpcTextBubble::talk || Char::getOwnCharacter()->state == 14) {
        aim(MainCanvas::w / 2, MainCanvas::h - 15, false);
        return;
    }
    if (task == 0) chooseTaskZero(step);
    if (task == 1) chooseTaskOne(step);
    if (task == 2) chooseTaskTwo(step);
}

void GuideHand::chooseTaskZero(int32_t step) {
    const auto panel = openPanel();
    if (step == 0) {
        if (const auto exit = TileMap::waypoints.empty() ? nullptr : TileMap::waypoints.front())
            aim(exit->minX - 100, exit->minY + 40, true);
    } else if (step == 1) {
        pointAtInfoBubble(0);
    } else if (step == 2 || step == 5) {
        pointAtTaskNpc();
    } else if (step == 3) {
        if (!panel) {
            pointAtTaskNpc();
        } else if (panel->currentTab == 1) {
            aim(panel->tabStartX + 10, 65, false);
        } else if (panel->currentTab == 0) {
            if (!(panel->infoPopup && panel->infoPopup->isShown)) {
                aim(panel->panelX + panel->panelW / 2, panel->panelY + 20, false);
            } else if (isMenuSliding()) {
                // Aimed while the menu slides, when paint hides the hand. Once the menu stands
                // still no branch here aims, so the hand appears at this spot and stays.
                aim(panel->panelX + 25, panel->panelY + 60, false);
            }
        }
    } else if (step == 4) {
        // The panel counts before the menu, and the NPC is the target only when neither is open.
        if (panel) {
            if (panel->closeButton) aim(panel->closeButton->x + 5, panel->closeButton->y + 5, false);
        } else if (isMenuShown()) {
            aim(MainCanvas::w / 2, MainCanvas::h - 20, false);
        } else {
            pointAtTaskNpc();
        }
    }
}

void GuideHand::chooseTaskOne(int32_t step) {
    const bool special = TileMap::isMapInSpecialList();
    if (step == 1) {
        if (special) {
            pointAtTaskNpc();
        } else {
            pointAtInfoBubble(1);
        }
    } else if (step == 0) {
        if (special) {
            pointAtInfoBubble(0);
        } else {
            pointAtMob();
        }
    }
}

// Needs an open panel, because the pointer is used unchecked; chooseTaskTwo tests for one before
// the call.
void GuideHand::chooseTaskTwoPanel() {
    const auto panel = openPanel();
    if (taskTwoStarted) {
        if (taskTwoDone) {
            visible = false;
        } else if (panel->closeButton) {
            aim(panel->closeButton->x + 5, panel->closeButton->y + 5, false);
        }
    } else if (panel->currentTab != 0) {
        aim(panel->tabStartX + 10, 65, false);
    } else {
        aim(panel->panelX + panel->panelW / 2,
            panel->panelY + (MainCanvas::h <= 300 ? 5 : 0) + panel->panelH - 15, false);
    }
}

void GuideHand::chooseTaskTwo(int32_t step) {
    if (step == 1) {
        visible = edgeArrow = false;
        return;
    }
    if (step != 0) return;
    // Set once the player is on a map outside the special list, and not cleared by going back to a
    // listed one.
    if (!TileMap::isMapInSpecialList()) taskTwoStarted = true;
    if (openPanel()) {
        chooseTaskTwoPanel();
    } else if (taskTwoStarted) {
        if (GameScreen::getTaskMapId() != TileMap::mapId) {
            // Away from the task's map the way there comes first; on it, an item of the player's
            // own comes before the next mob.
            pointAtInfoBubble(0);
        } else if (!pointAtMyItem()) {
            pointAtMob();
        }
        // From now on an open panel hides the hand instead of having it point at the close button.
        taskTwoDone = true;
    } else if (const auto screen = GameScreen::instance; screen && screen->menuCommand) {
        aim(screen->menuCommand->x, screen->menuCommand->y + 13, false);
        mirrored = true;
    }
    // Stands last so that it replaces the target chosen above once mp is used up. visible, mode
    // and mirrored keep what that branch set.
    if (Char::getOwnCharacter()->mp <= 0) aim(GameScreen::beanX + 5, GameScreen::beanY + 13, false);
}

// ---- Pointing

void GuideHand::pointAtInfoBubble(int32_t index) {
    if (openPanel()) return;
    const auto b = InfoBubble::bubbles.at(index);
    if (!b) return;
    aim(b->x + b->w / 2, b->y + 30, true);
    // Without touch the hand is hidden but edgeArrow is left alone, so the arrow can still lead to
    // the bubble.
    visible = b->isShown && !b->isHidden && MainCanvas::isTouch;
    mode = 0;
    mirrored = false;
}

void GuideHand::pointAtTaskNpc() {
    if (openPanel()) visible = false;
    const auto npc = GameScreen::findTaskNpc();
    if (!npc) return;
    aim(npc->cx, npc->cy, true);
    mirrored = false;
    mode = MainCanvas::isTouch ? 1 : 0;
}

// The isPointed mark keeps the hand on one mob from tick to tick. When that mob's status is 0 the
// mark is cleared, the next call marks the first mob with another status, and the call after that
// aims at it.
void GuideHand::pointAtMob() {
    mode = 1;
    if (openPanel()) visible = false;
    for (const auto& mob : GameScreen::mobs) {
        if (!mob || !mob->isPointed) continue;
        aim(mob->x, mob->y + 5, true);
        if (mob->status == 0) mob->isPointed = false;
        return;
    }
    for (const auto& mob : GameScreen::mobs) {
        if (!mob || mob->status == 0) continue;
        mob->isPointed = true;
        return;
    }
}

// Returns false when no matching item is found, which sends chooseTaskTwo on to a mob.
bool GuideHand::pointAtMyItem() {
    if (openPanel()) visible = false;
    const int32_t myId = Char::getOwnCharacter()->id;
    for (const auto& item : GameScreen::items) {
        if (!item || item->playerId != myId || !item->template_ || item->template_->templateID != 73) continue;
        mode = 1;
        aim(item->x, item->y + 5, true);
        return true;
    }
    return false;
}

// ---- The jab

void GuideHand::jabOnce(int32_t a) {
    if (counter == 2) {
        x += a;
        y -= 4;
        flare = true;
    } else if (counter == 4) {
        x -= a;
        y += 4;
        animating = flare = false;
        counter = 0;
    } else if (counter >= 5) {
        // Reached when the mode changes from 1 to 0 during a double jab: at counter 6, say, the
        // jab stops and the pause goes on counting from 6, not 0.
        animating = false;
    }
}

// The shifts of a round cancel out: x moves 4 - 2 + 2 - 2 - 2 = 0 and y moves -4 + 2 - 2 + 2 + 2 =
// 0, so a hand that is not aimed again meanwhile ends where it began. This holds only while a is
// twice b.
void GuideHand::jabTwice(int32_t a, int32_t b) {
    if (counter == 2) {
        if (MainCanvas::isTouch) GameScreen::startFlyText(TextTable::doubleTapText, x, y + 10, 0, 20, 7);
        flare = true;
        x += a;
        y -= 4;
    } else if (counter == 4 || counter == 8) {
        flare = false;
        x -= b;
        y += 2;
    } else if (counter == 6) {
        flare = true;
        x += b;
        y -= 2;
    } else if (counter == 10) {
        x -= b;
        y += 2;
        animating = false;
        counter = 0;
    }
}

void GuideHand::animate() {
    if (!animating) {
        flare = false;
        counter += 1;
        // After a pause of 50 ticks the counter starts over for the jab, which ends at 4 in mode 0
        // and at 10 in mode 1.
        if (counter == 50) {
            counter = 0;
            animating = true;
        }
        return;
    }
    counter += 1;
    if (mode == 0) {
        jabOnce(mirrored ? -4 : 4);
    } else if (mode == 1) {
        jabTwice(mirrored ? -4 : 4, mirrored ? -2 : 2);
    }
}

// ---- Paint

// Only when a paint is about to draw them: a missing picture is tried again on every such frame, but a
// hand that does not show costs no file lookups.
void GuideHand::loadPictures() {
    if (!handPicture) handPicture = MainCanvas::loadImage("/mainImage/myTexture2dbantay.png");
    if (!flarePicture) flarePicture = MainCanvas::loadImage("/mainImage/myTexture2dflare.png");
}

void GuideHand::loadArrowPicture() {
    if (!arrowPicture) arrowPicture = MainCanvas::loadImage("/mainImage/myTexture2darrow3.png");
}

void GuideHand::paintEdgeArrow(DrawContext& g) {
    const int32_t w = GameScreen::screenWidth, h = GameScreen::screenHeight;
    const int32_t cmx = GameScreen::cmx, cmy = GameScreen::cmy;
    if (!edgeArrow || !world) return;
    if (cmx < x && x < cmx + w && cmy < y && y < cmy + h) return;
    if (MainCanvas::gameTick % 10 < 5) return;
    if (NpcTextBubble::talk || NpcTextBubble::notice || openPanel()) return;
    const auto me = Char::getOwnCharacter();
    const int32_t dx = x - me->cx, dy = y - me->cy;
    const int32_t e = MainCanvas::isTouch ? 10 : 30;
    int32_t ax = 0, ay = 0, transform = 0;
    // The greater distance picks the edge, and a tie goes to the sides. On a touch canvas of 320
    // by 240, a target 300 to the right and 50 above puts the arrow at 310, 130.
    if (std::abs(dx) < std::abs(dy)) {
        ax = w / 2;
        ay = dy >= 0 ? h - 10 : 10;
        transform = dy >= 0 ? 5 : 6;
    } else {
        ax = dx >= 0 ? w - 10 : 10;
        ay = h / 2 + e;
        transform = dx >= 0 ? 0 : 3;
    }
    GameScreen::resetTranslate(g);
    loadArrowPicture();
    if (arrowPicture) g.drawRegion(arrowPicture, 0, 0, 13, 16, transform, ax, ay, kCentre);
}

void GuideHand::paint(DrawContext& g) {
    const auto me = Char::getOwnCharacter();
    if (NpcTextBubble::notice || me->isLeavingMap || me->isTeleportHidden) return;
    // Drawn before visible is tested, because the arrow may show while the hand is hidden.
    paintEdgeArrow(g);
    if (isMenuSliding() || !visible || NpcTextBubble::noticeScroller || Char::exitRequested || !isPlayScreen())
        return;
    if (const auto panel = openPanel(); panel && panel->slideX != 0) return;
    loadPictures();
    // Added to g's translation and taken off again at the end, so g has to arrive here in screen
    // coordinates.
    const int32_t dx = world ? -GameScreen::cmx : 0, dy = world ? -GameScreen::cmy : 0;
    g.translate(dx, dy);
    if (!mirrored) {
        if (handPicture) g.drawImage(handPicture, x - 15, y, DrawContext::ANCHOR_TOP | DrawContext::ANCHOR_LEFT);
    } else if (handPicture) {
        // Anchored by its right edge at x + 15, so the mirrored hand reaches the spot from the
        // other side.
        g.drawRegion(handPicture, 0, 0, 14, 16, 2, x + 15, y, DrawContext::ANCHOR_TOP | DrawContext::ANCHOR_RIGHT);
    }
    if (flare && flarePicture) g.drawImage(flarePicture, x, y, kCentre);
    g.translate(-dx, -dy);
}
