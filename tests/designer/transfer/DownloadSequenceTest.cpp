/*
 * Runs whole downloads against a simulated panel and checks what arrives, in which order, and how
 * a run ends. A real project is compiled first; each case then picks its parts, sets faults or
 * figures for the panel and calls Run, which wires simulator, message sink, progress window and
 * sequence to one clock. Afterwards the case compares the frames and files the simulator recorded
 * with the output tree, and the last report with the expected text. Everything that steers a run
 * (answers, cancel condition, output tree, parts) has to be in place before Run is called, because
 * it returns only when the download is over. TearDown checks after each case that the project
 * folder on the PC is unchanged.
 */
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DesignerSession.h"
#include "SessionCompileHost.h"
#include "designer/app/VantrelApp.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CompileRun.h"
#include "designer/compiler/CompiledTree.h"
#include "designer/model/ProjInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/transfer/DownloadSequence.h"
#include "designer/transfer/TransferTestSupport.h"
#include "platform/Files.h"
#include "sim/PanelSimulator.h"
#include "sim/SharedSteppingClock.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using namespace DownloadPart;

// The example project, copied and compiled by the designer's own compiler once for all
// the cases; a download never changes it.
constexpr int kTouchPanel = 8;

// Holds the compiled project and the folder it lives in. The constructor reports no error itself:
// each early return leaves m_compiled false, and the fixture's SetUp turns that into a failed
// assertion. The designer session ends with the constructor, so the cases work only from m_project
// and the files on disk.
class CompiledExample {
public:
    CompiledExample()
    {
        DesignerSession session(VANTREL_PROGRAM_DIR);
        if (!session.Started())
            return;
        fs::copy(VANTREL_EXAMPLE_DIR, m_folder.Path() / "Press", fs::copy_options::recursive);
        const std::string projectDir = (m_folder.Path() / "Press").string() + "/";
        std::string error;
        if (!session.OpenProject(projectDir, "Press.prj", &error))
            return;
        // The cases are those of a panel with firmware and a loader: the example goes on
        // the touch panel.
        session.Project().m_projInfo.m_panelType = kTouchPanel;
        SessionCompileHost host(session);
        CCompileContext context(session.Project());
        CCompileRun run(session.Project(), context, host);
        if (!run.Run() || !run.Succeeded())
            return;
        CVantrelApp& app = session.App();
        ProjectFiles files{session.Project(), projectDir, "Press.prj", app.m_strProgramDir, nullptr};
        // The temporary folder sits beside Press, not inside it, so files put there during a
        // download do not show up in the snapshot of the project folder.
        fs::create_directories(m_folder.Path() / "temp");
        m_project = MakeDownloadProject(session.Project(), files, app.GetCurrentPanel(), app.GetPlcSetup(),
                                        (m_folder.Path() / "temp").string(), app.GetPictureExtension());
        // Reached only when every step before it succeeded.
        m_compiled = true;
    }

    bool Compiled() const { return m_compiled; }
    const DownloadProject& Project() const { return m_project; }
    fs::path ProjectFolder() const { return m_folder.Path() / "Press"; }

private:
    test::TempDir m_folder;
    DownloadProject m_project;
    bool m_compiled = false;
};

// Owned by the suite functions of the fixture below. It is a pointer so that the slow compile
// happens when a suite starts and not during static initialisation.
CompiledExample* g_example = nullptr;

// The download against the simulated panel on a pseudo-terminal.
class DownloadSequenceTest : public test::TransferTest {
protected:
    // googletest calls this pair for each suite, and the derived fixtures inherit it. The plain,
    // the failure and the restart suite therefore each compile their own example and delete it
    // before the next one starts.
    static void SetUpTestSuite() { g_example = new CompiledExample(); }
    static void TearDownTestSuite()
    {
        delete g_example;
        g_example = nullptr;
    }

    void SetUp() override
    {
        test::TransferTest::SetUp();
        ASSERT_TRUE(g_example->Compiled()) << "the example project did not compile";
        // A copy for this case alone: cases change its output tree or flags without touching the
        // shared example. They do so after m_parts was built on it, and count on m_parts and the
        // sequence seeing the change.
        m_project = g_example->Project();
        m_parts = std::make_unique<CDownloadParts>(m_project);
        m_before = test::TreeSnapshot(g_example->ProjectFolder());
    }
    void TearDown() override
    {
        // Whatever the run did, the PC's files are as they were.
        EXPECT_TRUE(test::TreeSnapshot(g_example->ProjectFolder()) == m_before) << "a file on the PC changed";
        test::TransferTest::TearDown();
    }

    const DownloadProject& Project() const { return m_project; }

