#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ISession;
class NetMessage;

// Builds and sends every outgoing request. Stub: the requests of the icon stores, the waypoints,
// the clan icon dialog and the prize game; its own work completes it (guards, session chooser).
class RequestSender {
  public:
    static RequestSender& getInstance();

    // The session a request goes through; the main session unless a test points it elsewhere.
    ISession* session = nullptr;

    void requestIcon(int32_t iconId);
    void requestImageByName(const std::string& name);
    void sendImageSources(const std::vector<std::string>& sources);
    void sendByte127(int32_t kind, int32_t value);
    void sendAction46(int32_t action, int32_t value, const std::string& text);
    void sendCharMove();
    void requestMapExit();
    void requestMapExitAlt();

  private:
    RequestSender();
    void send(const std::shared_ptr<NetMessage>& message);
};
