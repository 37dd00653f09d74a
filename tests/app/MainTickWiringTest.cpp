#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/RecordStore.h"
#include "platform/Thread.h"
#include "support/HeadlessHost.h"
#include "support/StoredVersions.h"
#include "support/Waiting.h"

TEST(MainTick, TheFirstTickPerformsTheRecordWorkOfAnotherThread) {
    testsupport::storeCurrentVersions();
    testsupport::HeadlessHost host;
    host.start();
    std::atomic<bool> calling{false};
    std::atomic<bool> done{false};
    std::thread worker = platform::Thread::start("Assistant", [&] {
        calling = true;
        RecordStore::saveInt("isPaintAura", 1);
        done = true;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return calling.load(); }, nullptr));
    platform::Thread::sleepMillis(200);  // the worker's request is queued well before the tick
    host.tick();
    // No further tick: the one above has to have done the save.
    EXPECT_TRUE(testsupport::waitUntil([&] { return done.load(); }, nullptr));
    worker.join();
    EXPECT_EQ(host.main().tickCount, 1);
    EXPECT_EQ(RecordStore::loadInt("isPaintAura"), 1);
}
