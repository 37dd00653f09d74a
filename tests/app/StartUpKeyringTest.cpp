#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "foundation/RecordStore.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/SecretKeyStore.h"
#include "support/HeadlessHost.h"
#include "support/StoredVersions.h"

namespace {
// A keyring that never answers while the test runs (a locked one whose prompt nobody sees).
class SilentKeyring {
  public:
    SilentKeyring() {
        platform::SecretKeyStore::Service service;
        service.isRunning = [] { return true; };
        service.lookup = [state = state_](const std::string&) -> std::optional<std::string> {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->changed.wait_for(lock, std::chrono::seconds(10), [&] { return state->released; });
            return std::nullopt;
        };
        service.store = [](const std::string&, const std::string&) { return false; };
        platform::SecretKeyStore::setService(service);
        platform::SecretKeyStore::setFileOnly(false);
    }
    ~SilentKeyring() {
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            state_->released = true;
            state_->changed.notify_all();
        }
        platform::SecretKeyStore::setService(std::nullopt);
        platform::SecretKeyStore::setFileOnly(true);
    }

  private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
}  // namespace

TEST(StartUpKeyring, KeyringThatNeverAnswersLeavesTicksRunningAndThePasswordMissingAndUntouched) {
    testsupport::storeCurrentVersions();
    RecordStore::saveInt("lastZoomlevel", 1);
    RecordStore::saveString("pass", "hunter2");  // sealed under this folder's file key
    const auto sealed = platform::FileIO::readAll(platform::Paths::dataDir() / "records" / "pass");
    ASSERT_TRUE(sealed);
    {
        SilentKeyring keyring;
        platform::SecretKeyStore::keyWaitMillis = 50;
        testsupport::HeadlessHost host;
        host.warmUp();  // the start waits its bounded time for the key
        host.tick(5);
        EXPECT_FALSE(RecordStore::loadString("pass"));
        RecordStore::saveString("pass", "other");
        EXPECT_EQ(platform::FileIO::readAll(platform::Paths::dataDir() / "records" / "pass"), sealed);
        platform::SecretKeyStore::keyWaitMillis = 1000;
    }
    EXPECT_EQ(RecordStore::loadString("pass"), "hunter2");
}
