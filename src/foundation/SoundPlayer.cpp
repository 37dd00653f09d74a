/*
 * Keeps one table of clips, music first and effects after it, and plays from it by index. Loading,
 * one-shot playback and stopping end in loadNow, playNow and stopNow, called directly when the
 * caller is on the main thread. Any other thread goes through handOff, which fills a single slot
 * and blocks until update serves it or the wait runs out. loadSounds must size the table before an
 * index means anything. One mutex guards the table, another the request fields, and the two are
 * not held together.
 */
#include "foundation/SoundPlayer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "foundation/SoundEffects.h"
#include "platform/Log.h"
#include "platform/Sound.h"
#include "platform/Thread.h"

namespace {
// The slot is claimed before its arguments are written; the main thread skips it until posted.
constexpr int32_t kClaimed = 1;

std::mutex handOffMutex;
std::condition_variable handOffServed;
int32_t handOffIndex = 0;
std::string handOffPath;
float handOffVolume = 0;
// Numbers each posted request, so a waiter knows its own was served even when the slot is
// already taken again by the time it wakes.
uint64_t postedCount = 0;
uint64_t servedCount = 0;

// Guards the table fields below. It is not recursive, so code holding it must not call loadNow,
// stopNow or clipAt, which lock it themselves.
std::mutex tableMutex;
bool isLoaded = false;
bool hasMusicSource = false;
std::vector<std::shared_ptr<platform::Clip>> clips;
// Set per index once loadNow has stored its result; until then clipAt yields null and stopNow does
// nothing.
std::vector<bool> players;

// The caller must hold tableMutex, since another thread can resize or clear clips.
bool isInTable(int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < clips.size();
}
}  // namespace

bool SoundPlayer::isMainThread() {
    return platform::Thread::isMain();
}

// Packaged paths are relative to the resource folder, which is the client's "res" root.
std::string SoundPlayer::clipPath(int32_t index) {
    // With 3 music clips, index 2 gives /music/2 and index 3 gives /sound/0.
    const int32_t count = musicCount;
    return index < count ? "/music/" + std::to_string(index) : "/sound/" + std::to_string(index - count);
}

void SoundPlayer::loadSounds(const std::vector<int32_t>& musicIds, const std::vector<int32_t>& soundIds) {
    size_t total = 0;
    {
        std::lock_guard<std::mutex> lock(tableMutex);
        if (isLoaded) return;
        // Marked before any clip is loaded, so a second call returns at once even while the first
        // is still loading.
        isLoaded = true;
        hasMusicSource = true;
        // Only the list sizes count: paths come from positions, and the id values are not read.
        musicCount = static_cast<int32_t>(musicIds.size());
        total = musicIds.size() + soundIds.size();
        clips.assign(total, nullptr);
        players.assign(total, false);
    }
    // Runs after the lock is released, because loadClip can reach stopNow and loadNow, which take
    // tableMutex.
    for (size_t i = 0; i < total; ++i) {
        const auto index = static_cast<int32_t>(i);
        loadClip(clipPath(index), index);
    }
}

void SoundPlayer::loadClip(const std::string& path, int32_t index) {
    stopClip(index);
    if (isMainThread()) {
        loadNow(path, index);
    } else {
        handOff(HANDOFF_LOAD, index, path, 0);
    }
}

void SoundPlayer::playSound(int32_t id, float volume) {
    playClip(musicCount + id, volume);
}

void SoundPlayer::playClip(int32_t index, float volume) {
    if (isSoundOn) playOnMainThread(volume, index);
}

void SoundPlayer::playOnMainThread(float volume, int32_t index) {
    if (isMainThread()) {
        playNow(volume, index);
        return;
    }
    const int steps = handOff(HANDOFF_START, index, {}, volume);
    if (steps == kSlotBusy) {
        platform::Log::error("CANNOT START AUDIO WHEN STARTING");
    } else if (steps == 0) {
        platform::Log::error("TOO LONG FOR START AUDIO");
    } else {
        // A request served within the first wait returns 1 and logs 0ms; a return of 3 logs 10ms.
        platform::Log::info("Start Audio done in " + std::to_string(kWaitStepMillis * (steps - 1)) + "ms");
    }
}

void SoundPlayer::playMusic(int32_t id, float volume, bool loop) {
    (void)loop;  // the music source always loops; the ship's tune is a one-shot by its id
    // A volume of 0.5 becomes 0.2; anything up to 0.3 ends at the 0.01 floor.
    float lowered = volume - 0.3f;
    if (lowered <= 0) lowered = 0.01f;
    startMusic(id, lowered);
}

void SoundPlayer::startMusic(int32_t id, float volume) {
    if (!isSoundOn) return;
    if (id == SoundEffects::MUSIC_SHIP) {
        // Plays table entry 0 as a one-shot and gives back part of the cut made in playMusic: 0.5
        // arrives here as 0.2 and plays at 0.4.
        playClip(0, volume + 0.2f);
        return;
    }
    std::shared_ptr<platform::Clip> clip;
    {
        std::lock_guard<std::mutex> lock(tableMutex);
        if (!hasMusicSource || !isInTable(id)) return;
        // The shared copy keeps the clip alive once the lock is gone, even if reset empties the
        // table.
        clip = clips[static_cast<size_t>(id)];
    }
    // Music that already plays is not replaced.
    if (!platform::Sound::isMusicPlaying()) platform::Sound::playMusic(clip, volume);
}

