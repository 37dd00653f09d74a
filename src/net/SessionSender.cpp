#include "net/SessionSender.h"

#include <chrono>
#include <vector>

#include "net/GameSession.h"
#include "net/SessionConnection.h"
#include "platform/Log.h"

namespace {
// Only a backstop: every change the loop waits for signals it.
constexpr auto kLongestWait = std::chrono::seconds(1);
}  // namespace

void SessionSender::add(std::shared_ptr<NetMessage> message) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(message));
    }
    changed_.notify_all();
}

void SessionSender::wake() {
    // Taking the lock orders the caller's flag change before a waiting loop's next look at it.
    { std::lock_guard<std::mutex> lock(mutex_); }
    changed_.notify_all();
}

void SessionSender::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
}

std::shared_ptr<NetMessage> SessionSender::first() {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.empty() ? nullptr : queue_.front();
}

void SessionSender::removeFirst(const std::shared_ptr<NetMessage>& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!queue_.empty() && queue_.front() == message) queue_.pop_front();
}

void SessionSender::run(SessionConnection& connection) {
    while (!connection.isEnded()) {
        if (connection.key.isKeyed()) writeQueue(connection);
        waitForWork(connection);
    }
}

void SessionSender::waitForWork(SessionConnection& connection) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, kLongestWait, [&] {
        return connection.isEnded() || (connection.key.isKeyed() && !queue_.empty());
    });
}

void SessionSender::writeQueue(SessionConnection& connection) {
    std::lock_guard<std::mutex> writing(writeMutex_);
    while (auto message = first()) {
        if (connection.isEnded()) return;
        if (writeMessage(connection, *message)) {
            removeFirst(message);
            continue;
        }
        // A closed connection keeps the message for the next one; a failed write loses it and the
        // connection with it, so the stream never goes on out of step.
        if (connection.claimEnd()) {
            removeFirst(message);
            platform::Log::error("write failed: " + connection.socket.lastError());
            session_.connectionLost(connection);
        }
        return;
    }
}

bool SessionSender::writeMessage(SessionConnection& connection, const NetMessage& message) {
    const bool keyed = connection.key.isKeyed();
    const auto payload = message.getData();
    const size_t length = keyed && payload ? payload->size() : 0;
    std::vector<uint8_t> frame(3 + length);
    frame[0] = static_cast<uint8_t>(message.command);
    frame[1] = static_cast<uint8_t>(length >> 8);
    frame[2] = static_cast<uint8_t>(length & 0xFF);
    for (size_t i = 0; i < length; ++i) frame[3 + i] = static_cast<uint8_t>((*payload)[i]);
    connection.key.encode(frame.data(), frame.size());
    return connection.socket.sendAll(frame.data(), frame.size());
}
