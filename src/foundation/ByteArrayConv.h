#pragma once
#include <cstdint>
#include <vector>

// Copies between signed and unsigned byte arrays, keeping every bit pattern (-1 <-> 255).
class ByteArrayConv {
  public:
    static std::vector<uint8_t> toBytes(const std::vector<int8_t>& data);
    static std::vector<int8_t> toSBytes(const std::vector<uint8_t>& data);
};
