#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A game server on 127.0.0.1 for end-to-end tests: it accepts one client at a time, speaks the wire
// format with its own key and indices (independently of the client's code) and lets a test script what
// it sends and check what it receives, byte for byte. Every wait ends after a time-out, so a failing
// test never hangs.
class LoopbackServer {
  public:
    static constexpr int kWaitMs = 30000;

    struct Frame {
        int8_t command = 0;
        std::vector<uint8_t> payload;
    };

    // Listens on a free port.
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int32_t port() const { return port_; }
    // Accepts the next client (dropping the previous one, and the key with it).
    bool waitForClient(int timeoutMs = kWaitMs);
    // Exactly `size` bytes as they came over the wire; none on time-out or end of stream.
    std::optional<std::vector<uint8_t>> receiveRaw(size_t size, int timeoutMs = kWaitMs);
    // Whether the client's opening message (E5 00 00) came next.
    bool expectOpening(int timeoutMs = kWaitMs);
    // The next client frame (2-byte length, un-XORed once keyed); none on time-out or end of stream.
    std::optional<Frame> readFrame(int timeoutMs = kWaitMs);
    // The payload of the next frame; a test failure when it is missing or has another command.
    std::vector<uint8_t> expectFrame(int8_t command, int timeoutMs = kWaitMs);
    // Whether no byte comes within the time (for checks that something is not sent).
    bool staysSilent(int timeoutMs);

    // Sends the key message (unXORed) and keys the stream with the chained bytes from then on.
    void sendKey(const std::vector<int8_t>& keyBytes, const std::string& host2 = "", int32_t port2 = 0,
                 bool useSecondSession = false);
    // Sends a frame, XORed once keyed; `longForm` writes the 3-byte length. `announced` overrides the
    // length field (for frames cut off by closeClient).
    void sendFrame(int8_t command, const std::vector<uint8_t>& payload, bool longForm = false,
                   std::optional<size_t> announced = std::nullopt);
    void sendRaw(const std::vector<uint8_t>& bytes);
    // Closes the accepted connection.
    void closeClient();
    // Whether the client closed its end (reads and drops bytes until then).
    bool waitForClientClose(int timeoutMs = kWaitMs);

  private:
    bool waitReadable(int fd, int timeoutMs);
    void xorOut(std::vector<uint8_t>& bytes);
    void xorIn(uint8_t* bytes, size_t size);

    int listenFd_ = -1;
    int clientFd_ = -1;
    int32_t port_ = 0;
    std::vector<uint8_t> key_;
    size_t sendIndex_ = 0;
    size_t receiveIndex_ = 0;
};

}  // namespace testsupport
