#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SecretKeyStore.h"
#include "platform/Thread.h"
#include "support/TempFolder.h"

// A fresh data folder, the test thread named as the main thread, file-kept keys and a captured log.
class RecordStoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Thread::setCurrentName(Main::mainThreadName);
        platform::SecretKeyStore::setFileOnly(true);
        platform::Log::setSink([this](const std::string&, const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logLines.push_back(line);
        });
    }
    void TearDown() override { platform::Log::setSink(nullptr); }

    std::filesystem::path records() const { return folders.data() / "records"; }

    // The raw file bytes under the records folder, bypassing the store.
    std::optional<std::vector<uint8_t>> fileBytes(const std::string& fileName) const {
        return platform::FileIO::readAll(records() / fileName);
    }

    std::vector<std::string> log() {
        std::lock_guard<std::mutex> lock(logMutex);
        return logLines;
    }

    testsupport::TempAppFolders folders;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};
