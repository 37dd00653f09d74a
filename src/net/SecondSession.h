#pragma once
#include <memory>

// The second session. Stub: what Main calls; its own work completes it.
class SecondSession {
  public:
    static std::shared_ptr<SecondSession> getInstance() {
        static auto session = std::make_shared<SecondSession>();
        return session;
    }
    void update() {}
    void close() {}
};
