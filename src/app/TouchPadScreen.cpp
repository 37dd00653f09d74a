/*
 * Runs a prize draw as a state machine over static members. open fills the items and starts the
 * circling; once startTime passes, pickItem gives an icon a landing height and dropPicked brings
 * it there. Button 0 then starts the beam, during which flyAway clears the icons still in the air
 * and sends the number landed. setResults brings the prizes, reveal puts them on the landed icons,
 * and gatherToMe slides in the result frame. Icons live in world coordinates; the purse, buttons
 * and result frame use screen coordinates.
 */
#include "app/TouchPadScreen.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/Char.h"
#include "actors/EffectManager.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "app/WaitInfo.h"
#include "assistant/InfoBar.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/SoundEffects.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"

namespace {
std::shared_ptr<TouchPadScreen> instance;
}

namespace {
// A missing picture gives a null strip, so paintWorld tests the strips before drawing from them.
std::shared_ptr<FrameStrip> stripOf(const std::string& path, int32_t w, int32_t h) {
    auto picture = MainCanvas::loadImage(path);
    return picture ? std::make_shared<FrameStrip>(picture, w, h) : nullptr;
}
}  // namespace

TouchPadScreen::TouchPadScreen() {
    buttonX = {16, MainCanvas::w - 40};
    buttonY = MainCanvas::h - 41;
    beamStrip = stripOf("/e/e_1.png", 30, 30);
    sourceStrip = stripOf("/e/e_0.png", 68, 65);
    spareStrip = stripOf("/e/e_2.png", 66, 70);
    leftFace = MainCanvas::loadImage("/e/nut2.png");
    rightFace = MainCanvas::loadImage("/e/nut3.png");
    // The play screen, the map and the panel load these too but do not keep them yet.
    shadowPicture = MainCanvas::loadImage("/mainImage/myTexture2dbong.png");
    goldPicture = MainCanvas::loadImage("/mainImage/myTexture2dimgMoney.png");
    gemPicture = MainCanvas::loadImage("/mainImage/myTexture2dimgDiamond.png");
    rubyPicture = MainCanvas::loadImage("/mainImage/luongkhoa.png");
    ticketPicture = MainCanvas::loadImage("/mainImage/ticket12.png");
    slotPicture = MainCanvas::loadImage("/mainImage/myTexture2dskill.png");
    slotFocusPicture = MainCanvas::loadImage("/mainImage/myTexture2dskill2.png");
}

// The first call builds the screen, which loads its pictures and places the buttons from the
// canvas size, so that size must be set by then.
std::shared_ptr<TouchPadScreen> TouchPadScreen::getInstance() {
    if (!instance) instance = std::make_shared<TouchPadScreen>();
    return instance;
}

int32_t TouchPadScreen::resultTop() {
    return MainCanvas::hh / 3;
}

// An empty list changes nothing and leaves the current screen up. Otherwise the round is reset
// here, because static state would carry over from the round before.
void TouchPadScreen::open(const std::vector<int16_t>& icons, int8_t kind, int32_t price, int16_t ticketId) {
    if (icons.empty()) return;
    auto me = Char::getOwnCharacter();
    dropY = me->cy - 10;
    setupOrbit();
    items.clear();
    // Neighbours start 25 points, or 50 degrees, apart: seven icons take points 0 to 150, and an
    // eighth gets 175 % 175 = 0, the first one's place.
    for (size_t i = 0; i < icons.size(); ++i) {
        CharMark mark;
        mark.iconId = icons[i];
        // More than seven icons wrap round the circle instead of leaving the tables.
        mark.pathIndex = static_cast<int32_t>((25 * i) % kOrbitPoints);
        mark.vx = GameMath::randomRange(2, 5);
        mark.dir = GameMath::randomRange(-1, 2);
        items.push_back(mark);
    }
    isBeamOn = false;
    isResultSent = false;
    startTime = MainCanvas::timeNow + GameMath::randomRange(1000, 2000);
    state = STATE_CIRCLING;
    priceKind = kind;
    unitPrice = price;
    ticketItemId = ticketId;
    lastPick = selectedButton = -1;
    totalPrice = 0;
    me->moveTo(470, 408, 1);
    me->dir = 2;
    me->state = 1;
    charFrameIndex = effectFrameIndex = effectFrame = slideSpeed = 0;
    resultY = -40;
    resultIcons.clear();
    // countTickets leaves the count alone when the bag holds no matching item, so the old value
    // has to be cleared first.
    tickets = 0;
    countTickets();
    getInstance()->switchToMe();
    SoundEffects::getInstance().playSkill7Sound();
}

