#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "BenchFolder.h"
#include "designer/transfer/DownloadParts.h"
#include "designer/transfer/DownloadSequence.h"
#include "platform/MessageSink.h"
#include "sim/PanelSimulator.h"
#include "support/PacedLine.h"

// The download of a compiled tree to the simulated panel at 115200 baud over a paced line
// (every byte its ten bit times at the set rate, from a UART with a 16-byte FIFO and from
// one without), against the least time the protocol needs for it: per file the 4-byte
// command frame and the 3-byte answer at 9600 baud, then the 28-byte header, the data, the
// checksum word and the 3-byte answer at the line rate. "ratio" is the run's time over that
// minimum, "limit" the ratio it must stay under. A tree of 200 KB in 30 files keeps a run
// at about 18 s.

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 30;
constexpr std::uint64_t kTreeBytes = 200u << 10;
constexpr double kLimit = 1.05;
constexpr int kLineRate = 115200;
constexpr int kFrameRate = 9600;
constexpr double kBitsPerByte = 10;

// Every box is answered with its first button.
class SilentSink : public platform::MessageSink {
public:
    int Show(const std::string&, unsigned style) override { return platform::FirstButtonOf(style); }
};

class BenchTree {
public:
    BenchTree() : m_run("transfer-bench"), m_folder(m_run.Path())
    {
        const fs::path fonts = m_folder / "Bench" / "appl" / "fonts";
        fs::create_directories(fonts);
        fs::create_directories(m_folder / "temp");
        const std::uint64_t each = kTreeBytes / kFiles;
        for (int i = 0; i < kFiles; ++i) {
            std::ofstream out(fonts / ("f" + std::to_string(i) + ".fnt"), std::ios::binary);
            const std::string bytes(each, static_cast<char>('a' + i % 26));
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            m_dataBytes += each;
        }
        m_project.projectDir = m_folder.string() + "/";
        m_project.projectFile = "Bench.prj";
        m_project.outputTree = m_project.projectDir + "Bench/";
        m_project.shortName = "Bench";
        // A panel of the simulated panel's type, so the loader takes the project.
        m_project.firmwareKind = 0;
        m_project.tempDir = (m_folder / "temp").string() + "/";
    }
    const DownloadProject& Project() const { return m_project; }
    fs::path Panel() const { return m_folder / "panel"; }
    std::uint64_t DataBytes() const { return m_dataBytes; }

private:
    BenchFolder m_run;
    fs::path m_folder;
    DownloadProject m_project;
    std::uint64_t m_dataBytes = 0;
};

double MinimumSeconds(std::uint64_t dataBytes)
{
    const double frames = kFiles * (4.0 + 3.0) * kBitsPerByte / kFrameRate;
    const double files = (kFiles * (28.0 + 2.0 + 3.0) + static_cast<double>(dataBytes)) * kBitsPerByte / kLineRate;
    return frames + files;
}

void DownloadOverPacedLine(benchmark::State& state, test::PacedLine::Fifo fifo)
{
    SilentSink sink;
    platform::InstallMessageSink(&sink);
    BenchTree tree;
    double seconds = 0;
    for (auto _ : state) {
        std::error_code ignored;
        fs::remove_all(tree.Panel(), ignored);
        sim::PanelFigures figures;
        figures.flashSize = 64u << 20;
        figures.freeFatMemory = 32u << 20;
        sim::PanelSimulator panel(tree.Panel(), sim::PanelFaults(), figures);
        test::PacedLine line(panel.SlavePath(), fifo);
        if (!line.Ready()) {
            state.SkipWithError("the paced line did not open");
            break;
        }
        CDownloadParts parts(tree.Project());
        parts.SetCheck(DownloadPart::Fonts, true);
        parts.SetOption(DownloadPart::Reboot, false);
        CPanelTransfer transfer;
        CDownloadSequence sequence(transfer, parts);
        sequence.portLookup = [&line](const std::string&) { return line.Slave(); };
        const Clock::time_point start = Clock::now();
        const int result = sequence.Run(1, kLineRate);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (result != 0)
            state.SkipWithError(sequence.LastReport().c_str());
    }
    platform::InstallMessageSink(nullptr);
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["run_s"] = perRun;
    state.counters["minimum_s"] = MinimumSeconds(tree.DataBytes());
    state.counters["ratio"] = perRun / MinimumSeconds(tree.DataBytes());
    state.counters["limit"] = kLimit;
}

void BM_DownloadWithFifo(benchmark::State& state)
{
    DownloadOverPacedLine(state, test::PacedLine::Fifo::Sixteen);
}

void BM_DownloadWithoutFifo(benchmark::State& state)
{
    DownloadOverPacedLine(state, test::PacedLine::Fifo::None);
}

}  // namespace

BENCHMARK(BM_DownloadWithFifo)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DownloadWithoutFifo)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
