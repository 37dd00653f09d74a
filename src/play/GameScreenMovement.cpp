// My character's movement by its state, from the held direction keys. The character's update carries
// the speeds out; here only the intent is set.
#include <cstdlib>

#include "actors/Char.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"

namespace {
// Diagonal jump keys of the phone keypad. Standing, running and jumping read them, and only while
// captchaMob is unset, as the same keys then serve for typing the code.
constexpr int32_t kUpLeft = 1, kUpRight = 3;

struct MoveKeys {
    int32_t fire, up, left, right;
};

// Each value is used directly as an index into the canvas's key arrays, so both sets must stay
// within their size.
MoveKeys moveKeys() {
    if (Main::isPC) return {25, 21, 23, 24};
    return {5, 2, 4, 6};
}

// Reads the key without clearing it, so a held direction acts again on every tick, unlike
// takeFire, which uses up the press.
bool held(int32_t key) {
    return MainCanvas::isKeyHold[static_cast<size_t>(key)];
}

// Clears the fire key when it was pressed.
bool takeFire() {
    auto& pressed = MainCanvas::isKeyPressed[static_cast<size_t>(moveKeys().fire)];
    if (!pressed) return false;
    pressed = false;
    return true;
}

// Called before a jump changes the speeds, so the point where the path bends is reported. Nothing
// is sent if the position equals the last sent one.
void sendIfMoved(const Char& me) {
    if (me.cx != me.lastSentX || me.cy != me.lastSentY) RequestSender::getInstance().sendCharMove();
}

// A flight or fall sends only after a long way from the last sent point.
void sendIfFarMoved(const Char& me) {
    // Either axis is enough: 97 pixels sideways or 25 up or down sends, while 96 and 24 do not.
    if (std::abs(me.cx - me.lastSentX) > 96 || std::abs(me.cy - me.lastSentY) > 24)
        RequestSender::getInstance().sendCharMove();
}

// Facing the other way, the key only turns my character; else it moves. True when it moved.
bool turnOrMove(Char& me, int32_t dir, int32_t vx) {
    if (me.dir != dir) {
        me.dir = dir;
        return false;
    }
    me.vx = vx;
    return true;
}

// Enters state 3 with an upward speed (negative vy). Resetting jumpCount grants moveJumping a new
// set of lifts.
void liftOff(Char& me) {
    me.vy = -10;
    me.state = 3;
    me.jumpCount = 0;
}

bool canFlyNow(const Char& me) {
    return me.canFly && me.mp > 0;
}
}  // namespace

void GameScreen::startJump(int32_t vx) {
    const auto me = Char::getOwnCharacter();
    sendIfMoved(*me);
    me->vx = vx;
    liftOff(*me);
}

void GameScreen::moveByState(Char& me) {
    switch (me.state) {
        case 1:
            // A shot from a skill slot this tick suppresses standing input. updateKey clears the
            // flag only after this call, so it lasts for one pass.
            if (!firedFromSlot) moveStanding(me);
            return;
        case 2:
            return moveRunning(me);
        case 3:
            return moveJumping(me);
        case 4:
            return moveFalling(me);
        case 7:
            return moveSlowed(me);
        case 10:
            return moveFlying(me);
        default:
            return;
    }
}

void GameScreen::moveStanding(Char& me) {
    const MoveKeys k = moveKeys();
    const bool phone = !Main::isPC;
    // The branches exclude each other: a tick that fires neither turns, jumps nor starts to run.
    // The same holds in moveRunning, while the airborne states fire and still steer.
    if (takeFire()) {
        doFire(false);
    } else if (held(k.up)) {
        if (!me.isMoveLocked) startJump(0);
    } else if (phone && held(kUpLeft) && !captchaMob) {
        // The turn happens even when isMoveLocked is set; only the jump is held back.
        me.dir = -1;
        if (!me.isMoveLocked) startJump(-4);
    } else if (phone && held(kUpRight) && !captchaMob) {
        me.dir = 1;
        if (!me.isMoveLocked) startJump(4);
    } else if (held(k.left) || held(k.right)) {
        const int32_t dir = held(k.left) ? -1 : 1;
        autoAttackOn = false;
        me.isBinding = false;
        // Starting to run takes two ticks when facing away: the first only turns, the next sets
        // state 2 and the speed. turnOrMove is not used because the lock must block the move but
        // not the turn.
        if (me.dir != dir) {
            me.dir = dir;
        } else if (!me.isMoveLocked) {
            if (me.cx != me.lastSentX) RequestSender::getInstance().sendCharMove();
            me.state = 2;
            me.vx = dir * me.speed;
        }
    }
}

