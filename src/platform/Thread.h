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
    // The main thread's name, set once at start-up ("Main" until then); isMain compares the current one.
    static void setMainName(const std::string& name);
    static bool isMain();
    // Starts a detached-or-joinable thread that carries the given name.
    static std::thread start(const std::string& name, std::function<void()> body);
    static void sleepMillis(int ms);
};

}  // namespace platform
