/*
 * Builds a large synthetic project in memory, saves it to a temporary folder and times saving and
 * loading it against raw file calls. The first save also supplies the baseline: its two files are
 * read back, and their bytes are what the raw writes move and what the counters report as the
 * size. ProjectSave times three steps in each iteration, raw writes without a sync, raw replacing
 * writes and the project save; ProjectLoad times a raw read and then the project load. Both add up
 * the spans over the run and turn the sums into ratios at the end.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "designer/model/LanguageTextFile.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectFile.h"

#include "RawFiles.h"

// Saving and loading a project of 10,000 tags and 500 masks (with data blocks, print
// forms, curve archive blocks and three text lists of 3,000 texts, stored in the
// language's text file) against moving the same bytes with the bare system calls, timed
// in the same iteration. "ratio" is the project operation's time over the system calls'.

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTags = 10000;
constexpr int kMasks = 500;
constexpr int kTextsPerList = 3000;

std::string Numbered(const char* prefix, int index)
{
    // The number is padded to five digits, so index 50 with prefix T gives T00050. snprintf cuts
    // off anything beyond 31 characters; the longest name made here, image/mask with its digits,
    // has 15.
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
    // The remainder by three sets how many uses a tag has, none, one or two, and all of them name
    // the same mask: index 1234 gets one use of mask 234, index 5 two uses of mask 5.
    for (int use = 0; use < index % 3; ++use)
        tag->m_usage.push_back(static_cast<uint16_t>(index % kMasks));
    return tag;
}

void FillProject(CProjectData& project)
{
    for (int i = 0; i < kTags; ++i) {
        // Types 0 to 4 take turns, so each gets 2,000 tags. The type picks both the list and the
        // name's prefix, while the number keeps counting across all types.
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
        // Steps of five reach only indices whose data type is 0, since the type is the index
        // modulo 5. The modulo wraps after 2,000 names: block 40 starts at 40 * 50 * 5 = 10000,
        // which is T00000 again, so later blocks repeat the tags of earlier ones.
        for (int t = 0; t < 50; ++t)
            block->m_tagNames.push_back(Numbered("T", (i * 50 + t) * 5 % kTags));
        project.m_blocks.push_back(std::move(block));
    }
    for (int i = 0; i < 50; ++i) {
        auto form = std::make_unique<CFormList>();
        form->m_formNumber = i;
        // Every form lists the same ten tags, T00000 to T00045, again in steps of five.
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

// Creates the folder on construction and removes it with its contents on destruction. The process
// id keeps parallel runs apart, but not two instances within one process, so each benchmark holds
// just one.
class BenchFolder {
public:
    BenchFolder()
    {
        m_folder = std::filesystem::temp_directory_path() / ("vantrel-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    ~BenchFolder()
    {
        // Removal is best effort: an error lands in this variable and is dropped instead of being
        // thrown from the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // Ends in a slash, unlike the result of File, because the language text functions take the
    // folder and the project name separately.
    std::string Folder() const { return m_folder.string() + "/"; }
    std::string File(const char* name) const { return (m_folder / name).string(); }

private:
    std::filesystem::path m_folder;
};

constexpr const char* kProjectName = "bench.prj";

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The project file and the edited language's text file, as a save writes them.
bool SaveWhole(CProjectData& project, const BenchFolder& folder)
{
    // The two calls signal success differently, 0 for the project file and 1 for the texts. If the
    // project file fails, the texts are not attempted.
    return SaveProjectFile(project, folder.File(kProjectName)) == 0 &&
           SaveLanguageTexts(0, folder.Folder(), kProjectName, 0, project.m_textLists[0], project.m_textLists[1],
                             project.m_textLists[2]) == 1;
}

bool LoadWhole(CProjectData& project, const BenchFolder& folder)
{
    // Mirrors SaveWhole, with the same two success values. The project file comes first and the
    // texts are then loaded into the lists of the same project.
    return LoadProjectFile(project, folder.File(kProjectName)) == 0 &&
           LoadLanguageTexts(0, folder.Folder(), kProjectName, 0, project.m_textLists[0], project.m_textLists[1],
                             project.m_textLists[2]) == 1;
}

struct SavedFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

// The files a save writes, with the bytes it wrote.
bool ReadSavedFiles(const BenchFolder& folder, std::vector<SavedFile>& files)
{
    // The assignment replaces whatever the caller's list held. The two paths must match those
    // SaveWhole writes, or the baseline would move other bytes than the save does. One unreadable
    // file fails the whole call.
    files = {{folder.File(kProjectName), {}}, {LanguageTextFilePath(folder.Folder(), kProjectName, 0), {}}};
    for (SavedFile& file : files)
        if (!rawfiles::ReadWhole(file.path, file.bytes))
            return false;
    return true;
}

size_t TotalBytes(const std::vector<SavedFile>& files)
{
    size_t bytes = 0;
    for (const SavedFile& file : files)
        bytes += file.bytes.size();
    return bytes;
}

void ReportRatio(benchmark::State& state, double projectSeconds, double baselineSeconds, size_t bytes,
                 const char* limit)
{
    // The limit is only published next to the ratio; nothing here compares the two. The parameter
    // named limit is the label's text and does not change the number 3.
    state.counters["ratio"] = baselineSeconds > 0 ? projectSeconds / baselineSeconds : 0;
    state.counters["limit"] = 3;
    // The sum over the run is divided by the iterations when reported: 0.5 s over 10 iterations
    // shows as 50 ms.
    state.counters["baseline_ms"] =
        benchmark::Counter(baselineSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.SetLabel(limit);
}

// Against write(2) of the same bytes into a temporary file, synced and renamed over the
// old one: the least a safe save can do.
void ProjectSave(benchmark::State& state)
{
    BenchFolder folder;
    CProjectData project;
    FillProject(project);
    std::vector<SavedFile> files;
    if (!SaveWhole(project, folder) || !ReadSavedFiles(folder, files)) {
        state.SkipWithError("the project cannot be saved");
        return;
    }
    double projectSeconds = 0;
    double baselineSeconds = 0;
    double unsyncedSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point first = Clock::now();
        bool written = true;
        // The suffixes .unsynced and .plain keep the raw files apart from the project's own, which
        // SaveWhole writes in the same iteration. After one failed write the remaining ones are
        // skipped, and the check below ends the benchmark.
        for (const SavedFile& file : files)
            written = written && rawfiles::WriteNew(file.path + ".unsynced", file.bytes);
        const Clock::time_point start = Clock::now();
        for (const SavedFile& file : files)
            written = written && rawfiles::WriteReplacing(file.path + ".plain", file.bytes);
        const Clock::time_point between = Clock::now();
        const bool saved = SaveWhole(project, folder);
        const Clock::time_point end = Clock::now();
        if (!written || !saved) {
            state.SkipWithError("a save failed");
            return;
        }
        unsyncedSeconds += Seconds(start - first);
        baselineSeconds += Seconds(between - start);
        projectSeconds += Seconds(end - between);
        // Only the project save counts as the iteration's time; the two raw spans go into the
        // counters.
        state.SetIterationTime(Seconds(end - between));
    }
    ReportRatio(state, projectSeconds, baselineSeconds, TotalBytes(files), "within 3x of write(2)+fsync+rename");
    // The save with the medium's share (the sync and rename) taken out, against write(2)
    // alone: what the save costs in this program.
    const double syncSeconds = baselineSeconds - unsyncedSeconds;
    // The sync's share is the difference between the two raw spans. With sums of 50 ms for the
    // project, 30 ms for the synced writes and 10 ms for the unsynced ones, it is 20 ms, and the
    // ratio is (50 - 20) / 10 = 3.
    state.counters["unsynced_ratio"] = unsyncedSeconds > 0 ? (projectSeconds - syncSeconds) / unsyncedSeconds : 0;
}

// Against read(2) of the same files into buffers sized by fstat.
void ProjectLoad(benchmark::State& state)
{
    BenchFolder folder;
    std::vector<SavedFile> files;
    {
        // The inner scope destroys the source project once its files are written, so only the
        // paths and bytes stay for the timed loop.
        CProjectData project;
        FillProject(project);
        if (!SaveWhole(project, folder) || !ReadSavedFiles(folder, files)) {
            state.SkipWithError("the project cannot be saved");
            return;
        }
    }
    double projectSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        // Built before the first clock reading and destroyed after the last, so neither setting up
        // nor tearing down the project counts towards the load.
        CProjectData open;
        const Clock::time_point start = Clock::now();
        bool read = true;
        // A new buffer in each iteration makes the raw read pay for its allocation too.
        // DoNotOptimize keeps the compiler from dropping reads whose bytes are not used otherwise.
        std::vector<uint8_t> bytes;
        for (const SavedFile& file : files) {
            read = read && rawfiles::ReadWhole(file.path, bytes);
            benchmark::DoNotOptimize(bytes.data());
        }
        const Clock::time_point between = Clock::now();
        const bool loaded = LoadWhole(open, folder);
        const Clock::time_point end = Clock::now();
        if (!read || !loaded) {
            state.SkipWithError("a load failed");
            return;
        }
        baselineSeconds += Seconds(between - start);
        projectSeconds += Seconds(end - between);
        state.SetIterationTime(Seconds(end - between));
    }
    ReportRatio(state, projectSeconds, baselineSeconds, TotalBytes(files), "within 3x of read(2)");
}

}  // namespace

// Manual time makes the library report the spans given to SetIterationTime; otherwise the raw file
// work in the same loop would be counted as well.
BENCHMARK(ProjectSave)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ProjectLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
