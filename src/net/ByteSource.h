#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A blocking stream of incoming bytes (a socket, or memory in benchmarks).
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // What readNow gives when no bytes have come yet.
    static constexpr long kNothingYet = -1;

    // Waits for bytes and returns how many were stored; 0 once the stream has ended or failed.
    virtual size_t read(uint8_t* buffer, size_t size) = 0;
    // Stores the bytes already there, without waiting: their count, 0 once the stream has ended or failed,
    // kNothingYet when none have come yet. A source that never waits reads as `read` does.
    virtual long readNow(uint8_t* buffer, size_t size) { return static_cast<long>(read(buffer, size)); }
    // Waits, for a while at most, until readNow has bytes or the end to give.
    virtual void waitForBytes() {}
    // Appends up to size bytes to out and returns how many; 0 once the stream has ended or failed.
    virtual size_t appendTo(std::vector<int8_t>& out, size_t size) {
        const size_t at = out.size();
        out.resize(at + size);
        const size_t n = read(reinterpret_cast<uint8_t*>(out.data()) + at, size);
        out.resize(at + n);
        return n;
    }
};