// Takes the quantity of the first matching bag slot and stops there; empty slots are skipped.
void TouchPadScreen::countTickets() {
    for (const auto& item : Char::getOwnCharacter()->bagItems) {
        if (item && item->template_ && item->template_->templateID == ticketItemId) {
            tickets = item->quantity;
            return;
        }
    }
}

// The state change ends the beam phase, which update does not leave by itself; the next tick that
// reaches the switch runs reveal.
void TouchPadScreen::setResults(const std::vector<int16_t>& icons) {
    state = STATE_RESULT;
    resultIcons = icons;
}

// The camera goes to the middle of its horizontal range, and adding cmy turns the height of the
// circle into a world coordinate. A small canvas shrinks the radius: hh of 90 gives 40, while from
// 120 on it is 50.
void TouchPadScreen::setupOrbit() {
    GameScreen::cmx = GameScreen::camMaxX / 2;
    radius = MainCanvas::hh < 123 ? MainCanvas::hh / 3 + 10 : 50;
    centreX = 360;
    centreY = GameScreen::cmy + MainCanvas::hh / 3 + 30;
    buildOrbitTables();
}

// Dividing by 1024 takes off the scale of GameMath's sine and cosine. c and s are kept without
// sign, and the quadrant picks the side: at 120 degrees with radius 50, c is 25, right is false
// and up is true, so the point lies 25 left of the centre and s above it. Up subtracts because y
// grows downward.
void TouchPadScreen::buildOrbitTables() {
    if (MainCanvas::isLowGraphic) return;
    for (int32_t i = 0; i < kOrbitPoints; ++i) {
        const int32_t angle = kOrbitStep * i;
        const int32_t c = std::abs(radius * GameMath::cos(angle) / 1024);
        const int32_t s = std::abs(radius * GameMath::sin(angle) / 1024);
        cosTable[i] = c;
        sinTable[i] = s;
        const bool right = angle < 90 || angle >= 270;
        const bool up = angle < 180;
        pointX[i] = right ? centreX + c : centreX - c;
        pointY[i] = up ? centreY - s : centreY + s;
    }
}

int32_t TouchPadScreen::landedIcons() {
    return static_cast<int32_t>(
        std::count_if(items.begin(), items.end(), [](const CharMark& m) { return m.landed; }));
}

// The landed icons that tickets pay for; paidCount is the rest. With 3 tickets and 5 landed icons
// they give 3 and 2, so a unitPrice of 100 makes totalPrice 200.
int32_t TouchPadScreen::landedCount() {
    return std::min(tickets, landedIcons());
}

int32_t TouchPadScreen::paidCount() {
    return landedIcons() - landedCount();
}

void TouchPadScreen::switchToMe() {
    GameScreen::hideHud = true;
    GameScreen::isOverlay = true;
    ScreenBase::switchToMe();
}

