/*
 * Loads sound files into SDL_mixer chunks and plays them on mixer channels, with one channel set
 * apart for looping music. Calls that reach the mixer first ask Sound whether the device is open
 * and otherwise do nothing or report failure. music_ holds the current music clip under a mutex,
 * so its chunk outlives the caller's pointer.
 */
#include "platform/SdlSoundBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Sound.h"

namespace platform {
namespace {
int toMixVolume(float volume) {
    // Out-of-range volumes are clamped and the fraction is cut off: with a maximum of 128, 0.5
    // gives 64 and 0.999 gives 127.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}
}  // namespace

std::shared_ptr<Clip> SdlSoundBackend::loadClip(const std::string& name) {
    if (!Sound::open()) return nullptr;
    auto path = Paths::resolveResource(name);
    if (path.empty()) return nullptr;
    auto bytes = FileIO::readAll(path);
    if (!bytes) {
        // The name is tried as given first; the extensions are added only when that read fails.
        for (const char* ext : {".ogg", ".wav"}) {
            if ((bytes = FileIO::readAll(path.string() + ext))) break;
        }
    }
    if (!bytes || bytes->empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes the mixer close rw, even on failure. The chunk holds its own decoded samples, so
    // bytes may go at return.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    return chunk ? std::make_shared<Clip>(chunk, name) : nullptr;
}

int SdlSoundBackend::playOnce(const std::shared_ptr<Clip>& clip, float volume) {
    if (!clip || !clip->chunk() || !Sound::isOpen()) return -1;
    // The volume belongs to the chunk, so it also changes for channels still playing this clip.
    Mix_VolumeChunk(clip->chunk(), toMixVolume(volume));
    return Mix_PlayChannel(-1, clip->chunk(), 0);
}

void SdlSoundBackend::playMusic(const std::shared_ptr<Clip>& clip, float volume) {
    if (!clip || !clip->chunk() || !Sound::isOpen()) return;
    std::lock_guard<std::mutex> lock(musicMutex_);
    // Halting comes before music_ lets go of the old clip, whose last reference this may be.
    Mix_HaltChannel(Sound::musicChannel);
    music_ = clip;
    Mix_Volume(Sound::musicChannel, toMixVolume(volume));
    // The -1 repeats the clip until the channel is halted.
    Mix_PlayChannel(Sound::musicChannel, clip->chunk(), -1);
}

void SdlSoundBackend::stopMusic() {
    if (!Sound::isOpen()) return;
    std::lock_guard<std::mutex> lock(musicMutex_);
    Mix_HaltChannel(Sound::musicChannel);
    music_.reset();
}

bool SdlSoundBackend::isMusicPlaying() {
    return isPlaying(Sound::musicChannel);
}

void SdlSoundBackend::setMusicVolume(float volume) {
    if (Sound::isOpen()) Mix_Volume(Sound::musicChannel, toMixVolume(volume));
}

void SdlSoundBackend::stop(int channel) {
    if (Sound::isOpen() && channel >= 0) Mix_HaltChannel(channel);
}

bool SdlSoundBackend::isPlaying(int channel) {
    return Sound::isOpen() && channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlSoundBackend::stopEffects() {
    if (!Sound::isOpen()) return;
    // Passing -1 asks for the number of channels without changing it.
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        if (channel != Sound::musicChannel) Mix_HaltChannel(channel);
    }
}

void SdlSoundBackend::stopAll() {
    if (Sound::isOpen()) Mix_HaltChannel(-1);
}

void SdlSoundBackend::forgetMusic() {
    std::lock_guard<std::mutex> lock(musicMutex_);
    music_.reset();
}

}  // namespace platform
