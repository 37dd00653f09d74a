#pragma once
#include <memory>

// The main game session. Stub: what Main calls; its own work completes it.
class GameSession {
  public:
    static std::shared_ptr<GameSession> getInstance() {
        static auto session = std::make_shared<GameSession>();
        return session;
    }
    void update() {}
    void close() {}
};
