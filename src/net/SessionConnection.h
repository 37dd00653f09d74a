#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "net/ByteSource.h"
#include "net/SessionKey.h"
#include "platform/TcpSocket.h"

// One connection of a session: its socket, stream key, threads and end flag. A new one is made for every
// connect, so the threads of a closed connection can never report on, write to or close a newer one.
// Each of its threads holds a share of it, so the connection outlives every thread that runs on it.
class SessionConnection : public ByteSource, public std::enable_shared_from_this<SessionConnection> {
  public:
    ~SessionConnection() override;

    // Claims the end of the connection: true for the first caller only (the client's close, or the thread
    // that lost the connection), so exactly one of them decides what is reported.
    bool claimEnd();
    bool isEnded() const { return ended_.load(); }
    // Runs the report unless the end is claimed; no end can be claimed while it runs, so nothing is reported
    // after a close. Whether it ran.
    bool reportUnlessEnded(const std::function<void()>& report);
    // Whether every thread of the connection has finished its work.
    bool isIdle() const { return runningThreads_.load() == 0; }

    // Runs the body on a new named thread counted by isIdle from this call on, and stored in the given slot.
    void startThread(std::thread& slot, const char* name, std::function<void(SessionConnection&)> body);
    // Waits for the connection's threads, except the calling one.
    void joinThreads();

    size_t read(uint8_t* buffer, size_t size) override;
    long readNow(uint8_t* buffer, size_t size) override;
    // Bounded, so that a reader whose socket is closed under it finds out soon.
    void waitForBytes() override { socket.waitReadable(kWaitSliceMs); }
    static constexpr int kWaitSliceMs = 1000;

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
    // Orders the end claim against a report; recursive so that a report may close the session itself.
    std::recursive_mutex endMutex_;
    // Guards the thread slots between the thread that starts one and the one that joins them.
    std::mutex threadsMutex_;
};
