#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/SoundBackend.h"

namespace testsupport {

// Takes the place of the mixer for one test and records what the game asks of it. Clips are
// packaged files found under the resource folder; nothing is decoded and nothing is heard.
class FakeAudio : public platform::SoundBackend {
  public:
    struct Call {
        std::string kind;  // "load", "play", "loop", "stop", "stopMusic", "stopEffects", "stopAll", "volume"
        std::string clip;  // resource path of the clip, where one is involved
        float volume = 0;
        bool operator==(const Call&) const = default;
    };

    FakeAudio();
    ~FakeAudio() override;
    FakeAudio(const FakeAudio&) = delete;
    FakeAudio& operator=(const FakeAudio&) = delete;

    std::vector<Call> calls() const;
    void clearCalls();
    // The calls of one kind, in order.
    std::vector<Call> callsOf(const std::string& kind) const;

    std::shared_ptr<platform::Clip> loadClip(const std::string& name) override;
    int playOnce(const std::shared_ptr<platform::Clip>& clip, float volume) override;
    void playMusic(const std::shared_ptr<platform::Clip>& clip, float volume) override;
    void stopMusic() override;
    bool isMusicPlaying() override;
    void setMusicVolume(float volume) override;
    void stop(int channel) override;
    bool isPlaying(int channel) override;
    void stopEffects() override;
    void stopAll() override;

  private:
    void record(Call call);
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::string music_;  // the looping clip, empty when none
    int nextChannel_ = 1;
};

}  // namespace testsupport
