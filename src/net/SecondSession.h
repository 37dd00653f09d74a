#pragma once
#include <cstdint>
#include <mutex>
#include <string>

#include "net/GameSession.h"

// The second TCP session, of the main session's design, to the address named in the key message. It
// reports its events with isMain false and reads command 66 with the 2-byte length.
class SecondSession : public GameSession {
  public:
    static SecondSession& getInstance();
    SecondSession();

    // The address the last key message named and whether to use it: the storage behind GameApp::host2,
    // port2, useSecondSession and secondAddressMutex. The key messages of both sessions write them on
    // their reader threads, hence the mutex.
    static inline std::mutex addressMutex;
    static inline std::string host2;
    static inline int32_t port2 = 0;
    static inline bool useSecondSession = false;
};
