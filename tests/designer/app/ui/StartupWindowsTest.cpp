/*
 * Starts the application from a program folder copied into a temporary directory and checks the
 * windows that come up: language choice, splash, main frame and release notes. InitInstance
 * doesn't return until the welcome dialog is answered, so a timer object clicks the language
 * button from inside that wait. Settings go to a folder of the same temporary directory, which
 * makes the first start in each test a first start and lets a second one show what was kept.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/app/ui/VantrelStartupWindows.h"
#include "designer/app/ui/WelcomeDlg.h"
#include "designer/base/TextResources.h"
#include "platform/DesktopOpener.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/RecordingOpener.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const char* kLibraries[] = {"VanEng.str", "VanGer.str", "VanFra.str", "VanSpa.str", "VanIta.str", "FUNCS.CFG", "PLCSETUP.CFG"};

// Clicks a button of the welcome dialog as soon as the dialog is up; lives as long as
// the part of the test that expects the dialog.
class WelcomeClicker {
public:
    // The timer repeats because the moment the dialog appears is not known; it looks every 20 ms
    // while some event loop runs.
    explicit WelcomeClicker(QString buttonName) : m_buttonName(std::move(buttonName))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { ClickIfShown(); });
        m_timer.start();
    }
    // Tells whether a visible welcome dialog was found, even if it had no button of the given
    // name.
    bool Seen() const { return m_seen; }

private:
    void ClickIfShown()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<CWelcomeDlg*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            m_seen = true;
            // Stopped before the click, so the timer can't find and click the same dialog again
            // while the click is being handled.
            m_timer.stop();
            if (auto* button = dialog->findChild<QPushButton*>(m_buttonName))
                button->click();
            return;
        }
    }

    QString m_buttonName;
    // Owned by the clicker, so no timeout can reach the captured pointer after the clicker is
    // gone.
    QTimer m_timer;
    bool m_seen = false;
};

class StartupWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_dir.Path() / "bin");
        for (const char* lib : kLibraries)
            fs::copy_file(fs::path(VANTREL_PROGRAM_DIR) / lib, m_dir.Path() / "bin" / lib);
        // The release notes of the first start.
        fs::create_directories(m_dir.Path() / "bin" / "help");
        for (const char* notes : {"RelNotes.html", "RelNotesDE.html"})
            fs::copy_file(fs::path(VANTREL_PROGRAM_DIR) / "help" / notes, m_dir.Path() / "bin" / "help" / notes);
        // Has to be set before a CVantrelApp is created, so that a language chosen in one test
        // isn't found by the next.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((m_dir.Path() / "config").string()));
    }
    void TearDown() override { SetResourceTable(nullptr); }

    // Only the path matters: the folder bin holds the files copied by SetUp, and no program of
    // this name is put there.
    std::string ProgramFile() const { return (m_dir.Path() / "bin" / "vantrel").string(); }

    test::TempDir m_dir;
};

}  // namespace

TEST_F(StartupWindowsTest, LanguageChoiceThenMainWindowAndTheChoiceIsKept)
{
    // The desktop shows the release notes of the first start.
    test::RecordingOpener opener;
    test::ScriptedMessageSink sink;
    platform::StringTable german;
    // The test loads the German texts itself, so the expected window title comes from the library
    // file and not from the application under test.
    ASSERT_EQ(german.Load(m_dir.Path() / "bin" / "VanGer.str"), platform::StringTable::LoadResult::Ok);
    {
        // The block ends the first application and its windows completely; the second start can
        // know the choice only from the saved settings.
        CVantrelApp app(ProgramFile());
        VantrelStartupWindows windows;
        windows.SetShowMaximized(false);
        WelcomeClicker clicker(QStringLiteral("Deutsch"));
        ASSERT_TRUE(app.InitInstance(windows, {"nologo"}));
        EXPECT_TRUE(clicker.Seen());
        ASSERT_NE(windows.MainFrame(), nullptr);
        EXPECT_TRUE(windows.MainFrame()->isVisible());
        EXPECT_EQ(windows.MainFrame()->windowTitle(), QString::fromStdString(german.Text(57344)));
        app.ExitInstance();
    }
    {
        CVantrelApp app(ProgramFile());
        VantrelStartupWindows windows;
        windows.SetShowMaximized(false);
        // Picks the other language on purpose. If the dialog came up again, the setting would
        // change to English and the check for VanGer.str would fail as well.
        WelcomeClicker clicker(QStringLiteral("English"));
        ASSERT_TRUE(app.InitInstance(windows, {"nologo"}));
        // Gives pending events a turn before the clicker is asked, since it sees a dialog only
        // when its timer runs.
        QApplication::processEvents();
        EXPECT_FALSE(clicker.Seen());
        EXPECT_EQ(app.Settings().m_strLanguageDll, "VanGer.str");
        EXPECT_TRUE(windows.MainFrame()->isVisible());
        app.ExitInstance();
    }
    // The sink stands over both starts, so a message from either one would show here.
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(StartupWindowsTest, GermanChoiceWithoutTheGermanLibraryKeepsTheSetting)
{
    // Taken away after SetUp copied it and before the start, so the choice of Deutsch meets a
    // missing library and the setting stays at VanEng.str.
    fs::remove(m_dir.Path() / "bin" / "VanGer.str");
    test::ScriptedMessageSink sink;
    CVantrelApp app(ProgramFile());
    VantrelStartupWindows windows;
    windows.SetShowMaximized(false);
    WelcomeClicker clicker(QStringLiteral("Deutsch"));
    ASSERT_TRUE(app.InitInstance(windows, {"nologo"}));
    EXPECT_TRUE(clicker.Seen());
    EXPECT_EQ(app.Settings().m_strLanguageDll, "VanEng.str");
    app.ExitInstance();
}

TEST_F(StartupWindowsTest, SplashShowsTheTitleAndCloses)
{
    test::ScriptedMessageSink sink;
    CVantrelApp app(ProgramFile());
    VantrelStartupWindows windows;
    windows.SetShowMaximized(false);
    // A short display time keeps the test quick.
    windows.SetSplashMilliseconds(50);
    WelcomeClicker clicker(QStringLiteral("English"));
    // Without the "nologo" argument that the other tests pass, the splash is part of this start.
    ASSERT_TRUE(app.InitInstance(windows, {}));
    EXPECT_TRUE(clicker.Seen());
    // The splash object may still exist among the top-level widgets; what counts is that it is no
    // longer visible.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->objectName() == QStringLiteral("SplashDlg") && widget->isVisible());
    app.ExitInstance();
}

namespace {

// The language button of the welcome dialog and the release notes that language gets.
struct NotesCase {
    const char* name;
    const char* button;
    const char* notes;
};

using test::PrintTo;

// Inherits the folder set-up, so each language begins with a fresh directory and has a first start
// of its own.
class ReleaseNotesTest : public StartupWindowsTest, public ::testing::WithParamInterface<NotesCase> {};

}  // namespace

TEST_P(ReleaseNotesTest, OpenOnTheDesktopAtTheFirstStartOnlyInTheLanguageChosen)
{
    test::RecordingOpener opener;
    test::ScriptedMessageSink sink;
    // Both runs share one directory and one opener. The first must open the notes and the second
    // must not, so the total after the loop is 1.
    for (int run = 0; run < 2; ++run) {
        CVantrelApp app(ProgramFile());
        VantrelStartupWindows windows;
        windows.SetShowMaximized(false);
        WelcomeClicker clicker(QString::fromLatin1(GetParam().button));
        ASSERT_TRUE(app.InitInstance(windows, {"nologo"}));
        app.ExitInstance();
    }
    // An assertion that ends the test, because the next line reads the first element.
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(fs::path(opener.opened[0]), m_dir.Path() / "bin" / "help" / GetParam().notes);
    EXPECT_TRUE(sink.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, ReleaseNotesTest,
                         ::testing::Values(NotesCase{"English", "English", "RelNotes.html"},
                                           NotesCase{"German", "Deutsch", "RelNotesDE.html"}),
                         test::CaseName);
