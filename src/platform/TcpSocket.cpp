/*
 * Connects to a named host within one time budget, then sends and receives on the resulting
 * descriptor. `connect` has `resolve` look the name up on a helper thread, then tries the
 * addresses in turn on non-blocking sockets, with `waitConnected` polling each pending attempt.
 * The descriptor and the shut-down flag are shared between threads, and the mutex keeps `shutdown`
 * from acting on a descriptor number that was already released. Nothing here clears the flag, so a
 * socket that was shut down does not connect again.
 */
#include "platform/TcpSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
namespace {
// A pending connect is checked for `shutdown` this often.
constexpr int kConnectSliceMs = 20;

std::string errnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::mutex lookupMutex;
TcpSocket::Lookup lookupOverride;

// Gives a copy taken under the lock, so a slow lookup runs without holding it and `setLookup` can
// replace the override meanwhile.
TcpSocket::Lookup currentLookup() {
    std::lock_guard<std::mutex> lock(lookupMutex);
    if (lookupOverride) return lookupOverride;
    return [](const char* host, const char* service, const addrinfo* hints, addrinfo** out) {
        return ::getaddrinfo(host, service, hints, out);
    };
}

// What the lookup thread hands back; whoever comes last (the waiter or the lookup) frees the result.
struct LookupResult {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    // Set by the waiter when it gives up; from then on the lookup thread must free whatever it
    // finds.
    bool abandoned = false;
    int rc = 0;
    addrinfo* found = nullptr;
};
}  // namespace

void TcpSocket::setLookup(Lookup lookup) {
    std::lock_guard<std::mutex> lock(lookupMutex);
    lookupOverride = std::move(lookup);
}

// The returned list belongs to the caller, who frees it; nullptr comes with `lastError_` set.
addrinfo* TcpSocket::resolve(const std::string& host, int32_t port, Deadline deadline) {
    auto result = std::make_shared<LookupResult>();
    // Everything is captured by value and `this` is not, because the detached thread can outlive
    // both the wait and the socket.
    std::thread([result, lookup = currentLookup(), host, service = std::to_string(port)] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int rc = lookup(host.c_str(), service.c_str(), &hints, &found);
        std::lock_guard<std::mutex> lock(result->mutex);
        if (result->abandoned) {
            if (rc == 0 && found) ::freeaddrinfo(found);
            return;
        }
        result->rc = rc;
        result->found = rc == 0 ? found : nullptr;
        result->finished = true;
        result->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(result->mutex);
    // `shutdown` does not signal this condition variable, so the wait runs in short slices and
    // looks at the flag after each.
    while (!result->finished && !shutDown_ && std::chrono::steady_clock::now() < deadline)
        result->done.wait_for(lock, std::chrono::milliseconds(kConnectSliceMs));
    if (!result->finished) {
        // Set under the lock that the lookup thread takes before publishing, so exactly one side
        // ends up with the list.
        result->abandoned = true;
        lastError_ = shutDown_ ? "connect cancelled" : "cannot resolve " + host + ": timed out";
        return nullptr;
    }
    if (result->rc != 0 || !result->found) {
        lastError_ = "cannot resolve " + host + ": " + ::gai_strerror(result->rc);
        return nullptr;
    }
    return result->found;
}

TcpSocket::~TcpSocket() {
    close();
}

bool TcpSocket::connect(const std::string& host, int32_t port, int timeoutMs) {
    if (port < 1 || port > 65535) {
        lastError_ = "port out of range: " + std::to_string(port);
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    addrinfo* found = resolve(host, port, deadline);
    if (!found) return false;
    bool connected = false;
    for (addrinfo* a = found; a && !connected && !shutDown_; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) {
            lastError_ = errnoText("socket");
            continue;
        }
        {
            // Published before connecting, so that a concurrent `shutdown` can reach the pending
            // descriptor.
            std::lock_guard<std::mutex> lock(fdMutex_);
            fd_ = fd;
        }
        // Each address gets only what is left of the whole budget: with 5000 ms given and 1200 ms
        // spent on the lookup, the first one has 3800 ms.
        const int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count());
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            connected = true;
        } else if (errno == EINPROGRESS) {
            connected = waitConnected(fd, left);
        } else {
            lastError_ = errnoText("connect");
        }
        // The flag is read again because `shutdown` may have come after the connection was made.
        if (!connected || shutDown_) {
            connected = false;
            // Clearing and closing under one lock matters: the system may reuse the number at
            // once, and `shutdown` must not hit its new owner.
            std::lock_guard<std::mutex> lock(fdMutex_);
            fd_ = -1;
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (!connected) {
        if (shutDown_) lastError_ = "connect cancelled";
        return false;
    }
    // Back to blocking mode: reads and writes wait, `shutdown` wakes them.
    const int fd = fd_;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    lastError_.clear();
    return true;
}

// Polls in slices so that the flag is noticed: 50 ms is spent as 20, 20 and 10. A budget of zero
// or less fails without polling.
bool TcpSocket::waitConnected(int fd, int timeoutMs) {
    while (timeoutMs > 0 && !shutDown_) {
        pollfd p{fd, POLLOUT, 0};
        const int slice = std::min(timeoutMs, kConnectSliceMs);
        const int rc = ::poll(&p, 1, slice);
        if (rc < 0 && errno != EINTR) {
            lastError_ = errnoText("poll");
            return false;
        }
        // A failed connect also makes the socket writable, so SO_ERROR has to tell success from
        // failure.
        if (rc > 0) {
            int error = 0;
            socklen_t len = sizeof error;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
            if (error == 0) return true;
            lastError_ = std::string("connect: ") + std::strerror(error);
            return false;
        }
        timeoutMs -= slice;
    }
    lastError_ = shutDown_ ? "connect cancelled" : "connect timed out";
    return false;
}

bool TcpSocket::sendAll(const uint8_t* data, size_t size) {
    const int fd = fd_;
    if (fd < 0 || shutDown_) return false;
    while (size > 0) {
        // One send may take only part of the data, so the loop moves on by the accepted count.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            lastError_ = errnoText("send");
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

long TcpSocket::receiveNow(uint8_t* buffer, size_t size) {
    const int fd = fd_;
    if (fd < 0 || shutDown_) return 0;
    for (;;) {
        countReadingCall();
        const ssize_t n = ::recv(fd, buffer, size, MSG_DONTWAIT);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EAGAIN || errno == EWOULDBLOCK) return kNothingYet;
        if (errno != EINTR) return -1;
    }
}

bool TcpSocket::waitReadable(int timeoutMs) const {
    const int fd = fd_;
    if (fd < 0 || shutDown_) return false;
    pollfd p{fd, POLLIN, 0};
    countReadingCall();
    // Hang-ups and errors count as readable too; the next `receiveNow` then reports them. An
    // interrupted poll gives false.
    return ::poll(&p, 1, timeoutMs) > 0;
}

void TcpSocket::shutdown() {
    std::lock_guard<std::mutex> lock(fdMutex_);
    // Set before the system call, so a thread woken by it already sees the flag. The descriptor
    // stays open here, since that thread may still be using it.
    shutDown_ = true;
    const int fd = fd_;
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

bool TcpSocket::close() {
    std::lock_guard<std::mutex> lock(fdMutex_);
    // The exchange makes a repeated call, such as the destructor's after an explicit close, find
    // -1 and return true.
    const int fd = fd_.exchange(-1);
    if (fd < 0) return true;
    ::shutdown(fd, SHUT_RDWR);
    return ::close(fd) == 0;
}

}  // namespace platform