    // The panel and the PC share one clock, so the panel's restart passes while the PC waits.
    int Run(sim::PanelFaults faults = {}, sim::PanelFigures figures = Figures(),
            platform::MonotonicClock* clock = nullptr)
    {
        // Panel, sink and sequence must all get this same clock. With separate ones the PC could
        // run into its time-out while no time had passed for the panel.
        platform::MonotonicClock& shared = clock ? *clock : m_clock;
        if (&shared == &platform::SystemMonotonicClock()) {
            // On the real clock a restart of seconds would hold the case up for as long.
            faults.rebootMs = std::min(faults.rebootMs, 200);
            faults.clearMs = std::min(faults.clearMs, 200);
        }
        m_panel = std::make_unique<sim::PanelSimulator>(m_dir.Path() / "panel", std::move(faults), figures, shared);
        EXPECT_TRUE(m_panel->Ready());
        m_sink.panelRestarting = [this] { return m_panel->Restarting(); };
        m_sink.clock = &shared;
        m_sequence = std::make_unique<CDownloadSequence>(m_transfer, *m_parts);
        // The port name is ignored. Whatever port 1 is called, the sequence opens the simulator's
        // end of the pseudo-terminal, which is why the panel is created before the sequence runs.
        m_sequence->portLookup = [this](const std::string&) { return m_panel->SlavePath(); };
        m_sequence->clock = &shared;
        m_sequence->createProgress = [this] {
            auto progress = std::make_unique<test::RecordingProgress>();
            // The condition is copied when the window is created, so a case has to set
            // m_cancelWhen before it calls Run.
            progress->cancelWhen = m_cancelWhen;
            return progress;
        };
        return m_sequence->Run(1, 115200);
    }

    // A panel of the example's type that takes the whole project.
    static sim::PanelFigures Figures()
    {
        sim::PanelFigures figures;
        // The panel type is an unsigned byte. A negative firmware kind becomes 0 here; cast
        // directly, -1 would turn into 255.
        figures.panelType = static_cast<std::uint8_t>(std::max(g_example->Project().firmwareKind, 0));
        figures.width = static_cast<std::uint16_t>(g_example->Project().width);
        figures.height = static_cast<std::uint16_t>(g_example->Project().height);
        // 64 MiB of flash and 32 MiB free, so that only cases which lower these figures meet a
        // lack of space.
        figures.flashSize = 64u << 20;
        figures.freeFatMemory = 32u << 20;
        return figures;
    }

    // One entry for each frame the simulator recorded, in order of arrival. Repeats stay in the
    // list, so a case can count how often a command was sent.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> commands;
        for (const sim::ReceivedFrame& frame : m_panel->Frames())
            commands.push_back(frame.command);
        return commands;
    }
    bool Sent(const std::string& command) const
    {
        const std::vector<std::string> commands = Commands();
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }
    // The final report of a failed run, as the protocol words it.
    static std::string FailureReport(const std::string& error, int code, unsigned command, const std::string& file)
    {
        const std::string description = LoadResString(command);  // text numbers: passed in
        if (file.empty())
            return FormatResString(580, {error, code, description});
        return FormatResString(581, {error, code, description, file});
    }

    // A copy of the compiled tree whose runtime program is that big, so the panel's early
    // answer to it arrives while its data are still being written.
    void UseTreeWithRuntimeOf(std::size_t bytes)
    {
        // The copy has to exist first: the compiled runtime in it is then overwritten, and the
        // shared example keeps its own.
        UseOwnTree();
        m_dir.Write("tree/runtime/" + Project().runtimeFile, std::string(bytes, 'r'));
    }
    // A copy of the compiled tree the case may add files to.
    void UseOwnTree()
    {
        const fs::path tree = m_dir.Path() / "tree";
        fs::copy(Project().outputTree, tree, fs::copy_options::recursive);
        m_project.outputTree = tree.string() + "/";
    }

    // Reads from the folder that serves as the simulated panel's storage. Files that were sent lie
    // there under their lower-case 8.3 names, so callers pass names through Lower.
    std::string PanelFile(const std::string& name) const { return test::ReadFile(m_dir.Path() / "panel" / name); }

    test::SharedSteppingClock m_clock{std::chrono::milliseconds(1000)};
    // The user presses Cancel in the progress window once this says so.
    std::function<bool()> m_cancelWhen;
    test::TempDir m_dir;
    DownloadProject m_project;
    // The sequence is built on *m_parts and its callbacks reach m_panel. It is declared after
    // both, so it is destroyed before either of them.
    std::unique_ptr<CDownloadParts> m_parts;
    std::unique_ptr<sim::PanelSimulator> m_panel;
    std::unique_ptr<CDownloadSequence> m_sequence;
    std::map<std::string, std::vector<std::uint8_t>> m_before;
};

}  // namespace

