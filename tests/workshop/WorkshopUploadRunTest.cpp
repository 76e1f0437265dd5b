/*
 * Runs workshop uploads from a simulated panel into a folder tree and checks the files that
 * arrive, the commands the panel received and the state of the line afterwards. The fixture fills
 * the panel's folder in SetUp; a test may then replace files, calls Connect to start the simulator
 * and wire the connection to it, and calls Upload, which returns the run's result. Plain tests at
 * the end cover the path separator and the number of progress steps.
 */
#include "workshop/WorkshopUploadRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/TransferTestSupport.h"
#include "sim/PanelSimulator.h"
#include "sim/SharedSteppingClock.h"
#include "support/TempDir.h"
#include "workshop/HandWrittenDirFile.h"

namespace fs = std::filesystem;

namespace {

// The workshop's uploads against the simulated panel on a pseudo-terminal.
class WorkshopUpload : public test::TransferTest {
protected:
    void SetUp() override
    {
        test::TransferTest::SetUp();
        fs::create_directories(m_dir.Path() / "panel");
        // The number before a name goes with its place in the tree: in the first test the 0
        // entries arrive in appl, 1 in appl/bmp, 4 in appl/txt, 5 in data and 6 in runtime.
        PanelFile("press.dir", test::DirFile({{0, "press.vfx"}, {1, "logo.bmp"}, {4, "press.t00"}, {5, "press.pwm"},
                                              {5, "mixer.tab"}, {6, "nvkw1.exe"}, {0, "press.dir"}}));
        PanelFile("press.vfx", "compiled project");
        PanelFile("logo.bmp", "picture");
        PanelFile("press.t00", "texts");
        PanelFile("press.pwm", "users");
        PanelFile("mixer.tab", "table");
        PanelFile("nvkw1.exe", "runtime");
    }
    // Separate from SetUp so that a test can first rewrite the panel's files or choose faults. It
    // must run before Upload, which dereferences m_conn.
    void Connect(sim::PanelFaults faults = sim::PanelFaults())
    {
        m_panel = std::make_unique<sim::PanelSimulator>(m_dir.Path() / "panel", std::move(faults), sim::PanelFigures(),
                                                        m_clock);
        ASSERT_TRUE(m_panel->Ready());
        m_conn = std::make_unique<CPanelConnection>(m_clock);
        // Whatever port name is asked for, the answer is the simulator's pseudo-terminal, so no
        // real serial port is opened.
        m_conn->portLookup = [this](const std::string&) { return m_panel->SlavePath(); };
        m_conn->uploadDialog = &m_owner;
        m_scope.transfer = &m_transfer;
        // The separator is added by hand because a path turned into a string does not end in one.
        m_scope.tempDir = (m_dir.Path() / "temp").string() + "/";
        fs::create_directories(m_dir.Path() / "temp");
    }
    void PanelFile(const std::string& name, const std::string& content) { m_dir.Write("panel/" + name, content); }
    // Gives the run's result, 0 on success, and leaves in m_fileName the file name the run
    // reports. The folder "tree" is not created by the fixture, so a test can tell from its
    // presence whether the run got as far as writing.
    int Upload(int choice, bool reboot = false)
    {
        WorkshopUploadRequest request;
        request.choice = choice;
        request.path = (m_dir.Path() / "tree").string();
        request.reboot = reboot;
        return RunWorkshopUpload(m_scope, *m_conn, request, &m_fileName);
    }
    bool InTree(const std::string& relative) const { return fs::exists(m_dir.Path() / "tree" / relative); }
    // The commands in the order the panel received them, so front() is how a run opened and back()
    // how it ended.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> commands;
        for (const sim::ReceivedFrame& frame : m_panel->Frames())
            commands.push_back(frame.command);
        return commands;
    }

