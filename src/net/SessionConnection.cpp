#include "net/SessionConnection.h"

#include "platform/Thread.h"

SessionConnection::~SessionConnection() {
    // A thread that still owns the last reference cannot join itself.
    for (std::thread* t : {&connectThread, &senderThread, &readerThread})
        if (t->joinable()) t->detach();
}

void SessionConnection::startThread(std::thread& slot, const char* name, std::function<void()> body) {
    ++runningThreads_;
    slot = platform::Thread::start(name, [this, body = std::move(body)] {
        body();
        --runningThreads_;
    });
}

void SessionConnection::joinThreads() {
    for (std::thread* t : {&connectThread, &senderThread, &readerThread})
        if (t->joinable() && t->get_id() != std::this_thread::get_id()) t->join();
}

size_t SessionConnection::read(uint8_t* buffer, size_t size) {
    const long n = socket.receive(buffer, size);
    return n > 0 ? static_cast<size_t>(n) : 0;
}
