#pragma once
#include <memory>
#include <mutex>

#include "platform/SoundBackend.h"

namespace platform {

// Clips as SDL_mixer chunks on channels; channel Sound::musicChannel carries the music only.
// Silent while the audio device is not open.
class SdlSoundBackend : public SoundBackend {
  public:
    std::shared_ptr<Clip> loadClip(const std::string& name) override;
    int playOnce(const std::shared_ptr<Clip>& clip, float volume) override;
    void playMusic(const std::shared_ptr<Clip>& clip, float volume) override;
    void stopMusic() override;
    bool isMusicPlaying() override;
    void setMusicVolume(float volume) override;
    void stop(int channel) override;
    bool isPlaying(int channel) override;
    void stopEffects() override;
    void stopAll() override;
    // The device is closing: the music clip must go before the mixer does.
    void forgetMusic();

  private:
    std::mutex musicMutex_;
    std::shared_ptr<Clip> music_;  // kept alive while it plays
};

}  // namespace platform
