// Kills a compile of the example project at random moments and checks after each kill
// that the output tree is the old one or the new one, never a mix:
//   compile_kill_test [--runs N] [--seed S]
// The compiles run in child processes of this program (started with "--child"), which
// report each progress step on their standard output; a kill comes after a random number
// of steps and a random pause within the step. The seed is printed so a run can be
// repeated. Exit code 0 when every kill left the old or the new tree.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <sys/wait.h>
#include <unistd.h>

#include "DesignerSession.h"
#include "SessionCompileHost.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CompileRun.h"
#include "designer/model/ProjectData.h"

namespace fs = std::filesystem;

namespace {

using Tree = std::map<std::string, std::string>;

constexpr char kProjectFile[] = "Press.prj";
constexpr uint32_t kOldCounter = 100;
constexpr uint32_t kNewCounter = 200;
constexpr int kDefaultRuns = 30;
// Steps of the example's run (its masks + 17) and a few more, so that kills also fall
// after the last step, while the tree is put in place.
constexpr int kMostStepsBeforeKill = 24;
constexpr int kLongestPauseMicroseconds = 6000;

std::string ReadWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every regular file below the folder with its bytes; links and other entries by kind,
// so that a link where a folder was counts as a difference.
Tree Snapshot(const fs::path& root)
{
    Tree tree;
    std::error_code error;
    if (!fs::is_directory(root, error))
        return tree;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const std::string name = fs::relative(it->path(), root).generic_string();
        const fs::file_status status = it->symlink_status();
        if (fs::is_regular_file(status))
            tree[name] = ReadWhole(it->path());
        else if (!fs::is_directory(status))
            tree[name] = "<not a file>";
    }
    return tree;
}

void WriteFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void CopyTree(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::remove_all(to, error);
    fs::copy(from, to, fs::copy_options::recursive);
}

// The child: one compile of the project with the counter, a byte on stdout per step.
int RunChild(const std::string& projectFolder, uint32_t counter)
{
    DesignerSession session(VANTREL_PROGRAM_DIR);
    std::string error;
    if (!session.Started() || !session.OpenProject(projectFolder, kProjectFile, &error)) {
        std::fprintf(stderr, "compile_kill_test child: %s\n", error.c_str());
        return 2;
    }
    session.Project().m_compileCounter = counter;
    SessionCompileHost host(session);
    host.ObserveSteps([](int) {
        const char step = 's';
        (void)::write(STDOUT_FILENO, &step, 1);
    });
    CCompileContext context(session.Project());
    CCompileRun run(session.Project(), context, host);
    run.Run();
    return run.Succeeded() ? 0 : 1;
}

struct Child {
    pid_t pid = -1;
    int steps = -1;
};

// Starts a child compile; steps: its standard output, read by the caller.
Child StartChild(const fs::path& projectFolder, uint32_t counter)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        const std::string folder = projectFolder.string() + "/";
        const std::string counterText = std::to_string(counter);
        ::execl("/proc/self/exe", "compile_kill_test", "--child", folder.c_str(), counterText.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    if (pid < 0) {
        ::close(pipeEnds[0]);
        return {};
    }
    return {pid, pipeEnds[0]};
}

// Reads up to `count` step bytes; false at the end of the child's output.
bool ReadSteps(int steps, int count)
{
    for (int i = 0; i < count; ++i) {
        char byte = 0;
        ssize_t got = 0;
        do
            got = ::read(steps, &byte, 1);
        while (got < 0 && errno == EINTR);
        if (got <= 0)
            return false;
    }
    return true;
}