namespace {

std::string Lower(std::string text)
{
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A file as the panel stores it: under the command it came with, by its lower-case 8.3 name.
struct Arrival {
    std::string command;
    std::string name;
    fs::path source;
    // The source is left out of the comparison. Arrivals taken from the simulator have none; it
    // serves only to find the PC's file when the contents are compared afterwards.
    bool operator==(const Arrival& other) const { return command == other.command && name == other.name; }
};

// googletest finds this overload through the namespace of Arrival, so the two must stay together.
// Without it a wrong order would be reported as raw bytes instead of commands and names.
void PrintTo(const Arrival& arrival, std::ostream* out)
{
    *out << arrival.command << " " << arrival.name;
}

// The files of the output tree a complete download sends, in the order the download
// takes them: the runtime program, the system files, drivers, project files, masks, the
// texts of every language, pictures, fonts, recipe data, passwords, the directory file,
// then the printer definition and the print forms.
class ExpectedOrder {
public:
    explicit ExpectedOrder(const DownloadProject& project) : m_project(project) {}

    // Writes down the order independently of the download code, one call per file or pattern. The
    // entries collect in m_order, so an object is good for one call; a second would return the
    // whole list twice. The printer file comes as a complete path because it is not looked up in
    // the output tree.
    std::vector<Arrival> Build(const std::string& printerFile)
    {
        const DownloadProject& p = m_project;
        File("RO", "runtime/" + p.runtimeFile);
        for (const std::string& pattern : p.runtimePatterns)
            Pattern("FO", "runtime/", pattern);
        // These five system pictures are expected without a look at the disk. The two recipe
        // pictures that follow are expected only if the compiled tree has them.
        for (const char* name : {"wait", "warning", "no_touch", "touch_ok", "question"})
            File("FO", "appl/bmp/" + std::string(name) + "." + p.pictureExtension);
        for (const char* name : {"r_load", "r_change"})
            if (platform::FileExists(platform::ResolvePathOrKeep(p.OutputPath("appl/bmp/" + std::string(name) + "." +
                                                                              p.pictureExtension))))
                File("FO", "appl/bmp/" + std::string(name) + "." + p.pictureExtension);
        for (const std::string& driver : p.driverFiles)
            if (Lower(driver) != "eprom.bin")
                File("FO", "runtime/" + driver);
        File("FO", "appl/" + p.shortName + ".vfx");
        File("FO", "appl/" + p.shortName + ".ilt");
        Pattern("FO", "appl/", "*.ref");
        File("FO", "appl/" + p.paletteFile);
        for (const DownloadMask& mask : p.masks)
            File("FO", "appl/mvf/" + std::to_string(mask.number) + ".mvf");
        for (const char* letter : {"t", "e", "h"})
            for (int language = 0; language < 100; ++language) {
                char extension[8];
                std::snprintf(extension, sizeof extension, ".%s%02d", letter, language);
                Pattern("FO", "appl/txt/", p.shortName + extension);
            }
        for (const DownloadBitmap& bitmap : p.bitmaps)
            for (const int number : bitmap.numbers)
                File("FO", "appl/bmp/" + std::to_string(number) + "." + p.pictureExtension);
        Pattern("FO", "appl/fonts/", "*.*");
        Pattern("RW", "data/", "*.act");
        Pattern("RW", "data/", "*.tab");
        File("PW", "data/" + p.shortName + ".pwm");
        File("PW", "appl/" + p.shortName + ".dir");
        // Added directly and not through File, which would prefix the output tree to a path that
        // is already complete. The stored name is still the lower-case 8.3 form.
        m_order.push_back({"FO", Lower(platform::ShortName83(fs::path(printerFile).filename().string())), printerFile});
        File("FO", "appl/" + p.shortName + ".fpr");
        return m_order;
    }

private:
    // Adds the entry whether or not the file exists, so a file missing from the tree shows up as a
    // difference in the order. The short name is formed from the resolved path, not from the
    // spelling passed in.
    void File(const std::string& command, const std::string& relative)
    {
        const fs::path source = platform::ResolvePathOrKeep(m_project.OutputPath(relative));
        m_order.push_back({command, Lower(platform::ShortName83(source.filename().string())), source});
    }
    // Keeps the order in which ListMatching returns the names, so the download has to send them in
    // that order too. Folders that match are passed over, which matters for a pattern such as *.*.
    void Pattern(const std::string& command, const std::string& folder, const std::string& pattern)
    {
        const std::string real = platform::ResolvePathOrKeep(m_project.OutputPath(folder));
        for (const platform::FolderEntry& entry : platform::ListMatching(real, pattern))
            if (entry.kind == platform::EntryKind::File)
                File(command, folder + entry.name);
    }

    // Only a reference: the project has to outlive this object.
    const DownloadProject& m_project;
    std::vector<Arrival> m_order;
};

}  // namespace

TEST_F(DownloadSequenceTest, TheCompiledExampleArrivesWholeAndInItsFixedOrder)
{
    ASSERT_FALSE(Project().printerFiles.empty());
    m_parts->SelectPrinter(Project().printerDefinition);
    m_parts->SetAllParts(1, true);
    m_parts->SetCheck(Runtime, true);
    m_parts->SetCheck(DataFiles, true);
    m_parts->SetCheck(PasswordFile, true);
    // Checking the data files and the password file also checks their clear options. These are
    // therefore taken off after the parts are checked; done earlier, the checks would set them
    // again.
    m_parts->SetOption(ClearRecipes, false);
    m_parts->SetOption(ClearPasswords, false);

    ASSERT_EQ(Run(), 0) << m_sequence->LastReport();
    EXPECT_EQ(m_sequence->LastReport(), Text(536));

    const std::vector<Arrival> expected = ExpectedOrder(Project()).Build(Project().PrinterFilePath(m_parts->Printer()));
    std::vector<Arrival> arrived;
    for (const sim::ReceivedFile& file : m_panel->StoredFiles())
        arrived.push_back({file.command, file.name, {}});
    // Compares commands and names in sequence, so a missing, additional or misplaced file fails
    // here before any contents are read.
    EXPECT_EQ(arrived, expected);
    // Without this, a tree with few files could pass while leaving most of the order untested.
    ASSERT_GT(expected.size(), 30u) << "the example should fill every part";
    for (const Arrival& file : expected)
        EXPECT_EQ(PanelFile(file.name), test::ReadFile(file.source)) << file.name;
    // The runtime goes first, the panel is rebooted at the end.
    EXPECT_EQ(Commands().front(), "PI");
    EXPECT_EQ(Commands().back(), "RP");
}

namespace {

// A run that the panel or a check ends: what goes wrong, how the user answers, and the
// report the run ends with (error text, code, command, file).
struct FailureCase {
    const char* name;
    // A plain function pointer, which the lambdas of the table convert to because they capture
    // nothing. It may change the faults, the figures and the case's own copy of the project.
    void (*setUp)(sim::PanelFaults&, sim::PanelFigures&, DownloadProject&);
    // Replies to the questions of the run, handed to the sink in this order.
    std::vector<int> answers;
    // The value Run returns, which is also the code printed in the report.
    int result;
    unsigned errorText;  // 0: "???"
    unsigned commandText;
    const char* file;    // "vfx": the compiled project file; "runtime": the runtime program
    // Waits that the panel's own timing decides run on the real clock.
    bool realClock = false;
    // A runtime program of this size instead of the compiled one (0: the compiled one).
    std::size_t runtimeBytes = 0;
};

// Rows that name a file fail while it is being sent; the others fail while the panel's information
// is read or judged. In the heap row two failures are set: one alone is mended by sending a dummy
// file and the runtime again, so the second defeats the recovery. A refused question mostly ends
// with 20, but declining to replace an old runtime ends with 25.
const FailureCase kFailures[] = {
    {"NoAnswerAfterTheFirstFrame", [](sim::PanelFaults& f, sim::PanelFigures&, DownloadProject&) { f.silentAfterFrames = 1; },
     {}, 17, TextId(587), TextId(727), "vfx"},
    {"DamagedBlock", [](sim::PanelFaults& f, sim::PanelFigures&, DownloadProject&) { f.damageReceivedFiles = true; },
     {}, 19, TextId(588), TextId(727), "vfx"},
    {"UnknownFileCommand", [](sim::PanelFaults& f, sim::PanelFigures&, DownloadProject&) { f.unknownCommands = {"FO"}; },
     {}, 19, TextId(588), TextId(727), "vfx"},
    {"DamagedInformationBlock",
     [](sim::PanelFaults& f, sim::PanelFigures&, DownloadProject&) { f.damageInformationChecksum = true; }, {}, 22,
     TextId(591), TextId(622), ""},
    {"LoaderOfAnotherPanelType",
     [](sim::PanelFaults& f, sim::PanelFigures&, DownloadProject& p) {
         // A loader that fits answers 6 plus the firmware kind, so 6 for kind 0 and 7 for kind 1.
         // This picks the other one: kind 1 gets 6, kind 0 gets 7.
         f.errorAnswers["PI"] = {0, static_cast<std::uint8_t>(p.firmwareKind == 1 ? 6 : 7)};
     },
     {}, 24, TextId(593), TextId(622), ""},
    {"HeapFailureThatRecoveryCannotMend",
     [](sim::PanelFaults& f, sim::PanelFigures&, DownloadProject&) { f.heapFailures = 2; }, {}, 49, 0, TextId(731),
     "runtime", true, 200000},
    {"FlashTooSmall", [](sim::PanelFaults&, sim::PanelFigures& g, DownloadProject&) { g.flashSize = 1000; }, {}, 26,
     TextId(595), TextId(622), ""},
    {"FileTableFullAndClearingRefused",
     [](sim::PanelFaults&, sim::PanelFigures& g, DownloadProject& p) {
         p.sharedFlashBudget = true;
         // One free entry is too few, since the project files bring at least the .vfx and the .ilt
         // file.
         g.freeFatEntries = 1;
     },
     {platform::MessageResult::No}, 20, TextId(589), TextId(622), ""},
    {"WorkingMemoryTooSmallAndCancelled",
     [](sim::PanelFaults&, sim::PanelFigures& g, DownloadProject&) { g.ramMegabytes = 0; },
     {platform::MessageResult::Cancel}, 20, TextId(589), TextId(622), ""},
    {"RuntimeTooOldAndNotReplaced",
     [](sim::PanelFaults&, sim::PanelFigures& g, DownloadProject&) { g.runtimeFormatVersion = 220; },
     {platform::MessageResult::No}, 25, TextId(594), TextId(622), ""},
    {"ScreenTooSmall", [](sim::PanelFaults&, sim::PanelFigures& g, DownloadProject&) { g.width = 320; }, {}, 24,
     TextId(593), TextId(622), ""},
    {"OtherProjectFormatAndClearingRefused",
     [](sim::PanelFaults&, sim::PanelFigures& g, DownloadProject&) { g.projectFormatVersion = 220; },
     {platform::MessageResult::No}, 20, TextId(589), TextId(622), ""},
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

// Deriving from DownloadSequenceTest also brings its TearDown, so each failing run is checked for
// leaving the PC's files as they were.
class DownloadFailureTest : public DownloadSequenceTest, public ::testing::WithParamInterface<FailureCase> {};

}  // namespace

TEST_P(DownloadFailureTest, EndsWithTheResultTextAndLeavesThePcAlone)
{
    const FailureCase& c = GetParam();
    sim::PanelFaults faults;
    sim::PanelFigures figures = Figures();
    // Changes m_project itself, so it has to run before the parts are checked and the sequence is
    // started.
    c.setUp(faults, figures, m_project);
    if (c.runtimeBytes != 0)
        UseTreeWithRuntimeOf(c.runtimeBytes);
    m_parts->SetCheck(ProjectFilesPart, true);
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    if (c.file == std::string("runtime"))
        m_parts->SetCheck(Runtime, true);
    for (const int answer : c.answers)
        m_sink.Answer(answer);

    EXPECT_EQ(Run(faults, figures, c.realClock ? &platform::SystemMonotonicClock() : nullptr), c.result)
        << m_sequence->LastReport();

    std::string file;
    // The table is fixed before the project is known, so it holds a keyword that becomes the real
    // file name here. An empty one stays empty and selects the report without a file.
    if (c.file == std::string("vfx"))
        file = Project().shortName + ".vfx";
    else if (c.file == std::string("runtime"))
        file = Project().runtimeFile;
    const std::string error = c.errorText ? Text(c.errorText) : "???";
    EXPECT_EQ(m_sequence->LastReport(), FailureReport(error, c.result, c.commandText, file));
    // An assertion and not an expectation, because back() on an empty list is undefined.
    ASSERT_FALSE(m_sink.Messages().empty());
    EXPECT_EQ(m_sink.Messages().back().text, m_sequence->LastReport());
    // The port was set back and closed: nothing is sent after the failure.
    EXPECT_FALSE(Sent("RP"));
    EXPECT_FALSE(Sent("CE"));
}

INSTANTIATE_TEST_SUITE_P(Faults, DownloadFailureTest, ::testing::ValuesIn(kFailures),
                         test::CaseName);

TEST_F(DownloadSequenceTest, NothingCheckedButTheRebootReadsThePanelAndRebootsIt)
{
    EXPECT_EQ(Run(), 0) << m_sequence->LastReport();
    // A new set of parts has only the reboot checked, so the run asks for the panel's information
    // and reboots it, with no file or clear command between.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"PI", "RP"}));
    EXPECT_TRUE(m_panel->StoredFiles().empty());
    EXPECT_EQ(m_sequence->LastReport(), Text(536));
}

TEST_F(DownloadSequenceTest, WithoutTheRebootTheRunEndsTheCommunication)
{
    m_parts->SetOption(Reboot, false);
    m_parts->SetCheck(ProjectFilesPart, true);
    EXPECT_EQ(Run(), 0) << m_sequence->LastReport();
    // CE takes the place of RP: a run closes with the reboot or with the end command.
    EXPECT_EQ(Commands().back(), "CE");
    EXPECT_FALSE(Sent("RP"));
}

TEST_F(DownloadSequenceTest, ASlowPanelIsWaitedFor)
{
    sim::PanelFaults faults;
    faults.answerDelayMs = 40;
    m_parts->SetCheck(ProjectFilesPart, true);
    // The panel's 40 ms pass in real time, so the PC has to measure its wait on the real clock as
    // well.
    EXPECT_EQ(Run(faults, Figures(), &platform::SystemMonotonicClock()), 0) << m_sequence->LastReport();
    const std::string vfx = Project().shortName + ".vfx";
    EXPECT_EQ(PanelFile(Lower(vfx)), test::ReadFile(Project().OutputPath("appl/" + vfx)));
}

TEST_F(DownloadSequenceTest, APanelInItsLoaderGetsOnlyTheRuntimeAndNoEndCommand)
{
    sim::PanelFaults faults;
    // The answer of a loader that fits this project: 6 for firmware kind 0, 7 for kind 1. The
    // wrong-loader row of the failure table uses the opposite value.
    faults.errorAnswers["PI"] = {0, static_cast<std::uint8_t>(6 + std::max(Project().firmwareKind, 0))};
    m_parts->SetAllParts(1, true);
    m_parts->SetOption(ClearProject, true);
    EXPECT_EQ(Run(faults), 0) << m_sequence->LastReport();
    EXPECT_TRUE(m_sequence->RuntimeOnly());
    // The project was to be cleared and all parts sent, but in the loader only the runtime goes
    // out: no PC, no FO, and neither RP nor CE at the end.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"PI", "RO"}));
    ASSERT_EQ(m_panel->StoredFiles().size(), 1u);
    EXPECT_EQ(PanelFile(Lower(Project().runtimeFile)),
              test::ReadFile(Project().OutputPath("runtime/" + Project().runtimeFile)));
    // The loader's run leaves only the runtime checked.
    EXPECT_TRUE(m_parts->IsChecked(Runtime));
    EXPECT_FALSE(m_parts->IsChecked(ProjectFilesPart));
    EXPECT_FALSE(m_parts->IsChecked(ClearProject));
}

TEST_F(DownloadSequenceTest, OnlyTheRuntimeIsRebootedByItsOwnLoadAndGetsNoEndCommand)
{
    m_parts->SetCheck(Runtime, true);
    ASSERT_EQ(m_parts->SelectedFiles(), 1);
    EXPECT_EQ(Run(), 0) << m_sequence->LastReport();
    // RP is there because the reboot is checked from the start; CE must not follow it.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"PI", "RO", "RP"}));
}

TEST_F(DownloadSequenceTest, AHeapFailureIsRecoveredWithTheDummyFileAndTheRuntimeSentAgain)
{
    sim::PanelFaults faults;
    faults.heapFailures = 1;
    // The tree is replaced before the runtime is checked, so that the part counts the 200000 bytes
    // and not the compiled program.
    UseTreeWithRuntimeOf(200000);
    m_parts->SetCheck(Runtime, true);
    // The panel drops what follows the refused header until the line falls quiet, in real time.
    EXPECT_EQ(Run(faults, Figures(), &platform::SystemMonotonicClock()), 0) << m_sequence->LastReport();
    EXPECT_EQ(PanelFile(Lower(Project().runtimeFile)),
              test::ReadFile(Project().OutputPath("runtime/" + Project().runtimeFile)));
    const std::vector<std::string> commands = Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "RO"), 3) << "runtime, dummy file, runtime again";
    // The temporary folder lies outside the snapshot that TearDown compares, so a dummy file left
    // behind would go unnoticed without this check.
    EXPECT_FALSE(fs::exists(fs::path(Project().tempDir) / "NVKW.DMY"));
}

