#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/Paths.h"

namespace platform {
namespace {
std::mutex soundMutex;
std::atomic<bool> opened{false};  // read from any thread
bool triedAndFailed = false;
std::shared_ptr<Clip> music;  // kept alive while it plays

int toMixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}
}  // namespace

Clip::~Clip() {
    if (chunk_ && Sound::isOpen()) Mix_FreeChunk(chunk_);
}

bool Sound::open() {
    std::lock_guard<std::mutex> lock(soundMutex);
    if (opened) return true;
    if (triedAndFailed) return false;
    triedAndFailed = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(std::string("no audio: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::info(std::string("no audio device: ") + Mix_GetError());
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
    Mix_HaltChannel(-1);
    music.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    opened = false;
}

bool Sound::isOpen() {
    return opened;
}

std::shared_ptr<Clip> Sound::loadClip(const std::string& name) {
    if (!open()) return nullptr;
    auto path = Paths::resolveResource(name);
    if (path.empty()) return nullptr;
    auto bytes = FileIO::readAll(path);
    if (!bytes) {
        for (const char* ext : {".ogg", ".wav"}) {
            if ((bytes = FileIO::readAll(path.string() + ext))) break;
        }
    }
    if (!bytes || bytes->empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    return chunk ? std::make_shared<Clip>(chunk) : nullptr;
}

int Sound::playOnce(const std::shared_ptr<Clip>& clip, float volume) {
    if (!clip || !opened) return -1;
    Mix_VolumeChunk(clip->chunk(), toMixVolume(volume));
    return Mix_PlayChannel(-1, clip->chunk(), 0);
}

void Sound::playMusic(const std::shared_ptr<Clip>& clip, float volume) {
    if (!clip || !opened) return;
    std::lock_guard<std::mutex> lock(soundMutex);
    Mix_HaltChannel(musicChannel);
    music = clip;
    Mix_Volume(musicChannel, toMixVolume(volume));
    Mix_PlayChannel(musicChannel, clip->chunk(), -1);
}

void Sound::stopMusic() {
    if (!opened) return;
    std::lock_guard<std::mutex> lock(soundMutex);
    Mix_HaltChannel(musicChannel);
    music.reset();
}

bool Sound::isMusicPlaying() {
    return isPlaying(musicChannel);
}

void Sound::setMusicVolume(float volume) {
    if (opened) Mix_Volume(musicChannel, toMixVolume(volume));
}

void Sound::stop(int channel) {
    if (opened && channel >= 0) Mix_HaltChannel(channel);
}

bool Sound::isPlaying(int channel) {
    return opened && channel >= 0 && Mix_Playing(channel) != 0;
}

void Sound::stopAll() {
    if (opened) Mix_HaltChannel(-1);
}

}  // namespace platform
