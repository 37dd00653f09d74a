#pragma once
#include <cstdint>
#include <mutex>
#include <string>

// The application object. Only the second-session address exists yet; the application work completes it.
class GameApp {
  public:
    // Guards host2, port2 and useSecondSession: the key messages of both sessions write them on their
    // reader threads.
    static inline std::mutex secondAddressMutex;
    static inline std::string host2;
    static inline int32_t port2 = 0;
    static inline bool useSecondSession = false;
};
