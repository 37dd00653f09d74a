#pragma once
#include <memory>
#include <string>
#include <utility>

struct Mix_Chunk;

namespace platform {

class SoundBackend;

// One decoded sound clip (WAV or OGG by content), with the resource path it came from.
class Clip {
  public:
    explicit Clip(Mix_Chunk* chunk, std::string name = {}) : chunk_(chunk), name_(std::move(name)) {}
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    Mix_Chunk* chunk() const { return chunk_; }
    const std::string& name() const { return name_; }

  private:
    Mix_Chunk* chunk_;
    std::string name_;
};

// Sound sources on mixer channels, with one channel reserved for the looping music. Without an
// audio device every call is silent: nothing plays and nothing fails.
class Sound {
  public:
    static constexpr int musicChannel = 0;

    // Opens the audio device once; false (and silent from then on) when there is none.
    static bool open();
    static void close();
    static bool isOpen();

    // A packaged clip by resource path ("/sound/3"); none when missing, unreadable or silent.
    static std::shared_ptr<Clip> loadClip(const std::string& name);
    // Plays once on a free effect channel, overlapping others; volume 0..1. The channel, or -1.
    static int playOnce(const std::shared_ptr<Clip>& clip, float volume);
    static void playMusic(const std::shared_ptr<Clip>& clip, float volume);
    static void stopMusic();
    static bool isMusicPlaying();
    static void setMusicVolume(float volume);
    static void stop(int channel);
    static bool isPlaying(int channel);
    // Stops every one-shot; the music goes on.
    static void stopEffects();
    static void stopAll();
    // Plays through another back end from now on; nullptr restores the SDL mixer.
    static void setBackend(std::shared_ptr<SoundBackend> backend);
};

}  // namespace platform
