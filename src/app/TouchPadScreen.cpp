#include "app/TouchPadScreen.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "assistant/InfoBar.h"
#include "foundation/GameMath.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"

namespace {
std::shared_ptr<TouchPadScreen> instance;
}

TouchPadScreen::TouchPadScreen() {
    buttonX = {16, MainCanvas::w - 40};
    buttonY = MainCanvas::h - 41;
}

std::shared_ptr<TouchPadScreen> TouchPadScreen::getInstance() {
    if (!instance) instance = std::make_shared<TouchPadScreen>();
    return instance;
}

int32_t TouchPadScreen::resultTop() {
    return MainCanvas::hh / 3;
}

void TouchPadScreen::open(const std::vector<int16_t>& icons, int8_t kind, int32_t price, int16_t ticketId) {
    if (icons.empty()) return;
    auto me = Char::getOwnCharacter();
    dropY = me->cy - 10;
    setupOrbit();
    items.clear();
    for (size_t i = 0; i < icons.size(); ++i) {
        CharMark mark;
        mark.iconId = icons[i];
        // More than seven icons wrap round the circle instead of leaving the tables.
        mark.orbitIndex = static_cast<int32_t>((25 * i) % kOrbitPoints);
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
    me->cx = 470;
    me->cy = 408;
    me->dir = 2;
    me->state = 1;
    charFrameIndex = effectFrameIndex = effectFrame = slideSpeed = 0;
    resultY = -40;
    resultIcons.clear();
    tickets = 0;
    countTickets();
    getInstance()->switchToMe();
}

void TouchPadScreen::setResults(const std::vector<int16_t>& icons) {
    state = STATE_RESULT;
    resultIcons = icons;
}

void TouchPadScreen::setupOrbit() {
    GameScreen::cmx = GameScreen::camMaxX / 2;
    radius = MainCanvas::hh < 123 ? MainCanvas::hh / 3 + 10 : 50;
    centreX = 360;
    centreY = GameScreen::cmy + MainCanvas::hh / 3 + 30;
    buildOrbitTables();
}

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

void TouchPadScreen::circle() {
    for (CharMark& mark : items) {
        mark.orbitIndex += 2;
        if (mark.orbitIndex >= kOrbitPoints || mark.orbitIndex < 0) mark.orbitIndex = 0;
        mark.x = pointX[mark.orbitIndex];
        mark.y = pointY[mark.orbitIndex];
    }
}

void TouchPadScreen::dropPicked() {
    for (CharMark& mark : items) {
        if (mark.targetY == -999 || mark.landed) continue;
        if (mark.y < mark.targetY) {
            if (mark.vy < 0) mark.vy = 0;
            mark.y = std::min(mark.targetY, mark.y + mark.vy);
            ++mark.vy;
        } else {
            if (mark.vy > 0) mark.vy = 0;
            mark.y += mark.vy;
            --mark.vy;
        }
        if (mark.y == mark.targetY) mark.landed = true;
    }
}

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
    if (++charFrameIndex > 20) {
        charFrameIndex = 20;
        isBeamOn = true;
        if (MainCanvas::timeNow > sendTime && !isResultSent) {
            RequestSender::getInstance().sendByte127(2, landedIcons());
            isResultSent = true;
        }
    }
    Char::getOwnCharacter()->poseFrame = charFrames[charFrameIndex];
    if (++effectFrameIndex > 5) effectFrameIndex = 0;
    effectFrame = effectFrames[effectFrameIndex];
}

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

void TouchPadScreen::gatherToMe() {
    ++slideSpeed;
    if (resultY < resultTop()) resultY = std::min(resultTop(), resultY + slideSpeed);
    for (CharMark& mark : items) {
        if (!mark.visible) continue;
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

void TouchPadScreen::pickItem(int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= items.size() || items[i].landed) return;
    auto me = Char::getOwnCharacter();
    const int64_t money = priceKind == 1 ? me->getTotalGems() : me->gold;
    if (landedCount() >= tickets && money < static_cast<int64_t>(unitPrice) + totalPrice) {
        if (GameScreen::infoBar)
            GameScreen::infoBar->addInfo(std::string("Not enough ") + (priceKind == 1 ? "gem" : "gold"), 0);
        return;
    }
    lastPick = i;
    items[i].targetY = dropY + GameMath::randomRange(-3, 3);
}

void TouchPadScreen::pressButton(int32_t b) {
    if (b != selectedButton) {
        selectedButton = b;
        return;
    }
    if (b == 1) {
        GameScreen::isOverlay = false;
        GameScreen::getInstance()->switchToMe();
    } else if (state < STATE_BEAM) {
        if (landedIcons() >= 1) {
            state = STATE_BEAM;
            sendTime = MainCanvas::timeNow + GameMath::randomRange(2000, 3000);
        }
    } else if (resultY == resultTop()) {
        RequestSender::getInstance().sendByte127(priceKind, 0);
    }
}

void TouchPadScreen::updateKey() {
    if (WaitInfo::isWaiting) return;
    for (int32_t key = 1; key <= 7; ++key) {
        if (!MainCanvas::isKeyPressed[key]) continue;
        MainCanvas::isKeyPressed[key] = false;
        pickItem(key - 1);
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
