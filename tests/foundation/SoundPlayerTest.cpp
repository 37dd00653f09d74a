/*
 * Checks sound playback through the calls recorded by the fake audio back end. Requests made on
 * the main thread reach the back end at once, while those made on a worker are handed over and
 * carried out when the main thread runs SoundPlayer::update or a host tick. The tests load the
 * clips first and then clear the recorded calls, so the expected lists hold playback only.
 * handOffState shows whether a request is still pending.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include "foundation/SoundFixture.h"
#include "support/HeadlessHost.h"
#include "support/Waiting.h"

using Call = testsupport::FakeAudio::Call;
using SoundPlayerTest = SoundFixture;

namespace {
// Runs the body on a named worker while this thread plays the main loop's sound step.
void runWorkerWhileTicking(const std::function<void()>& body) {
    // The main thread polls this flag while the worker writes it, so it has to be atomic.
    std::atomic<bool> done{false};
    std::thread worker = platform::Thread::start("Assistant", [&] {
        body();
        done = true;
    });
    // The second callback runs while waiting; without these updates the worker's request would get
    // no answer, since this thread is the one that serves it.
    EXPECT_TRUE(testsupport::waitUntil([&] { return done.load(); }, [] { SoundPlayer::update(); }))
        << "the worker never finished";
    worker.join();
}
}  // namespace

TEST_F(SoundPlayerTest, ClipsAreLoadedByPositionAndPlayedByIndex) {
    loadAll();
    // 3 music clips and 31 sounds share one table of 34, music first, so sound 7 has clip index 3
    // + 7 = 10 and the last valid index is 33.
    EXPECT_EQ(audio.callsOf("load").size(), 34u);
    EXPECT_EQ(audio.callsOf("load").front().clip, "/music/0");
    EXPECT_EQ(audio.callsOf("load").back().clip, "/sound/30");
    audio.clearCalls();

    SoundPlayer::playSound(7, 0.5f);  // clip index 10
    SoundPlayer::playClip(10, 0.25f);
    SoundPlayer::playClip(2, 1.0f);
    // Sound -4 becomes clip index 3 - 4 = -1, just below the table, and clip 34 is just past its
    // end.
    SoundPlayer::playSound(-4, 1.0f);  // indexes outside the table play nothing
    SoundPlayer::playClip(34, 1.0f);
    EXPECT_EQ(audio.calls(),
              (std::vector<Call>{
                  {"play", "/sound/7", 0.5f}, {"play", "/sound/7", 0.25f}, {"play", "/music/2", 1.0f}}));
}

TEST_F(SoundPlayerTest, AMissingClipIsSilentAndASecondLoadDoesNothing) {
    std::filesystem::remove(folders.res() / "sound" / "5");
    loadAll();
    // Clips are already loaded, so this shorter list must not replace the table or add to the 33
    // load calls.
    SoundPlayer::loadSounds({0}, {});
    EXPECT_EQ(audio.callsOf("load").size(), 33u);
    audio.clearCalls();

    // The missing clip keeps its position in the table, so sound 5 is silent and sound 6 still
    // plays its own file.
    SoundPlayer::playSound(5, 0.5f);
    SoundPlayer::playSound(6, 0.5f);
    EXPECT_EQ(audio.calls(), (std::vector<Call>{{"play", "/sound/6", 0.5f}}));
}

TEST_F(SoundPlayerTest, MusicIsLoweredAndNeverReplacesWhatPlays) {
    loadAll();
    audio.clearCalls();
    // Looping music is lowered on the way to the back end: 0.25 arrives as 0.01 and, further down,
    // 0.8 as 0.5. The second request is dropped because music 2 is still playing.
    SoundPlayer::playMusic(2, 0.25f, true);
    SoundPlayer::startMusic(1, 0.5f);
    EXPECT_EQ(audio.calls(), (std::vector<Call>{{"loop", "/music/2", 0.01f}}));

    audio.clearCalls();
    SoundPlayer::playMusic(SoundEffects::MUSIC_SHIP, 0.3f, false);  // a one-shot, beside the music
    ASSERT_EQ(audio.calls().size(), 1u);
    EXPECT_EQ(audio.calls()[0].kind, "play");
    EXPECT_EQ(audio.calls()[0].clip, "/music/0");
    // The one-shot is lowered too, from 0.3 to 0.21; the float comparison allows for rounding in
    // that calculation.
    EXPECT_FLOAT_EQ(audio.calls()[0].volume, 0.21f);

    audio.clearCalls();
    SoundPlayer::playMusic(1, 0.8f, true);
    SoundPlayer::stopAll();
    SoundPlayer::playMusic(1, 0.8f, true);
    ASSERT_EQ(audio.callsOf("loop").size(), 1u);  // music 2 played until stopAll
    EXPECT_EQ(audio.callsOf("loop")[0].clip, "/music/1");
    EXPECT_FLOAT_EQ(audio.callsOf("loop")[0].volume, 0.5f);
}

TEST_F(SoundPlayerTest, WithSoundOffNothingStartsButStopAllStillStops) {
    loadAll();
    SoundPlayer::playMusic(1, 0.8f, true);
    MainCanvas::isPlaySound = false;
    // Removes the loop call that started music 1, so an empty list proves that nothing new
    // started.
    audio.clearCalls();
    SoundPlayer::playSound(3, 1.0f);
    SoundPlayer::startMusic(2, 1.0f);
    SoundPlayer::playMusic(SoundEffects::MUSIC_SHIP, 1.0f, false);
    EXPECT_TRUE(audio.calls().empty());

    SoundPlayer::stopAll();
    EXPECT_FALSE(audio.callsOf("stopEffects").empty());
    EXPECT_EQ(audio.callsOf("stopMusic").size(), 1u);
    EXPECT_TRUE(audio.callsOf("play").empty());
}

TEST_F(SoundPlayerTest, RequestsFromAnotherThreadAreServedByTheMainLoop) {
    // The 31 sound entries are all zero, yet sound 7 later plays /sound/7: the position in the
    // list picks the file, not the value stored there.
    runWorkerWhileTicking([] { SoundPlayer::loadSounds({0, 1, 2}, std::vector<int32_t>(31)); });
    EXPECT_EQ(audio.callsOf("load").size(), 34u);
    audio.clearCalls();

    runWorkerWhileTicking([] {
        SoundPlayer::playSound(7, 0.5f);
        SoundPlayer::stopClip(10);
    });
    EXPECT_EQ(audio.calls(), (std::vector<Call>{{"play", "/sound/7", 0.5f}, {"stopEffects", "", 0}}));
    EXPECT_TRUE(logged("Start Audio done in "));
    EXPECT_TRUE(logged("Stop Audio done in "));
    EXPECT_EQ(SoundPlayer::handOffState, SoundPlayer::HANDOFF_IDLE);
}

TEST_F(SoundPlayerTest, AnUnservedRequestTimesOutAndTheNextTickStillPlaysIt) {
    loadAll();
    audio.clearCalls();
    // Joining at once means no update runs while the worker waits, so it gives up and leaves its
    // request pending in HANDOFF_START.
    platform::Thread::start("Assistant", [] { SoundPlayer::playSound(8, 0.5f); }).join();
    EXPECT_TRUE(logged("TOO LONG FOR START AUDIO"));
    EXPECT_EQ(SoundPlayer::handOffState, SoundPlayer::HANDOFF_START);

    // The pending request for sound 8 occupies the single hand-off, so both new requests are
    // refused and logged, and the next update plays only sound 8.
    platform::Thread::start("Assistant", [] { SoundPlayer::playSound(9, 0.5f); }).join();
    platform::Thread::start("Assistant", [] { SoundPlayer::stopClip(9); }).join();
    EXPECT_TRUE(logged("CANNOT START AUDIO WHEN STARTING"));
    EXPECT_TRUE(logged("CANNOT STOP AUDIO WHEN STOPPING"));

    SoundPlayer::update();
    EXPECT_EQ(audio.calls(), (std::vector<Call>{{"play", "/sound/8", 0.5f}}));
    EXPECT_EQ(SoundPlayer::handOffState, SoundPlayer::HANDOFF_IDLE);
}

TEST_F(SoundPlayerTest, AnEventSoundAskedForOnAWorkerPlaysOnMainsNextTick) {
    testsupport::HeadlessHost host;
    host.warmUp();  // the set-up loads the clips
    EXPECT_EQ(audio.callsOf("load").size(), 34u);
    audio.clearCalls();

    std::atomic<bool> done{false};
    std::thread worker = platform::Thread::start("Assistant", [&] {
        SoundEffects::getInstance().playClickSound();
        done = true;
    });
    EXPECT_TRUE(testsupport::waitUntil([&] { return done.load(); }, [&] { host.tick(); }))
        << "the worker never finished";
    worker.join();
    EXPECT_EQ(audio.calls(), (std::vector<Call>{{"play", "/sound/8", 0.5f}}));
}
