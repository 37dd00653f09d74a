#pragma once
#include <memory>
#include <string>

namespace platform {

class Clip;

// What plays the clips. The SDL mixer serves by default; tests put a recording one in its place.
class SoundBackend {
  public:
    virtual ~SoundBackend() = default;
    virtual std::shared_ptr<Clip> loadClip(const std::string& name) = 0;
    virtual int playOnce(const std::shared_ptr<Clip>& clip, float volume) = 0;
    virtual void playMusic(const std::shared_ptr<Clip>& clip, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void stop(int channel) = 0;
    virtual bool isPlaying(int channel) = 0;
    virtual void stopEffects() = 0;
    virtual void stopAll() = 0;
};

}  // namespace platform
