#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>
#include <unistd.h>

#include "GeneratedBenchProject.h"
#include "SessionCompileHost.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CompileRun.h"
#include "inspector/core/PanelBoard.h"
#include "inspector/core/RuntimeCycle.h"
#include "inspector/core/RuntimeObjectSet.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeTicker.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/ui/HostRuntimeParts.h"
#include "inspector/screen/GraphicHost.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/MaskRecord.h"

// One runtime cycle on a mask of 300 dynamic objects, each bound to its own tag,
// with every tag of the project changed before each cycle, so every object is drawn again.
// The time of the cycle is reported against the 50 ms of the panel's cycle timer:
// "tick_fraction" is the share of the tick that one cycle takes, "drawn_per_cycle" how
// many objects a cycle drew.

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// 300 objects that each show the value of a tag of their own (flag and value displays,
// value entries, bargraphs), on a mask of nothing else.
constexpr GeneratedProjectSize kSize{1, 300, 600, true};
constexpr double kTickSeconds = 0.050;

// The compiled tree of the generated project, or an empty path with the reason.
fs::path CompileGeneratedProject(DesignerSession& session, const BenchFolder& folder, std::string* error)
{
    if (!MakeGeneratedProject(session, folder, kSize, error))
        return {};
    SessionCompileHost host(session);
    CCompileContext context(session.Project());
    CCompileRun run(session.Project(), context, host);
    if (!run.Run() || !run.Succeeded()) {
        *error = "the compile run failed";
        return {};
    }
    return run.Folders().output;
}

// The runtime of this process on the tree, started by its first tick.
class Runtime {
public:
    Runtime()
    {
        ResetRuntimeState();
        InstallSystemMessageLog([this](const std::string& line) { m_messages.push_back(line); });
        InstallRuntimeParts(&m_parts);
        InstallCoreObjectMakers();
        InstallWindowObjectMakers();
    }
    ~Runtime()
    {
        DestroyRuntimeObjects();
        RemoveRuntimeObjectMakers();
        InstallRuntimeParts(nullptr);
        InstallSystemMessageLog({});
        ResetRuntimeState();
    }
    bool Start(const fs::path& tree)
    {
        return RuntimePreInit((tree / "runtime").string()) && m_parts.InitRuntimeGraphics(&m_host) && Tick();
    }
    bool Tick()
    {
        m_clock.Advance(50);
        return m_ticker.Tick();
    }

    // The system messages since the last call.
    std::vector<std::string> TakeMessages() { return std::exchange(m_messages, {}); }

private:
    // Waits of the graphics move this host's clock instead of sleeping, so a message box
    // shown by the start-up costs no time of the run.
    class Host : public CGraphicHost {
    public:
        int64_t MonotonicMs() override { return m_now; }
        bool ProcessMessages(int longestWaitMs) override
        {
            m_now += longestWaitMs > 0 ? longestWaitMs : 1;
            return true;
        }

    private:
        int64_t m_now = 0;
    };

    ScopedTestClock m_clock{0};
    Host m_host;
    std::vector<std::string> m_messages;
    CHostRuntimeParts m_parts;
    CRuntimeTicker m_ticker;
};

int DynamicObjectCount(const CMaskRecord& mask)
{
    int count = 0;
    for (size_t i = 0; i < mask.ObjectCount(); ++i)
        if (mask.Object(i).type >= ObjectType::MaskChange)
            ++count;
    return count;
}

// The value of a tag in a round: bits toggle, bytes, words and double words move through
// their range, so every round gives every tag a value it did not have before, and value
// objects cross their limits and change their widths.
uint32_t RoundValue(int type, uint16_t index, uint32_t round)
{
    if (type <= 2)
        return (index + round) & 1;
    if (type <= 5)
        return (index + round * 3u) & 0xFFu;
    if (type <= 7)
        return (index * 13u + round * 101u) & 0xFFFFu;
    return index * 1009u + round * 100003u;
}

// Every tag of every table but the error bits takes another value; the error bits are the
// alarm benchmark's.
void ChangeEveryTag(uint32_t round)
{
    constexpr int kErrorBits = 3;
    for (int type = 1; type <= 9; ++type)
        if (type != kErrorBits)
            for (uint16_t index = 0; index < g_tagImage->GetTagCount(type); ++index)
                g_tagImage->SetValue(type, index, RoundValue(type, index, round));
}

void InspectorCycle(benchmark::State& state)
{
    BenchFolder folder("cycle-bench");
    DesignerSession session(VANTREL_PROGRAM_DIR);
    std::string error;
    const fs::path tree = CompileGeneratedProject(session, folder, &error);
    if (tree.empty()) {
        state.SkipWithError(("the project cannot be compiled: " + error).c_str());
        return;
    }
    Runtime runtime;
    if (!runtime.Start(tree) || g_maskManager == nullptr || g_tagImage == nullptr) {
        state.SkipWithError("the runtime did not start on the compiled project");
        return;
    }
    runtime.TakeMessages();
    const int objects = DynamicObjectCount(g_maskManager->CurrentMask());
    uint32_t round = 0;
    double cycleSeconds = 0;
    const uint64_t drawnBefore = g_maskManager->ObjectsDrawn();
    for (auto _ : state) {
        ChangeEveryTag(++round);
        if (!g_maskManager->IsRedrawPending()) {
            state.SkipWithError("the changed tags left nothing to draw");
            return;
        }
        const Clock::time_point start = Clock::now();
        const bool running = runtime.Tick();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!running) {
            state.SkipWithError("the runtime ended");
            return;
        }
        cycleSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    // A cycle that reported something did other work than drawing the mask.
    const std::vector<std::string> messages = runtime.TakeMessages();
    if (!messages.empty()) {
        state.SkipWithError(("the cycles reported: " + messages.front()).c_str());
        return;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["dynamic_objects"] = objects;
    state.counters["drawn_per_cycle"] =
        iterations > 0 ? static_cast<double>(g_maskManager->ObjectsDrawn() - drawnBefore) / iterations : 0;
    state.counters["tick_fraction"] = iterations > 0 ? cycleSeconds / iterations / kTickSeconds : 0;
    state.counters["limit"] = 0.10;
    state.SetLabel("tick_fraction under 0.10 with every dynamic object drawn");
}

}  // namespace

BENCHMARK(InspectorCycle)->UseManualTime()->Unit(benchmark::kMillisecond);
