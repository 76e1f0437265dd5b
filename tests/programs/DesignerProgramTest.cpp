/*
 * Runs the built designer as a process of its own and drives it from outside, on a virtual X
 * display or offscreen. Start gives it a fresh settings folder, so its first start asks for the
 * language; xdotool answers that before the test waits for the main window. InstanceLookup then
 * finds the program by its process id, and CloseDesigner checks its caption and ends it. Two tests
 * also let the program write a picture of its main window and look into the file.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "designer/model/LanguageTextFile.h"
#include "designer/model/OneText.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectFile.h"
#include "platform/InstanceLookup.h"
#include "support/TempDir.h"
#include "support/XServer.h"

namespace fs = std::filesystem;
using platform::CloseAnswer;
using platform::InstanceLookup;
using platform::RunningInstance;
using test::ArtifactFolder;
using test::RunTool;
using test::WaitForWindow;
using test::XServer;

namespace {

const fs::path Designer = fs::path(VANTREL_PROGRAM_DIR) / "vantrel";

// Looks every 50 milliseconds for up to 20 seconds and gives up early when the process is no
// longer running. The process id is compared because another designer may be open on the same
// machine; nothing is returned if ours never shows up.
std::optional<RunningInstance> WaitForDesigner(const QProcess& process)
{
    InstanceLookup lookup(platform::instance::DesignerClass);
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        for (const RunningInstance& running : lookup.Find())
            if (running.processId == process.processId())
                return running;
        QThread::msleep(50);
    }
    return std::nullopt;
}

// A project as the designer saves one: the project file with the default project
// information, the texts of language 0, and the palette beside them.
fs::path WriteProject(const fs::path& folder, const std::string& title)
{
    fs::create_directories(folder);
    CProjectData project;
    project.m_projInfo.SetDefaults(true);
    project.m_paletteFile = "STD1_256.PVF";
    // Each text list gets one empty text, so none of them is empty when the project and its
    // language file are saved.
    for (auto& list : project.m_textLists)
        list.push_back(std::make_unique<COneText>(std::string(), 0, 0));
    const std::string dir = folder.string() + "/";
    const fs::path file = folder / (title + ".prj");
    std::string error;
    // EXPECT and not ASSERT, as the function returns a value; the path is returned even after a
    // failure.
    EXPECT_EQ(SaveProjectFile(project, file.string(), &error), 0) << error;
    auto& lists = project.m_textLists;
    // Success is 1 here, while SaveProjectFile above reports it with 0.
    EXPECT_EQ(SaveLanguageTexts(0, dir, title + ".prj", 0, lists[0], lists[1], lists[2]), 1);
    // The copy must carry the name set in m_paletteFile above, as the project refers to its
    // palette by that name.
    fs::copy_file(fs::path(VANTREL_PROGRAM_DIR) / "STD1_256.PVF", folder / "STD1_256.PVF");
    return file;
}

class DesignerProgram : public ::testing::Test {
protected:
    void Start(const QStringList& args, const QString& display, const QString& screenshot = QString())
    {
        // Starts from the test's own environment, so that PATH and the like stay in place, and
        // overrides only what the test needs.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!screenshot.isEmpty())
            environment.insert(QStringLiteral("VANTREL_SCREENSHOT"), screenshot);
        // Keeps the settings inside the test's folder: the user's own are not touched, and each
        // test begins as a first start. A second Start within one test finds what the first one
        // saved.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((m_home.Path() / "config").string()));
        // An empty display name means offscreen, where no real window exists and xdotool has
        // nothing to reach.
        if (display.isEmpty()) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            environment.insert(QStringLiteral("DISPLAY"), display);
        }
        m_process.setProcessEnvironment(environment);
        m_process.start(QString::fromStdString(Designer.string()), args);
        // A failure leaves only this function; the test goes on and then stops where it waits for
        // a window or for the designer.
        ASSERT_TRUE(m_process.waitForStarted(10000));
    }

    // Asks the running designer to close and checks it ended cleanly.
    void CloseDesigner(const RunningInstance& running,
                       const std::string& caption = "Vantrel - Panel Design Tool")
    {
        InstanceLookup lookup(platform::instance::DesignerClass);
        // Asked before closing, as only a running designer can answer.
        EXPECT_EQ(lookup.AskCaption(running), caption);
        EXPECT_EQ(lookup.AskToClose(running), CloseAnswer::Closed);
        // The exit status and code below are valid only after the process has ended, so a timeout
        // stops here.
        ASSERT_TRUE(m_process.waitForFinished(10000));
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_process.exitCode(), 0);
    }

    void TearDown() override
    {
        // Reached with a live process when a test stopped before CloseDesigner; the kill keeps the
        // designer from outliving its test.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        // Printed after the process has ended, so the output is complete, and only for a failed
        // test.
        if (HasFailure())
            std::fprintf(stderr, "%s\n", m_process.readAllStandardError().constData());
    }

    // Reads from the settings folder that Start hands to the program. The tests call it after
    // CloseDesigner, when the program can no longer change the file.
    std::string Settings() const
    {
        return test::ReadFile(m_home.Path() / "config" / "Drovane AG" / "Vantrel - Panel Design Tool - Rev. 3.0.conf");
    }

    // The settings without the bar layout, which follows the screen the window was on.
    std::string SettingsWithoutBarLayout() const
    {
        std::istringstream lines(Settings());
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("ToolBars2\\State=", 0) != 0)
                kept += line + "\n";
        return kept;
    }

    void AnswerTheLanguageChoice(const QString& display)
    {
        QString welcome = WaitForWindow(QStringLiteral("Welcome to Vantrel"), display, 20000);
        ASSERT_FALSE(welcome.isEmpty()) << "the language choice did not show";
        // Focus is set first and --sync waits until it has arrived; the Return key goes to
        // whatever window has the focus and would otherwise miss the dialog.
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), welcome,
                                            QStringLiteral("key"), QStringLiteral("Return")},
                display);
    }

    // Declared before the process so that it is destroyed after it: the folder stays as long as
    // the process object may still need it.
    test::TempDir m_home;
    QProcess m_process;
};

}  // namespace

TEST_F(DesignerProgram, FirstStartInARealWindowAsksForTheLanguageThenShowsTheMainWindow)
{
    // The server ends with the test body, before TearDown runs, so the designer is closed at the
    // end of the body while its display still exists.
    XServer x;
    ASSERT_FALSE(x.Display().isEmpty()) << "Xvfb did not start";
    Start({QStringLiteral("nologo")}, x.Display());

    QString welcome = WaitForWindow(QStringLiteral("Welcome to Vantrel"), x.Display(), 20000);
    ASSERT_FALSE(welcome.isEmpty()) << "the language choice did not show";
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), welcome,
                                        QStringLiteral("key"), QStringLiteral("Return")},
            x.Display());

    auto running = WaitForDesigner(m_process);
    ASSERT_TRUE(running) << "the main window did not come up";
    EXPECT_FALSE(WaitForWindow(QStringLiteral("Vantrel - Panel Design Tool"), x.Display(), 10000).isEmpty());
    CloseDesigner(*running);
    // Read after the designer has closed. The language accepted with Return must have been stored,
    // as later starts depend on it.
    EXPECT_NE(Settings().find("Language_DLL=VanEng.str"), std::string::npos) << Settings();
}

TEST_F(DesignerProgram, LaterStartsGoStraightToTheMainWindowAndKeepTheSettings)
{
    XServer x;
    ASSERT_FALSE(x.Display().isEmpty()) << "Xvfb did not start";
    Start({QStringLiteral("nologo")}, x.Display());
    QString welcome = WaitForWindow(QStringLiteral("Welcome to Vantrel"), x.Display(), 20000);
    ASSERT_FALSE(welcome.isEmpty());
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), welcome,
                                        QStringLiteral("key"), QStringLiteral("Return")},
            x.Display());
    auto first = WaitForDesigner(m_process);
    ASSERT_TRUE(first);
    // Also waits for the process to end, which it must before the same m_process can start a
    // second time.
    CloseDesigner(*first);
    std::string before = SettingsWithoutBarLayout();

    // The second start runs offscreen: no language choice can be answered there, so it
    // only comes up if none is asked.
    Start({QStringLiteral("nologo")}, QString());
    auto second = WaitForDesigner(m_process);
    ASSERT_TRUE(second) << "the second start did not reach its main window";
    CloseDesigner(*second);
    EXPECT_EQ(SettingsWithoutBarLayout(), before);
}

TEST_F(DesignerProgram, AProjectOnTheCommandLineOpensInTheMainWindowWhichIsPictured)
{
    const fs::path project = WriteProject(m_home.Path() / "Press", "Press");
    fs::create_directories(ArtifactFolder());
    const fs::path screenshot = ArtifactFolder() / "main-window.png";
    // A picture left by an earlier run would satisfy the wait below at once and prove nothing
    // about this one.
    fs::remove(screenshot);

    XServer x;
    ASSERT_FALSE(x.Display().isEmpty()) << "Xvfb did not start";
    Start({QStringLiteral("nologo"), QString::fromStdString(project.string())}, x.Display(),
          QString::fromStdString(screenshot.string()));
    AnswerTheLanguageChoice(x.Display());

    auto running = WaitForDesigner(m_process);
    ASSERT_TRUE(running) << "the main window did not come up";
    EXPECT_FALSE(WaitForWindow(QStringLiteral("Vantrel - Panel Design Tool - Press.prj"), x.Display(), 10000).isEmpty())
        << "the caption does not name the project";
    // The picture is written by the other process at a time of its own, so the test polls for the
    // file.
    QDeadlineTimer deadline(20000);
    while (!fs::exists(screenshot) && !deadline.hasExpired())
        QThread::msleep(50);
    ASSERT_TRUE(fs::exists(screenshot)) << "no picture of the main window";
    // A PNG file begins with the byte 0x89 followed by the letters "PNG", hence the three
    // characters from position 1.
    EXPECT_EQ(test::ReadFile(screenshot).substr(1, 3), "PNG");
    CloseDesigner(*running, "Vantrel - Panel Design Tool - Press.prj");
}

TEST_F(DesignerProgram, TheExampleProjectOpensWithItsStartMaskWhichIsPictured)
{
    const fs::path folder = m_home.Path() / "Press";
    // The designer works on a copy, so nothing it writes can change the example that other tests
    // use.
    fs::copy(fs::path(VANTREL_EXAMPLE_DIR), folder, fs::copy_options::recursive);
    fs::create_directories(ArtifactFolder());
    const fs::path screenshot = ArtifactFolder() / "example-start-mask.png";
    fs::remove(screenshot);

    XServer x;
    ASSERT_FALSE(x.Display().isEmpty()) << "Xvfb did not start";
    Start({QStringLiteral("nologo"), QString::fromStdString((folder / "Press.prj").string())}, x.Display(),
          QString::fromStdString(screenshot.string()));
    AnswerTheLanguageChoice(x.Display());

    auto running = WaitForDesigner(m_process);
    ASSERT_TRUE(running) << "the main window did not come up";
    QDeadlineTimer deadline(20000);
    while (!fs::exists(screenshot) && !deadline.hasExpired())
        QThread::msleep(50);
    ASSERT_TRUE(fs::exists(screenshot)) << "no picture of the main window";
    // The mask window is part of the picture: somewhere in it lies the red band of the
    // start mask's bargraph.
    QImage picture(QString::fromStdString(screenshot.string()));
    // A file that exists but cannot be decoded gives a null image; without this stop the loops
    // would run over nothing and blame the mask.
    ASSERT_FALSE(picture.isNull());
    bool maskShown = false;
    // Every second pixel in both directions is enough: an area of 2 by 2 pixels always contains
    // one of them. The colour must match exactly, and the search ends at the first hit. In the
    // inner loop x is the column and hides the X server of the same name.
    for (int y = 0; y < picture.height() && !maskShown; y += 2)
        for (int x = 0; x < picture.width() && !maskShown; x += 2)
            maskShown = picture.pixelColor(x, y) == QColor(0xFF, 0, 0);
    EXPECT_TRUE(maskShown) << "the start mask is not in the picture";
    CloseDesigner(*running, "Vantrel - Panel Design Tool - Press.prj");
}
