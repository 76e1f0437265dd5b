#include <benchmark/benchmark.h>


#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "GeneratedBenchProject.h"
#include "RawFiles.h"
#include "SessionCompileHost.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CompileRun.h"
#include "platform/FileSync.h"

// The compile run over a generated project of 200 masks with 100 objects each and 5,000
// tags, against writing the same output tree with the bare system calls and the same
// durability (new files in a fresh folder, one sync, the folder put in place), timed in
// the same iteration. "per_mask_ms" is the run's time over the masks; "ratio" is the
// run's time over the plain tree's.

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr GeneratedProjectSize kSize{200, 100, 5000};

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

struct TreeFile {
    fs::path relative;
    std::vector<uint8_t> bytes;
};

// The files below the folder with their bytes, folders first in walk order.
bool ReadTree(const fs::path& root, std::vector<fs::path>& folders, std::vector<TreeFile>& files)
{
    folders.clear();
    files.clear();
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path relative = fs::relative(entry.path(), root);
        if (entry.is_directory()) {
            folders.push_back(relative);
        } else if (entry.is_regular_file()) {
            files.push_back({relative, {}});
            if (!rawfiles::ReadWhole(entry.path().string(), files.back().bytes))
                return false;
        }
    }
    return true;
}

// The same tree written as the compile promises its output: every file new in a fresh
// folder, the file system synced once, then the folder put in the place of the last one.
bool WriteTreeDurably(const fs::path& place, const std::vector<fs::path>& folders, const std::vector<TreeFile>& files)
{
    const fs::path fresh = place.string() + ".new";
    std::error_code error;
    fs::remove_all(fresh, error);
    if (!fs::create_directory(fresh, error))
        return false;
    for (const fs::path& folder : folders)
        if (!fs::create_directory(fresh / folder, error))
            return false;
    for (const TreeFile& file : files)
        if (!rawfiles::WriteNew((fresh / file.relative).string(), file.bytes))
            return false;
    if (!platform::SyncFileSystem(fresh.string()))
        return false;
    const fs::path old = place.string() + ".old";
    fs::remove_all(old, error);
    if (fs::exists(place))
        fs::rename(place, old, error);
    fs::rename(fresh, place, error);
    if (error)
        return false;
    fs::remove_all(old, error);
    return true;
}

void ProjectCompile(benchmark::State& state)
{
    BenchFolder folder("compile-bench");
    const fs::path plain = folder.Path() / "plain";
    DesignerSession session(VANTREL_PROGRAM_DIR);
    std::string error;
    if (!MakeGeneratedProject(session, folder, kSize, &error)) {
        state.SkipWithError(("the project cannot be made: " + error).c_str());
        return;
    }
    // The project just written is flushed before the runs, so the first run's one sync does
    // not pay for the files the benchmark made.
    if (!platform::SyncFileSystem(folder.Path().string())) {
        state.SkipWithError("the project's files cannot be synced");
        return;
    }
    double compileSeconds = 0;
    double plainSeconds = 0;
    uintmax_t treeBytes = 0;
    std::vector<fs::path> folders;
    std::vector<TreeFile> files;
    for (auto _ : state) {
        SessionCompileHost host(session);
        CCompileContext context(session.Project());
        CCompileRun run(session.Project(), context, host);
        const Clock::time_point start = Clock::now();
        const bool ran = run.Run() && run.Succeeded();
        const Clock::time_point compiled = Clock::now();
        if (!ran || !ReadTree(run.Folders().output, folders, files)) {
            state.SkipWithError("the compile run failed");
            return;
        }
        const Clock::time_point between = Clock::now();
        if (!WriteTreeDurably(plain, folders, files)) {
            state.SkipWithError("the plain files cannot be written");
            return;
        }
        const Clock::time_point end = Clock::now();
        compileSeconds += Seconds(compiled - start);
        plainSeconds += Seconds(end - between);
        treeBytes = 0;
        for (const TreeFile& file : files)
            treeBytes += file.bytes.size();
        state.SetIterationTime(Seconds(compiled - start));
    }
    state.counters["per_mask_ms"] =
        benchmark::Counter(compileSeconds * 1000 / kSize.masks, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = plainSeconds > 0 ? compileSeconds / plainSeconds : 0;
    state.counters["plain_ms"] = benchmark::Counter(plainSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["tree_bytes"] = static_cast<double>(treeBytes);
    state.counters["tree_files"] = static_cast<double>(files.size());
    state.counters["limit"] = 5;
    state.SetLabel("within 5x of writing the same tree new, synced once and put in place");
}

}  // namespace

BENCHMARK(ProjectCompile)->UseManualTime()->Unit(benchmark::kMillisecond);
