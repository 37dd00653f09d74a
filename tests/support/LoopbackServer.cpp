/*
 * Plays the game server for one client at a time over a real loopback socket. A test waits for the
 * client, reads its opening, sends the key and then exchanges frames. Until sendKey has run, bytes
 * travel plain; afterwards both directions are XORed with the key, each at its own running
 * position. Replacing or closing the client clears the key and both positions.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testsupport {
namespace {
using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Never negative, because poll would take that as waiting without end.
    return left > 0 ? static_cast<int>(left) : 0;
}
}  // namespace

LoopbackServer::LoopbackServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("loopback server: socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, so parallel tests do not collide; getsockname then
    // tells which.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 8) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("loopback server: cannot listen");
    port_ = ntohs(addr.sin_port);
}

LoopbackServer::~LoopbackServer() {
    closeClient();
    if (listenFd_ >= 0) ::close(listenFd_);
}

bool LoopbackServer::waitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

bool LoopbackServer::waitForClient(int timeoutMs) {
    if (!waitReadable(listenFd_, timeoutMs)) return false;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return false;
    // Must precede the assignment, since it closes clientFd_ and resets the cipher state for the
    // new connection.
    closeClient();
    clientFd_ = fd;
    return true;
}

// TCP may deliver the bytes in pieces, so it reads on until size is reached, all under one
// deadline.
std::optional<std::vector<uint8_t>> LoopbackServer::receiveRaw(size_t size, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<uint8_t> bytes(size);
    size_t got = 0;
    while (got < size) {
        if (clientFd_ < 0 || !waitReadable(clientFd_, msLeft(deadline))) return std::nullopt;
        const ssize_t n = ::recv(clientFd_, bytes.data() + got, size - got, 0);
        if (n <= 0) return std::nullopt;
        got += static_cast<size_t>(n);
    }
    return bytes;
}

bool LoopbackServer::expectOpening(int timeoutMs) {
    const auto bytes = receiveRaw(3, timeoutMs);
    return bytes && *bytes == std::vector<uint8_t>{0xE5, 0x00, 0x00};
}

std::optional<LoopbackServer::Frame> LoopbackServer::readFrame(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    auto head = receiveRaw(3, msLeft(deadline));
    if (!head) return std::nullopt;
    // Decoded before the length is used, and before the payload, since the key position runs on
    // from header to payload.
    xorIn(head->data(), 3);
    Frame frame;
    frame.command = static_cast<int8_t>((*head)[0]);
    // High byte first: 1 and 44 give 300.
    const size_t length = static_cast<size_t>((*head)[1]) * 256 + (*head)[2];
    if (length > 0) {
        auto payload = receiveRaw(length, msLeft(deadline));
        if (!payload) return std::nullopt;
        xorIn(payload->data(), length);
        frame.payload = std::move(*payload);
    }
    return frame;
}

std::vector<uint8_t> LoopbackServer::expectFrame(int8_t command, int timeoutMs) {
    const auto frame = readFrame(timeoutMs);
    if (!frame) {
        ADD_FAILURE() << "no frame " << int(command) << " from the client";
        return {};
    }
    if (frame->command != command)
        ADD_FAILURE() << "frame " << int(frame->command) << ", expected " << int(command);
    return frame->payload;
}

bool LoopbackServer::staysSilent(int timeoutMs) {
    // A closed connection also polls as readable, so it does not count as silence.
    return clientFd_ >= 0 && !waitReadable(clientFd_, timeoutMs);
}

void LoopbackServer::sendKey(const std::vector<int8_t>& keyBytes, const std::string& host2, int32_t port2,
                             bool useSecondSession) {
    std::vector<uint8_t> payload;
    payload.push_back(static_cast<uint8_t>(keyBytes.size()));
    for (int8_t b : keyBytes) payload.push_back(static_cast<uint8_t>(b));
    payload.push_back(static_cast<uint8_t>(host2.size() >> 8));
    payload.push_back(static_cast<uint8_t>(host2.size()));
    payload.insert(payload.end(), host2.begin(), host2.end());
    const auto p = static_cast<uint32_t>(port2);
    for (int shift = 24; shift >= 0; shift -= 8) payload.push_back(static_cast<uint8_t>(p >> shift));
    payload.push_back(useSecondSession ? 1 : 0);
    // With no key set, the key frame itself goes out plain.
    key_.clear();
    sendFrame(-27, payload);
    uint8_t running = 0;
    for (int8_t b : keyBytes) {
        // The working key is the running XOR of the bytes sent: 1, 2, 4 become 1, 3, 7.
        running ^= static_cast<uint8_t>(b);
        key_.push_back(running);
    }
}

void LoopbackServer::sendFrame(int8_t command, const std::vector<uint8_t>& payload, bool longForm,
                               std::optional<size_t> announced) {
    // An announced length may differ from the payload, for tests of broken or partial frames.
    const size_t length = announced.value_or(payload.size());
    std::vector<uint8_t> bytes{static_cast<uint8_t>(command)};
    if (longForm) {
        // The long form puts the low byte first and flips each top bit: 300 becomes 0xAC, 0x81,
        // 0x80.
        bytes.push_back(static_cast<uint8_t>((length & 0xFF) ^ 0x80));
        bytes.push_back(static_cast<uint8_t>(((length >> 8) & 0xFF) ^ 0x80));
        bytes.push_back(static_cast<uint8_t>(((length >> 16) & 0xFF) ^ 0x80));
    } else {
        bytes.push_back(static_cast<uint8_t>(length >> 8));
        bytes.push_back(static_cast<uint8_t>(length & 0xFF));
    }
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    xorOut(bytes);
    sendRaw(bytes);
}

void LoopbackServer::sendRaw(const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (clientFd_ >= 0 && sent < bytes.size()) {
        const ssize_t n = ::send(clientFd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            ADD_FAILURE() << "loopback server: send failed";
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

void LoopbackServer::closeClient() {
    if (clientFd_ >= 0) ::close(clientFd_);
    clientFd_ = -1;
    key_.clear();
    sendIndex_ = 0;
    receiveIndex_ = 0;
}

bool LoopbackServer::waitForClientClose(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    uint8_t sink[4096];
    while (clientFd_ >= 0 && waitReadable(clientFd_, msLeft(deadline))) {
        // Pending data is thrown away undecoded; end of stream or an error counts as closed.
        if (::recv(clientFd_, sink, sizeof sink, 0) <= 0) return true;
    }
    return false;
}

void LoopbackServer::xorOut(std::vector<uint8_t>& bytes) {
    if (key_.empty()) return;
    for (auto& b : bytes) {
        b ^= key_[sendIndex_];
        // The position carries over between frames: with a three-byte key, five bytes sent leave
        // the next at index 2.
        sendIndex_ = (sendIndex_ + 1) % key_.size();
    }
}

void LoopbackServer::xorIn(uint8_t* bytes, size_t size) {
    if (key_.empty()) return;
    for (size_t i = 0; i < size; ++i) {
        bytes[i] ^= key_[receiveIndex_];
        receiveIndex_ = (receiveIndex_ + 1) % key_.size();
    }
}

}  // namespace testsupport
