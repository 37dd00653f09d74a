#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A blocking stream of incoming bytes (a socket, or memory in benchmarks).
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Waits for bytes and returns how many were stored; 0 once the stream has ended or failed.
    virtual size_t read(uint8_t* buffer, size_t size) = 0;
    // How many bytes a read would return without waiting (0 when unknown).
    virtual size_t available() { return 0; }
    // Appends up to size bytes to out and returns how many; 0 once the stream has ended or failed.
    virtual size_t appendTo(std::vector<int8_t>& out, size_t size) {
        const size_t at = out.size();
        out.resize(at + size);
        const size_t n = read(reinterpret_cast<uint8_t*>(out.data()) + at, size);
        out.resize(at + n);
        return n;
    }
};
