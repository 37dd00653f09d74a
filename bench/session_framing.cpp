// Frames read per second through the session's framing and stream XOR, against a plain copy of the same
// bytes in the same run. Run: build/release/session_framing
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "net/ByteSource.h"
#include "net/SessionKey.h"
#include "net/SessionReader.h"

namespace {
constexpr int kFrames = 1000;
constexpr size_t kPayload = 200;

// The same bytes again and again, as a socket would hand them out.
class MemorySource : public ByteSource {
  public:
    explicit MemorySource(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    size_t read(uint8_t* buffer, size_t size) override {
        const size_t n = std::min(size, bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return n;
    }
    void rewind() { at_ = 0; }

  private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

// kFrames short-length frames; their XOR does not matter to the cost.
const std::vector<uint8_t>& streamBytes() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> out;
        for (int i = 0; i < kFrames; ++i) {
            out.push_back(5);
            out.push_back(static_cast<uint8_t>(kPayload >> 8));
            out.push_back(static_cast<uint8_t>(kPayload & 0xFF));
            out.insert(out.end(), kPayload, static_cast<uint8_t>(i));
        }
        return out;
    }();
    return bytes;
}

void BM_PlainCopy(benchmark::State& state) {
    const auto& bytes = streamBytes();
    std::vector<uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.counters["frames/s"] =
        benchmark::Counter(double(kFrames) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_FramingAndXor(benchmark::State& state) {
    const auto& bytes = streamBytes();
    MemorySource in(bytes);
    SessionKey key;
    key.setKey(std::vector<int8_t>{0x13, 0x57, -0x21, 0x42, 0x7F});
    for (auto _ : state) {
        in.rewind();
        for (int i = 0; i < kFrames; ++i) benchmark::DoNotOptimize(SessionReader::readMessage(in, key, true));
    }
    state.counters["frames/s"] =
        benchmark::Counter(double(kFrames) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PlainCopy);
BENCHMARK(BM_FramingAndXor);
}  // namespace

// Prints the ratio of the framing time to the copy time after the usual table.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    class RatioReporter : public benchmark::ConsoleReporter {
      public:
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const auto& run : runs) {
                const double t = run.GetAdjustedRealTime();
                if (run.benchmark_name().find("PlainCopy") != std::string::npos) copy_ = t;
                if (run.benchmark_name().find("FramingAndXor") != std::string::npos) framing_ = t;
            }
        }
        void Finalize() override {
            ConsoleReporter::Finalize();
            if (copy_ > 0 && framing_ > 0)
                std::printf("framing and XOR take %.1f times a plain copy of the same bytes\n",
                            framing_ / copy_);
        }

      private:
        double copy_ = 0;
        double framing_ = 0;
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
