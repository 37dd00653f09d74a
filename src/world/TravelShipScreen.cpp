/*
 * Animates the journey one tick at a time. update works out the vessel's offset, moves the
 * streaks, counts seconds and requests the transport once the offset is far enough; paint then
 * draws the vessel at shipBaseX + shipOffset. switchToMe resets the offset and the flags but
 * leaves kind, durationSeconds and elapsedSeconds alone, and it reads kind to decide on the
 * speed-up button, so kind has to be set before it is called.
 */
#include "world/TravelShipScreen.h"

#include <algorithm>

#include "actors/Char.h"
#include "app/Command.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "login/ScreenListener.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"

namespace {
// Columns are random and rows evenly spaced. The division comes first, so a height of 330 gives a
// spacing of 16 and a last row at 304.
void placeStreaks(std::array<int32_t, TravelShipScreen::streakCount>& xs,
                  std::array<int32_t, TravelShipScreen::streakCount>& ys) {
    for (int32_t i = 0; i < TravelShipScreen::streakCount; ++i) {
        xs[static_cast<size_t>(i)] = GameMath::randomRange(0, MainCanvas::w);
        ys[static_cast<size_t>(i)] = MainCanvas::h / TravelShipScreen::streakCount * i;
    }
}

void stepStreaks(std::array<int32_t, TravelShipScreen::streakCount>& xs, int32_t step, int32_t w) {
    for (auto& x : xs) {
        x -= step;
        // The widest streak is 18 pixels, so at -20 it has fully left the screen before it
        // reappears at the right edge.
        if (x < -20) x = w;
    }
}

bool hasGems() {
    const auto me = Char::getOwnCharacter();
    return me && me->getTotalGems() > 0;
}
}  // namespace

std::shared_ptr<TravelShipScreen> TravelShipScreen::getInstance() {
    if (!instance) instance = std::make_shared<TravelShipScreen>();
    return instance;
}

TravelShipScreen::TravelShipScreen() : listener(std::make_shared<ScreenListener>(this)) {
    placeStreaks(farX, farY);
    placeStreaks(nearX, nearY);
}

TravelShipScreen::~TravelShipScreen() {
    // The commands share the listener and may outlive the screen, so it is cut off from this
    // object here.
    listener->detach();
}

void TravelShipScreen::switchToMe() {
    if (!shipPicture) shipPicture = MainCanvas::loadImage("/mainImage/myTexture2dfutherShip.png");
    if (!submarinePicture) submarinePicture = MainCanvas::loadImage("/mainImage/taungam.png");
    fastMode = false;
    arrivalSent = false;
    center = hasGems() && kind == 0
                 ? std::make_shared<Command>(TextTable::speedUpText, listener, ACTION_ASK, nullptr)
                 : nullptr;
    shipOffset = 0;
    ScreenBase::switchToMe();
}

void TravelShipScreen::moveVessel(int32_t w) {
    if (kind == 1) {
        shipOffset += 2;
    } else if (!fastMode) {
        // A negative time from the server would move the ship backwards for ever: it waits as with none.
        shipOffset = durationSeconds <= 0 ? 0 : elapsedSeconds * (w / 2) / durationSeconds;
    }
}

void TravelShipScreen::moveStreaks(int32_t w) {
    stepStreaks(farX, speed / 2, w);
    stepStreaks(nearX, speed, w);
    // The streaks gain speed every third tick, so going from 5 to the normal limit of 25 takes
    // about 60 ticks.
    if (MainCanvas::gameTick % 3 == 0) speed = std::min(speed + (fastMode ? 2 : 1), fastMode ? 80 : 25);
}

// Adds at most one second per call, however long the gap since the last one, and restarts the
// interval from now.
void TravelShipScreen::countSeconds() {
    const int64_t now = SysUtil::nowMillis();
    if (now - lastSecondMs < 1000) return;
    lastSecondMs = now;
    ++elapsedSeconds;
}

void TravelShipScreen::update() {
    const int32_t w = MainCanvas::w;
    moveVessel(w);
    GameSession::isQueueOnHold = false;
    if (kind == 1) {
        shipBaseX = 0;
    } else {
        const int32_t b = shipBaseX;
        // Covers about an eighth of the remaining way to the middle each tick: with w 480, 0
        // becomes 30, then 56. Truncation stops it at 233, a little short of 240.
        shipBaseX = (b + (b + (b + w / 2) / 2) / 2) / 2;
    }
    moveStreaks(w);
    countSeconds();
    if (fastMode) shipOffset += 3;
    // The flag is needed because update keeps running with the offset past the limit until another
    // screen takes over. At w 480 the limit is 270, while the timed formula reaches 240 when the
    // duration is up, so the ship's request follows somewhat later.
    if (shipOffset >= w / 2 + 30 && !arrivalSent) {
        arrivalSent = true;
        RequestSender::getInstance().requestTransportNow();
    }
    ScreenBase::update();
}

void TravelShipScreen::paint(DrawContext& g) {
    const int32_t w = MainCanvas::w, h = MainCanvas::h;
    const bool submarine = kind == 1;
    g.setColor(submarine ? 0x2EA4FF : 0x000000);
    g.fillRect(0, 0, w, h);
    g.setColor(submarine ? 0xA9FEFF : 0xE1DEDE);
    for (size_t i = 0; i < farX.size(); ++i) g.fillRect(farX[i], farY[i], 10, 2);
    const int32_t anchor = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
    const int32_t x = shipBaseX + shipOffset;
    if (submarine) {
        if (submarinePicture) g.drawRegion(submarinePicture, 0, 0, 144, 79, 2, x, h / 2, anchor);
    } else if (shipPicture) {
        g.drawRegion(shipPicture, 0, 0, 72, 95, 7, x, h / 2, anchor);
    }
    g.setColor(submarine ? 0x72FDFF : 0xE3E3E3);
    // Drawn after the vessel so that the near streaks pass in front of it and the far ones behind.
    for (size_t i = 0; i < nearX.size(); ++i) g.fillRect(nearX[i], nearY[i], 18, 3);
    ScreenBase::paint(g);
}

void TravelShipScreen::perform(int32_t action, std::shared_ptr<void>) {
    switch (action) {
        case ACTION_ASK:
            MainCanvas::startYesNoDialog(
                TextTable::goToFutureText,
                std::make_shared<Command>(TextTable::yesCaption, listener, ACTION_BUY, nullptr),
                std::make_shared<Command>(TextTable::noCaption, listener, ACTION_CANCEL, nullptr));
            break;
        case ACTION_BUY:
            // Gems are counted again because the number may have changed since switchToMe created
            // the button.
            if (!hasGems()) return;
            fastMode = true;
            MainCanvas::endDialog();
            // Removes the button, so the speed-up cannot be asked for twice in one journey.
            center = nullptr;
            break;
        case ACTION_CANCEL:
            MainCanvas::endDialog();
            break;
        default:
            break;
    }
}
