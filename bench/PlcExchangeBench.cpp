#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "DravLine.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/SerialDevice.h"
#include "inspector/plc/SerialPort.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryRoot.h"
#include "inspector/plc/PlcTestSupport.h"
#include "sim/DravPlcSimulator.h"
#include "support/PacedLine.h"
#include "support/TempDir.h"

// Values moved per second between a channel's request record and a simulated DRAV
// controller over a paced line (every byte its ten bit times at the set rate, from a UART
// with a 16-byte FIFO and from one without), in blocks of 64 variables read at once or
// written one by one, with the channel at 115200 and at 9600 baud. "ratio" is the run's time
// over the least time the line needs for the bytes of the exchange (both directions, ten bit
// times a byte for eight data bits, no parity and one stop bit), "limit" the ratio it must
// stay under.

namespace {


constexpr uint16_t kFirstVariable = 100;
constexpr uint8_t kBlockBytes = 128;
constexpr int kValuesPerBlock = kBlockBytes / 2;
// Five digits and CR per value read, the answer to each write is one LF.
constexpr uint16_t kValue = 12345;
constexpr int kAnswerBytesPerRead = 6;
constexpr int kAnswerBytesPerWrite = 1;
constexpr double kLimit = 1.10;

void PrepareBlock(bool write)
{
    static const std::vector<uint16_t> block(kValuesPerBlock, kValue);
    benchdrav::PrepareRequest(kFirstVariable, kValuesPerBlock, write ? std::span(block) : std::span<const uint16_t>());
}

void Exchange(benchmark::State& state, bool write)
{
    const int64_t baud = state.range(0);
    const auto fifo = state.range(1) != 0 ? test::PacedLine::Fifo::Sixteen : test::PacedLine::Fifo::None;
    const test::ScopedMachineSettings settings;
    sim::DravPlcSimulator plc;
    test::PacedLine line(plc.Slave(), fifo);
    for (int value = 0; value < kValuesPerBlock; ++value)
        plc.SetValue(sim::DravArea::P, kFirstVariable + static_cast<unsigned>(value), kValue);
    ResetChannelRecords();
    CDriverManager manager;
    if (!line.Ready() || !benchdrav::OpenDravChannel(manager, line.Slave(), baud)) {
        state.SkipWithError("the DRAV channel did not open");
        return;
    }
    const size_t sentBefore = plc.Received().size();
    int64_t values = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PrepareBlock(write);
        if (!benchdrav::Transfer(manager, write)) {
            state.SkipWithError("a transfer failed");
            break;
        }
        values += kValuesPerBlock;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double lineBytes = static_cast<double>(plc.Received().size() - sentBefore) +
                             static_cast<double>(values) * (write ? kAnswerBytesPerWrite : kAnswerBytesPerRead);
    state.counters["values/s"] = benchmark::Counter(static_cast<double>(values), benchmark::Counter::kIsRate);
    benchdrav::ReportAgainstTheLine(state, seconds, lineBytes, baud);
    state.counters["limit"] = kLimit;
}

void ReadBlocks(benchmark::State& state)
{
    Exchange(state, false);
}

void WriteBlocks(benchmark::State& state)
{
    Exchange(state, true);
}

}  // namespace

// Rate and FIFO (1 with, 0 without).
BENCHMARK(ReadBlocks)
    ->ArgsProduct({{115200, 9600}, {1, 0}})
    ->ArgNames({"baud", "fifo"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(WriteBlocks)
    ->ArgsProduct({{115200, 9600}, {1, 0}})
    ->ArgNames({"baud", "fifo"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
