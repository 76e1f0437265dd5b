#include <benchmark/benchmark.h>


#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "BenchFolder.h"
#include "DesignerSession.h"
#include "GeneratedProject.h"
#include "SessionCompileHost.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CompileRun.h"

// The compile run over a generated project of 200 masks with 100 objects each and 5,000
// tags, against writing the same number of bytes as the output tree holds, file by file
// with plain writes, timed in the same iteration. "per_mask_ms" is the run's time over
// the masks; "ratio" is the run's time over the plain writes'.

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr GeneratedProjectSize kSize{200, 100, 5000};

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The sizes of the files below the folder.
std::vector<uintmax_t> FileSizes(const fs::path& root)
{
    std::vector<uintmax_t> sizes;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            sizes.push_back(entry.file_size());
    return sizes;
}

// As many files of those sizes, written with plain writes.
bool WritePlainFiles(const fs::path& folder, const std::vector<uintmax_t>& sizes)
{
    const std::vector<char> block(65536, 'x');
    for (size_t i = 0; i < sizes.size(); ++i) {
        std::FILE* file = std::fopen((folder / (std::to_string(i) + ".bin")).c_str(), "wb");
        if (!file)
            return false;
        for (uintmax_t left = sizes[i]; left > 0;) {
            const size_t chunk = static_cast<size_t>(std::min<uintmax_t>(left, block.size()));
            if (std::fwrite(block.data(), 1, chunk, file) != chunk)
                break;
            left -= chunk;
        }
        if (std::fclose(file) != 0)
            return false;
    }
    return true;
}

void ProjectCompile(benchmark::State& state)
{
    BenchFolder folder("compile-bench");
    const fs::path plain = folder.Path() / "plain";
    fs::create_directories(plain);
    DesignerSession session(VANTREL_PROGRAM_DIR);
    std::string error;
    if (!session.Started() || !session.NewProject(folder.ProjectDir(), "Generated.prj", &error) ||
        !BuildGeneratedProject(session, folder.ProjectDir(), kSize, &error)) {
        state.SkipWithError(("the project cannot be made: " + error).c_str());
        return;
    }
    double compileSeconds = 0;
    double plainSeconds = 0;
    uintmax_t treeBytes = 0;
    for (auto _ : state) {
        SessionCompileHost host(session);
        CCompileContext context(session.Project());
        CCompileRun run(session.Project(), context, host);
        const Clock::time_point start = Clock::now();
        const bool ran = run.Run() && run.Succeeded();
        const Clock::time_point compiled = Clock::now();
        if (!ran) {
            state.SkipWithError("the compile run failed");
            return;
        }
        const std::vector<uintmax_t> sizes = FileSizes(run.Folders().output);
        const Clock::time_point between = Clock::now();
        if (!WritePlainFiles(plain, sizes)) {
            state.SkipWithError("the plain files cannot be written");
            return;
        }
        const Clock::time_point end = Clock::now();
        compileSeconds += Seconds(compiled - start);
        plainSeconds += Seconds(end - between);
        treeBytes = 0;
        for (uintmax_t size : sizes)
            treeBytes += size;
        state.SetIterationTime(Seconds(compiled - start));
    }
    state.counters["per_mask_ms"] =
        benchmark::Counter(compileSeconds * 1000 / kSize.masks, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = plainSeconds > 0 ? compileSeconds / plainSeconds : 0;
    state.counters["plain_ms"] = benchmark::Counter(plainSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["tree_bytes"] = static_cast<double>(treeBytes);
}

}  // namespace

BENCHMARK(ProjectCompile)->UseManualTime()->Unit(benchmark::kMillisecond);