TEST_F(DownloadSequenceTest, APanelWithoutTheRebootCommandIsRebootedByHand)
{
    sim::PanelFaults faults;
    faults.unknownCommands = {"RP"};
    m_parts->SetCheck(ProjectFilesPart, true);
    EXPECT_EQ(Run(faults), 0) << m_sequence->LastReport();
    // Also guards the index below: the size is unsigned, so with one message size() - 2 would wrap
    // to a huge number.
    ASSERT_GE(m_sink.Messages().size(), 2u);
    // The request to reboot by hand comes just before the final report, and the run still counts
    // as a success.
    EXPECT_EQ(m_sink.Messages()[m_sink.Messages().size() - 2].text, Text(779));
    EXPECT_EQ(m_sequence->LastReport(), Text(536));
}

TEST_F(DownloadSequenceTest, MasksWithoutTheProjectFilesTakeTheCompiledProjectFileAlong)
{
    ASSERT_FALSE(Project().masks.empty());
    m_parts->SetCheck(Masks, true);
    // Checking the part selects no mask by itself, so each one is switched on here.
    m_parts->SelectMasks(std::vector<bool>(Project().masks.size(), true));
    EXPECT_EQ(Run(), 0) << m_sequence->LastReport();
    const std::vector<sim::ReceivedFile> stored = m_panel->StoredFiles();
    // The .vfx file, the .ilt file and at least one mask.
    ASSERT_GE(stored.size(), 3u);
    EXPECT_EQ(stored[0].name, Lower(Project().shortName + ".vfx"));
    EXPECT_EQ(stored[1].name, Lower(Project().shortName + ".ilt"));
    EXPECT_EQ(stored.back().name, std::to_string(Project().masks.back().number) + ".mvf");
}

