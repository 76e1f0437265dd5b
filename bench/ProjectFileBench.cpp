#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "designer/model/ProjectData.h"
#include "designer/model/ProjectFile.h"
#include "platform/FileBytes.h"

// Saving and loading a project of 10,000 tags and 500 masks (with data blocks, print
// forms, curve archive blocks and three text lists of 3,000 texts) against reading and
// writing a file of the same size, timed in the same iteration. "ratio" is the project
// operation's time over the plain file operation's.

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTags = 10000;
constexpr int kMasks = 500;
constexpr int kTextsPerList = 3000;

std::string Numbered(const char* prefix, int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%05d", prefix, index);
    return name;
}

std::unique_ptr<COneTagInfo> MakeTag(int index, int dataType)
{
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = Numbered(dataType == TagDataType::ErrorBit ? "E" : dataType == TagDataType::Bit ? "B" : "T", index);
    tag->m_dataType = dataType;
    tag->m_format = dataType <= TagDataType::DoubleWord ? index % 3 : 0;
    tag->m_class = index % 3;
    tag->m_maximum = 1000 + index;
    tag->m_upperLimit = 900;
    tag->m_minimum = -index;
    tag->m_digits1 = 5;
    tag->m_unitSet = index % 4;
    tag->m_errorNumber = static_cast<uint32_t>(index);
    for (int use = 0; use < index % 3; ++use)
        tag->m_usage.push_back(static_cast<uint16_t>(index % kMasks));
    return tag;
}

void FillProject(CProjectData& project)
{
    for (int i = 0; i < kTags; ++i) {
        const int dataType = i % 5;
        project.m_tagLists[static_cast<size_t>(TagListOfDataType(dataType))].push_back(MakeTag(i, dataType));
    }
    for (int i = 0; i < kMasks; ++i) {
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = Numbered("image/mask", i) + ".msk";
        mask->m_maskNumber = static_cast<uint16_t>(i);
        mask->m_maskId = static_cast<uint16_t>(i);
        project.m_masks.push_back(std::move(mask));
    }
    for (int i = 0; i < 100; ++i) {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = Numbered("DB", i);
        block->m_links[0] = 0;
        block->m_startAddresses[0] = "M" + std::to_string(i * 100);
        for (int t = 0; t < 50; ++t)
            block->m_tagNames.push_back(Numbered("T", (i * 50 + t) * 5 % kTags));
        project.m_blocks.push_back(std::move(block));
    }
    for (int i = 0; i < 50; ++i) {
        auto form = std::make_unique<CFormList>();
        form->m_formNumber = i;
        for (int e = 0; e < 10; ++e) {
            auto entry = std::make_unique<COneFormEntry>();
            entry->m_textNumber = e;
            entry->m_tagName = Numbered("T", e * 5);
            form->m_entries.push_back(std::move(entry));
        }
        project.m_printForms.push_back(std::move(form));
    }
    for (int i = 0; i < 20; ++i) {
        auto block = std::make_unique<CGraphBlock>();
        block->m_name = Numbered("Trend", i);
        for (int t = 0; t < 16; ++t)
            block->m_tagNames.push_back(Numbered("T", t * 5));
        project.m_graphBlocks.push_back(std::move(block));
    }
    for (int i = 0; i < 11; ++i)
        project.m_unitSetNames.push_back("Unit set " + std::to_string(i));
    for (TextList& texts : project.m_textLists)
        for (int i = 0; i < kTextsPerList; ++i)
            texts.push_back(std::make_unique<COneText>("Text number " + std::to_string(i), i, 0));
}

class BenchFolder {
public:
    BenchFolder()
    {
        m_folder = std::filesystem::temp_directory_path() / ("vantrel-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::string File(const char* name) const { return (m_folder / name).string(); }

private:
    std::filesystem::path m_folder;
};

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

void ReportRatio(benchmark::State& state, double projectSeconds, double baselineSeconds, size_t bytes)
{
    state.counters["ratio"] = baselineSeconds > 0 ? projectSeconds / baselineSeconds : 0;
    state.counters["baseline_ms"] =
        benchmark::Counter(baselineSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void ProjectSave(benchmark::State& state)
{
    BenchFolder folder;
    CProjectData project;
    FillProject(project);
    const std::string path = folder.File("bench.prj");
    const std::string plain = folder.File("plain.bin");
    if (SaveProjectFile(project, path) != 0) {
        state.SkipWithError("the project cannot be saved");
        return;
    }
    const platform::FileReadResult saved = platform::ReadFileBytes(path);
    double projectSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const bool written = platform::WriteFileBytes(plain, saved.bytes).ok;
        const Clock::time_point between = Clock::now();
        const int result = SaveProjectFile(project, path);
        const Clock::time_point end = Clock::now();
        if (!written || result != 0) {
            state.SkipWithError("a save failed");
            return;
        }
        baselineSeconds += Seconds(between - start);
        projectSeconds += Seconds(end - between);
        state.SetIterationTime(Seconds(end - between));
    }
    ReportRatio(state, projectSeconds, baselineSeconds, saved.bytes.size());
}

void ProjectLoad(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = folder.File("bench.prj");
    size_t bytes = 0;
    {
        CProjectData project;
        FillProject(project);
        if (SaveProjectFile(project, path) != 0) {
            state.SkipWithError("the project cannot be saved");
            return;
        }
    }
    CProjectData open;
    for (TextList& texts : open.m_textLists)
        for (int i = 0; i < kTextsPerList; ++i)
            texts.push_back(std::make_unique<COneText>("Text number " + std::to_string(i), i, 0));
    double projectSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const platform::FileReadResult read = platform::ReadFileBytes(path);
        benchmark::DoNotOptimize(read.bytes.data());
        const Clock::time_point between = Clock::now();
        const int result = LoadProjectFile(open, path);
        const Clock::time_point end = Clock::now();
        if (!read.ok || result != 0) {
            state.SkipWithError("a load failed");
            return;
        }
        bytes = read.bytes.size();
        baselineSeconds += Seconds(between - start);
        projectSeconds += Seconds(end - between);
        state.SetIterationTime(Seconds(end - between));
    }
    ReportRatio(state, projectSeconds, baselineSeconds, bytes);
}

}  // namespace

BENCHMARK(ProjectSave)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ProjectLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
