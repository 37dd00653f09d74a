#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Clip;
}

// Loads the music and sound clips once and plays them: effects as overlapping one-shots, music as a
// loop on the music source. Callable from any thread; the sound sources are worked only on the main
// thread, so other threads post their request to a one-request hand-off and wait for the next tick.
class SoundPlayer {
  public:
    static constexpr int32_t HANDOFF_IDLE = 0;
    static constexpr int32_t HANDOFF_LOAD = 2;
    static constexpr int32_t HANDOFF_START = 3;
    static constexpr int32_t HANDOFF_STOP = 4;
    // A waiting thread checks every kWaitStepMillis, at most kMaxWaitSteps times.
    static constexpr int kWaitStepMillis = 5;
    static constexpr int kMaxWaitSteps = 100;

    static void loadSounds(const std::vector<int32_t>& musicIds, const std::vector<int32_t>& soundIds);
    static void loadClip(const std::string& path, int32_t index);
    static void playSound(int32_t id, float volume);
    static void playClip(int32_t index, float volume);
    static void playOnMainThread(float volume, int32_t index);
    static void playMusic(int32_t id, float volume, bool loop);
    static void startMusic(int32_t id, float volume);
    static void stopClip(int32_t index);
    static void stopAll();
    // No second music source is ever made, so this stays false.
    static bool isMusicPlaying();
    // Main-thread step: serves the request another thread posted. Main calls it once per tick.
    static void update();

    // Sound on: the storage behind MainCanvas::isPlaySound, read here from any thread.
    static inline std::atomic<bool> isSoundOn{true};
    static inline std::atomic<int32_t> musicCount = 0;
    static inline std::atomic<int32_t> handOffState = HANDOFF_IDLE;
    // Forgets the loaded clips; tests only.
    static void reset();

  private:
    static bool isMainThread();
    static std::string clipPath(int32_t index);
    static void loadNow(const std::string& path, int32_t index);
    static void playNow(float volume, int32_t index);
    static void stopNow(int32_t index);
    // Posts a request of the given kind and waits for the main thread: the number of checks made,
    // 0 when the wait ran out, kSlotBusy when another request holds the slot.
    static constexpr int kSlotBusy = -1;
    static int handOff(int32_t kind, int32_t index, const std::string& path, float volume);
    static std::shared_ptr<platform::Clip> clipAt(int32_t index);
};
