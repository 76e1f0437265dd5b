/*
 * Starts and stops the designer application in a throwaway program folder and checks what it asks,
 * reports, shows and leaves behind. The fixture lays out the folder and redirects the settings
 * into it. Its helper then takes an application object through start, an optional check while it
 * runs, and shut-down. Scripted windows record the order in which the start opens them, and a
 * scripted message sink holds the messages for checking. The settings stay on disk between the
 * runs of one test, so a second start can be compared with the first.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QFont>
#include <QKeySequence>
#include <QMessageBox>
#include <filesystem>
#include <fstream>

#include "designer/app/ProjectFileDialogs.h"
#include "designer/app/StartupWindows.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/Profile.h"
#include "designer/base/TextResources.h"
#include "designer/model/OpenProject.h"
#include "designer/model/PaletteColors.h"
#include "platform/ProgramVersion.h"
#include "platform/QtTranslations.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Opens no real window: the calls pile up in one list in the order the application makes them, so
// a test can compare a whole start sequence at once.
class ScriptedStartupWindows : public StartupWindows {
public:
    void RunWelcomeDialog(CVantrelApp& app) override
    {
        calls.push_back("welcome");
        // The choice goes straight into the settings, where the running start reads it. Left
        // empty, the setting stays as it was, as if the user had picked nothing.
        if (!chooseLibrary.empty())
            app.Settings().m_strLanguageDll = chooseLibrary;
    }
    bool CreateMainFrame(CVantrelApp&) override
    {
        calls.push_back("frame");
        return createFrame;
    }
    void ShowSplash(CVantrelApp&) override { calls.push_back("splash"); }
    void ShowMainWindow() override { calls.push_back("main"); }
    void ShowReleaseNotes() override { calls.push_back("relnotes"); }

    std::vector<std::string> calls;
    std::string chooseLibrary;
    bool createFrame = true;
};

// What a plain start needs. Tests remove or overwrite the copies, not the built originals, to
// provoke a failure.
const char* kProgramFiles[] = {"VanEng.str", "VanGer.str", "VanFra.str", "VanSpa.str", "VanIta.str", "FUNCS.CFG", "PLCSETUP.CFG"};

// A program folder with the built language libraries and settings of its own.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(ProgramDir());
        for (const char* file : kProgramFiles)
            fs::copy_file(fs::path(VANTREL_PROGRAM_DIR) / file, ProgramDir() / file);
        // The settings must land below the test's own folder, so this comes before any application
        // or settings object is made. Otherwise a run would read and change the settings of
        // whoever runs the tests.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((m_dir.Path() / "config").string()));
        // qgetenv gives an empty array both for an unset and for an empty variable, so the flag is
        // needed for TearDown to tell the two apart.
        m_hadTmp = qEnvironmentVariableIsSet("TMPDIR");
        m_savedTmp = qgetenv("TMPDIR");
    }
    void TearDown() override
    {
        if (m_hadTmp)
            qputenv("TMPDIR", m_savedTmp);
        else
            qunsetenv("TMPDIR");
        // Detaches the text table that a run may have left in place, so that the next test does
        // not begin with this one's language.
        SetResourceTable(nullptr);
    }

    fs::path ProgramDir() const { return m_dir.Path() / "bin"; }
    // No file of this name is created. The path only tells the application where its program
    // folder is.
    std::string ProgramFile() const { return (ProgramDir() / "vantrel").string(); }

    // One run of the designer: start, then the shut-down; returns whether it started.
    bool Run(ScriptedStartupWindows& windows, const std::vector<std::string>& args,
             const std::function<void(CVantrelApp&)>& whileRunning = {})
    {
        // The application object lives only inside this call. Afterwards a test can look only at
        // the files, the settings, the recorded window calls and the messages.
        CVantrelApp app(ProgramFile());
        bool started = app.InitInstance(windows, args);
        // An empty std::function counts as false, and calling one would throw. An ASSERT that
        // fails inside the callback leaves only the callback, so the shut-down below still runs.
        if (started && whileRunning)
            whileRunning(app);
        // Also runs after a failed start: the language tests check the stored library after such a
        // run too.
        app.ExitInstance();
        return started;
    }

    // Reads the settings through a fresh application that is never started, so the answer is what
    // earlier runs wrote to disk and not a value still held in memory.
    std::string StoredLanguage()
    {
        CVantrelApp app(ProgramFile());
        app.ReadSettings();
        return app.Settings().m_strLanguageDll;
    }

    // Reads before writing, so that only the language changes and the other stored values are
    // written back as they were.
    void SetStoredLanguage(const std::string& name)
    {
        platform::VantrelSettings settings;
        settings.Read();
        settings.m_strLanguageDll = name;
        settings.Write();
    }

    void WriteLibrary(const char* name, const std::string& content) const
    {
        // Replaces the copied library. The unnamed stream closes at the end of the statement, so
        // the file is complete before the next run opens it. Binary mode keeps the line ends as
        // given.
        std::ofstream(ProgramDir() / name, std::ios::binary) << content;
    }

    // gtest builds a new fixture object for each test, so program folder, settings and printer
    // files do not carry over from one test to another.
    test::TempDir m_dir;
    QByteArray m_savedTmp;
    bool m_hadTmp = false;
};

using Calls = std::vector<std::string>;

}  // namespace

// The two runs share the stored settings. The first shows the welcome dialog and the release notes
// and keeps the choice; the second finds it and shows neither.
TEST_F(StartupTest, FirstStartAsksForTheLanguageAndLaterStartsDoNot)
{
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows first;
    first.chooseLibrary = "VanGer.str";
    ASSERT_TRUE(Run(first, {"nologo"}));
    EXPECT_EQ(first.calls, (Calls{"welcome", "frame", "main", "relnotes"}));
    EXPECT_EQ(StoredLanguage(), "VanGer.str");

    ScriptedStartupWindows second;
    ASSERT_TRUE(Run(second, {"nologo"}, [](CVantrelApp& app) {
        EXPECT_EQ(app.Settings().m_strLanguageDll, "VanGer.str");
        // Loads the German file a second time, apart from the application, as the yardstick. An
        // equal text shows that the run really took its texts from the chosen library.
        platform::StringTable german;
        ASSERT_EQ(german.Load(app.GetProgramDir() + "VanGer.str"), platform::StringTable::LoadResult::Ok);
        EXPECT_EQ(LoadResString(57344), german.Text(57344));
    }));
    EXPECT_EQ(second.calls, (Calls{"frame", "main"}));
    // gtest evaluates the streamed part only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(sink.Messages().empty()) << sink.Texts().front();
}

// Without arguments the splash falls between creating the frame and showing the main window; the
// test above has the same sequence without it.
TEST_F(StartupTest, SplashComesBeforeTheMainWindowUnlessNologo)
{
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows first;
    ASSERT_TRUE(Run(first, {}));
    EXPECT_EQ(first.calls, (Calls{"welcome", "frame", "splash", "main", "relnotes"}));
}

TEST_F(StartupTest, CommandLineWordsIgnoreCaseAndLeadingMarks)
{
    struct Case {
        std::vector<std::string> args;
        bool logo;
        bool reopen;
    };
    // Each row gives the arguments, then whether the logo shows and whether the last project is to
    // be reopened. The two words act independently: "-LAST" with "/nologo" gives false and true.
    // The rows with "last" must start as well, although no project was opened in this folder.
    const Case cases[] = {
        {{"nologo"}, false, false},   {{"NoLogo"}, false, false}, {{"-nologo"}, false, false},
        {{"/NOLOGO"}, false, false},  {{"last"}, true, true},     {{"-LAST", "/nologo"}, false, true},
        {{"/Last"}, true, true},
    };
    for (const Case& c : cases) {
        test::ScriptedMessageSink sink;
        CVantrelApp app(ProgramFile());
        ScriptedStartupWindows windows;
        ASSERT_TRUE(app.InitInstance(windows, c.args));
        EXPECT_EQ(app.m_bShowLogo, c.logo) << c.args.front();
        EXPECT_EQ(app.m_bReopenLast, c.reopen) << c.args.front();
        app.ExitInstance();
    }
}

TEST_F(StartupTest, MissingProjectOnTheCommandLineIsReportedAndTheStartGoesOn)
{
    test::ScriptedMessageSink sink;
    // The message about the missing project is a question, and the script answers it with No.
    sink.Answer(platform::MessageResult::No);
    ScriptedStartupWindows windows;
    std::string project = (m_dir.Path() / "gone" / "plant.prj").string();
    // Begins as true, so the check below fails if the callback never ran, and not only if a
    // project was open.
    bool open = true;
    ASSERT_TRUE(Run(windows, {"nologo", project}, [&](CVantrelApp& app) { open = app.IsProjectOpen(); }));
    EXPECT_FALSE(open);
    ASSERT_EQ(sink.Messages().size(), 1u);
    // No language was chosen, so the run speaks English. The expected text is built from the
    // English library itself and the test does not repeat its wording.
    platform::StringTable english;
    ASSERT_EQ(english.Load(ProgramDir() / "VanEng.str"), platform::StringTable::LoadResult::Ok);
    EXPECT_EQ(sink.Messages()[0].text, platform::FormatText(english.Text(33098), {project}));
}

namespace {

// Answers all three file questions with the same path, so a project can be created and saved
// without a user.
class OneProjectDialogs : public ProjectFileDialogs {
public:
    explicit OneProjectDialogs(std::string path) : m_path(std::move(path)) {}
    std::string ChooseNewProject(const std::string&) override { return m_path; }
    std::string ChooseProjectToOpen(const std::string&) override { return m_path; }
    std::string ChooseProjectSaveAs(const std::string&) override { return m_path; }

private:
    std::string m_path;
};

}  // namespace

// Three runs build on each other: the first creates and saves the project, the second opens it by
// its path, and the third finds it through the list of recent files that the earlier runs stored.
TEST_F(StartupTest, AProjectOpensFromTheCommandLineAndLastReopensTheLastOne)
{
    // Installed here in addition to the files from SetUp, for the one test that creates a project.
    for (const char* file : {"LANGUAGE.CFG", "STD1_256.PVF"})
        fs::copy_file(fs::path(VANTREL_PROGRAM_DIR) / file, ProgramDir() / file);
    const std::string project = (m_dir.Path() / "Plants" / "Mill.prj").string();
    fs::create_directories(m_dir.Path() / "Plants");
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows first;
    ASSERT_TRUE(Run(first, {"nologo"}, [&](CVantrelApp& app) {
        OneProjectDialogs dialogs(project);
        app.InstallProjectFileDialogs(&dialogs);
        app.OnProjectNew();
        ASSERT_TRUE(app.IsProjectOpen());
        EXPECT_TRUE(app.OnProjectSave());
        app.OnProjectClose();
        // The application was handed only a pointer to a local object. It has to be taken back
        // before the callback ends, because the shut-down comes after that.
        app.InstallProjectFileDialogs(nullptr);
    }));
    ASSERT_TRUE(fs::exists(project));
    // Drops whatever creating the project reported, so the check at the end speaks only of the two
    // later runs.
    sink.Clear();

    std::string opened;
    ScriptedStartupWindows byPath;
    ASSERT_TRUE(Run(byPath, {"nologo", project}, [&](CVantrelApp& app) {
        // The parts are joined without a separator and must equal the full path, so the directory
        // has to end with its slash.
        opened = app.m_strProjectDir + app.m_strProjectFile;
        app.SaveCloseProject(true, false, false);
    }));
    EXPECT_EQ(opened, project);

    // Emptied so that the path left by the second run cannot satisfy the check for the third.
    opened.clear();
    ScriptedStartupWindows last;
    ASSERT_TRUE(Run(last, {"nologo", "LAST"}, [&](CVantrelApp& app) {
        opened = app.m_strProjectDir + app.m_strProjectFile;
        EXPECT_FALSE(app.IsProjectModified());
        // Entry 0 is the project opened last.
        EXPECT_EQ(app.RecentFiles().Entry(0), project);
        app.SaveCloseProject(true, false, false);
    }));
    EXPECT_EQ(opened, project);
    EXPECT_TRUE(sink.Texts().empty());
}

// One row of the language test: the state of the folder and settings before the start, then the
// outcome expected from it.
struct LanguageCase {
    const char* name;
    std::string stored;                 // the setting before the start
    std::vector<const char*> removed;   // libraries not installed
    std::string wrongVersion;           // a library carrying another version
    bool starts;
    std::string used;                   // the library of the run, kept at exit
    std::vector<std::string> mentioned; // one message per entry, naming it
};

// gtest finds this overload by the argument's type when it prints a parameter, so it must stay in
// the namespace of LanguageCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adds the parameter to the fixture, so that the language rows use the same folder, settings and
// run helper as the plain tests.
class LanguageChoiceTest : public StartupTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageChoiceTest, LibraryIsCheckedAndSwappedOnce)
{
    const LanguageCase& c = GetParam();
    // An empty entry leaves the settings untouched, which is the state of a first start.
    if (!c.stored.empty())
        SetStoredLanguage(c.stored);
    for (const char* lib : c.removed)
        fs::remove(ProgramDir() / lib);
    if (!c.wrongVersion.empty())
        WriteLibrary(c.wrongVersion.c_str(), "VERSION\t3.1.2.3\n57344\tOld\n");
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows windows;
    EXPECT_EQ(Run(windows, {"nologo"}), c.starts);
    EXPECT_EQ(StoredLanguage(), c.used);
    // Must stop the test on a difference, because the loop below uses one index for both lists.
    ASSERT_EQ(sink.Messages().size(), c.mentioned.size());
    for (size_t i = 0; i < c.mentioned.size(); ++i)
        EXPECT_NE(sink.Messages()[i].text.find(c.mentioned[i]), std::string::npos) << sink.Messages()[i].text;
    // The start ends before the main frame is created. The welcome dialog appears although this
    // row stores a language, so a stored language alone does not suppress it.
    if (!c.starts) {
        EXPECT_EQ(windows.calls, (Calls{"welcome"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, LanguageChoiceTest,
    ::testing::Values(
        LanguageCase{"EmptySettingMeansEnglish", "", {}, "", true, "VanEng.str", {}},
        LanguageCase{"MissingFrenchFallsBackToGerman", "VanFra.str", {"VanFra.str"}, "", true, "VanGer.str",
                     {"VanFra.str"}},
        LanguageCase{"MissingGermanFallsBackToEnglish", "VanGer.str", {"VanGer.str"}, "", true, "VanEng.str",
                     {"VanGer.str"}},
        LanguageCase{"BothMissingEndsTheStart", "VanEng.str", {"VanEng.str", "VanGer.str"}, "", false,
                     "VanGer.str", {"VanEng.str", "VanGer.str"}},
        LanguageCase{"WrongVersionNamesBothVersions", "VanGer.str", {}, "VanGer.str", true, "VanEng.str",
                     {"3.12.3"}}),
    test::CaseName);

// The row above looks for one text per message. Here a single message must name the library, the
// version found and the version wanted.
TEST_F(StartupTest, WrongVersionMessageNamesLibraryAndBothVersions)
{
    SetStoredLanguage("VanGer.str");
    WriteLibrary("VanGer.str", "VERSION\t3.1.2.3\n57344\tOld\n");
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows windows;
    ASSERT_TRUE(Run(windows, {"nologo"}));
    ASSERT_EQ(sink.Messages().size(), 1u);
    const std::string& text = sink.Messages()[0].text;
    EXPECT_NE(text.find("VanGer.str"), std::string::npos);
    EXPECT_NE(text.find("3.12.3"), std::string::npos);
    EXPECT_NE(text.find(platform::VersionText(platform::kDesignerVersion)), std::string::npos);
    // The style also carries other bits, so the mask picks out the icon before the comparison.
    EXPECT_EQ(sink.Messages()[0].style & platform::MessageStyle::IconMask, platform::MessageStyle::IconError);
}

// Unlike a missing library or one of another version, a damaged one is not replaced by a fallback:
// there is one message and the start fails.
TEST_F(StartupTest, DamagedLibraryEndsTheStartWithItsMessage)
{
    SetStoredLanguage("VanEng.str");
    // The version record is the right one, so the file passes that check and fails only at the
    // line after it.
    WriteLibrary("VanEng.str", "VERSION\t" + std::string(platform::kDesignerVersionString) + "\nnot a text line\n");
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows windows;
    EXPECT_FALSE(Run(windows, {"nologo"}));
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_NE(sink.Messages()[0].text.find("VanEng.str"), std::string::npos);
}

TEST_F(StartupTest, DataBlockKindNamesComeFromTheLibraryCutTo24)
{
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows windows;
    ASSERT_TRUE(Run(windows, {"nologo"}, [](CVantrelApp&) {
        // The 18 names come from the consecutive texts 1298 to 1315. A name shorter than 24
        // characters stays whole.
        for (unsigned i = 0; i < 18; ++i) {
            EXPECT_EQ(CDataBlockKindNames[i], LoadResString(1298 + i).substr(0, 24));
            // Two empty texts would also compare equal above, so this shows that the library
            // really holds the name.
            EXPECT_FALSE(CDataBlockKindNames[i].empty()) << i;
        }
    }));
}

// The first run creates the printer folder and moves the file there under its new name. The second
// finds no old file and must leave the moved one as it is.
TEST_F(StartupTest, PrinterDefaultFileMovesIntoThePrinterFolderOnce)
{
    fs::create_directories(ProgramDir() / "runtime");
    std::ofstream(ProgramDir() / "runtime" / "Printer.ini") << "[Printer]\nName=Panel\n";
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows first;
    ASSERT_TRUE(Run(first, {"nologo"}));
    EXPECT_FALSE(fs::exists(ProgramDir() / "runtime" / "Printer.ini"));
    EXPECT_EQ(test::ReadFile(ProgramDir() / "printer" / "default.ini"), "[Printer]\nName=Panel\n");
    ScriptedStartupWindows second;
    ASSERT_TRUE(Run(second, {"nologo"}));
    EXPECT_EQ(test::ReadFile(ProgramDir() / "printer" / "default.ini"), "[Printer]\nName=Panel\n");
    EXPECT_TRUE(sink.Messages().empty());
}

// Uses the application directly and not through Run, because the conversion has to be installed
// between construction and start.
TEST_F(StartupTest, InstalledPrinterFileConversionRunsOnceAfterTheMainWindowOnThePrinterFolder)
{
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows windows;
    std::vector<std::string> folders;
    Calls callsBefore;
    CVantrelApp app(ProgramFile());
    app.InstallPrinterFileConversion([&](const std::string& folder) {
        folders.push_back(folder);
        // A copy of the calls made so far fixes the moment of the conversion: the main window is
        // already shown, the release notes are not.
        callsBefore = windows.calls;
        return 0;
    });
    ASSERT_TRUE(app.InitInstance(windows, {"nologo"}));
    app.ExitInstance();
    // Comparing with a list of one entry checks the folder, its closing slash and that the
    // conversion ran a single time.
    EXPECT_EQ(folders, std::vector<std::string>{ProgramDir().string() + "/printer/"});
    EXPECT_EQ(callsBefore, (Calls{"welcome", "frame", "main"}));
    EXPECT_EQ(windows.calls, (Calls{"welcome", "frame", "main", "relnotes"}));
}

TEST_F(StartupTest, SystemTempFolderIsUsedAndNeverRemoved)
{
    test::TempDir systemTemp;
    // A folder outside the program folder, set before the run because the start picks its temp
    // folder from this variable.
    qputenv("TMPDIR", QByteArray::fromStdString(systemTemp.Path().string()));
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows windows;
    ASSERT_TRUE(Run(windows, {"nologo"}, [&](CVantrelApp& app) {
        EXPECT_FALSE(app.m_bOwnTempDir);
        EXPECT_EQ(fs::path(app.m_strTempDir), fs::path(systemTemp.Path().string() + "/"));
        // Written through the application's own path, which works without a separator because that
        // path ends with a slash. The file must outlive the shut-down.
        std::ofstream(app.m_strTempDir + "work.tmp") << "x";
    }));
    EXPECT_TRUE(fs::exists(systemTemp.Path() / "work.tmp"));
}

TEST_F(StartupTest, OwnTempFolderIsRemovedOnlyWhenThisRunCreatedIt)
{
    // With a TMPDIR that does not exist, the start falls back to a TEMP folder beside the program.
    qputenv("TMPDIR", QByteArray::fromStdString((m_dir.Path() / "no-such-folder").string()));
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows created;
    ASSERT_TRUE(Run(created, {"nologo"}, [&](CVantrelApp& app) {
        EXPECT_TRUE(app.m_bOwnTempDir);
        EXPECT_TRUE(fs::is_directory(ProgramDir() / "TEMP"));
        // A file in a subfolder makes the shut-down prove that it removes the whole tree; removing
        // an empty folder would not be enough.
        fs::create_directories(ProgramDir() / "TEMP" / "sub");
        std::ofstream(ProgramDir() / "TEMP" / "sub" / "work.tmp") << "x";
    }));
    EXPECT_FALSE(fs::exists(ProgramDir() / "TEMP"));

    // A TEMP folder that was there before holds someone's files: it stays as it was.
    fs::create_directories(ProgramDir() / "TEMP");
    std::ofstream(ProgramDir() / "TEMP" / "keep.txt") << "mine";
    ScriptedStartupWindows existing;
    ASSERT_TRUE(Run(existing, {"nologo"}, [](CVantrelApp& app) { EXPECT_FALSE(app.m_bOwnTempDir); }));
    EXPECT_EQ(test::ReadFile(ProgramDir() / "TEMP" / "keep.txt"), "mine");
}

TEST_F(StartupTest, TempFolderThatCannotBeCreatedIsReportedAndTheStartGoesOn)
{
    qputenv("TMPDIR", QByteArray::fromStdString((m_dir.Path() / "no-such-folder").string()));
    // A file where the folder should be: no mkdir can make it, whatever the rights.
    std::ofstream(ProgramDir() / "TEMP") << "in the way";
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows windows;
    ASSERT_TRUE(Run(windows, {"nologo"}, [](CVantrelApp& app) {
        // An empty path together with a cleared ownership flag leaves the shut-down nothing to
        // remove, so the file in the way keeps its content.
        EXPECT_TRUE(app.m_strTempDir.empty());
        EXPECT_FALSE(app.m_bOwnTempDir);
    }));
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_NE(sink.Messages()[0].text.find((ProgramDir() / "TEMP").string()), std::string::npos);
    EXPECT_EQ(test::ReadFile(ProgramDir() / "TEMP"), "in the way");
}

// Calls the font building directly on an application that was never started, so the character sets
// are the test's own and not those of the catalogue.
TEST_F(StartupTest, TextListFontsAreKeyedByCharacterSetAndSizedOnce)
{
    test::ScriptedMessageSink sink;
    CVantrelApp app(ProgramFile());
    QFont model(QStringLiteral("Liberation Sans"));
    model.setPixelSize(13);
    // Each entry holds a face, its character set number and whether the face is present. The one
    // marked false gets no font, so looking up 161 gives null.
    std::vector<CharsetFontSource> sets = {
        {"Liberation Sans", 0, true}, {"Missing Face", 161, false}, {"Liberation Serif", 204, true}};
    app.BuildTextListFonts(sets, model);
    ASSERT_NE(app.GetCharsetFont(0), nullptr);
    EXPECT_EQ(app.GetCharsetFont(161), nullptr);
    ASSERT_NE(app.GetCharsetFont(204), nullptr);
    EXPECT_EQ(app.GetCharsetFont(204)->family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(app.GetCharsetFont(204)->pixelSize(), 13);
    // No size was stored before, so the 13 pixels of the model font are used and written to the
    // profile.
    EXPECT_EQ(app.Settings().UserProfile().GetProfileInt("TextListCtrl", "font Size", 0), 13);

    // A stored size is used as it is.
    app.Settings().UserProfile().WriteProfileInt("TextListCtrl", "font Size", 17);
    // The model font still says 13, but the stored 17 wins, and it is not written over.
    app.BuildTextListFonts(sets, model);
    EXPECT_EQ(app.GetCharsetFont(0)->pixelSize(), 17);
    EXPECT_EQ(app.Settings().UserProfile().GetProfileInt("TextListCtrl", "font Size", 0), 17);
}

// Values set through the context must show up in the application and the other way round, which
// proves that both are the same object and not copies.
TEST_F(StartupTest, TheApplicationIsTheModelsContextWhileItLives)
{
    {
        CVantrelApp app(ProgramFile());
        ASSERT_EQ(&GetModelContext(), &app);
        EXPECT_EQ(GetProjectPalette(), &app.m_palette);
        GetModelContext().SetLoadState(4);
        GetModelContext().SetProjectModified(true);
        EXPECT_EQ(app.m_nLoadState, 4);
        EXPECT_TRUE(app.m_bProjectModified);
        // Zero is unlike the 12 that is answered once the application is gone, so the check after
        // the block can tell the two contexts apart.
        app.Settings().m_nDefaultFontSize = 0;
        EXPECT_EQ(GetModelContext().GetDefaultFontSize(), 0);
        app.Settings().m_strLanguageDll = "VanGer.str";
        app.m_strTempDir = "/var/tmp/";
        EXPECT_EQ(GetModelContext().GetUiLibraryName(), "VanGer.str");
        EXPECT_EQ(GetModelContext().GetTempDir(), "/var/tmp/");
    }
    EXPECT_EQ(GetModelContext().GetDefaultFontSize(), 12);
    EXPECT_EQ(GetProjectPalette(), nullptr);
}

TEST_F(StartupTest, TheApplicationsProjectIsTheOpenProjectWhileItLives)
{
    // The address of the project that stands in when no application exists, kept for the
    // comparisons below.
    CProjectData* noProject = &GetOpenProject();
    {
        CVantrelApp app(ProgramFile());
        EXPECT_EQ(&GetOpenProject(), &app.GetProjectData());
        {
            CVantrelApp second(ProgramFile());
            EXPECT_EQ(&GetOpenProject(), &second.GetProjectData());
        }
        EXPECT_EQ(&GetOpenProject(), noProject);
    }
    EXPECT_EQ(&GetOpenProject(), noProject);
}

// In the contents the low byte comes first: 01 00 1e 00 reads as 1 and 30, so version 1.30, and 28
// hex is 40, the expected 1.40. The damaged file has the right version followed by one stray byte.
// The explicit lengths are needed because a string built from the literal alone would end at its
// first zero byte.
TEST_F(StartupTest, FunctionCatalogueThatCannotBeUsedEndsTheStartWithItsMessage)
{
    struct Case {
        const char* name;
        std::string content;  // empty: no file at all
        std::vector<std::string> mentioned;
    };
    // The version record opens the file: major and minor as 16-bit words.
    const Case cases[] = {
        {"missing", "", {"FUNCS.CFG", "could not be opened"}},
        {"older version", std::string("\x01\x00\x1e\x00", 4), {"FUNCS.CFG", "1.30", "1.40"}},
        {"damaged", std::string("\x01\x00\x28\x00\x05", 5), {"FUNCS.CFG", "could not be opened"}},
    };
    for (const Case& c : cases) {
        // Clears away the installed file or the one from the case before, so an empty content
        // really means that there is no file.
        fs::remove(ProgramDir() / "FUNCS.CFG");
        if (!c.content.empty())
            std::ofstream(ProgramDir() / "FUNCS.CFG", std::ios::binary) << c.content;
        test::ScriptedMessageSink sink;
        ScriptedStartupWindows windows;
        EXPECT_FALSE(Run(windows, {"nologo"})) << c.name;
        ASSERT_EQ(sink.Messages().size(), 1u) << c.name;
        for (const std::string& part : c.mentioned)
            EXPECT_NE(sink.Messages()[0].text.find(part), std::string::npos) << c.name << ": " << sink.Messages()[0].text;
        // The catalogue is read after the frame is created, and no further window may open once it
        // has failed.
        EXPECT_EQ(windows.calls.back(), "frame") << c.name;
    }
}

TEST_F(StartupTest, PlcCatalogueThatCannotBeUsedEndsTheStartBeforeTheFunctionCatalogue)
{
    struct Case {
        const char* name;
        std::string content;  // empty: no file at all
        std::vector<std::string> mentioned;
        std::string absent;   // a text the message must not hold
    };
    const std::string fullPath = (ProgramDir() / "PLCSETUP.CFG").string();
    // The version bytes read as in the test above: 1d hex is 29 and 1e hex is 30, so 1.29 is
    // rejected and 1.30 is expected.
    const Case cases[] = {
        {"missing", "", {fullPath, "could not be opened"}, ""},
        // The older version is named with the bare file name only.
        {"older version", std::string("\x01\x00\x1d\x00", 4), {"PLCSETUP.CFG", "1.29", "1.30"}, fullPath},
        {"damaged", std::string("\x01\x00\x1e\x00\x07", 5), {fullPath, "could not be opened"}, ""},
    };
    for (const Case& c : cases) {
        fs::remove(ProgramDir() / "PLCSETUP.CFG");
        fs::remove(ProgramDir() / "FUNCS.CFG");  // never reached: no second message
        if (!c.content.empty())
            std::ofstream(ProgramDir() / "PLCSETUP.CFG", std::ios::binary) << c.content;
        test::ScriptedMessageSink sink;
        ScriptedStartupWindows windows;
        EXPECT_FALSE(Run(windows, {"nologo"})) << c.name;
        ASSERT_EQ(sink.Messages().size(), 1u) << c.name;
        const std::string& text = sink.Messages()[0].text;
        for (const std::string& part : c.mentioned)
            EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << text;
        // Searching for an empty text succeeds at position 0, so the rows without a forbidden text
        // must skip this check.
        if (!c.absent.empty()) {
            EXPECT_EQ(text.find(c.absent), std::string::npos) << c.name << ": " << text;
        }
    }
}

TEST_F(StartupTest, TextListFontsComeFromTheCatalogueCharacterSets)
{
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows windows;
    ASSERT_TRUE(Run(windows, {"nologo"}, [](CVantrelApp& app) {
        const CFuncs& funcs = *app.GetFuncs();
        // With an empty list the loop would check nothing and the test would still pass.
        ASSERT_FALSE(funcs.GetCharsets().empty());
        // The catalogue lists its sets by index, while the application looks fonts up by character
        // set number. A font must exist exactly where the catalogue's face for that set is found.
        for (int i = 0; i < static_cast<int>(funcs.GetCharsets().size()); ++i) {
            bool hasFace = funcs.FindFontByName(funcs.GetCharsetFont(i), 1) != nullptr;
            EXPECT_EQ(app.GetCharsetFont(funcs.GetCharsetNumber(i)) != nullptr, hasFace) << i;
        }
        EXPECT_GT(app.Settings().UserProfile().GetProfileInt("TextListCtrl", "font Size", 0), 0);
    }));
}

namespace {

// Qt's own texts as a question, the file dialog and a shortcut show them.
struct QtTexts {
    QString yes;
    QString cancel;
    QString fileName;
    QString shortcut;
};

// Builds new widgets on each call, so the texts are those of the translation in force at that
// moment.
QtTexts CurrentQtTexts()
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
    QFileDialog dialog;
    // A native dialog would bring the platform's own labels, which say nothing about Qt's
    // translation.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::Cancel)->text(),
            dialog.labelText(QFileDialog::FileName),
            QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText)};
}

}  // namespace

TEST_F(StartupTest, TheGermanLibraryPutsQtsOwnTextsIntoGermanForTheRun)
{
    // Without the installed translation file Qt would stay English, so the test is skipped and
    // does not fail.
    if (!fs::exists(platform::QtTranslations::TranslationFile("de")))
        GTEST_SKIP() << "Qt's German translation is not installed";
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows windows;
    windows.chooseLibrary = "VanGer.str";
    QtTexts during;
    // The texts have to be taken inside the run, because the shut-down takes the translation away
    // again.
    ASSERT_TRUE(Run(windows, {"nologo"}, [&during](CVantrelApp&) { during = CurrentQtTexts(); }));
    EXPECT_EQ(during.yes, QStringLiteral("&Ja"));
    EXPECT_EQ(during.cancel, QStringLiteral("Abbrechen"));
    EXPECT_EQ(during.fileName, QStringLiteral("Datei&name:"));
    EXPECT_EQ(during.shortcut, QStringLiteral("Strg+S"));

    // Taken after the shut-down: Qt must be back to English, or one run would colour the next in
    // the same process.
    const QtTexts after = CurrentQtTexts();
    EXPECT_EQ(after.yes, QStringLiteral("&Yes"));
    EXPECT_EQ(after.shortcut, QStringLiteral("Ctrl+S"));
}

// English is the language of Qt's built-in texts, so no translation file is needed here and
// nothing has to be skipped.
TEST_F(StartupTest, TheEnglishLibraryLeavesQtsOwnTextsEnglish)
{
    test::ScriptedMessageSink sink;
    ScriptedStartupWindows windows;
    windows.chooseLibrary = "VanEng.str";
    QtTexts during;
    ASSERT_TRUE(Run(windows, {"nologo"}, [&during](CVantrelApp&) { during = CurrentQtTexts(); }));
    EXPECT_EQ(during.yes, QStringLiteral("&Yes"));
    EXPECT_EQ(during.fileName, QStringLiteral("File &name:"));
}
