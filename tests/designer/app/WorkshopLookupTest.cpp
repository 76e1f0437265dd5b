/*
 * Checks that opening a project which a separately running workshop already shows asks the user
 * first, while one it does not show opens without a question. Each test saves a project, starts
 * the real program on it offscreen and polls until the instance lookup finds its caption. Only
 * then does it call OpenProject in the test process, and the texts collected by m_sink tell
 * whether a question was put.
 */
#include "ProjectLifecycleTestSupport.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include "designer/app/RunningProgramCheck.h"
#include "platform/InstanceLookup.h"

using namespace lifecycletest;
namespace Answer = platform::MessageResult;

namespace {

// The workshop, started on a project and waited for until its caption names it.
class RunningWorkshop {
public:
    explicit RunningWorkshop(const std::string& projectPath)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        m_process.start(QString::fromStdString((fs::path(VANTREL_PROGRAM_DIR) / "krt").string()),
                        {QString::fromStdString(projectPath)});
    }
    ~RunningWorkshop()
    {
        m_process.kill();
        // A QProcess should not be destroyed while its program runs, so the kill is followed by a
        // wait of at most five seconds.
        m_process.waitForFinished(5000);
    }
    bool WaitUntilShown(const std::string& file)
    {
        const QDeadlineTimer deadline(20000);
        // A program that has exited can no longer show a caption, so the loop then fails at once
        // instead of using up the 20 seconds.
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            if (IsProjectShownBy(platform::instance::WorkshopClass, "vantrel workshop - ", file))
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    std::string Output() { return m_process.readAllStandardError().toStdString() + " state " + std::to_string(m_process.state()) + " exit " + std::to_string(m_process.exitCode()); }

private:
    QProcess m_process;
};

class WorkshopLookup : public LifecycleTest {};

}  // namespace

TEST_F(WorkshopLookup, OpeningAProjectTheWorkshopShowsAsksFirst)
{
    const std::string folder = Folder("Project");
    SavedProject(folder, "Plant.prj", MarkErrorColours);
    RunningWorkshop workshop(folder + "Plant.prj");
    ASSERT_TRUE(workshop.WaitUntilShown("Plant.prj")) << workshop.Output();

    // The answer is set before the call because OpenProject returns only once the question is
    // settled: No gives 1 and leaves no project open.
    m_sink.Answer(Answer::No);
    EXPECT_EQ(App().OpenProject("Plant.prj", folder, true, true), 1);
    EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{Text(46341, {"Plant.prj"})});
    EXPECT_FALSE(App().IsProjectOpen());

    m_sink.Clear();
    m_sink.Answer(Answer::Yes);
    EXPECT_EQ(App().OpenProject("Plant.prj", folder, true, true), 0);
    EXPECT_TRUE(App().IsProjectOpen());
}

TEST_F(WorkshopLookup, AProjectTheWorkshopDoesNotShowOpensWithoutAQuestion)
{
    const std::string shown = Folder("Shown");
    SavedProject(shown, "Other.prj", MarkErrorColours);
    RunningWorkshop workshop(shown + "Other.prj");
    // Finding Other.prj first proves that the lookup sees the running workshop, so the missing
    // question below comes from the different project name.
    ASSERT_TRUE(workshop.WaitUntilShown("Other.prj"));
    const std::string folder = Folder("Project");
    SavedProject(folder, "Plant.prj", MarkErrorColours);
    EXPECT_EQ(App().OpenProject("Plant.prj", folder, true, true), 0);
    EXPECT_TRUE(m_sink.Texts().empty());
}