TEST_F(DownloadSequenceTest, AClearedPanelWithoutPasswordsGetsTheProjectsPasswordFile)
{
    m_parts->SelectPrinter(Project().printerDefinition);
    m_parts->SetOption(ClearProject, true);
    ASSERT_FALSE(m_parts->IsChecked(PasswordFile));
    EXPECT_EQ(Run(), 0) << m_sequence->LastReport();
    // The run itself checked the part: it was off before, and the selection is changed to match
    // what was sent.
    EXPECT_TRUE(m_parts->IsChecked(PasswordFile));
    const std::vector<std::string> commands = Commands();
    // Looks only for the presence of these commands; their order is not tested here.
    for (const char* command : {"UP", "PC", "CP", "PW"})
        EXPECT_NE(std::find(commands.begin(), commands.end(), command), commands.end()) << command;
    const std::string passwords = Project().shortName + ".pwm";
    EXPECT_EQ(PanelFile(Lower(passwords)), test::ReadFile(Project().OutputPath("data/" + passwords)));
}

TEST_F(DownloadSequenceTest, RecipeDataThePanelHoldsIsLookedAtAndTheFilesStillGoOut)
{
    // Written straight into the panel's folder before the simulator starts, and matched by the
    // figure of one recipe file below, which is what the panel reports.
    m_dir.Write("panel/old.act", "panel values");
    m_dir.Write("panel/old.tab", "panel table");
    sim::PanelFigures figures = Figures();
    figures.recipeFiles = 1;
    m_parts->SetCheck(ProjectFilesPart, true);
    EXPECT_EQ(Run({}, figures), 0) << m_sequence->LastReport();
    // The panel is asked about its recipes with UR, but RC is not sent and both files keep their
    // contents.
    EXPECT_TRUE(Sent("UR"));
    EXPECT_FALSE(Sent("RC"));
    EXPECT_EQ(PanelFile("old.act"), "panel values");
    EXPECT_EQ(PanelFile("old.tab"), "panel table");
    // The recipe check hands the connection back in download mode: the files arrive.
    const std::string vfx = Project().shortName + ".vfx";
    EXPECT_EQ(PanelFile(Lower(vfx)), test::ReadFile(Project().OutputPath("appl/" + vfx)));
}

