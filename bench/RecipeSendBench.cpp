#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "DravLine.h"
#include "inspector/core/RecipeFiles.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/SerialDevice.h"
#include "inspector/plc/SerialPort.h"
#include "inspector/plc/PlcTestSupport.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryRoot.h"
#include "sim/DravPlcSimulator.h"
#include "support/PacedLine.h"

// One record of a recipe of 1,000 word tags sent to a simulated DRAV controller over a paced
// line (every byte its ten bit times at the set rate, a UART with a 16-byte FIFO): the
// record's line of the data file is parsed as the load does and its values go out as the
// recipe's PLC messages of 64 words each. "ratio" is the run's time over the least time the
// line needs for the bytes that crossed it (both directions, ten bit times a byte).

namespace {


constexpr uint16_t kFirstVariable = 1000;
constexpr int kElements = 1000;
constexpr int kWordsPerMessage = 64;
constexpr int kAnswerBytesPerWrite = 1;

// The record as the data file holds it: mark, name, then each value right-aligned.
std::string RecordLine()
{
    std::string line = " \t" + std::string(recipefile::kNameWidth, ' ') + "\t";
    for (int k = 0; k < kElements; ++k)
        line += RightAligned(std::to_string(10000 + k), recipefile::kValueWidth) + "\t";
    return line;
}

std::vector<uint16_t> ParseRecord(const std::string& line)
{
    std::vector<uint16_t> values(kElements);
    for (int k = 0; k < kElements; ++k) {
        const std::string field = line.substr(GetFieldPosition(static_cast<uint32_t>(k) + 2), recipefile::kValueWidth);
        values[static_cast<size_t>(k)] = static_cast<uint16_t>(std::strtoul(field.c_str(), nullptr, 10));
    }
    return values;
}

void SendMessage(const std::vector<uint16_t>& values, int first, int count)
{
    benchdrav::PrepareRequest(static_cast<uint16_t>(kFirstVariable + first), count,
                              std::span(values).subspan(static_cast<size_t>(first), static_cast<size_t>(count)));
}

void SendRecipe(benchmark::State& state)
{
    const int64_t baud = state.range(0);
    const test::ScopedMachineSettings settings;
    sim::DravPlcSimulator plc;
    test::PacedLine line(plc.Slave(), test::PacedLine::Fifo::Sixteen);
    ResetChannelRecords();
    CDriverManager manager;
    if (!line.Ready() || !benchdrav::OpenDravChannel(manager, line.Slave(), baud)) {
        state.SkipWithError("the DRAV channel did not open");
        return;
    }
    const std::string record = RecordLine();
    const size_t sentBefore = plc.Received().size();
    int64_t values = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::vector<uint16_t> parsed = ParseRecord(record);
        for (int first = 0; first < kElements; first += kWordsPerMessage) {
            SendMessage(parsed, first, std::min(kWordsPerMessage, kElements - first));
            if (!benchdrav::Transfer(manager, true)) {
                state.SkipWithError("a transfer failed");
                return;
            }
        }
        values += kElements;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (plc.Value(sim::DravArea::P, kFirstVariable + kElements - 1) != 10000 + kElements - 1) {
        state.SkipWithError("the last element did not arrive");
        return;
    }
    const double lineBytes =
        static_cast<double>(plc.Received().size() - sentBefore) + static_cast<double>(values) * kAnswerBytesPerWrite;
    state.counters["elements/s"] = benchmark::Counter(static_cast<double>(values), benchmark::Counter::kIsRate);
    benchdrav::ReportAgainstTheLine(state, seconds, lineBytes, baud);
}

}  // namespace

BENCHMARK(SendRecipe)->Arg(115200)->Arg(9600)->ArgName("baud")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
