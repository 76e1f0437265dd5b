/*
 * Checks that the inspector and the workshop can be found, questioned and closed from outside
 * while they run. Each program is started as a real process, and an InstanceLookup for its class
 * is polled until an entry carries that process's id. The entry found is then used to ask for the
 * caption or for the close, and its socket path shows whether the program cleaned up after itself.
 * The parameterised tests run the same steps on both programs, while the last test follows the
 * workshop's caption until it names the opened project.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "designer/app/RunningProgramCheck.h"
#include "platform/InstanceLookup.h"
#include "programs/CompiledExample.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

using platform::CloseAnswer;
using platform::InstanceLookup;
using platform::RunningInstance;
namespace fs = std::filesystem;

namespace {

const fs::path ProgramDir = VANTREL_PROGRAM_DIR;

// Returns nothing because ASSERT_TRUE needs a void function. An empty working folder leaves the
// process in the test's own.
void Start(QProcess& process, const fs::path& program, const QStringList& arguments,
           const fs::path& workingDir = {})
{
    if (!workingDir.empty())
        process.setWorkingDirectory(QString::fromStdString(workingDir.string()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(program.string()), arguments);
    ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
}

// The program listens once its start-up is done; until then the lookup finds nothing.
std::optional<RunningInstance> WaitForListener(const InstanceLookup& lookup,
                                               const QProcess& process)
{
    // Matching the process id keeps another instance of the same class, such as one a developer
    // has open, from being taken for this one. The result is empty both after 15 s and as soon as
    // the process ends.
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        for (const RunningInstance& running : lookup.Find()) {
            if (running.processId == process.processId())
                return running;
        }
        QThread::msleep(20);
    }
    return std::nullopt;
}

// Looks for one process rather than for an empty list, so other running instances of the class do
// not disturb the result.
bool IsListed(const InstanceLookup& lookup, qint64 processId)
{
    for (const RunningInstance& running : lookup.Find()) {
        if (running.processId == processId)
            return true;
    }
    return false;
}

// One program under test. With byProject its class comes from the project path, otherwise it is
// the workshop's fixed class.
struct ProgramCase {
    const char* name;
    fs::path program;
    std::string caption;
    bool byProject;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProgramCase. It makes messages show the name instead of the raw bytes of the struct.
void PrintTo(const ProgramCase& program, std::ostream* out)
{
    *out << program.name;
}

// SetUp just prepares the arguments, working folder and class name; each test starts the program
// itself.
class InstancePrograms : public ::testing::TestWithParam<ProgramCase> {
protected:
    // The inspector is started on a compiled tree with one spelling of the project path
    // and looked up with another, as the designer may hold it; the workshop by its fixed
    // class.
    void SetUp() override
    {
        const ProgramCase& program = GetParam();
        if (program.byProject) {
            // The local value may go at the end of SetUp, since the copied files live in m_folder,
            // which lasts as long as the test.
            const test::CompiledExample example = test::CopyOfCompiledExample(m_folder.Path());
            ASSERT_TRUE(example.ok()) << example.error;
            const fs::path project = example.projectFolder / example.projectFile;
            // Leads out of the project folder and back in, so it names the same file only while
            // the example's folder is called Press.
            const fs::path startedWith = example.projectFolder / ".." / "Press" / "Press.PRJ";
            m_arguments << QString::fromStdString(startedWith.string());
            m_workingDir = example.tree / "runtime";
            // The upper-case spelling must give the same class as the one the program was started
            // with. If it did not, WaitForListener would run into its deadline.
            m_className = platform::InstanceClassOfPath(
                QString::fromStdString(project.string()).toUpper().toStdString());
        } else {
            m_className = platform::instance::WorkshopClass;
        }
    }

    // Needed when an assertion stopped a test before the program had ended.
    void TearDown() override
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        if (HasFailure())
            std::cerr << m_process.readAllStandardError().toStdString();
    }

    test::TempDir m_folder;
    QStringList m_arguments;
    fs::path m_workingDir;
    std::string m_className;
    QProcess m_process;
};

}  // namespace

TEST_P(InstancePrograms, IsFoundAnswersItsCaptionAndEndsWhenAskedToClose)
{
    Start(m_process, GetParam().program, m_arguments, m_workingDir);
    const InstanceLookup lookup(m_className);
    const auto running = WaitForListener(lookup, m_process);
    ASSERT_TRUE(running) << "the program never listened";
    // Kept now because QProcess gives 0 as the id once the process has ended, and IsListed needs
    // it after that.
    const qint64 processId = m_process.processId();

    // Has to be asked before the close, while the program still answers.
    EXPECT_EQ(lookup.AskCaption(*running), GetParam().caption);
    EXPECT_EQ(lookup.AskToClose(*running), CloseAnswer::Closed);
    ASSERT_TRUE(m_process.waitForFinished(5000));
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_process.exitCode(), 0);
    // After an orderly end the socket file must already be gone. This is checked before IsListed,
    // because a lookup clears leftover sockets and would hide one.
    EXPECT_FALSE(fs::exists(running->socketPath));
    EXPECT_FALSE(IsListed(lookup, processId));
}

TEST_P(InstancePrograms, AKilledProgramsSocketIsClearedByTheNextLookup)
{
    Start(m_process, GetParam().program, m_arguments, m_workingDir);
    const InstanceLookup lookup(m_className);
    const auto running = WaitForListener(lookup, m_process);
    ASSERT_TRUE(running) << "the program never listened";
    const qint64 processId = m_process.processId();

    // On Unix this sends SIGKILL, which the program cannot handle, so it has no chance to remove
    // its socket.
    m_process.kill();
    ASSERT_TRUE(m_process.waitForFinished(5000));
    // Makes sure there is a leftover to clear; without it the checks below could pass for the
    // wrong reason.
    ASSERT_TRUE(fs::is_socket(running->socketPath));
    // The lookup made in here is what removes the dead socket, so it has to run before the next
    // line checks the path.
    EXPECT_FALSE(IsListed(lookup, processId));
    EXPECT_FALSE(fs::exists(running->socketPath));
    // The entry still describes the dead process, and asking it must report that nobody answered
    // instead of a successful close.
    EXPECT_EQ(lookup.AskToClose(*running), CloseAnswer::NoAnswer);
}

// The inspector's expected caption carries the project's file name, so renaming the example's
// project means changing it here too.
INSTANTIATE_TEST_SUITE_P(
    Programs, InstancePrograms,
    ::testing::Values(ProgramCase{"inspector", ProgramDir / "runtime" / "tkv", "TKV (online) - PRESS.PRJ", true},
                      ProgramCase{"workshop", ProgramDir / "krt", "Vantrel Workshop", false}),
    test::CaseName);

// The designer asks before it opens a project that the workshop shows: the workshop's
// caption names its project, and the designer's lookup finds it there.
TEST(WorkshopProgram, ShowsItsProjectToTheDesignersLookup)
{
    // Declared before the process, so it is destroyed after it. If an assertion returns early, the
    // QProcess destructor kills the program while the folder still exists.
    test::TempDir folder;
    const test::CompiledExample example = test::CopyOfCompiledExample(folder.Path());
    ASSERT_TRUE(example.ok()) << example.error;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Keeps the workshop's settings in the test's own folder.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder.Path() / "config").string()));
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString((ProgramDir / "krt").string()),
                  {QString::fromStdString((example.projectFolder / example.projectFile).string())});
    ASSERT_TRUE(process.waitForStarted(10000));
    const InstanceLookup lookup(platform::instance::WorkshopClass);
    const auto running = WaitForListener(lookup, process);
    ASSERT_TRUE(running) << "the workshop never listened";
    // The project opens once the window is up; its caption follows.
    std::optional<std::string> caption;
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        // Both an unanswered question and the bare program name mean that the project is not open
        // yet, so the loop goes on asking.
        caption = lookup.AskCaption(*running);
        if (caption && *caption != "Vantrel Workshop")
            break;
        QThread::msleep(20);
    }
    // Comparing the optional itself turns a missing caption into an ordinary failure, with no
    // value to dereference.
    EXPECT_EQ(caption, std::optional<std::string>("Vantrel Workshop - Press.prj"));
    // The prefix is given in lower case and the file in upper case, while the caption reads
    // "Vantrel Workshop - Press.prj": the match must ignore case. The next line shows that another
    // project's name is still refused.
    EXPECT_TRUE(IsProjectShownBy(platform::instance::WorkshopClass, "vantrel workshop - ", "PRESS.PRJ"));
    EXPECT_FALSE(IsProjectShownBy(platform::instance::WorkshopClass, "vantrel workshop - ", "Other.prj"));
    process.kill();
    process.waitForFinished(5000);
}
