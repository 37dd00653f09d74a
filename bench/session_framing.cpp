// Messages per second through the session's framing and stream XOR, each against a baseline timed in
// every iteration beside it:
//   FramingAndXor  1,000 frames encoded with a session key, cut out and decoded in memory, against a
//                  plain copy of the same bytes;
//   EndToEnd       the same frames sent by a server on 127.0.0.1 to a real session, from the socket to
//                  the delivered message, against the same bytes read raw from a socket; with the
//                  system calls the session's reader made a message;
//   Trickle        the same frames at a crowded map's pace instead, 20 every 5 ms (4,000 a second) for
//                  10 s: the reader's system calls a message (run it alone under `strace -c -f` for the
//                  system's own count).
// Every case checks that each message arrives whole and in order.
// Run: build/release/session_framing [--benchmark_repetitions=5]
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "net/ByteSource.h"
#include "net/GameSession.h"
#include "net/MessageListener.h"
#include "net/SessionKey.h"
#include "net/SessionReader.h"
#include "net/StreamBuffer.h"
#include "platform/TcpSocket.h"

// Every allocation of the program is counted, so that the framing case can report its allocations a
// message. New and delete both go to malloc and free, which the compiler cannot see once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
std::atomic<uint64_t> allocations{0};
void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {
constexpr int kFrames = 1000;
constexpr size_t kPayload = 200;
const std::vector<int8_t> kKey{0x13, 0x57, -0x21, 0x42, 0x7F};
static_assert(kFrames * (3 + kPayload) % 5 == 0, "every pass starts at key byte 0");

int8_t commandOf(int i) {
    return static_cast<int8_t>(20 + i % 40);  // all with the 2-byte length
}

// Frame i carries its number in its first four bytes.
std::vector<uint8_t> plainStream() {
    std::vector<uint8_t> out;
    for (int i = 0; i < kFrames; ++i) {
        out.push_back(static_cast<uint8_t>(commandOf(i)));
        out.push_back(static_cast<uint8_t>(kPayload >> 8));
        out.push_back(static_cast<uint8_t>(kPayload & 0xFF));
        const uint8_t number[4] = {static_cast<uint8_t>(i >> 24), static_cast<uint8_t>(i >> 16),
                                   static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)};
        out.insert(out.end(), number, number + 4);
        out.insert(out.end(), kPayload - 4, static_cast<uint8_t>(i * 7));
    }
    return out;
}

// As the server sends them: XORed with the session key from its first byte.
const std::vector<uint8_t>& wireBytes() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> out = plainStream();
        SessionKey key;
        key.setKey(kKey);
        key.encode(out.data(), out.size());
        return out;
    }();
    return bytes;
}

bool isFrame(NetMessage& message, int i) {
    if (message.command != commandOf(i) || message.reader->available() != static_cast<int32_t>(kPayload))
        return false;
    message.reader->mark(8);
    const bool numbered = message.reader->readInt() == i;
    message.reader->reset();
    return numbered;
}

