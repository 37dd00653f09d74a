#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "dispatch/MessagePtr.h"
#include "foundation/ObjectMap.h"
#include "foundation/SysUtil.h"
#include "net/GameSession.h"
#include "net/MessageListener.h"

// Routes incoming messages and records connection events. The events are raised on session threads and
// polled and cleared by the canvas on the main thread. Each session keeps its own events, so that a
// main-session connect and a second-session failure in one tick are both seen for what they are.
class MessageDispatcher : public MessageListener {
  public:
    // The events one session has reported since the last take.
    struct ConnectionEvents {
        bool connectOK = false;
        bool disconnected = false;
        bool connectFail = false;
    };

    static std::shared_ptr<MessageDispatcher> getInstance();

    // Handles one received message on the main thread: the second dispatcher first, then this one's own
    // selection. An error ends that message only; nothing escapes.
    void onMessage(const std::shared_ptr<NetMessage>& message) override;
    void onConnectionFail(bool isMain) override;
    void onDisconnected(bool isMain) override;
    void onConnectOK(bool isMain) override;

    // Returns and clears the pending events of one session; the canvas handles them in the order
    // connected, disconnected, failed.
    static ConnectionEvents takeConnectionEvents(bool isMain);

    // Raised when any session has the event pending (kept in step by takeConnectionEvents); stored in
    // SysUtil, whose session callbacks raise them.
    static inline std::atomic<bool>& isConnectOKPending = SysUtil::connectOKPending;
    static inline std::atomic<bool>& isConnectFailPending = SysUtil::connectFailPending;
    static inline std::atomic<bool>& isDisconnectedPending = SysUtil::disconnectedPending;
    // The isMain argument of the last connection event.
    static inline std::atomic<bool> isMainSession{true};
    // While set, neither session hands out received messages; the sessions keep it.
    static inline std::atomic<bool>& isQueueOnHold = GameSession::isQueueOnHold;
    // While the server sends data files; the dispatch work sets it.
    static inline std::atomic<bool> isLoadingResources{false};

    // Frame lists of a monster template (by its id in decimal): one int list per animation.
    using FrameLists = std::vector<std::vector<int32_t>>;
    static inline ObjectMap<FrameLists> mobTemplateImages;

    // The map message whose body waits for the map's tile grid.
    MessagePtr pendingMapMessage;

    // Runs a handler (none: nothing) so that an error it raises ends only this message.
    static void runGuarded(MessageHandler handler, const MessagePtr& message);

    // Reads a monster template's frame lists from the rest of a picture message.
    static void readMobTemplateImage(const MessagePtr& message, int32_t templateId);
    // Applies a map body from the message's reader at its current position.
    static void loadMapInfo(const MessagePtr& message);
    // The last step of every map load.
    static void finishMapLoad(int8_t arrivalKind);
    // After a map body that could not be read: ends the load and asks the server for the map again.
    // The travel's reload (AutoTravel::requestReload) is this one.
    static void requestReload();

  private:
    struct PendingEvents {
        std::atomic<bool> connectOK{false};
        std::atomic<bool> disconnected{false};
        std::atomic<bool> connectFail{false};
    };
    static PendingEvents& pending(bool isMain);

    static PendingEvents mainPending_;
    static PendingEvents secondPending_;
};
