/*
 * Converts element by element: -128 becomes 128, and 200 becomes -56 on the way back.
 */
#include "foundation/ByteArrayConv.h"

std::vector<uint8_t> ByteArrayConv::toBytes(const std::vector<int8_t>& data) {
    return std::vector<uint8_t>(data.begin(), data.end());
}

std::vector<int8_t> ByteArrayConv::toSBytes(const std::vector<uint8_t>& data) {
    return std::vector<int8_t>(data.begin(), data.end());
}