// The play screen keeps running underneath. Until startTime the tick ends after circle, before the
// state switch. An exception drops the rest of the tick.
void TouchPadScreen::update() {
    try {
        totalPrice = unitPrice * paidCount();
        countTickets();
        GameScreen::getInstance()->update();
        if (MainCanvas::timeNow < startTime) {
            circle();
            return;
        }
        switch (state) {
            case STATE_CIRCLING:
                // Falls through so that an icon picked by key while still circling starts to drop
                // in this same tick.
                state = STATE_PICKING;
                [[fallthrough]];
            case STATE_PICKING:
                dropPicked();
                break;
            case STATE_BEAM:
                flyAway();
                break;
            case STATE_RESULT:
                reveal();
                break;
            // Lasts one tick: the visible icons get the player's x as their goal once, then start
            // moving towards it.
            case STATE_REVEAL:
                for (CharMark& mark : items) {
                    if (mark.visible) mark.targetX = Char::getOwnCharacter()->cx;
                }
                state = STATE_SHOWN;
                gatherToMe();
                break;
            case STATE_SHOWN:
                gatherToMe();
                break;
            default:
                break;
        }
    } catch (const std::exception&) {
        // The next tick tries again.
    }
}

// Moves two points, or 4 degrees, a tick, and steps from index 174 to 176, which restarts at 0.
// This also gives the icons their first positions, which dropPicked continues from.
void TouchPadScreen::circle() {
    for (CharMark& mark : items) {
        mark.pathIndex += 2;
        if (mark.pathIndex >= kOrbitPoints || mark.pathIndex < 0) mark.pathIndex = 0;
        mark.x = pointX[mark.pathIndex];
        mark.y = pointY[mark.pathIndex];
    }
}

void TouchPadScreen::dropPicked() {
    for (CharMark& mark : items) {
        if (mark.targetY == -999 || mark.landed) continue;
        // The fall gains one pixel a tick, and min stops it exactly on targetY, as the equality
        // test below needs. An icon below its target climbs and may overshoot: from 100 to 95 with
        // vy 0, y runs 100, 99, 97, 94, then turns back through 94 to 95.
        if (mark.y < mark.targetY) {
            if (mark.vy < 0) mark.vy = 0;
            mark.y = std::min(mark.targetY, mark.y + mark.vy);
            ++mark.vy;
        } else {
            if (mark.vy > 0) mark.vy = 0;
            mark.y += mark.vy;
            --mark.vy;
        }
        if (mark.y == mark.targetY) {
            // The landing puff plays once.
            EffectManager::addEffect(std::make_shared<Effect>(19, mark.x - 5, mark.y + 25, 2, 1, -1));
            mark.landed = true;
            SoundEffects::getInstance().playSoftStepSound();
        }
    }
}

// Icons that have not landed climb, one pixel a tick faster, until y is below -9, while landed
// ones stay where they are. The character's pose and the beam advance in the same tick.
void TouchPadScreen::flyAway() {
    for (CharMark& mark : items) {
        if (mark.landed || mark.y < -9) continue;
        if (mark.vy > 0) mark.vy = 0;
        mark.y += mark.vy;
        --mark.vy;
        mark.x += mark.vx * mark.dir;
        mark.vx -= 3;
        if (mark.y == -10) mark.visible = false;
    }
    // Counting from 0, the index passes 20 on the 21st tick and is held there, which keeps it
    // inside charFrames and turns the beam on.
    if (++charFrameIndex > 20) {
        charFrameIndex = 20;
        isBeamOn = true;
        SoundEffects::getInstance().playTouchPadSound();
        // sendTime holds the request back, and isResultSent keeps later ticks from sending it
        // again while the beam waits for the prizes.
        if (MainCanvas::timeNow > sendTime && !isResultSent) {
            RequestSender::getInstance().sendByte127(2, landedIcons());
            isResultSent = true;
        }
    }
    Char::getOwnCharacter()->frame = charFrames[charFrameIndex];
    // Loops over the first six entries, frames 0 and 1, until the prizes arrive; reveal plays the
    // other six.
    if (++effectFrameIndex > 5) effectFrameIndex = 0;
    effectFrame = effectFrames[effectFrameIndex];
}

