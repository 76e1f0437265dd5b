#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TrendArchiveManager.h"

// A curve archive block of 32 word tags in enhanced mode with its current file below the
// data folder, sampled once a second (every cycle that carries a second) for a simulated
// day on an injected clock: every sample goes into the ring and into the current file,
// and at the end of the day the block stops and its current file becomes an archive text
// file. "us_per_record" is the time of one sample with its record on disk,
// "bytes_per_record" what the current file grew by per sample, against "record_size", the
// 4 + 4 x 32 bytes a record holds; "close_ms" the stop with its text file and
// "text_bytes_per_record" that file's size per sample.

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint8_t kTags = 32;
constexpr uint32_t kDaySeconds = 86400;
constexpr uint16_t kBlockNumber = 1;
constexpr char kFolderText[] = "LOG\\BENCH";

void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value)
{
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The sections of one graph block as the compiler lays them out: tag records, tag names,
// the folder text, the block record.
struct BlockFile {
    std::vector<uint8_t> bytes;
    uint32_t tagOffset = 0;
    uint32_t blockOffset = 0;
};

BlockFile MakeBlockFile()
{
    BlockFile file;
    file.bytes.assign(16, 0);
    file.tagOffset = static_cast<uint32_t>(file.bytes.size());
    for (uint16_t k = 0; k < kTags; ++k) {
        file.bytes.resize(file.bytes.size() + 4, 0);
        Put16(file.bytes, file.bytes.size() - 4, k);
        file.bytes[file.bytes.size() - 2] = 6;
    }
    const auto names = static_cast<uint32_t>(file.bytes.size());
    for (int k = 0; k < kTags; ++k) {
        std::string name = "Value" + std::to_string(k);
        name.resize(CTrendArchiveManager::kTagNameSize, '\0');
        file.bytes.insert(file.bytes.end(), name.begin(), name.end());
    }
    const auto folder = static_cast<uint32_t>(file.bytes.size());
    const std::string text = kFolderText;
    file.bytes.insert(file.bytes.end(), text.begin(), text.end());
    file.bytes.insert(file.bytes.end(), 2, 0);
    file.blockOffset = static_cast<uint32_t>(file.bytes.size());
    const size_t at = file.bytes.size();
    file.bytes.resize(at + CTrendArchiveManager::kBlockRecordSize, 0);
    Put16(file.bytes, at, kBlockNumber);
    file.bytes[at + 2] = kTags;
    file.bytes[at + 3] = CTrendArchiveManager::kEnhanced;
    Put32(file.bytes, at + 4, kDaySeconds);
    Put32(file.bytes, at + 8, 1);
    Put32(file.bytes, at + 12, file.tagOffset);
    file.bytes[at + 17] = CTrendArchiveManager::kBelowData;
    Put16(file.bytes, at + 28, 3);
    Put32(file.bytes, at + 56, folder);
    Put32(file.bytes, at + 60, names);
    return file;
}

CTrendArchiveManager::SHooks Hooks(const uint32_t& now)
{
    CTrendArchiveManager::SHooks hooks;
    // The values move every second, as a plant's measurements do.
    hooks.getValue = [&now](int, uint16_t index) { return (now * 7u + index * 13u) % 1000u; };
    hooks.formatValue = [](int, uint16_t, uint32_t raw) { return std::to_string(raw); };
    hooks.readParam = [](uint32_t, uint8_t& byte) {
        byte = 0;
        return true;
    };
    hooks.writeParam = [](uint32_t, uint8_t) { return true; };
    hooks.now = [&now] { return now; };
    hooks.dateTimeFormat = [](uint16_t) { return std::string("DD.MM.YYYY hh:mm:ss"); };
    return hooks;
}

void CurveArchiveDay(benchmark::State& state)
{
    BenchFolder folder("curve-bench");
    ResetRuntimeState();
    InitSystemMessageTable();
    int failures = 0;
    InstallSystemMessageLog([&failures](const std::string&) { ++failures; });
    const std::string base = folder.Path().string() + "/";
    const BlockFile block = MakeBlockFile();
    const std::string projectPath = base + "PROJECT.PRJ";
    std::ofstream(projectPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(block.bytes.data()), static_cast<std::streamsize>(block.bytes.size()));
    const uint32_t recordSize = 4 + 4u * kTags;
    double recordSeconds = 0;
    double closeSeconds = 0;
    double fileBytes = 0;
    double textBytes = 0;
    double records = 0;
    for (auto _ : state) {
        uint32_t now = 1000000000;
        CTrendArchiveManager manager;
        CRuntimeFile file;
        if (!file.Open(projectPath, CRuntimeFile::Mode::Read) ||
            !manager.LoadDefinitions(file, kTags, block.tagOffset, 1, block.blockOffset)) {
            state.SkipWithError("the block could not be read");
            return;
        }
        manager.SetHooks(Hooks(now));
        manager.SetProjectIdentity("PROJECT", 1);
        manager.SetBaseFolder(base);
        manager.InitRuntime();
        manager.SwitchBlockRecording(CTrendArchiveManager::kBlockFunctionBase + kBlockNumber, false);
        const std::string current = manager.BuildArchivePath(0, false, false, 0);
        const auto startSize = static_cast<double>(std::filesystem::file_size(current));
        const Clock::time_point start = Clock::now();
        for (uint32_t second = 1; second < kDaySeconds; ++second) {
            ++now;
            manager.SampleSeconds(1);
        }
        const Clock::time_point recorded = Clock::now();
        fileBytes += static_cast<double>(std::filesystem::file_size(current)) - startSize;
        manager.SwitchBlockRecording(CTrendArchiveManager::kBlockFunctionBase + kBlockNumber, true);
        const Clock::time_point closed = Clock::now();
        textBytes += static_cast<double>(std::filesystem::file_size(manager.BuildArchivePath(0, true, false, 1)));
        records += kDaySeconds - 1;
        recordSeconds += std::chrono::duration<double>(recorded - start).count();
        closeSeconds += std::chrono::duration<double>(closed - recorded).count();
        state.SetIterationTime(std::chrono::duration<double>(closed - start).count());
    }
    InstallSystemMessageLog({});
    ResetRuntimeState();
    if (failures > 0) {
        state.SkipWithError("a file of the archive could not be written");
        return;
    }
    const double days = static_cast<double>(state.iterations());
    state.counters["us_per_record"] = records > 0 ? recordSeconds / records * 1e6 : 0;
    state.counters["bytes_per_record"] = records > 0 ? fileBytes / records : 0;
    state.counters["record_size"] = recordSize;
    state.counters["close_ms"] = days > 0 ? closeSeconds / days * 1e3 : 0;
    state.counters["text_bytes_per_record"] = records > 0 ? textBytes / (records + days) : 0;
}

}  // namespace

BENCHMARK(CurveArchiveDay)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