void SoundPlayer::stopClip(int32_t index) {
    if (isMainThread()) {
        stopNow(index);
        return;
    }
    const int steps = handOff(HANDOFF_STOP, index, {}, 0);
    if (steps == kSlotBusy) {
        platform::Log::error("CANNOT STOP AUDIO WHEN STOPPING");
    } else if (steps == 0) {
        platform::Log::error("TOO LONG FOR STOP AUDIO");
    } else {
        platform::Log::info("Stop Audio done in " + std::to_string(kWaitStepMillis * (steps - 1)) + "ms");
    }
}

void SoundPlayer::stopAll() {
    size_t count = 0;
    bool stopMusic = false;
    {
        std::lock_guard<std::mutex> lock(tableMutex);
        count = clips.size();
        stopMusic = hasMusicSource;
    }
    for (size_t i = 0; i < count; ++i) stopClip(static_cast<int32_t>(i));
    if (stopMusic) platform::Sound::stopMusic();
}

bool SoundPlayer::isMusicPlaying() {
    return false;
}

void SoundPlayer::update() {
    int32_t kind = HANDOFF_IDLE;
    int32_t index = 0;
    std::string path;
    float volume = 0;
    {
        std::lock_guard<std::mutex> lock(handOffMutex);
        kind = handOffState;
        // Idle and claimed slots both leave here; a claimed one may not have its arguments yet.
        if (kind != HANDOFF_LOAD && kind != HANDOFF_START && kind != HANDOFF_STOP) return;
        index = handOffIndex;
        path = handOffPath;
        volume = handOffVolume;
    }
    // Served without handOffMutex, so a slow load does not keep the waiter from timing out. The
    // slot keeps its kind meanwhile, so handOff turns other requests away.
    if (kind == HANDOFF_LOAD) loadNow(path, index);
    if (kind == HANDOFF_START) playNow(volume, index);
    if (kind == HANDOFF_STOP) stopNow(index);
    {
        std::lock_guard<std::mutex> lock(handOffMutex);
        // Both change under the lock, so the waiter finds its ticket reached and no new request
        // can raise postedCount before it is copied.
        servedCount = postedCount;
        handOffState = HANDOFF_IDLE;
    }
    handOffServed.notify_all();
}

void SoundPlayer::reset() {
    std::lock_guard<std::mutex> lock(tableMutex);
    isLoaded = false;
    hasMusicSource = false;
    clips.clear();
    players.clear();
    musicCount = 0;
    handOffState = HANDOFF_IDLE;
}

void SoundPlayer::loadNow(const std::string& path, int32_t index) {
    // Loaded outside the lock so the table stays usable; the index is checked afterwards, as reset
    // may have emptied the table.
    auto clip = platform::Sound::loadClip(path);
    std::lock_guard<std::mutex> lock(tableMutex);
    if (!isInTable(index)) return;
    clips[static_cast<size_t>(index)] = std::move(clip);
    players[static_cast<size_t>(index)] = true;
}

void SoundPlayer::playNow(float volume, int32_t index) {
    if (auto clip = clipAt(index)) platform::Sound::playOnce(clip, volume);
}

// All clips share one effect source, so stopping a clip silences every one-shot.
void SoundPlayer::stopNow(int32_t index) {
    bool hasPlayer = false;
    {
        std::lock_guard<std::mutex> lock(tableMutex);
        hasPlayer = isInTable(index) && players[static_cast<size_t>(index)];
    }
    if (hasPlayer) platform::Sound::stopEffects();
}

std::shared_ptr<platform::Clip> SoundPlayer::clipAt(int32_t index) {
    std::lock_guard<std::mutex> lock(tableMutex);
    if (!isInTable(index) || !players[static_cast<size_t>(index)]) return nullptr;
    return clips[static_cast<size_t>(index)];
}

// Must not run on the main thread, which would then wait for an update it cannot reach. The
// callers here test isMainThread first.
int SoundPlayer::handOff(int32_t kind, int32_t index, const std::string& path, float volume) {
    int32_t idle = HANDOFF_IDLE;
    // Only one thread can turn idle into claimed; the others return at once and are not queued.
    if (!handOffState.compare_exchange_strong(idle, kClaimed)) return kSlotBusy;
    std::unique_lock<std::mutex> lock(handOffMutex);
    handOffIndex = index;
    handOffPath = path;
    handOffVolume = volume;
    const uint64_t ticket = ++postedCount;
    // Set after the arguments, since this value is what makes update take the request.
    handOffState = kind;
    const auto served = [ticket] { return servedCount >= ticket; };
    for (int step = 1; step <= kMaxWaitSteps; ++step) {
        // wait_for gives up the lock while it sleeps, which lets update in. With 100 steps of 5 ms
        // the caller is held for about half a second.
        if (handOffServed.wait_for(lock, std::chrono::milliseconds(kWaitStepMillis), served)) return step;
    }
    return 0;  // the request stays posted; a later tick still serves it
}