// The max leaves flyAway's loop from wherever it stood: the first call gives index 6 and the sixth
// gives 11. The seventh turns the beam off and hands the prizes to the landed icons in item order.
void TouchPadScreen::reveal() {
    effectFrameIndex = std::max(effectFrameIndex, 5) + 1;
    if (effectFrameIndex > 11) {
        effectFrameIndex = 11;
        state = STATE_REVEAL;
        isBeamOn = false;
        size_t next = 0;
        for (CharMark& mark : items) {
            // Fewer prizes than landed icons leave the rest unrevealed.
            if (!mark.landed || mark.revealed || next >= resultIcons.size()) continue;
            mark.iconId = resultIcons[next++];
            mark.revealed = true;
        }
    }
    effectFrame = effectFrames[effectFrameIndex];
}

// The slide gains one pixel a call: from -40 to a stop at 40 it takes 13 calls, since 1 to 12 add
// up to 78 of the 80 pixels. min makes it rest exactly on resultTop, the value pressButton
// compares with.
void TouchPadScreen::gatherToMe() {
    ++slideSpeed;
    if (resultY < resultTop()) resultY = std::min(resultTop(), resultY + slideSpeed);
    for (CharMark& mark : items) {
        if (!mark.visible) continue;
        // The motion of dropPicked turned sideways: an icon coming from the right may pass targetX
        // and turn back, and one that reaches it exactly is hidden.
        if (mark.x < mark.targetX) {
            if (mark.vx < 0) mark.vx = 0;
            mark.x = std::min(mark.targetX, mark.x + mark.vx);
            ++mark.vx;
        } else {
            if (mark.vx > 0) mark.vx = 0;
            mark.x += mark.vx;
            --mark.vx;
        }
        if (mark.x == mark.targetX) mark.visible = false;
    }
}

// An index outside items or an icon already landed is ignored. A successful pick just sets the
// landing height; dropPicked does the moving.
void TouchPadScreen::pickItem(int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= items.size() || items[i].landed) return;
    SoundEffects::getInstance().playPickupSound();
    auto me = Char::getOwnCharacter();
    const int64_t money = priceKind == 1 ? me->getTotalGems() : me->gold;
    // Money matters once the landed icons have used up the tickets. With 2 tickets, 3 landed icons
    // and a unitPrice of 100, totalPrice is 100 and the next pick needs 200. Widening before the
    // addition keeps the sum from overflowing 32 bits.
    if (landedCount() >= tickets && money < static_cast<int64_t>(unitPrice) + totalPrice) {
        if (GameScreen::infoBar)
            GameScreen::infoBar->addInfo(
                TextTable::notEnoughText + " " + (priceKind == 1 ? TextTable::gemText : TextTable::goldText),
                0);
        return;
    }
    lastPick = i;
    items[i].targetY = dropY + GameMath::randomRange(-3, 3);
}

// The first press selects a button and the next press of the same one acts. The selection stays,
// so further presses act at once.
void TouchPadScreen::pressButton(int32_t b) {
    if (b != selectedButton) {
        selectedButton = b;
        return;
    }
    if (b == 1) {
        GameScreen::isOverlay = false;
        GameScreen::getInstance()->switchToMe();
    } else if (state < STATE_BEAM) {
        // With nothing landed the press has no effect and picking goes on.
        if (landedIcons() >= 1) {
            state = STATE_BEAM;
            SoundEffects::getInstance().playSkillSound();
            Char::getOwnCharacter()->useSkill(GameScreen::skillPaints.size() > 13 ? GameScreen::skillPaints[13] : nullptr, 0);
            sendTime = MainCanvas::timeNow + GameMath::randomRange(2000, 3000);
        }
    } else if (resultY == resultTop()) {
        // Reached when the result frame has come to rest; while the beam runs or the frame slides,
        // button 0 does nothing.
        RequestSender::getInstance().sendByte127(priceKind, 0);
    }
}

