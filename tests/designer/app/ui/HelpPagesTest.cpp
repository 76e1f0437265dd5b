#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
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
#include "designer/app/ui/MyPropSheet.h"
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
const char* kHelpPages[] = {"help/VantrGB.html", "help/vantrel.html", "help/RelNotes.html", "help/RelNotesDE.html",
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
                      PageCase{"ReleaseNotesInGerman", "VanGer.str", FrameCommand::ReleaseNotes,
                               "help/RelNotesDE.html"},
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

TEST_F(HelpPagesTest, APageThatIsThereButThatNothingShowsIsReportedAsNotShownNotAsUnreadable)
{
    Start("VanEng.str");
    platform::InstallHelpViewer(nullptr);
    m_app->WinHelp(0, 3);
    EXPECT_EQ(m_opener.opened.size(), 1u);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, platform::FormatText(LoadResString(47580), {m_opener.opened[0]}));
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

TEST_F(HelpPagesTest, AContextCallOpensTheHelpAtItsTopicAndTheContentsCallAtItsTop)
{
    Start("VanEng.str");
    m_app->WinHelp(131380, 1);
    EXPECT_EQ(Shown(), ProgramDir() / "help/VantrGB.html");
    EXPECT_EQ(m_window.CurrentAnchor(), "topic131380");
    EXPECT_EQ(m_opener.anchors, (std::vector<std::string>{"topic131380"})) << "the desktop is asked for the topic";
    m_app->WinHelp(0, 3);
    EXPECT_EQ(m_window.CurrentAnchor(), "");
    EXPECT_TRUE(m_sink.Messages().empty());
}

namespace {

struct SheetHelpCase {
    const char* name;
    const char* library;
    const char* page;
    bool byKey;
};

void PrintTo(const SheetHelpCase& c, std::ostream* out)
{
    *out << c.name;
}

class SheetHelpTest : public HelpPagesTest, public ::testing::WithParamInterface<SheetHelpCase> {};

}  // namespace

// F1 anywhere in a sheet and its Help button open the sheet's topic in the help of the
// user-interface language, in front of the modal sheet and on the screen; a page with a
// topic of its own opens that one while it is active.
TEST_P(SheetHelpTest, HelpOpensTheTopicOfTheSheetOrOfItsActivePageInFrontOfIt)
{
    const SheetHelpCase& c = GetParam();
    Start(c.library);
    CMyPropSheet sheet(TextId(33017), m_windows->frame.get());
    auto* edit = new QLineEdit;
    auto* own = new QLineEdit;
    sheet.AddPage(edit, QStringLiteral("General"));
    sheet.AddPage(own, QStringLiteral("Own"), 0x20000 + 1569);
    sheet.setWindowModality(Qt::ApplicationModal);
    sheet.show();
    edit->setFocus();
    const auto help = [&](QWidget* focus) {
        if (c.byKey)
            QTest::keyClick(focus, Qt::Key_F1);
        else
            QTest::mouseClick(sheet.GetButton(CMyPropSheet::Place::Help), Qt::LeftButton);
    };
    help(edit);
    EXPECT_EQ(Shown(), ProgramDir() / c.page);
    EXPECT_EQ(m_window.CurrentAnchor(), "topic" + std::to_string(0x20000 + 33017));
    EXPECT_TRUE(m_window.isVisible());
    ASSERT_NE(m_window.windowHandle(), nullptr);
    EXPECT_EQ(m_window.windowHandle()->transientParent(), sheet.windowHandle());
    EXPECT_TRUE(m_window.screen()->availableGeometry().contains(m_window.geometry()));
    sheet.SetActivePage(1);
    own->setFocus();
    help(own);
    EXPECT_EQ(m_window.CurrentAnchor(), "topic" + std::to_string(0x20000 + 1569));
    EXPECT_TRUE(sheet.isVisible()) << "help leaves the sheet open";
    EXPECT_TRUE(m_sink.Messages().empty()) << m_sink.Messages()[0].text;
    sheet.hide();
    m_window.hide();
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetHelpTest,
                         ::testing::Values(SheetHelpCase{"F1InEnglish", "VanEng.str", "help/VantrGB.html", true},
                                           SheetHelpCase{"HelpButtonInEnglish", "VanEng.str", "help/VantrGB.html",
                                                         false},
                                           SheetHelpCase{"F1InGerman", "VanGer.str", "help/vantrel.html", true},
                                           SheetHelpCase{"HelpButtonInGerman", "VanGer.str", "help/vantrel.html",
                                                         false}),
                         test::CaseName);

namespace {

// A text of a menu as it reads: without its "&" marks and without the shortcut behind a tab.
QString MenuText(QString text)
{
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.trimmed();
}

QString PlainText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().simplified();
}

// The menu paths a page names: its bold texts that hold " > ".
std::vector<QStringList> MenuPaths(const QString& html)
{
    std::vector<QStringList> paths;
    const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto match = bold.globalMatch(html); match.hasNext();) {
        const QString text = PlainText(match.next().captured(1));
        if (text.contains(QStringLiteral(" > ")))
            paths.push_back(text.split(QStringLiteral(" > ")));
    }
    return paths;
}