// The exit code of a compile run to its end.
int RunToEnd(const fs::path& projectFolder, uint32_t counter)
{
    const Child child = StartChild(projectFolder, counter);
    if (child.pid < 0)
        return -1;
    while (ReadSteps(child.steps, 1)) {
    }
    ::close(child.steps);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Names beside the project's own files that a run may have left.
std::vector<std::string> EntriesOf(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int RunParent(int runs, unsigned seed)
{
    std::string pattern = (fs::temp_directory_path() / "compile-kill-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    if (!made) {
        std::fprintf(stderr, "compile_kill_test: no temporary folder\n");
        return 2;
    }
    const fs::path base = made;
    // The children's Qt wants a runtime folder of its own; this one is private to the run.
    ::setenv("XDG_RUNTIME_DIR", made, 0);
    const fs::path project = base / "Press";
    const fs::path tree = project / "Press";
    const fs::path oldCopy = base / "old";
    int result = 0;
    fs::copy(VANTREL_EXAMPLE_DIR, project, fs::copy_options::recursive);

    // The old tree: an earlier compile, with a mask file only it has and the panel's data.
    if (RunToEnd(project, kOldCounter) != 0) {
        std::fprintf(stderr, "compile_kill_test: the first compile failed\n");
        fs::remove_all(base);
        return 2;
    }
    WriteFile(tree / "appl/mvf/999.mvf", "a mask of an older project state");
    WriteFile(tree / "data/SRAM.DAT", "what the panel kept");
    const Tree oldTree = Snapshot(tree);
    CopyTree(tree, oldCopy);
    // The new tree: the next compile over it, run to its end.
    if (RunToEnd(project, kNewCounter) != 0) {
        std::fprintf(stderr, "compile_kill_test: the second compile failed\n");
        fs::remove_all(base);
        return 2;
    }
    const Tree newTree = Snapshot(tree);
    const std::vector<std::string> projectEntries = EntriesOf(project);
    if (newTree == oldTree || newTree.empty()) {
        std::fprintf(stderr, "compile_kill_test: the two compiles wrote the same tree\n");
        fs::remove_all(base);
        return 2;
    }

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> stepsBeforeKill(0, kMostStepsBeforeKill);
    std::uniform_int_distribution<int> pause(0, kLongestPauseMicroseconds);
    int oldCount = 0;
    int newCount = 0;
    int mixedCount = 0;
    for (int run = 1; run <= runs; ++run) {
        CopyTree(oldCopy, tree);
        const int steps = stepsBeforeKill(random);
        const int micros = pause(random);
        const Child child = StartChild(project, kNewCounter);
        if (child.pid < 0) {
            std::fprintf(stderr, "compile_kill_test: no child started\n");
            result = 2;
            break;
        }
        ReadSteps(child.steps, steps);
        ::usleep(static_cast<useconds_t>(micros));
        ::kill(child.pid, SIGKILL);
        ::close(child.steps);
        ::waitpid(child.pid, nullptr, 0);
        const Tree after = Snapshot(tree);
        if (after == oldTree) {
            ++oldCount;
        } else if (after == newTree) {
            ++newCount;
        } else {
            ++mixedCount;
            std::printf("run %d (kill after %d steps and %d us): the tree is neither the old nor the new one\n", run,
                        steps, micros);
        }
    }

    // What the kills left beside the tree goes with the next whole run.
    if (result == 0 && RunToEnd(project, kNewCounter) != 0) {
        std::printf("the compile after the kills failed\n");
        result = 1;
    } else if (result == 0 && (Snapshot(tree) != newTree || EntriesOf(project) != projectEntries)) {
        std::printf("the compile after the kills did not leave the new tree alone in the project folder:");
        for (const std::string& name : EntriesOf(project))
            if (std::find(projectEntries.begin(), projectEntries.end(), name) == projectEntries.end())
                std::printf(" %s", name.c_str());
        std::printf("%s\n", Snapshot(tree) != newTree ? " (and the tree is not the new one)" : "");
        result = 1;
    }
    std::printf("compile_kill_test: seed %u, %d kills: %d old tree, %d new tree, %d mixed\n", seed, runs, oldCount,
                newCount, mixedCount);
    if (mixedCount > 0)
        result = 1;
    fs::remove_all(base);
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    // The designer measures texts with its fonts, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::string(argv[1]) == "--child") {
        QGuiApplication application(argc, argv);
        return RunChild(argv[2], static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)));
    }
    int runs = kDefaultRuns;
    unsigned seed = std::random_device()();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    return RunParent(runs, seed);
}
