/*
 * Plays a short generated clip on SDL's dummy audio driver, then repeats the calls with no usable
 * driver to show that sound fails quietly.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Sound.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

using platform::Sound;

TEST(Sound, ClipsPlayOnTheDummyDriverAndMissingClipsAreSilent) {
    testsupport::TempAppFolders folders;
    testsupport::writeWav(folders.res() / "sound/3", 8000);
    ASSERT_TRUE(Sound::open());
    auto clip = Sound::loadClip("/sound/3");
    ASSERT_NE(clip, nullptr);
    // A one-off sound must stay off the channel kept for music.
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
    // The clip is released while sound is still open, before close.
    clip.reset();
    Sound::close();
}

TEST(Sound, WithoutADeviceEverythingIsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Closing first makes the next open start afresh with the driver named above.
    Sound::close();
    EXPECT_FALSE(Sound::open());
    EXPECT_EQ(Sound::loadClip("/sound/3"), nullptr);
    EXPECT_EQ(Sound::playOnce(nullptr, 1), -1);
    Sound::stopAll();
    EXPECT_FALSE(Sound::isMusicPlaying());
    // The environment belongs to the whole process, so later tests need the dummy driver back.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Sound::close();
}