class MemorySource : public ByteSource {
  public:
    explicit MemorySource(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    size_t read(uint8_t* buffer, size_t size) override {
        const size_t n = std::min(size, bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return n;
    }

  private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The case's median time against its baseline's, both timed in every iteration so they share the load.
void reportRatio(benchmark::State& state, const std::vector<double>& caseMs, const std::vector<double>& baseMs) {
    const double measured = medianOf(caseMs), base = medianOf(baseMs);
    state.counters["median_ms"] = measured;
    state.counters["baseline_median_ms"] = base;
    state.counters["ratio"] = base > 0 ? measured / base : 0;
    state.counters["msgs/s"] = measured > 0 ? kFrames * 1000.0 / measured : 0;
}

using Clock = std::chrono::steady_clock;
double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The frames cut out and decoded in memory, each pass after a plain copy of the same bytes.
void BM_FramingAndXor(benchmark::State& state) {
    const auto& bytes = wireBytes();
    std::vector<uint8_t> copy(bytes.size());
    std::vector<double> framingMs, copyMs;
    bool whole = true;
    uint64_t framingAllocations = 0, framed = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        copyMs.push_back(millisSince(t0));
        t0 = Clock::now();
        MemorySource memory(bytes);
        StreamBuffer in(memory);
        SessionKey key;
        key.setKey(kKey);
        const uint64_t before = allocations.load(std::memory_order_relaxed);
        for (int i = 0; i < kFrames; ++i) {
            auto message = SessionReader::readMessage(in, key, true);
            if (!message || message->command != commandOf(i)) whole = false;
            benchmark::DoNotOptimize(message);
        }
        framingAllocations += allocations.load(std::memory_order_relaxed) - before;
        framed += kFrames;
        framingMs.push_back(millisSince(t0));
    }
    // The stream buffer's own block comes once a pass; the rest are the messages'.
    state.counters["allocs/msg"] = framed > 0 ? static_cast<double>(framingAllocations) / framed : 0;
    // Outside the timing: every frame whole, in order, with its own number.
    MemorySource memory(bytes);
    SessionKey key;
    key.setKey(kKey);
    for (int i = 0; i < kFrames && whole; ++i) {
        auto message = SessionReader::readMessage(memory, key, true);
        whole = message && isFrame(*message, i);
    }
    if (!whole) state.SkipWithError("a message arrived broken or out of order");
    reportRatio(state, framingMs, copyMs);
}

// A server on 127.0.0.1 that answers the opening message with the key and then sends the frames
// whenever asked.
class BurstServer {
  public:
    BurstServer() {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(listenFd_, 1);
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~BurstServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
        if (clientFd_ >= 0) ::close(clientFd_);
        ::close(listenFd_);
    }
    int port() const { return port_; }
    // Accepts one client; raw is true for a plain socket reader (no opening message, no key).
    void start(bool raw) {
        thread_ = std::thread([this, raw] { serve(raw); });
    }
    void sendBurst() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++pending_;
        wake_.notify_all();
    }
    // The next bursts go out a few frames at a time, with a pause after each group.
    void trickle(int framesPerGroup, int pauseMs) {
        std::lock_guard<std::mutex> lock(mutex_);
        groupBytes_ = static_cast<size_t>(framesPerGroup) * (3 + kPayload);
        pauseMs_ = pauseMs;
    }

  private:
    void serve(bool raw) {
        clientFd_ = ::accept(listenFd_, nullptr, nullptr);
        if (clientFd_ < 0) return;
        if (!raw) {
            uint8_t opening[3];
            if (::recv(clientFd_, opening, 3, MSG_WAITALL) != 3) return;
            std::vector<uint8_t> keyFrame{0xE5, 0, 0, static_cast<uint8_t>(kKey.size())};
            keyFrame.insert(keyFrame.end(), kKey.begin(), kKey.end());
            keyFrame.insert(keyFrame.end(), {0, 0, 0, 0, 0, 0, 0});  // no second host, port 0, flag 0
            keyFrame[2] = static_cast<uint8_t>(keyFrame.size() - 3);
            sendAll(keyFrame);
        }
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || pending_ > 0; });
            if (stop_) return;
            --pending_;
            const size_t group = groupBytes_ > 0 ? groupBytes_ : wireBytes().size();
            const int pauseMs = pauseMs_;
            lock.unlock();
            const auto& bytes = wireBytes();
            for (size_t at = 0; at < bytes.size(); at += group) {
                sendAll(bytes.data() + at, std::min(group, bytes.size() - at));
                if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            }
        }
    }
    void sendAll(const std::vector<uint8_t>& bytes) { sendAll(bytes.data(), bytes.size()); }
    void sendAll(const uint8_t* bytes, size_t size) {
        for (size_t sent = 0; sent < size;) {
            const ssize_t n = ::send(clientFd_, bytes + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    int listenFd_ = -1, clientFd_ = -1, port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int pending_ = 0;
    bool stop_ = false;
    size_t groupBytes_ = 0;
    int pauseMs_ = 0;
};

class CountingListener : public MessageListener {
  public:
    void onMessage(const std::shared_ptr<NetMessage>& message) override {
        if (!isFrame(*message, static_cast<int>(count % kFrames))) broken = true;
        ++count;
    }
    void onConnectionFail(bool) override { lost = true; }
    void onDisconnected(bool) override { lost = true; }
    void onConnectOK(bool) override {}
    uint64_t count = 0;
    bool broken = false;
    std::atomic<bool> lost{false};
};

// A plain socket to a raw server, the baseline of the end-to-end case.
int connectRaw(const BurstServer& server) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(server.port()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    return -1;
}

// Connects the session to the server and waits, a second at most, for its key.
void connectKeyed(GameSession& session, const std::shared_ptr<CountingListener>& listener,
                  const BurstServer& server) {
    session.setHandler(listener);
    session.connect("127.0.0.1", server.port());
    for (int i = 0; i < 500 && !session.isKeyed(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// One burst from the socket to the delivered messages, each after the same bytes read raw.
void BM_EndToEnd(benchmark::State& state) {
    BurstServer rawServer, server;
    rawServer.start(true);
    server.start(false);
    const int fd = connectRaw(rawServer);
    if (fd < 0) {
        state.SkipWithError("no loopback connection");
        return;
    }
    auto listener = std::make_shared<CountingListener>();
    GameSession session;
    connectKeyed(session, listener, server);
    std::vector<uint8_t> buffer(wireBytes().size());
    std::vector<double> sessionMs, socketMs;
    int64_t readingCalls = 0, delivered = 0;
    for (auto _ : state) {
        if (!session.isKeyed()) {
            state.SkipWithError("the session was not keyed");
            break;
        }
        auto t0 = Clock::now();
        rawServer.sendBurst();
        if (::recv(fd, buffer.data(), buffer.size(), MSG_WAITALL) != static_cast<ssize_t>(buffer.size())) {
            state.SkipWithError("the stream ended");
            break;
        }
        socketMs.push_back(millisSince(t0));
        t0 = Clock::now();
        const uint64_t target = listener->count + kFrames;
        const int64_t callsBefore = platform::TcpSocket::readingCalls();
        server.sendBurst();
        while (listener->count < target && !listener->lost) {
            session.update();
            if (listener->count < target) std::this_thread::yield();
        }
        sessionMs.push_back(millisSince(t0));
        readingCalls += platform::TcpSocket::readingCalls() - callsBefore;
        delivered += kFrames;
        if (listener->lost) {
            state.SkipWithError("the connection was lost");
            break;
        }
    }
    if (listener->broken) state.SkipWithError("a message arrived broken or out of order");
    session.close();
    ::close(fd);
    reportRatio(state, sessionMs, socketMs);
    state.counters["syscalls/msg"] = delivered > 0 ? static_cast<double>(readingCalls) / delivered : 0;
}

// 40 bursts of 1,000 frames at the pace of a crowded map, delivered as the client's frames come.
void BM_Trickle(benchmark::State& state) {
    constexpr int kBursts = 40, kGroup = 20, kPauseMs = 5;
    BurstServer server;
    server.start(false);
    server.trickle(kGroup, kPauseMs);
    auto listener = std::make_shared<CountingListener>();
    GameSession session;
    connectKeyed(session, listener, server);
    for (auto _ : state) {
        if (!session.isKeyed()) {
            state.SkipWithError("the session was not keyed");
            break;
        }
        const int64_t callsBefore = platform::TcpSocket::readingCalls();
        const auto t0 = Clock::now();
        for (int i = 0; i < kBursts; ++i) server.sendBurst();
        const uint64_t target = listener->count + static_cast<uint64_t>(kBursts) * kFrames;
        // The main thread takes what came once a frame, 40 times a second.
        while (listener->count < target && !listener->lost) {
            session.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        const double seconds = millisSince(t0) / 1000;
        const int64_t calls = platform::TcpSocket::readingCalls() - callsBefore;
        state.counters["msgs/s"] = seconds > 0 ? kBursts * kFrames / seconds : 0;
        state.counters["syscalls/msg"] = static_cast<double>(calls) / (kBursts * kFrames);
        std::printf("trickle: %lld system calls of the reader for %d messages in %.1f s, %.4f a message\n",
                    static_cast<long long>(calls), kBursts * kFrames, seconds,
                    static_cast<double>(calls) / (kBursts * kFrames));
        if (listener->lost) state.SkipWithError("the connection was lost");
    }
    if (listener->broken) state.SkipWithError("a message arrived broken or out of order");
    session.close();
}

BENCHMARK(BM_FramingAndXor);
BENCHMARK(BM_EndToEnd)->UseRealTime();
BENCHMARK(BM_Trickle)->UseRealTime()->Iterations(1);
}  // namespace

// After the usual table, each run's ratio from its own row; the aggregate rows of repetitions carry
// statistics of the counters, not ratios, so they are left out. With repetitions, the min and median
// of the runs' ratios follow.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    class RatioReporter : public benchmark::ConsoleReporter {
      public:
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const auto& run : runs) {
                if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
                const auto ratio = run.counters.find("ratio"), rate = run.counters.find("msgs/s");
                if (ratio == run.counters.end() || rate == run.counters.end()) continue;
                const bool framing = run.benchmark_name().rfind("BM_FramingAndXor", 0) == 0;
                const auto calls = run.counters.find("syscalls/msg");
                std::printf(
                    "%s takes %.2f times %s (%.2f M messages a second",
                    framing ? "framing and XOR" : "end to end", ratio->second.value,
                    framing ? "a plain copy of the same bytes" : "reading the same bytes raw from a socket",
                    rate->second.value / 1e6);
                if (calls != run.counters.end())
                    std::printf(", %.4f system calls of the reader a message", calls->second.value);
                std::printf(")\n");
                (framing ? framing_ : endToEnd_).push_back(ratio->second.value);
            }
        }
        void Finalize() override {
            ConsoleReporter::Finalize();
            summary("framing and XOR", framing_);
            summary("end to end", endToEnd_);
        }

      private:
        static void summary(const char* what, std::vector<double> ratios) {
            if (ratios.size() < 2) return;
            std::sort(ratios.begin(), ratios.end());
            std::printf("%s over %zu runs: min %.2f, median %.2f times its baseline\n", what, ratios.size(),
                        ratios.front(), ratios[ratios.size() / 2]);
        }
        std::vector<double> framing_, endToEnd_;
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
