#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

struct addrinfo;

namespace platform {

// A TCP client socket. `shutdown` may be called from any thread: it wakes a `waitReadable`, makes
// `sendAll` fail and aborts a pending `connect`. The descriptor itself is released by `close` or the
// destructor, once no other thread uses the socket any more.
class TcpSocket {
  public:
    TcpSocket() = default;
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Resolves the host and connects, both within the time-out; false (with `lastError`) on any failure.
    bool connect(const std::string& host, int32_t port, int timeoutMs);
    // Writes every byte (never raising SIGPIPE); false when the connection is gone.
    bool sendAll(const uint8_t* data, size_t size);
    // What receiveNow gives when no bytes have come yet.
    static constexpr long kNothingYet = -2;
    // Takes the bytes already received, without waiting: their count, 0 at the end of the stream, -1 on
    // failure, kNothingYet when none are there yet.
    long receiveNow(uint8_t* buffer, size_t size);
    // Waits up to the time for bytes (or the end of the stream) to be readable; false when none came.
    bool waitReadable(int timeoutMs) const;
    void shutdown();
    // Releases the descriptor; false when the system reported a failure (it is released all the same).
    bool close();
    const std::string& lastError() const { return lastError_; }
    // System calls made on the reading side of every socket (receives, waits, byte counts), for tests and
    // benchmarks; it only grows.
    static int64_t readingCalls() { return readingCalls_.load(std::memory_order_relaxed); }

    // The name lookup, getaddrinfo's signature; tests put a slow one in. nullptr restores getaddrinfo.
    using Lookup = std::function<int(const char* host, const char* service, const addrinfo* hints, addrinfo** out)>;
    static void setLookup(Lookup lookup);

  private:
    using Deadline = std::chrono::steady_clock::time_point;
    // The lookup runs on a helper thread so that the time-out and `shutdown` can abandon it.
    addrinfo* resolve(const std::string& host, int32_t port, Deadline deadline);
    bool waitConnected(int fd, int timeoutMs);

    // Guards opening and releasing the descriptor against a concurrent `shutdown`.
    std::mutex fdMutex_;
    std::atomic<int> fd_{-1};
    std::atomic<bool> shutDown_{false};
    std::string lastError_;
    static inline std::atomic<int64_t> readingCalls_{0};
    static void countReadingCall() { readingCalls_.fetch_add(1, std::memory_order_relaxed); }
};

}  // namespace platform
