/*
 * Runs one connection from thread start to end: threads fill its slots, reads wait on its socket,
 * and one caller claims the end. Claims and reports take the same mutex, so neither can cut into
 * the other from another thread. The connection must already be owned by a shared_ptr before
 * startThread, which takes a share for the new thread.
 */
#include "net/SessionConnection.h"

#include <vector>

#include "platform/Thread.h"

// Destroying a std::thread that is still joinable terminates the program, hence the detach.
SessionConnection::~SessionConnection() {
    // The last share may be held by one of the connection's own threads, which cannot join itself; every
    // other thread has finished by then.
    for (std::thread* t : {&connectThread, &senderThread, &readerThread})
        if (t->joinable()) t->detach();
}

bool SessionConnection::claimEnd() {
    std::lock_guard<std::recursive_mutex> lock(endMutex_);
    // exchange returns the old value, so only the first caller sees false and gets true.
    return !ended_.exchange(true);
}

bool SessionConnection::reportUnlessEnded(const std::function<void()>& report) {
    std::lock_guard<std::recursive_mutex> lock(endMutex_);
    if (ended_) return false;
    report();
    return true;
}

void SessionConnection::startThread(std::thread& slot, const char* name,
                                    std::function<void(SessionConnection&)> body) {
    std::lock_guard<std::mutex> lock(threadsMutex_);
    // Counted before the thread exists, so isIdle cannot report true while it is starting.
    ++runningThreads_;
    slot = platform::Thread::start(name, [self = shared_from_this(), body = std::move(body)] {
        body(*self);
        --self->runningThreads_;
    });
}

void SessionConnection::joinThreads() {
    std::vector<std::thread> others;
    {
        // Handles are moved out under the lock but joined after it is released, so a thread being
        // waited for can still enter startThread.
        std::lock_guard<std::mutex> lock(threadsMutex_);
        for (std::thread* t : {&connectThread, &senderThread, &readerThread})
            if (t->joinable() && t->get_id() != std::this_thread::get_id()) others.push_back(std::move(*t));
    }
    for (auto& t : others) t.join();
}

size_t SessionConnection::read(uint8_t* buffer, size_t size) {
    long n = readNow(buffer, size);
    while (n == kNothingYet) {
        waitForBytes();
        n = readNow(buffer, size);
    }
    return static_cast<size_t>(n);
}

long SessionConnection::readNow(uint8_t* buffer, size_t size) {
    const long n = socket.receiveNow(buffer, size);
    if (n == platform::TcpSocket::kNothingYet) return kNothingYet;
    // Other results below 1 become 0, so read never casts a negative number to a huge size.
    return n > 0 ? n : 0;
}