    // Simulator and connection are both given this clock, so they work by the same time. Members
    // are destroyed in reverse order: the connection goes first, then the panel, and the folder
    // and clock last.
    test::SharedSteppingClock m_clock{std::chrono::milliseconds(1000)};
    test::TempDir m_dir;
    std::unique_ptr<sim::PanelSimulator> m_panel;
    std::unique_ptr<CPanelConnection> m_conn;
    UploadScope m_scope;
    std::string m_fileName;
};

TEST_F(WorkshopUpload, TheCompiledProjectAndRuntimeArePlacedInTheTreeByThePanelsDirectoryFile)
{
    Connect();
    ASSERT_EQ(Upload(WorkshopUploadChoice::CompiledAndRuntime), 0) << m_fileName;
    EXPECT_TRUE(InTree("appl/press.vfx"));
    EXPECT_TRUE(InTree("appl/press.dir"));
    EXPECT_TRUE(InTree("appl/bmp/logo.bmp"));
    EXPECT_TRUE(InTree("appl/txt/press.t00"));
    EXPECT_TRUE(InTree("data/press.pwm"));
    EXPECT_TRUE(InTree("data/mixer.tab"));
    EXPECT_TRUE(InTree("runtime/nvkw1.exe"));
    // These folders get no file from this panel; the run creates them all the same.
    for (const char* folder : {"backup", "appl/mvf", "appl/fonts"})
        EXPECT_TRUE(fs::is_directory(m_dir.Path() / "tree" / folder)) << folder;
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "tree/appl/press.vfx"), "compiled project");
    const std::vector<std::string> commands = Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front(), "PI");
    EXPECT_NE(std::find(commands.begin(), commands.end(), "UC"), commands.end());
    EXPECT_EQ(commands.back(), "CE");
    EXPECT_FALSE(m_conn->port.IsOpen());
}

TEST_F(WorkshopUpload, TheCompiledProjectAloneLeavesTheDataAndTheRuntimeOnThePanel)
{
    Connect();
    ASSERT_EQ(Upload(WorkshopUploadChoice::CompiledProject), 0) << m_fileName;
    EXPECT_TRUE(InTree("appl/press.vfx"));
    EXPECT_TRUE(InTree("appl/txt/press.t00"));
    EXPECT_FALSE(InTree("data/press.pwm"));
    EXPECT_FALSE(InTree("runtime/nvkw1.exe"));
    // Not only the files are left out: the data folder itself is not made when the choice has
    // nothing for it.
    EXPECT_FALSE(fs::exists(m_dir.Path() / "tree/data"));
}

TEST_F(WorkshopUpload, ARecipeUploadWhoseDirectoryFileListsAFileTwiceEndsWithFileNotFound)
{
    // Replaces the directory file of SetUp, which has to happen before the run asks the panel for
    // it.
    PanelFile("press.dir", test::DirFile({{5, "mixer.tab"}, {5, "mixer.tab"}, {0, "press.dir"}}));
    Connect();
    EXPECT_EQ(Upload(WorkshopUploadChoice::RecipeData), 1);
    EXPECT_EQ(m_fileName, "mixer.tab");
    // Although the name is in the list and on the panel, the failed run leaves no copy of it in
    // the tree.
    EXPECT_FALSE(InTree("data/mixer.tab"));
    // A failed run sends no end of communication, and the line is closed.
    EXPECT_EQ(Commands().back(), "FR");
    EXPECT_FALSE(m_conn->port.IsOpen());
}

TEST_F(WorkshopUpload, RebootAfterUploadRestartsThePanelInsteadOfEndingTheCommunication)
{
    Connect();
    ASSERT_EQ(Upload(WorkshopUploadChoice::PasswordData, true), 0) << m_fileName;
    EXPECT_TRUE(InTree("data/press.pwm"));
    // Both files carry the number 5 in the directory file, so the choice of password data
    // separates them by more than that number.
    EXPECT_FALSE(InTree("data/mixer.tab"));
    EXPECT_EQ(Commands().back(), "RP");
}