// A wait leaves the input untouched. An open chat box or menu blocks touches but not keys. Handled
// keys are reset before they act, and the final clear drops the others so they do not carry over.
void TouchPadScreen::updateKey() {
    if (WaitInfo::isWaiting) return;
    if (!(ChatInput::instance && ChatInput::instance->isShown) &&
        !(MainCanvas::menu && MainCanvas::menu->isShown))
        handleTouch();
    for (int32_t key = 1; key <= 7; ++key) {
        if (!MainCanvas::isKeyPressed[key]) continue;
        MainCanvas::isKeyPressed[key] = false;
        pickItem(key - 1);  // keys past the icons do nothing
    }
    if (MainCanvas::isKeyPressed[12]) {
        MainCanvas::isKeyPressed[12] = false;
        pressButton(0);
    }
    if (MainCanvas::isKeyPressed[13]) {
        MainCanvas::isKeyPressed[13] = false;
        pressButton(1);
    }
    MainCanvas::clearKeyPressed();
}

// Touches count during picking alone. Icon positions lose the camera offset to match the pointer,
// and the 30 by 30 area starts 20 left of and 10 above the icon. The buttons are in screen
// coordinates already.
void TouchPadScreen::handleTouch() {
    if (state != STATE_PICKING || !MainCanvas::isPointerClick) return;
    const auto tapped = [] { return MainCanvas::isPointerClick && MainCanvas::isPointerJustRelease; };
    for (size_t i = 0; i < items.size(); ++i) {
        const CharMark& mark = items[i];
        if (MainCanvas::isPointerHoldIn(mark.x - GameScreen::cmx - 20, mark.y - GameScreen::cmy - 10, 30,
                                        30) &&
            tapped())
            pickItem(static_cast<int32_t>(i));
    }
    for (int32_t b = 0; b < 2; ++b) {
        if (MainCanvas::isPointerClick && MainCanvas::isPointerHoldIn(buttonX[b], buttonY, 36, 36) &&
            tapped())
            pressButton(b);
    }
}

// The play screen comes first, so the rest lies over it. resetTranslate has to stand between the
// icons, drawn with the camera offset, and the parts in screen coordinates.
void TouchPadScreen::paint(DrawContext& g) {
    try {
        GameScreen::getInstance()->paint(g);
        paintWorld(g);
        MainCanvas::resetTranslate(g);
        paintPurse(g);
        paintButtons(g);
        if (state >= STATE_REVEAL) paintResult(g);
    } catch (const std::exception&) {
        // The next frame paints again.
    }
}

void TouchPadScreen::paintWorld(DrawContext& g) {
    constexpr int32_t centre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
    constexpr int32_t topLeft = DrawContext::ANCHOR_TOP | DrawContext::ANCHOR_LEFT;
    g.translate(-GameScreen::cmx, -GameScreen::cmy);
    g.translate(0, MainCanvas::backgroundOffsetY);
    // Shadows get their own pass so that none covers an icon. One shows when its icon is less than
    // 20 pixels above the landing height: for targetY 300, from y 281 on, drawn at 307.
    for (const CharMark& mark : items) {
        if (mark.visible && mark.targetY - 20 < mark.y)
            g.drawImage(shadowPicture, mark.x, mark.targetY + 7, centre);
    }
    for (const CharMark& mark : items) {
        if (mark.visible) SmallImageStore::drawSmallImage(g, mark.iconId, mark.x, mark.y, 0, centre);
    }
    if (!isBeamOn) return;
    const auto me = Char::getOwnCharacter();
    if (beamStrip) {
        // The beam runs left from the character in 30-pixel tiles set 29 apart, so neighbours
        // overlap by one pixel. A canvas 320 wide gets 11 of them.
        for (int32_t i = 0; i < MainCanvas::w / 30 + 1; ++i)
            beamStrip->drawFrame(effectFrame, me->cx - 58 - 29 * i, me->cy - 25, 0, topLeft, g);
    }
    if (sourceStrip) sourceStrip->drawFrame(effectFrame, me->cx - 83, me->cy - 44, 0, topLeft, g);
}