void GameScreen::moveRunning(Char& me) {
    const MoveKeys k = moveKeys();
    const bool phone = !Main::isPC;
    if (takeFire()) {
        doFire(true);
    } else if (held(k.up)) {
        sendIfMoved(me);
        liftOff(me);
    } else if (phone && (held(kUpLeft) || held(kUpRight)) && !captchaMob) {
        const int32_t dir = held(kUpLeft) ? -1 : 1;
        sendIfMoved(me);
        me.vx = 4 * dir;
        me.dir = dir;
        liftOff(me);
    } else if (held(k.left) || held(k.right)) {
        const int32_t dir = held(k.left) ? -1 : 1;
        autoAttackOn = false;
        // On a turn only dir changes; vx keeps its old value until the next tick with the key
        // held.
        turnOrMove(me, dir, dir * me.speed);
    }
}

void GameScreen::moveJumping(Char& me) {
    const MoveKeys k = moveKeys();
    const bool diagonals = !captchaMob;
    autoAttackOn = false;
    if (takeFire()) doFire(true);
    const bool toLeft = held(k.left) || (diagonals && held(kUpLeft));
    const bool toRight = held(k.right) || (diagonals && held(kUpRight));
    // Left wins when both sides are held. A tick that turns my character ends here, so it cannot
    // also give a lift.
    if ((toLeft || toRight) && !turnOrMove(me, toLeft ? -1 : 1, (toLeft ? -1 : 1) * me.speed)) return;
    const bool up = held(k.up) || (diagonals && (held(kUpLeft) || held(kUpRight)));
    // At most eight lifts in one jump.
    if (up && canFlyNow(me) && me.jumpCount <= 7 && me.vy >= -3) {
        // A lift needs vy of -3 or more, so after lift-off at -10 or a lift at -7 the rise must
        // first slow down. Holding up therefore does not spend all lifts at once.
        ++me.jumpCount;
        me.vy = -7;
    }
}

void GameScreen::moveFalling(Char& me) {
    const MoveKeys k = moveKeys();
    if (takeFire()) doFire(true);
    if (held(k.up) && canFlyNow(me)) {
        autoAttackOn = false;
        sendIfFarMoved(me);
        // No return follows, so a held direction is still handled in this tick. If my character
        // already faces that way, jumpCount goes to 1 and the new jump has seven lifts left
        // instead of eight.
        liftOff(me);
    }
    if (!held(k.left) && !held(k.right)) return;
    const int32_t dir = held(k.left) ? -1 : 1;
    autoAttackOn = false;
    if (!turnOrMove(me, dir, dir * me.speed)) return;
    // While falling, jumpCount counts the ticks of steering in the faced direction, not lifts. The
    // sixth such tick can start flight, provided vy is above 6; turning ticks do not count.
    ++me.jumpCount;
    // A long fall with a direction held turns into flight.
    if (me.jumpCount > 5 && me.vy > 6) {
        me.state = 10;
        me.jumpCount = 0;
        me.vy = 0;
    }
}

void GameScreen::moveFlying(Char& me) {
    const MoveKeys k = moveKeys();
    if (takeFire()) doFire(true);
    // Without the flying ability or with no mp left, the direction keys do nothing here, though a
    // fire press has already been handled.
    if (!canFlyNow(me)) return;
    if (held(k.up)) {
        autoAttackOn = false;
        sendIfFarMoved(me);
        liftOff(me);
    } else if (held(k.left)) {
        autoAttackOn = false;
        // Flight is one faster than running: speed 5 gives vx -6 to the left.
        turnOrMove(me, -1, -(me.speed + 1));
    } else if (held(k.right)) {
        // The right branch leaves the auto attack on, as the left one does not.
        turnOrMove(me, 1, me.speed + 1);
    }
}

void GameScreen::moveSlowed(Char& me) {
    const MoveKeys k = moveKeys();
    // The fire press is used up without an attack, so it has no effect in this state.
    takeFire();
    if (!held(k.left) && !held(k.right)) return;
    const int32_t dir = held(k.left) ? -1 : 1;
    autoAttackOn = false;
    // Two slower than running: speed 6 to the left gives vx -4.
    turnOrMove(me, dir, dir * (me.speed - 2));
}
