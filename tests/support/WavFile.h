#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace testsupport {

// A tiny PCM WAV file: 8-bit mono, 8000 Hz.
std::vector<uint8_t> wavBytes(int samples);
// Writes one under the given path, making its folders.
void writeWav(const std::filesystem::path& path, int samples = 800);

}  // namespace testsupport
