// Shared set-up of the fuzz targets: a quiet log, the main thread's name and a data folder of their own.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "app/Main.h"
#include "net/ByteSource.h"
#include "net/GameSession.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SecretKeyStore.h"
#include "platform/Thread.h"

namespace fuzzsupport {

// Nothing an input names is ever dialled or opened: connects fail at once, web addresses go nowhere.
inline void keepOffTheNetwork() {
    GameSession::isConnectAllowed = [](const std::string&, int32_t) { return false; };
    GameApp::onPlatformRequest = [](const std::string&) {};
}

// Once per process: the target runs as the main thread would, on a temporary data folder.
inline void setUpOnce() {
    static const bool done = [] {
        platform::Log::setSink([](const std::string&, const std::string&) {});
        keepOffTheNetwork();
        platform::Thread::setCurrentName(Main::mainThreadName);
        // In memory where the system has it: every record write is flushed to disk otherwise.
        std::error_code ec;
        const auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                        : std::filesystem::temp_directory_path();
        const auto dir = base / ("rpgfuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        platform::Paths::setDataDir(dir);
        platform::SecretKeyStore::setFileOnly(true);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(platform::Paths::dataDir(), ec);
        });
        return true;
    }();
    (void)done;
}

// The input as a stream that ends where the input does.
class MemorySource : public ByteSource {
  public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t read(uint8_t* buffer, size_t size) override {
        const size_t n = std::min(size, size_ - at_);
        if (n) std::memcpy(buffer, data_ + at_, n);
        at_ += n;
        return n;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace fuzzsupport
