/*
 * Exercises RecordStore when worker threads save and load while the main thread performs the file
 * work in RecordStore::update. A worker's call blocks until a tick has served it or its wait runs
 * out. The helper starts named workers, ticks until all have finished and then joins them, while
 * some tests withhold or delay ticks on purpose. The fixture names the test thread as the main
 * thread, so saves made directly from a test body need no tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <thread>

#include "foundation/RecordStore.h"
#include "foundation/RecordStoreFixture.h"
#include "support/Waiting.h"

namespace fs = std::filesystem;
using Bytes = std::vector<int8_t>;

namespace {
// Runs the bodies on named worker threads while this thread plays the main tick.
void runWorkersWhileTicking(const std::vector<std::function<void()>>& bodies) {
    std::atomic<int> running{static_cast<int>(bodies.size())};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < bodies.size(); ++i) {
        // The index is captured by value because the loop changes it. The rest is captured by
        // reference and lives until the joins below.
        threads.push_back(platform::Thread::start("Worker" + std::to_string(i), [&, i] {
            bodies[i]();
            --running;
        }));
    }
    // Ticking has to go on while waiting, since the workers block inside their store calls.
    EXPECT_TRUE(testsupport::waitUntil([&] { return running == 0; }, [] { RecordStore::update(); }))
        << "a worker never finished";
    for (auto& t : threads) t.join();
}

bool logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
}  // namespace

using RecordStoreHandoff = RecordStoreFixture;

TEST_F(RecordStoreHandoff, WorkerSaveIsOnDiskWhenTheCallReturns) {
    std::optional<std::vector<uint8_t>> seenByWorker;
    std::optional<std::string> textSeenByWorker;
    runWorkersWhileTicking({[&] {
        RecordStore::saveBytes("VLmap", {1, 2, 3});
        // Reading the raw file inside the worker, right after the save returns, shows that the
        // data is written and not merely queued.
        seenByWorker = fileBytes("VLmap");
        RecordStore::saveString("DoCanVut", "1,2,3");
        textSeenByWorker = RecordStore::loadString("DoCanVut");
    }});
    EXPECT_EQ(seenByWorker, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(textSeenByWorker, "1,2,3");
}

TEST_F(RecordStoreHandoff, SavesAskedForTogetherAllLand) {
    constexpr int kWorkers = 4;
    // The latch releases the workers together, so their saves compete for the handoff.
    std::latch start(kWorkers);
    std::vector<std::function<void()>> bodies;
    for (int i = 0; i < kWorkers; ++i) {
        bodies.push_back([&, i] {
            start.arrive_and_wait();
            RecordStore::saveBytes("k" + std::to_string(i), {static_cast<int8_t>(i), 9});
            RecordStore::saveInt("shared", i);
        });
    }
    runWorkersWhileTicking(bodies);
    for (int i = 0; i < kWorkers; ++i) {
        EXPECT_EQ(RecordStore::loadBytes("k" + std::to_string(i)), (Bytes{static_cast<int8_t>(i), 9}));
    }
    // The workers write "shared" in no fixed order, so any of the values 0 to 3 is right; negative
    // would mean that no value was stored.
    EXPECT_GE(RecordStore::loadInt("shared"), 0);
    for (const auto& line : log()) EXPECT_EQ(line.find("Cannot save RMS"), std::string::npos) << line;
}

TEST_F(RecordStoreHandoff, QueuedSavesLandTogetherInOneTick) {
    constexpr int kWorkers = 2;
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kWorkers; ++i) {
        threads.push_back(platform::Thread::start("Worker", [&, i] {
            RecordStore::saveBytes("q" + std::to_string(i), {static_cast<int8_t>(i)});
            ++done;
        }));
    }
    // Tick only once both wait; neither may have been turned away.
    EXPECT_TRUE(testsupport::waitUntil([&] { return done == kWorkers; }, [] {
        // The pause gives both workers time to queue their saves before the first tick.
        platform::Thread::sleepMillis(20);
        RecordStore::update();
    })) << "a worker never finished";
    for (auto& t : threads) t.join();
    // Braces make one byte of value 0 here; Bytes(0) would be empty.
    EXPECT_EQ(RecordStore::loadBytes("q0"), Bytes{0});
    EXPECT_EQ(RecordStore::loadBytes("q1"), Bytes{1});
}

TEST_F(RecordStoreHandoff, LoadsFromWorkersGetTheirOwnRecord) {
    constexpr int kWorkers = 4;
    // Record i holds i + 1 copies of i, for example r2 is {2, 2, 2}, so a record handed to the
    // wrong worker differs in both length and content.
    for (int i = 0; i < kWorkers; ++i)
        RecordStore::saveBytes("r" + std::to_string(i), Bytes(i + 1, static_cast<int8_t>(i)));
    // Sized before the workers start, and each worker writes only its own slot, so no lock is
    // needed.
    std::vector<std::optional<Bytes>> loaded(kWorkers);
    std::vector<std::function<void()>> bodies;
    for (int i = 0; i < kWorkers; ++i) {
        bodies.push_back([&, i] {
            for (int round = 0; round < 20; ++round) {
                auto bytes = RecordStore::loadBytes("r" + std::to_string(i));
                if (bytes != Bytes(i + 1, static_cast<int8_t>(i))) {
                    // The first wrong result is kept for the check after the join; the expected
                    // value is stored only after 20 correct rounds.
                    loaded[i] = bytes;
                    return;
                }
            }
            loaded[i] = Bytes(i + 1, static_cast<int8_t>(i));
        });
    }
    runWorkersWhileTicking(bodies);
    for (int i = 0; i < kWorkers; ++i) EXPECT_EQ(loaded[i], Bytes(i + 1, static_cast<int8_t>(i))) << i;
}

TEST_F(RecordStoreHandoff, WithoutATickLoadsGiveNoneAndSavesWaitForALaterTick) {
    RecordStore::saveBytes("VLitem0", {4, 5});
    // Preset to a value so that an empty result can only come from the load.
    std::optional<Bytes> timedOutLoad = Bytes{99};
    std::thread loader =
        platform::Thread::start("Worker", [&] { timedOutLoad = RecordStore::loadBytes("VLitem0"); });
    std::thread saver = platform::Thread::start("Worker", [&] { RecordStore::saveBytes("VLitem1", {6}); });
    // The main thread blocks here without ticking, so both workers wait until their time runs out.
    loader.join();
    saver.join();

    EXPECT_FALSE(timedOutLoad);
    const auto lines = log();
    EXPECT_TRUE(logged(lines, "TOO LONG TO LOAD RMS VLitem0"));
    EXPECT_TRUE(logged(lines, "TOO LONG TO SAVE RMS VLitem1"));
    // A save that ran out of time is late rather than lost: it stays queued, while its caller has
    // already returned.
    EXPECT_FALSE(fileBytes("VLitem1"));

    // The next tick performs the waiting save; the withdrawn load does not linger.
    RecordStore::update();
    EXPECT_EQ(fileBytes("VLitem1"), std::vector<uint8_t>{6});
    std::optional<Bytes> nextLoad;
    // The new load must get VLitem1 and not an answer to the earlier request for VLitem0.
    runWorkersWhileTicking({[&] { nextLoad = RecordStore::loadBytes("VLitem1"); }});
    EXPECT_EQ(nextLoad, Bytes{6});
}

TEST_F(RecordStoreHandoff, FailedWorkerSaveIsReportedAndLeavesTheHandoffFree) {
    // A plain file takes the name of the records folder, so the store cannot write records below
    // it.
    std::ofstream(records(), std::ios::binary) << "not a folder";
    bool threw = false;
    std::optional<Bytes> loaded = Bytes{1};
    runWorkersWhileTicking({[&] {
        try {
            RecordStore::saveBytes("VLmap", {1});
        } catch (const std::system_error&) {
            threw = true;
        }
        RecordStore::saveInt("check", 1);  // swallowed
        loaded = RecordStore::loadBytes("VLmap");
    }});
    EXPECT_TRUE(threw);
    EXPECT_FALSE(loaded);

    fs::remove(records());
    // The same calls now succeed, which shows that the failed save left nothing blocking the next
    // request.
    runWorkersWhileTicking({[&] {
        RecordStore::saveBytes("VLmap", {2});
        loaded = RecordStore::loadBytes("VLmap");
    }});
    EXPECT_EQ(loaded, Bytes{2});
    // A handoff still held after the failure would show up as a timeout line.
    for (const auto& line : log()) EXPECT_EQ(line.find("TOO LONG"), std::string::npos) << line;
}
