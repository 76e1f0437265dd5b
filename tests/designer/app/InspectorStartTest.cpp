/*
 * Covers the life of an inspector program for a project: building its paths, checking and starting
 * it, wording a failed start and asking a running one to close. The file system tests use real
 * scripts and folders in a temporary directory. A started script and a posted close request take
 * effect later, so those tests run the Qt event loop until the effect shows or a deadline passes.
 * Error texts come from the table given to SetResourceTable, which must be installed before
 * StartErrorText is called and removed before the table dies.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <filesystem>
#include <string>

#include "designer/app/InspectorStart.h"
#include "designer/base/TextResources.h"
#include "platform/InstanceLookup.h"
#include "platform/InstanceServer.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Replaces the whole permission set instead of adding to it, so passing false really takes the
// execute bit away and leaves reading and writing.
void MakeExecutable(const fs::path& file, bool executable)
{
    fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
}

class EnglishTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no text is compared without
        // a loaded table.
        ASSERT_EQ(m_english.Load(fs::path(VANTREL_PROGRAM_DIR) / "VanEng.str"), platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_english);
    }
    // Runs before the member m_english is destroyed, so the resource table pointer does not
    // outlive its object.
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_english;
};

}  // namespace

TEST(InspectorStart, ProgramArgumentAndWorkingFolderComeFromTheProject)
{
    EXPECT_EQ(InspectorProgram("/opt/vantrel/"), "/opt/vantrel/runtime/tkv");
    EXPECT_EQ(InspectorProgram("/opt/vantrel"), "/opt/vantrel/runtime/tkv");
    EXPECT_EQ(InspectorArgument("/home/ann/Press/", "Press.prj"), "/home/ann/Press/Press.prj");
    // The last folder level is the project title: "Press.prj" loses its extension, which gives
    // "/home/ann/Press/" + "Press" + "/runtime/".
    EXPECT_EQ(InspectorWorkingDir("/home/ann/Press/", "Press.prj"), "/home/ann/Press/Press/runtime/");
}

TEST(InspectorStart, ATitleWithoutExtensionIsTheWholeFileName)
{
    EXPECT_EQ(ProjectTitle("Press"), "Press");
    // The cut is made at the last dot, so the earlier dot in "Line.2.prj" stays part of the title.
    EXPECT_EQ(ProjectTitle("Line.2.prj"), "Line.2");
    EXPECT_EQ(InspectorWorkingDir("/p/", "Press"), "/p/Press/runtime/");
}

TEST(InspectorStart, TheStartIsCheckedBeforeTheProgramRuns)
{
    test::TempDir dir;
    const fs::path program = dir.Write("runtime/tkv", "#!/bin/sh\nexit 0\n");
    const fs::path working = dir.Path() / "Press" / "runtime";
    // Both the program and the working folder are missing at this point, so the result also fixes
    // the order: the program is reported first. The following steps then remove one obstacle at a
    // time until the start is allowed.
    EXPECT_EQ(CheckInspectorStart((dir.Path() / "runtime" / "none").string(), working.string()),
              InspectorStartResult::FileNotFound);
    EXPECT_EQ(CheckInspectorStart(program.string(), working.string()), InspectorStartResult::PathNotFound);
    EXPECT_FALSE(fs::exists(working)) << "the working folder is never made here";
    fs::create_directories(working);
    MakeExecutable(program, false);
    EXPECT_EQ(CheckInspectorStart(program.string(), working.string()), InspectorStartResult::AccessDenied);
    // Folders normally carry execute permission, so looking at the permission bits alone would let
    // this one through.
    EXPECT_EQ(CheckInspectorStart((dir.Path() / "runtime").string(), working.string()),
              InspectorStartResult::AccessDenied)
        << "a folder is no program";
    MakeExecutable(program, true);
    EXPECT_EQ(CheckInspectorStart(program.string(), working.string()), InspectorStartResult::Started);
}

TEST(InspectorStart, AStartedProgramRunsInItsWorkingFolderWithItsArgument)
{
    test::TempDir dir;
    const fs::path working = dir.Path() / "Press" / "runtime";
    fs::create_directories(working);
    // The script writes its folder to a ".where" file and then renames it to ".done". The name
    // waited for thus appears with its content complete, and the test cannot read a half-written
    // file.
    const fs::path program =
        dir.Write("runtime/tkv", "#!/bin/sh\npwd > \"$1.where\"\nmv \"$1.where\" \"$1.done\"\n");
    MakeExecutable(program, true);
    const std::string argument = (dir.Path() / "Press.prj").string();
    ASSERT_EQ(StartDetachedProgram(program.string(), {argument}, working.string()), InspectorStartResult::Started);
    // Gives the script ten seconds. The loop ends on the file or on the time, and the assertion
    // after it tells the two apart.
    QDeadlineTimer deadline(10000);
    while (!fs::exists(argument + ".done") && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(fs::exists(argument + ".done"));
    // The last character is dropped because pwd ends its output with a newline. Both sides are
    // made canonical since the temporary folder may be reached through a symbolic link and be
    // spelled differently by the script.
    EXPECT_EQ(fs::canonical(test::ReadFile(argument + ".done").substr(0, test::ReadFile(argument + ".done").size() - 1)),
              fs::canonical(working));
}

TEST_F(EnglishTexts, StartResultsSayWhatStoodInTheWayOnThisSystem)
{
    struct Case {
        int result;
        const char* text;
    };
    const Case cases[] = {
        {2, "Error: the program file was not found"},
        {3, "Error: the folder the program is to start in was not found"},
        {5, "Error: access denied: the file is no program this user may start"},
        {8, "Error: there was not enough memory to start the program"},
        {11, "Error: the file is no program this system can run"},
        {26, "Error: the file is in use by another program"},
        {27, "Error: the desktop's setting for this kind of file is incomplete or invalid"},
        {28, "Error: the program did not take the file in time"},
        {29, "Error: the program could not take the file"},
        {30, "Error: the program is busy with other requests"},
        {31, "Error: the desktop has no program set for files with this extension"},
        {32, "Error: a library the program needs was not found"},
        {0, "Error: ???"},
        {4, "Error: ???"},
        {-1, "Error: ???"},
        {33, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartErrorText(c.result), c.text) << c.result;
}

TEST(InspectorStart, StartResultsAreInTheChosenLanguage)
{
    platform::StringTable german;
    ASSERT_EQ(german.Load(fs::path(VANTREL_PROGRAM_DIR) / "VanGer.str"), platform::StringTable::LoadResult::Ok);
    // The table is a local object, so it must be taken out again before the test returns. The
    // checks in between use EXPECT, which does not leave the function, so the reset is reached
    // even when one fails.
    SetResourceTable(&german);
    EXPECT_EQ(StartErrorText(InspectorStartResult::FileNotFound), "Fehler: Die Programmdatei wurde nicht gefunden");
    EXPECT_EQ(StartErrorText(InspectorStartResult::PathNotFound),
              "Fehler: Der Ordner, in dem das Programm starten soll, wurde nicht gefunden");
    EXPECT_EQ(StartErrorText(InspectorStartResult::Failed), "Fehler: ???");
    SetResourceTable(nullptr);
}

TEST(InspectorStart, ARunningInspectorOfTheProjectIsAskedToCloseWithoutWaiting)
{
    test::TempDir dir;
    const std::string project = (dir.Path() / "Press.prj").string();
    const std::string other = (dir.Path() / "Other.prj").string();
    bool closed = false;
    bool otherClosed = false;
    platform::InstanceServer inspector;
    inspector.SetCloseHandler([&] { return closed = true; });
    // Each server listens under a name derived from its project path. This is what lets a close
    // request for one project pass the other inspector by.
    ASSERT_TRUE(inspector.Listen(platform::InstanceClassOfPath(project))) << inspector.ErrorText();
    platform::InstanceServer otherInspector;
    otherInspector.SetCloseHandler([&] { return otherClosed = true; });
    ASSERT_TRUE(otherInspector.Listen(platform::InstanceClassOfPath(other))) << otherInspector.ErrorText();

    // The call returns before the inspector, served by this very thread, has seen the
    // request: it does not wait.
    EXPECT_EQ(PostCloseToInspectors(project), 1);
    EXPECT_FALSE(closed);
    // The server needs this thread's event loop to see the request, so without these turns the
    // close handler would not run.
    QDeadlineTimer deadline(10000);
    while (!closed && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(otherClosed);
    // Nobody listens for this project, so the count of inspectors asked is zero.
    EXPECT_EQ(PostCloseToInspectors((dir.Path() / "None.prj").string()), 0);
}
