/*
 * Supplies the shared second session, a function-local static constructed once on the first
 * getInstance call, even when threads race.
 */
#include "net/SecondSession.h"

SecondSession& SecondSession::getInstance() {
    static SecondSession instance;
    return instance;
}

SecondSession::SecondSession() : GameSession(false, false) {}
