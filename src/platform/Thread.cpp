/*
 * Gives each thread a name and recognises the main thread by comparing names. The main thread has
 * to call `setCurrentName` too, since its name starts empty like that of other threads and would
 * not match.
 */
#include "platform/Thread.h"

#include <pthread.h>

#include <chrono>

namespace platform {
namespace {
thread_local std::string threadName;

std::string& mainName() {
    static std::string name = "Main";
    return name;
}
}  // namespace

std::string Thread::currentName() { return threadName; }

void Thread::setCurrentName(const std::string& name) {
    threadName = name;
    // The OS name is cut to 15 bytes; it only helps debuggers.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

void Thread::setMainName(const std::string& name) { mainName() = name; }

bool Thread::isMain() { return threadName == mainName(); }

std::thread Thread::start(const std::string& name, std::function<void()> body) {
    return std::thread([name, body = std::move(body)] {
        // The name is thread-local, so the new thread sets it itself, before `body` can ask for
        // it.
        setCurrentName(name);
        body();
    });
}

void Thread::sleepMillis(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