// The command of the main frame's menu bar at that path, or nullptr.
QAction* FindMenuCommand(const CMainFrame& frame, const QStringList& path)
{
    if (path.size() != 2)
        return nullptr;
    for (QAction* top : frame.menuBar()->actions()) {
        if (!top->menu() || MenuText(top->text()) != path[0])
            continue;
        for (QAction* entry : top->menu()->actions())
            if (!entry->isSeparator() && MenuText(entry->text()) == path[1])
                return entry;
    }
    return nullptr;
}

struct LanguagePage {
    const char* name;
    const char* page;
    // The page's language and the user-interface library of the menus it names.
    const char* lang;
    const char* library;
};

void PrintTo(const LanguagePage& c, std::ostream* out)
{
    *out << c.name;
}

const LanguagePage kLanguagePages[] = {
    {"DesignerHelpInEnglish", "help/VantrGB.html", "en", "VanEng.str"},
    {"DesignerHelpInGerman", "help/vantrel.html", "de", "VanGer.str"},
    {"ReleaseNotes", "help/RelNotes.html", "en", "VanEng.str"},
    {"ReleaseNotesInGerman", "help/RelNotesDE.html", "de", "VanGer.str"},
    {"WorkshopHelp", "help/KrtGB.html", "en", "VanEng.str"},
    {"RuntimeHelpInEnglish", "runtime/NVKGB.html", "en", "VanEng.str"},
    {"RuntimeHelpInGerman", "runtime/NVK.html", "de", "VanGer.str"},
};

class HelpPageMenusTest : public HelpPagesTest, public ::testing::WithParamInterface<LanguagePage> {};

}  // namespace

