#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/Sound.h"
#include "support/TempFolder.h"

using platform::Sound;

namespace {
// A tiny PCM WAV file: 8-bit mono, 8000 Hz.
std::vector<uint8_t> wavBytes(int samples) {
    auto le32 = [](std::vector<uint8_t>& v, uint32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
    };
    auto le16 = [](std::vector<uint8_t>& v, uint16_t x) {
        v.push_back(static_cast<uint8_t>(x));
        v.push_back(static_cast<uint8_t>(x >> 8));
    };
    std::vector<uint8_t> v = {'R', 'I', 'F', 'F'};
    le32(v, 36 + static_cast<uint32_t>(samples));
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    le32(v, 16);
    le16(v, 1);
    le16(v, 1);
    le32(v, 8000);
    le32(v, 8000);
    le16(v, 1);
    le16(v, 8);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    le32(v, static_cast<uint32_t>(samples));
    for (int i = 0; i < samples; ++i) v.push_back(static_cast<uint8_t>(128 + (i % 16)));
    return v;
}
}  // namespace

TEST(Sound, ClipsPlayOnTheDummyDriverAndMissingClipsAreSilent) {
    testsupport::TempAppFolders folders;
    std::filesystem::create_directories(folders.res() / "sound");
    auto wav = wavBytes(8000);
    std::ofstream(folders.res() / "sound/3", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    ASSERT_TRUE(Sound::open());
    auto clip = Sound::loadClip("/sound/3");
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(Sound::playOnce(clip, 0.5f), Sound::musicChannel);
    Sound::playMusic(clip, 0.3f);
    EXPECT_TRUE(Sound::isMusicPlaying());
    Sound::stopMusic();
    EXPECT_FALSE(Sound::isMusicPlaying());

    auto missing = Sound::loadClip("/sound/99");
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(Sound::playOnce(missing, 1), -1);
    Sound::playMusic(missing, 1);
    EXPECT_FALSE(Sound::isMusicPlaying());
    clip.reset();
    Sound::close();
}

TEST(Sound, WithoutADeviceEverythingIsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Sound::close();
    EXPECT_FALSE(Sound::open());
    EXPECT_EQ(Sound::loadClip("/sound/3"), nullptr);
    EXPECT_EQ(Sound::playOnce(nullptr, 1), -1);
    Sound::stopAll();
    EXPECT_FALSE(Sound::isMusicPlaying());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Sound::close();
}
