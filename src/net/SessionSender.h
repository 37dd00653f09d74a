#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "net/NetMessage.h"

class GameSession;
class SessionConnection;

// A session's send queue and the sender loop of its connections. The queue outlives the connections:
// messages still waiting go out on the next one unless the queue is cleared.
class SessionSender {
  public:
    explicit SessionSender(GameSession& session) : session_(session) {}

    void add(std::shared_ptr<NetMessage> message);
    void clear();
    // Wakes the sender loops to look again: the key has come or a connection has ended.
    void wake();

    // Writes the queue out while the connection is keyed, until the connection ends; between passes it
    // sleeps until a message is queued, the key comes or the connection ends.
    void run(SessionConnection& connection);
    // Writes one frame: the command, the 2-byte length and the payload, XORed when keyed; unkeyed only
    // the command and two zero bytes. False when the connection is gone.
    static bool writeMessage(SessionConnection& connection, const NetMessage& message);

  private:
    std::shared_ptr<NetMessage> first();
    // Removes the first entry when it is still the given message.
    void removeFirst(const std::shared_ptr<NetMessage>& message);
    void writeQueue(SessionConnection& connection);
    // Waits until there is work for the loop or the connection has ended.
    void waitForWork(SessionConnection& connection);

    GameSession& session_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // One connection writes at a time: an old connection's loop that has written a message but not yet
    // removed it must not let the next connection send it again.
    std::mutex writeMutex_;
    std::deque<std::shared_ptr<NetMessage>> queue_;
};