TEST_F(WorkshopUpload, APanelThatDoesNotAnswerEndsTheRunWithTheLineClosed)
{
    sim::PanelFaults faults;
    // The panel is silent from the first frame on, so the run fails before it has created the
    // tree.
    faults.silentAfterFrames = 0;
    Connect(faults);
    EXPECT_NE(Upload(WorkshopUploadChoice::CompiledAndRuntime), 0);
    EXPECT_FALSE(fs::exists(m_dir.Path() / "tree"));
    EXPECT_FALSE(m_conn->port.IsOpen());
}

TEST(UploadPath, GetsExactlyOneTrailingSeparator)
{
    EXPECT_EQ(UploadPathWithSeparator("/tmp/tree"), "/tmp/tree/");
    EXPECT_EQ(UploadPathWithSeparator("/tmp/tree/"), "/tmp/tree/");
    EXPECT_EQ(UploadPathWithSeparator(UploadPathWithSeparator("/tmp/tree")), "/tmp/tree/");
    // Several separators at the end shrink to one, and the line above shows that applying the
    // function twice changes nothing.
    EXPECT_EQ(UploadPathWithSeparator("/tmp/tree//"), "/tmp/tree/");
}

// Keeps every range the progress window was given, in order.
class RangeRecordingOwner : public CTransferOwner {
public:
    class Progress : public test::RecordingProgress {
    public:
        void SetRange(int lower, int upper) override
        {
            // The range is kept here and then passed on, so the base class goes on recording as it
            // does for other tests.
            ranges.emplace_back(lower, upper);
            RecordingProgress::SetRange(lower, upper);
        }
        std::vector<std::pair<int, int>> ranges;
    };
    platform::Progress* GetProgress() override { return &progress; }
    std::vector<std::string>* GetDetailsLog() override { return &log; }

    Progress progress;
    std::vector<std::string> log;
};

TEST_F(WorkshopUpload, TheFirstProgressRangeCountsWhatTheTreeAlreadyHolds)
{
    // Three full steps of 61440 bytes lie in the tree before the run starts.
    m_dir.Write("tree/appl/old.vfx", std::string(3 * 61440, 'o'));
    Connect();
    RangeRecordingOwner owner;
    // Has to follow Connect, which sets the connection's dialog to m_owner.
    m_conn->uploadDialog = &owner;
    ASSERT_EQ(Upload(WorkshopUploadChoice::PasswordData), 0) << m_fileName;
    ASSERT_FALSE(owner.progress.ranges.empty());
    // The upper bound is two fixed steps plus the three for old.vfx, so 5, although the upload
    // itself brings only a small password file.
    EXPECT_EQ(owner.progress.ranges.front(), (std::pair<int, int>{0, 2 + 3}));
}

TEST(UploadProgress, CountsOneStepPerSixtyKilobytesBelowThePathWithoutFollowingLinks)
{
    test::TempDir dir;
    dir.Write("tree/appl/a.vfx", std::string(61440, 'a'));
    dir.Write("tree/data/b.act", std::string(61445, 'b'));
    dir.Write("elsewhere/big.bin", std::string(10 * 61440, 'x'));
    fs::create_directory_symlink(dir.Path() / "elsewhere", dir.Path() / "tree/link");
    // The two files hold 61440 and 61445 bytes and count two steps, so the five bytes over do not
    // start a third. Following the link would add ten more for big.bin.
    EXPECT_EQ(UploadProgressSteps((dir.Path() / "tree").string()), 2 + 2);
    // A path that does not exist is no error; just the two fixed steps remain.
    EXPECT_EQ(UploadProgressSteps((dir.Path() / "missing").string()), 2);
    // A walk over a large folder stops after its bound.
    EXPECT_LE(UploadProgressSteps((dir.Path() / "tree").string(), 1), 2 + 1);
}

}  // namespace
