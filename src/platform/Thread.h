#pragma once
#include <functional>
#include <string>
#include <thread>

namespace platform {

// Named threads: the game compares the current thread's name with the main thread's.
class Thread {
public:
    static std::string currentName();
    static void setCurrentName(const std::string& name);
    // Starts a detached-or-joinable thread that carries the given name.
    static std::thread start(const std::string& name, std::function<void()> body);
    static void sleepMillis(int ms);
};

}  // namespace platform