// A page names the designer's commands by their menu paths in bold, in the page's own
// language; each path is a command of the main frame's menus in that language, and none of
// the commands whose part of the designer is not there.
TEST_P(HelpPageMenusTest, EveryMenuPathThePageNamesIsACommandOfTheMenusInItsLanguage)
{
    const LanguagePage& c = GetParam();
    Start(c.library);
    const QString html = QString::fromStdString(ReadText(ProgramDir() / c.page));
    EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"%1\">").arg(QLatin1String(c.lang)))) << c.page;
    const std::vector<QStringList> paths = MenuPaths(html);
    // A path outside bold would escape the check.
    EXPECT_EQ(static_cast<size_t>(html.count(QStringLiteral("&gt;"))), [&] {
        size_t steps = 0;
        for (const QStringList& path : paths)
            steps += static_cast<size_t>(path.size() - 1);
        return steps;
    }()) << c.page << " names a menu path that is not in bold";
    for (const QStringList& path : paths) {
        QAction* action = FindMenuCommand(*m_windows->frame, path);
        EXPECT_NE(action, nullptr) << c.page << " names " << path.join(QStringLiteral(" > ")).toStdString()
                                   << ", which the menus do not hold";
        if (!action)
            continue;
        for (const FrameCommandInfo& command : FrameCommandTable())
            if (m_windows->frame->Action(command.id) == action) {
                EXPECT_NE(command.handler, CommandHandler::NotBuilt)
                    << c.page << " names " << path.join(QStringLiteral(" > ")).toStdString()
                    << ", which stays greyed out";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpPageMenusTest, ::testing::ValuesIn(kLanguagePages), test::CaseName);

// The topics the dialogs open: 0x20000 + a number, by dialog.
const unsigned kDialogTopics[] = {
    // Object property sheets by object kind (their captions 33069 to 33090), and "Properties".
    164141, 164142, 164143, 164144, 164145, 164146, 164147, 164148, 164149, 164150, 164151, 164152, 164153,
    164154, 164155, 164156, 164157, 164158, 164159, 164160, 164161, 164162, 131275,
    // Object group, tags, PLC settings, data blocks and their use list, curve archives and
    // their use list, find, text lists, languages and their page, project tools and the
    // bitmap conversion page, all-mask settings, mask information, printer definitions.
    131380, 164088, 164089, 132644, 131234, 131986, 132660, 131942, 131872, 131873, 131454, 132641, 164209,
    132623, 164211, 132618, 131546,
    // The optimisation pages of the project tools.
    132368,
    // New names by caption mode 802 to 807, the list viewer and the recipe information.
    131874, 131875, 131876, 131877, 131878, 131879, 131972, 131974,
    // Compile, transfer details and the transfer log, the serial transfers, the data carrier.
    131281, 131378, 131973, 131880, 131881, 131976, 131314, 131882, 131883,
    // Project information (caption 33160), the panel settings (33159), the password system
    // (480) and the print forms (403).
    164232, 164231, 131552, 131475,
    // The project documentation (its caption 41013).
    172085};

// Each dialog's topic has its place on the designer's help in both languages, once.
TEST(HelpPages, EveryDialogTopicHasItsPlaceOnTheDesignerHelpInEachLanguage)
{
    for (const char* page : {"help/VantrGB.html", "help/vantrel.html"}) {
        const std::string html = ReadText(fs::path(VANTREL_PROGRAM_DIR) / page);
        for (unsigned topic : kDialogTopics) {
            const std::string anchor = "name=\"" + platform::HelpTopicAnchor(topic) + "\"";
            const size_t at = html.find(anchor);
            EXPECT_NE(at, std::string::npos) << page << " has no place for topic " << topic;
            if (at != std::string::npos) {
                EXPECT_EQ(html.find(anchor, at + 1), std::string::npos) << page << " has topic " << topic << " twice";
            }
        }
    }
}

namespace {

// The items of the first list after a heading of the release notes, as plain text.
std::vector<std::string> HtmlListAfter(const std::string& html, const std::string& heading)
{
    std::vector<std::string> items;
    const size_t start = html.find(heading);
    if (start == std::string::npos)
        return items;
    const size_t end = html.find("</ul>", start);
    const QString list = QString::fromStdString(html.substr(start, end - start));
    const QRegularExpression item(QStringLiteral("<li>(.*?)</li>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto match = item.globalMatch(list); match.hasNext();)
        items.push_back(PlainText(match.next().captured(1)).toStdString());
    return items;
}

// The bullets of a section of the README, as plain text.
std::vector<std::string> MarkdownListUnder(const std::string& markdown, const std::string& heading)
{
    std::vector<std::string> items;
    std::istringstream in(markdown.substr(std::min(markdown.find(heading), markdown.size())));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line) && line.rfind("## ", 0) != 0) {
        if (line.rfind("- ", 0) == 0)
            items.emplace_back();
        if (!items.empty() && !line.empty())
            items.back() += " " + (line.rfind("- ", 0) == 0 ? line.substr(2) : line);
    }
    for (std::string& text : items) {
        QString plain = QString::fromStdString(text);
        plain.remove(QLatin1Char('`'));
        text = plain.simplified().toStdString();
    }
    return items;
}

}  // namespace

// What the release notes shown at the first start say is not in this release is what the
// README says the programs do not do.
TEST(HelpPages, TheReleaseNotesAndTheReadmeListTheSameThingsAsNotDone)
{
    const std::string notes = ReadText(fs::path(VANTREL_PROGRAM_DIR) / "help/RelNotes.html");
    const std::string readme = ReadText(fs::path(VANTREL_SOURCE_DIR) / "README.md");
    const std::vector<std::string> notDone = MarkdownListUnder(readme, "## What it does not do");
    ASSERT_FALSE(notDone.empty());
    EXPECT_EQ(HtmlListAfter(notes, "<h2 id=\"notyet\">"), notDone);
}

// The German release notes, shown to every user interface but the English one, say the same
// as the English ones: the same sections with as many entries each.
TEST(HelpPages, TheGermanReleaseNotesHaveTheSectionsAndEntriesOfTheEnglishOnes)
{
    const std::string english = ReadText(fs::path(VANTREL_PROGRAM_DIR) / "help/RelNotes.html");
    const std::string german = ReadText(fs::path(VANTREL_PROGRAM_DIR) / "help/RelNotesDE.html");
    EXPECT_NE(german.find("<html lang=\"de\">"), std::string::npos);
    for (const char* section : {"<h2 id=\"holds\">", "<h2 id=\"notyet\">", "<h2 id=\"linux\">"}) {
        const auto englishItems = HtmlListAfter(english, section);
        ASSERT_FALSE(englishItems.empty()) << section;
        EXPECT_EQ(HtmlListAfter(german, section).size(), englishItems.size()) << section;
    }
}
