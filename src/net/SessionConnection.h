#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "net/ByteSource.h"
#include "net/SessionKey.h"
#include "platform/TcpSocket.h"

// One connection of a session: its socket, stream key, threads and end flag. A new one is made for every
// connect, so the threads of a closed connection can never report on, write to or close a newer one.
class SessionConnection : public ByteSource {
  public:
    ~SessionConnection() override;

    // Claims the end of the connection: true for the first caller only (the client's close, or the thread
    // that lost the connection), so exactly one of them decides what is reported.
    bool claimEnd() { return !ended_.exchange(true); }
    bool isEnded() const { return ended_.load(); }
    // Whether every thread of the connection has finished its work.
    bool isIdle() const { return runningThreads_.load() == 0; }

    // Runs the body on a new named thread counted by isIdle and stored in the given slot.
    void startThread(std::thread& slot, const char* name, std::function<void()> body);
    // Waits for the connection's threads, except the calling one.
    void joinThreads();

    size_t read(uint8_t* buffer, size_t size) override;
    size_t available() override { return socket.pendingBytes(); }

    platform::TcpSocket socket;
    SessionKey key;
    // The millisecond counter when the socket opened.
    std::atomic<uint32_t> connectTime{0};
    std::thread connectThread;
    std::thread senderThread;
    std::thread readerThread;

  private:
    std::atomic<bool> ended_{false};
    std::atomic<int> runningThreads_{0};
};