TEST_F(DownloadSequenceTest, TheCompleteProjectSendsTheBackupArchiveOfTheOutputTreeLast)
{
    // The archive is added to a private copy. Written into the shared tree, it would reach later
    // cases and change the project folder.
    UseOwnTree();
    const std::string archive = "backup/" + Project().shortName + ".zip";
    m_dir.Write("tree/" + archive, "backup archive");
    m_dir.Write("panel/older.zip", "an older archive");
    m_parts->SelectPrinter(Project().printerDefinition);
    m_parts->SetSendMode(1);
    EXPECT_EQ(Run(), 0) << m_sequence->LastReport();
    const std::vector<sim::ReceivedFile> stored = m_panel->StoredFiles();
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.back().name, Lower(Project().shortName + ".zip"));
    EXPECT_EQ(stored.back().command, "FO");
    EXPECT_EQ(PanelFile(stored.back().name), "backup archive");
    // The older archive has a different name, so it would not simply be overwritten: it has to be
    // removed from the panel.
    EXPECT_FALSE(fs::exists(m_dir.Path() / "panel" / "older.zip"));
    EXPECT_TRUE(Sent("FC"));
}

namespace {

// Downloads that clear the panel's project, load the runtime program and let the panel
// restart before the rest of the project goes out.
struct RestartCase {
    const char* name;
    // The complete project with the backup archive; else the cleared project with the runtime.
    bool completeProject;
};

const RestartCase kRestarts[] = {
    {"CompleteProjectWithTheRuntime", true},
    {"ClearedProjectWithTheRuntime", false},
};

void PrintTo(const RestartCase& c, std::ostream* out)
{
    *out << c.name;
}

class DownloadRestartTest : public DownloadSequenceTest, public ::testing::WithParamInterface<RestartCase> {
protected:
    void SetUp() override
    {
        DownloadSequenceTest::SetUp();
        // A failed assertion in the base SetUp only leaves that function. Without this check the
        // code would go on to copy a tree that was never compiled.
        if (HasFatalFailure())
            return;
        UseOwnTree();
        // Present in both cases, though only the complete project sends it.
        m_dir.Write("tree/backup/" + Project().shortName + ".zip", "backup archive");
        m_parts->SelectPrinter(Project().printerDefinition);
        if (GetParam().completeProject)
            m_parts->SetSendMode(1);
        else
            m_parts->SetOption(ClearProject, true);
        // Neither the complete project nor the clear option checks the runtime, so it is added
        // separately.
        m_parts->SetCheck(Runtime, true);
    }

