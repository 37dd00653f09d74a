#pragma once
#include "net/GameSession.h"

// The second TCP session, of the main session's design, to the address named in the key message. It
// reports its events with isMain false and reads command 66 with the 2-byte length.
class SecondSession : public GameSession {
  public:
    static SecondSession& getInstance();
    SecondSession();
};