void TouchPadScreen::paintPurse(DrawContext& g) {
    constexpr int32_t centre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
    const int32_t w = MainCanvas::w;
    const auto me = Char::getOwnCharacter();
    const auto text = [&](const FontPtr& font, const std::string& t, int32_t tx, int32_t ty) {
        if (font) font->drawStringShadow(g, t, tx, ty, BitmapFont::ALIGN_LEFT, BitmapFont::tahoma_7_grey);
    };
    g.setColor(0xCE5E0C);
    g.fillRect(w - 240, 0, 240, 15);
    g.drawImage(goldPicture, w - 229, 8, centre);
    text(BitmapFont::tahoma_7_yellow, me->goldText, w - 216, 2);
    g.drawImage(gemPicture, w - 150, 7, centre);
    text(BitmapFont::tahoma_7_yellow, me->gemsText, w - 140, 2);
    g.drawImage(rubyPicture, w - 90, 8, centre);
    text(BitmapFont::tahoma_7_yellow, me->rubiesText, w - 80, 2);
    g.drawImage(ticketPicture, w - 40, 8, centre);
    text(BitmapFont::tahoma_7_yellow, std::to_string(tickets), w - 30, 2);
    // The cost row below disappears once the prizes are on the icons. Until then it shows the
    // money for paidCount icons and the tickets for landedCount.
    if (state > STATE_RESULT) return;
    g.setColor(0xB49F84);
    g.fillRect(w - 140, 15, 140, 15);
    if (priceKind == 1) {
        g.drawImage(rubyPicture, w - 119, 22, centre);
        g.drawImage(gemPicture, w - 122, 22, centre);
    } else {
        g.drawImage(goldPicture, w - 119, 23, centre);
    }
    text(BitmapFont::tahoma_7_red, " -" + std::to_string(totalPrice), w - 110, 17);
    g.drawImage(ticketPicture, w - 60, 22, centre);
    text(BitmapFont::tahoma_7_red, " -" + std::to_string(landedCount()), w - 50, 17);
}

void TouchPadScreen::paintButtons(DrawContext& g) {
    constexpr int32_t centre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
    for (int32_t b = 0; b < 2; ++b) {
        g.drawImageTopLeft(slotPicture, buttonX[b], buttonY);
        if (b == selectedButton) g.drawImageTopLeft(slotFocusPicture, buttonX[b], buttonY);
    }
    if (state < STATE_RESULT) {
        SmallImageStore::drawSmallImage(g, 540, 16 + 14, buttonY + 14, 0, centre);
    } else {
        g.drawImageTopLeft(leftFace, 16 + 4, buttonY + 4);
    }
    g.drawImageTopLeft(rightFace, buttonX[1] + 4, buttonY + 4);
}

void TouchPadScreen::paintResult(DrawContext& g) {
    const int32_t left = MainCanvas::w / 2 - 115;
    g.setColor(0x664400);
    g.fillRect(left, resultY, 230, 40);
    g.setColor(0xDAC9B4);
    g.fillRect(left + 1, resultY + 1, 228, 38);
    const int32_t n = static_cast<int32_t>(resultIcons.size());
    // Steps of 30 centre the row: at width 320, three prizes start at x 120, 150 and 180.
    for (int32_t i = 0; i < n; ++i) {
        SmallImageStore::drawSmallImage(g, resultIcons[static_cast<size_t>(i)],
                                        MainCanvas::w / 2 + 5 - n * 30 / 2 + 30 * i, resultY + 10, 0,
                                        DrawContext::ANCHOR_TOP | DrawContext::ANCHOR_LEFT);
    }
}