    // Gives the position from the start of the list even when the search begins later, and the
    // number of commands when there is no match. With PI, PC, RO, RP, PI, FO a search for FO from
    // 3 gives 5. A missing command thus fails a "less than" check against one that was sent. The
    // start must not exceed the list's length.
    std::size_t CommandIndex(const std::string& command, std::size_t from = 0) const
    {
        const std::vector<std::string> commands = Commands();
        return static_cast<std::size_t>(std::find(commands.begin() + static_cast<std::ptrdiff_t>(from),
                                                  commands.end(), command) - commands.begin());
    }
};

}  // namespace

TEST_P(DownloadRestartTest, TheRestOfTheProjectGoesOutOnceTheRestartedPanelAnswers)
{
    ASSERT_EQ(Run(), 0) << m_sequence->LastReport();
    EXPECT_EQ(m_sequence->LastReport(), Text(536));
    EXPECT_GT(m_panel->LostCount(), 0u) << "the request right after the reboot should reach a restarting panel";
    // Clear, runtime, reboot; then the panel is asked who it is before any file follows.
    const std::vector<std::string> commands = Commands();
    // The first RP, the one that starts the new runtime; a second closes the run.
    const std::size_t reboot = CommandIndex("RP");
    ASSERT_LT(reboot, commands.size());
    EXPECT_LT(CommandIndex("PC"), CommandIndex("RO"));
    EXPECT_LT(CommandIndex("RO"), reboot);
    // at() throws if nothing followed the reboot, where plain indexing would read past the end.
    EXPECT_EQ(commands.at(reboot + 1), "PI");
    // The search starts at the reboot, so this is the first project file sent after the panel has
    // identified itself again.
    EXPECT_LT(reboot + 1, CommandIndex("FO", reboot));
    EXPECT_EQ(commands.back(), "RP");
    const std::string vfx = Project().shortName + ".vfx";
    EXPECT_EQ(PanelFile(Lower(vfx)), test::ReadFile(Project().OutputPath("appl/" + vfx)));
    EXPECT_EQ(PanelFile(Lower(Project().runtimeFile)),
              test::ReadFile(Project().OutputPath("runtime/" + Project().runtimeFile)));
    if (GetParam().completeProject) {
        EXPECT_EQ(PanelFile(Lower(Project().shortName + ".zip")), "backup archive");
    }
}

