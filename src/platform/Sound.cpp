/*
 * Opens and closes the SDL audio device and passes playback calls on to a replaceable backend.
 * Device state and backend choice are independent and have a mutex each, so swapping the backend
 * neither opens nor closes the device.
 */
#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <mutex>

#include "platform/Log.h"
#include "platform/SdlSoundBackend.h"

namespace platform {
namespace {
std::mutex soundMutex;
std::atomic<bool> opened{false};  // read from any thread
// Remembers a failed open so later calls return false without trying the device again; close()
// resets it.
bool triedAndFailed = false;

std::mutex backendMutex;
const std::shared_ptr<SdlSoundBackend> mixer = std::make_shared<SdlSoundBackend>();
std::shared_ptr<SoundBackend> current = mixer;

// Returns a shared copy, so the call runs without the lock and a backend replaced meanwhile lives
// until it returns.
std::shared_ptr<SoundBackend> backend() {
    std::lock_guard<std::mutex> lock(backendMutex);
    return current;
}
}  // namespace

Clip::~Clip() {
    if (chunk_ && Sound::isOpen()) Mix_FreeChunk(chunk_);
}

bool Sound::open() {
    std::lock_guard<std::mutex> lock(soundMutex);
    if (opened) return true;
    if (triedAndFailed) return false;
    // Set ahead of the attempts so that both failure exits leave it standing; only success clears
    // it.
    triedAndFailed = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(std::string("no audio: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::info(std::string("no audio device: ") + Mix_GetError());
        // Undoes the SDL_InitSubSystem above, as SDL counts these calls.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    Mix_ReserveChannels(1);  // channel 0 carries the music only
    opened = true;
    triedAndFailed = false;
    return true;
}

void Sound::close() {
    std::lock_guard<std::mutex> lock(soundMutex);
    if (!opened) {
        triedAndFailed = false;
        return;
    }
    // Playback stops first, then the music is forgotten, and only then does the device close. The
    // built-in mixer is addressed directly, whichever backend is current.
    Mix_HaltChannel(-1);
    mixer->forgetMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    opened = false;
}

bool Sound::isOpen() {
    return opened;
}

void Sound::setBackend(std::shared_ptr<SoundBackend> replacement) {
    std::lock_guard<std::mutex> lock(backendMutex);
    // Null brings back the built-in mixer, so current is never empty and the forwarders below need
    // no check.
    current = replacement ? std::move(replacement) : mixer;
}

std::shared_ptr<Clip> Sound::loadClip(const std::string& name) {
    return backend()->loadClip(name);
}

int Sound::playOnce(const std::shared_ptr<Clip>& clip, float volume) {
    return backend()->playOnce(clip, volume);
}

void Sound::playMusic(const std::shared_ptr<Clip>& clip, float volume) {
    backend()->playMusic(clip, volume);
}

void Sound::stopMusic() {
    backend()->stopMusic();
}

bool Sound::isMusicPlaying() {
    return backend()->isMusicPlaying();
}

void Sound::setMusicVolume(float volume) {
    backend()->setMusicVolume(volume);
}

void Sound::stop(int channel) {
    backend()->stop(channel);
}

bool Sound::isPlaying(int channel) {
    return backend()->isPlaying(channel);
}

void Sound::stopEffects() {
    backend()->stopEffects();
}

void Sound::stopAll() {
    backend()->stopAll();
}

}  // namespace platform
