/*
 * Gives sound tests a known starting point: SetUp names the current thread as main, resets the
 * shared player state and writes the clip files before a test calls loadAll. Log lines can come
 * from worker threads, so the sink and logged go through the same mutex. TearDown puts the shared
 * state back for the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MainCanvas.h"
#include "foundation/SoundEffects.h"
#include "foundation/SoundPlayer.h"
#include "platform/Log.h"
#include "platform/Thread.h"
#include "support/FakeAudio.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

// Every packaged clip as a small WAV file, a recording audio back end, sound on, the test thread
// named as the main thread and a captured log.
class SoundFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Thread::setCurrentName(Main::mainThreadName);
        SoundPlayer::reset();
        MainCanvas::isPlaySound = true;
        MainCanvas::gameTick = 0;
        // A file is named by its bare index without an extension, so music clip 2 is the file
        // music/2.
        for (int i = 0; i < SoundEffects::MUSIC_COUNT; ++i)
            testsupport::writeWav(folders.res() / "music" / std::to_string(i));
        for (int i = 0; i < SoundEffects::SOUND_COUNT; ++i)
            testsupport::writeWav(folders.res() / "sound" / std::to_string(i));
        platform::Log::setSink([this](const std::string&, const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logLines.push_back(line);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be removed before the mutex and line list are
        // destroyed.
        platform::Log::setSink(nullptr);
        SoundPlayer::reset();
        MainCanvas::isPlaySound = true;
    }

    void loadAll() { SoundEffects::loadSounds(0); }

    bool logged(const std::string& prefix) {
        std::lock_guard<std::mutex> lock(logMutex);
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& line) { return line.starts_with(prefix); });
    }

    testsupport::TempAppFolders folders;
    testsupport::FakeAudio audio;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};
