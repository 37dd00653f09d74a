/*
 * Builds a complete WAV file in memory, a 44-byte header followed by one byte per sample, and
 * writes it to disk on request.
 */
#include "support/WavFile.h"

#include <fstream>

namespace testsupport {

std::vector<uint8_t> wavBytes(int samples) {
    auto le32 = [](std::vector<uint8_t>& v, uint32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
    };
    auto le16 = [](std::vector<uint8_t>& v, uint16_t x) {
        v.push_back(static_cast<uint8_t>(x));
        v.push_back(static_cast<uint8_t>(x >> 8));
    };
    std::vector<uint8_t> v = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 plus the data, so 800 samples
    // give 836.
    le32(v, 36 + static_cast<uint32_t>(samples));
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    le32(v, 16);
    le16(v, 1);
    le16(v, 1);
    le32(v, 8000);
    // Bytes per second equal the sample rate because one mono sample takes one byte.
    le32(v, 8000);
    le16(v, 1);
    le16(v, 8);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    le32(v, static_cast<uint32_t>(samples));
    // Unsigned 8-bit silence is 128; the samples ramp from 128 to 143 and start over.
    for (int i = 0; i < samples; ++i) v.push_back(static_cast<uint8_t>(128 + (i % 16)));
    return v;
}

void writeWav(const std::filesystem::path& path, int samples) {
    std::filesystem::create_directories(path.parent_path());
    const auto bytes = wavBytes(samples);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
