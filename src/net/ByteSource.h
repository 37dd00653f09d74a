#pragma once
#include <cstddef>
#include <cstdint>

// A blocking stream of incoming bytes (a socket, or memory in benchmarks).
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Waits for bytes and returns how many were stored; 0 once the stream has ended or failed.
    virtual size_t read(uint8_t* buffer, size_t size) = 0;
    // How many bytes a read would return without waiting (0 when unknown).
    virtual size_t available() { return 0; }
};