TEST_P(DownloadRestartTest, APanelThatNeverComesBackEndsTheRunWithTheTimeOutAfterTheRestartTime)
{
    sim::PanelFaults faults;
    faults.staysDownAfterReboot = true;
    const auto before = m_clock.Now();
    EXPECT_EQ(Run(faults), 14) << m_sequence->LastReport();
    // Measured on the shared stepping clock: the run must allow the panel a full minute, but the
    // case does not take that long.
    EXPECT_GE(m_clock.Now() - before, std::chrono::seconds(60));
    // The command is the information request, yet the file named is the runtime, the last one that
    // was sent.
    EXPECT_EQ(m_sequence->LastReport(), FailureReport(Text(586), 14, TextId(622), Project().runtimeFile));
    EXPECT_EQ(m_sink.Messages().back().text, m_sequence->LastReport());
    // Nothing but the runtime reached the panel, and nothing was sent after the time-out.
    ASSERT_EQ(m_panel->StoredFiles().size(), 1u);
    EXPECT_EQ(m_panel->StoredFiles()[0].name, Lower(Project().runtimeFile));
    // The requests made while the panel is down are counted as lost and do not appear among the
    // frames, so the reboot stays last.
    EXPECT_EQ(Commands().back(), "RP");
}

TEST_P(DownloadRestartTest, CancelWhileThePanelRestartsStopsTheRunAtOnce)
{
    sim::PanelFaults faults;
    faults.staysDownAfterReboot = true;
    // The user gives up once a second request has gone unanswered.
    std::chrono::milliseconds pressed{-1};
    m_cancelWhen = [this, &pressed] {
        if (m_panel->LostCount() < 8)
            return false;
        pressed = m_clock.Now();
        return true;
    };
    // Cancelling gives 20, the same code as a refused question, and not the 14 of a panel that
    // stays silent.
    EXPECT_EQ(Run(faults), 20) << m_sequence->LastReport();
    ASSERT_GE(pressed.count(), 0);
    // The same dead panel costs at least 60 seconds without Cancel, so fewer than 5 shows that the
    // wait itself was broken off.
    EXPECT_LT(m_clock.Now() - pressed, std::chrono::seconds(5)) << "the run should not wait out its time-outs";
    EXPECT_EQ(m_sequence->LastReport(), FailureReport(Text(589), 20, TextId(622), Project().runtimeFile));
    ASSERT_EQ(m_panel->StoredFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Restarts, DownloadRestartTest, ::testing::ValuesIn(kRestarts), test::CaseName);
