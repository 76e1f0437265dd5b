#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "StartedFrameFixture.h"
#include "designer/app/FrameCommands.h"
#include "designer/app/StartupWindows.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/base/TextResources.h"
#include "platform/Format.h"
#include "platform/HelpViewer.h"
#include "platform/StringTable.h"
#include "platform/ui/HelpWindow.h"
#include "support/CaseNames.h"
#include "support/RecordingOpener.h"

namespace fs = std::filesystem;

namespace {

// Every help page the programs open, as the build lays them out beside the programs.
const char* kHelpPages[] = {"help/VantrGB.html", "help/vantrel.html", "help/RelNotes.html",
                            "help/KrtGB.html",   "runtime/NVKGB.html", "runtime/NVK.html"};

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The designer in a program folder with its help pages, on a desktop whose browser never
// answers, with its own help window installed.
class HelpPagesTest : public ::testing::Test {
protected:
    void Start(const std::string& library)
    {
        frametest::CopyProgramFiles(frametest::kProgramFiles, ProgramDir());
        fs::create_directories(ProgramDir() / "help");
        fs::create_directories(ProgramDir() / "runtime");
        for (const char* page : kHelpPages)
            fs::copy_file(fs::path(VANTREL_PROGRAM_DIR) / page, ProgramDir() / page);
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((m_dir.Path() / "config").string()));
        m_opener.result = false;
        platform::InstallHelpViewer(&m_window);
        m_windows = std::make_unique<frametest::FrameWindows>(library);
        m_app = std::make_unique<CVantrelApp>((ProgramDir() / "vantrel").string());
        ASSERT_TRUE(m_app->InitInstance(*m_windows, {"nologo"}));
        // Counted in place of the beep the frame installed.
        m_app->InstallWarningBeep([this] { ++m_beeps; });
        m_sink.Clear();
        m_opener.opened.clear();
    }
    void TearDown() override
    {
        if (m_app) {
            m_windows->frame.reset();
            m_app->ExitInstance();
            m_app.reset();
        }
        platform::InstallHelpViewer(nullptr);
        SetResourceTable(nullptr);
    }

    fs::path ProgramDir() const { return m_dir.Path() / "bin"; }
    void Command(int id) { m_windows->frame->Action(id)->trigger(); }
    fs::path Shown() const { return fs::path(m_window.CurrentPage()); }

    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    test::RecordingOpener m_opener;
    platform::HelpWindow m_window;
    std::unique_ptr<frametest::FrameWindows> m_windows;
    std::unique_ptr<CVantrelApp> m_app;
    int m_beeps = 0;
};

struct PageCase {
    const char* name;
    const char* library;
    int command;
    const char* page;
};

void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.name;
}

class HelpCommandTest : public HelpPagesTest, public ::testing::WithParamInterface<PageCase> {};

}  // namespace

