/*
 * Stands in as the sound back end, logging calls and keeping just enough state to say whether
 * music plays. One mutex guards the log, the music name and the channel counter. It is not
 * recursive, so methods call record() before they take the lock themselves.
 */
#include "support/FakeAudio.h"

#include <filesystem>

#include "platform/Paths.h"
#include "platform/Sound.h"

namespace testsupport {

FakeAudio::FakeAudio() {
    // Not owning: the test's object outlives its time as the back end.
    platform::Sound::setBackend(
        std::shared_ptr<platform::SoundBackend>(this, [](platform::SoundBackend*) {}));
}

FakeAudio::~FakeAudio() {
    // The pointer given to Sound does not keep this object alive, so it has to be withdrawn here.
    platform::Sound::setBackend(nullptr);
}

std::vector<FakeAudio::Call> FakeAudio::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void FakeAudio::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

std::vector<FakeAudio::Call> FakeAudio::callsOf(const std::string& kind) const {
    std::vector<Call> found;
    // Loops over a copy, so the lock is not held meanwhile.
    for (const auto& call : calls()) {
        if (call.kind == kind) found.push_back(call);
    }
    return found;
}

void FakeAudio::record(Call call) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(call));
}

std::shared_ptr<platform::Clip> FakeAudio::loadClip(const std::string& name) {
    const auto path = platform::Paths::resolveResource(name);
    std::error_code error;
    // A missing or empty file gives null and is not logged. file_size reports failure through
    // error, which is tested last because the call fills it.
    if (path.empty() || std::filesystem::file_size(path, error) == 0 || error) return nullptr;
    record({"load", name, 0});
    return std::make_shared<platform::Clip>(nullptr, name);
}

int FakeAudio::playOnce(const std::shared_ptr<platform::Clip>& clip, float volume) {
    if (!clip) return -1;
    record({"play", clip->name(), volume});
    std::lock_guard<std::mutex> lock(mutex_);
    // Channels count up from 1 and are not reused, so none equals the -1 for a null clip.
    return nextChannel_++;
}

void FakeAudio::playMusic(const std::shared_ptr<platform::Clip>& clip, float volume) {
    if (!clip) return;
    record({"loop", clip->name(), volume});
    std::lock_guard<std::mutex> lock(mutex_);
    music_ = clip->name();
}

void FakeAudio::stopMusic() {
    record({"stopMusic", {}, 0});
    std::lock_guard<std::mutex> lock(mutex_);
    music_.clear();
}

bool FakeAudio::isMusicPlaying() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !music_.empty();
}

void FakeAudio::setMusicVolume(float volume) {
    record({"volume", {}, volume});
}

void FakeAudio::stop(int channel) {
    record({"stop", std::to_string(channel), 0});
}

bool FakeAudio::isPlaying(int channel) {
    // Effects count as finished at once; only the music channel can be playing.
    return channel == platform::Sound::musicChannel && isMusicPlaying();
}

void FakeAudio::stopEffects() {
    record({"stopEffects", {}, 0});
}

void FakeAudio::stopAll() {
    record({"stopAll", {}, 0});
    // Unlike stopEffects(), this ends the music too.
    std::lock_guard<std::mutex> lock(mutex_);
    music_.clear();
}

}  // namespace testsupport
