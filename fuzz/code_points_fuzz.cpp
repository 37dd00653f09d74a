// The code-point helpers on arbitrary bytes, with positions taken from the input.
#include <string>
#include <string_view>

#include "foundation/CodePoints.h"

// Treats the first two bytes as a start and a length and the rest as text, raw and repaired;
// results are dropped, so no wrong answer is noticed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t start = data[0];
    // 255 becomes npos, a length one byte cannot otherwise express; 254 stays 254.
    const size_t length = data[1] == 255 ? std::string::npos : data[1];
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    CodePoints::count(text);
    CodePoints::byteOffset(text, start);
    CodePoints::cut(text, start, length);
    const std::string valid = CodePoints::toValidUtf8(text);
    CodePoints::toLower(valid);
    CodePoints::toLower(text);
    if (size >= 6) {
        uint32_t point = 0;
        // Big-endian, unfiltered: 00 01 F6 00 gives 0x1F600, FF FF FF FF gives 0xFFFFFFFF.
        for (int i = 2; i < 6; ++i) point = point << 8 | data[i];
        CodePoints::fromCodePoint(point);
    }
    return 0;
}