TEST_P(HelpCommandTest, TheCommandShowsItsPageInTheHelpWindowWhereTheDesktopShowsNone)
{
    const PageCase& c = GetParam();
    Start(c.library);
    Command(c.command);
    ASSERT_EQ(m_opener.opened.size(), 1u) << "the desktop is asked first";
    EXPECT_EQ(fs::path(m_opener.opened[0]), ProgramDir() / c.page);
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_EQ(Shown(), ProgramDir() / c.page);
    EXPECT_FALSE(m_window.windowTitle().isEmpty());
    EXPECT_TRUE(m_sink.Messages().empty()) << m_sink.Messages()[0].text;
    EXPECT_EQ(m_beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, HelpCommandTest,
    ::testing::Values(PageCase{"HelpTopicsInEnglish", "VanEng.str", FrameCommand::HelpFinder, "help/VantrGB.html"},
                      PageCase{"HelpTopicsInGerman", "VanGer.str", FrameCommand::HelpFinder, "help/vantrel.html"},
                      PageCase{"HelpTopicsInFrench", "VanFra.str", FrameCommand::HelpFinder, "help/vantrel.html"},
                      PageCase{"ReleaseNotes", "VanEng.str", FrameCommand::ReleaseNotes, "help/RelNotes.html"},
                      PageCase{"RuntimeHelpInEnglish", "VanEng.str", FrameCommand::RuntimeHelp, "runtime/NVKGB.html"},
                      PageCase{"RuntimeHelpInGerman", "VanGer.str", FrameCommand::RuntimeHelp, "runtime/NVK.html"},
                      PageCase{"RuntimeHelpInItalian", "VanIta.str", FrameCommand::RuntimeHelp,
                               "runtime/NVKGB.html"}),
    test::CaseName);

TEST_F(HelpPagesTest, F1OpensTheHelpTopics)
{
    Start("VanEng.str");
    EXPECT_EQ(m_windows->frame->Action(FrameCommand::HelpFinder)->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(HelpPagesTest, APageTheDesktopShowsOpensNoHelpWindow)
{
    Start("VanEng.str");
    m_opener.result = true;
    Command(FrameCommand::HelpFinder);
    EXPECT_EQ(m_opener.opened.size(), 1u);
    EXPECT_FALSE(m_window.isVisible());
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(HelpPagesTest, AMissingPageGetsTheMessageForAFileThatCannotBeRead)
{
    Start("VanEng.str");
    fs::remove(ProgramDir() / "runtime" / "NVKGB.html");
    Command(FrameCommand::RuntimeHelp);
    const std::string path = (ProgramDir() / "runtime" / "NVKGB.html").string();
    EXPECT_EQ(m_sink.Texts(), (std::vector<std::string>{platform::FormatText(LoadResString(107), {path})}));
    EXPECT_TRUE(m_opener.opened.empty());
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(HelpPagesTest, APageThatIsThereButThatNothingShowsGetsTheBeepAndNoMessage)
{
    Start("VanEng.str");
    platform::InstallHelpViewer(nullptr);
    m_app->WinHelp(0, 3);
    EXPECT_EQ(m_opener.opened.size(), 1u);
    EXPECT_TRUE(m_sink.Messages().empty()) << m_sink.Messages()[0].text;
    EXPECT_EQ(m_beeps, 1);
}

TEST_F(HelpPagesTest, APageIsFoundWhateverTheCaseOfItsName)
{
    Start("VanEng.str");
    fs::rename(ProgramDir() / "help" / "RelNotes.html", ProgramDir() / "help" / "relnotes.HTML");
    Command(FrameCommand::ReleaseNotes);
    EXPECT_EQ(Shown(), ProgramDir() / "help" / "relnotes.HTML");
    EXPECT_TRUE(m_sink.Messages().empty());
}

// Each page the programs open ships, has a title and a body about its topic, and every
// link between the pages leads to a page that ships.
TEST(HelpPages, EveryPageShipsWithContentAndLinksThatLeadSomewhere)
{
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)(#([^\"]*))?\""));
    for (const char* page : kHelpPages) {
        const fs::path file = fs::path(VANTREL_PROGRAM_DIR) / page;
        ASSERT_TRUE(fs::is_regular_file(file)) << page;
        const QString html = QString::fromStdString(ReadText(file));
        QTextDocument document;
        document.setHtml(html);
        EXPECT_FALSE(document.metaInformation(QTextDocument::DocumentTitle).isEmpty()) << page;
        EXPECT_GT(document.toPlainText().size(), 1500) << page;
        for (auto match = link.globalMatch(html); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QString target = found.captured(1);
            const QString anchor = found.captured(3);
            const fs::path linked = target.isEmpty() ? file : file.parent_path() / target.toStdString();
            EXPECT_TRUE(fs::is_regular_file(linked)) << page << " links to " << target.toStdString();
            if (!anchor.isEmpty() && fs::is_regular_file(linked)) {
                EXPECT_NE(ReadText(linked).find("name=\"" + anchor.toStdString() + "\""), std::string::npos)
                    << page << " links to the missing anchor " << anchor.toStdString();
            }
        }
    }
}
