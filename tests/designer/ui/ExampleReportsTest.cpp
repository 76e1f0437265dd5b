/*
 * Opens a private copy of the example project in a started designer frame, prints its reports into
 * PDF files and checks where the words of those files stand. The fixture installs what printing
 * needs and offers a print method for each kind of report. Tables of cases pair such a print call
 * with the headings to look for, and one shared check runs for each case in English or German. The
 * remaining tests pair headings with the cells below them and look at the order and shape of the
 * mask graphic pages. Printing has to come first in each test, as the checks read the files it
 * left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "designer/app/FrameCommands.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/ui/MaskWindows.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinter.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "designer/model/TextListPrinting.h"
#include "designer/settings/PrintFormReport.h"
#include "designer/settings/ProjectDocumentation.h"
#include "designer/settings/ui/SettingsSheets.h"
#include "support/CaseNames.h"
#include "support/PdfReportDialogs.h"

// Every report of the example project printed as the designer prints it, on A4 at 600 dpi:
// no text runs past the printable width or into its neighbour, and the headings print whole.

namespace fs = std::filesystem;

namespace {

using Documentation::Choice;

class ExampleReports : public frametest::StartedFrameTest {
public:
    // The designer in the language library given.
    explicit ExampleReports(std::string library = "VanEng.str") : StartedFrameTest(true, {}, std::move(library)) {}

    void SetUp() override
    {
        // The base set-up comes first, because the lines below already use the application and the
        // frame.
        frametest::StartedFrameTest::SetUp();
        // The manager gets only a raw pointer to the windows object, which the fixture owns.
        // TearDown therefore has to withdraw that pointer before it destroys the object.
        m_maskWindows = std::make_unique<CMaskWindows>(m_masks);
        m_masks.InstallWindows(m_maskWindows.get());
        m_app->InstallMaskDocuments(&m_masks);
        InstallSettingsSheets(*m_app);
        // The tests work on a copy, so one of them can delete a mask file without harming the
        // example itself.
        fs::copy(VANTREL_EXAMPLE_DIR, m_dir.Path() / "Press",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The open command takes its path from here, so the path has to be set before the command
        // runs.
        m_dialogs.openProject = PressProject();
        Frame()->OnCommand(FrameCommand::ProjectOpen);
        // A failure here ends SetUp and GoogleTest skips the test body, but TearDown still runs.
        ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
        fs::create_directories(m_dir.Path() / "pdf");
        // Messages from opening the project are dropped, so that a test which counts messages or
        // expects none sees only those of its own printing.
        m_sink.Clear();
    }
    void TearDown() override
    {
        // The steps of SetUp are undone in reverse. The documents close while their windows object
        // is still installed, and that object goes only after nothing points to it any more.
        m_masks.CloseAll();
        RemoveSettingsSheets(*m_app);
        m_app->InstallMaskDocuments(nullptr);
        m_masks.InstallWindows(nullptr);
        m_maskWindows.reset();
        frametest::StartedFrameTest::TearDown();
    }

    platform::ReportPrinter& Printer() { return m_app->GetReportPrinter(); }

    // The documentation with the parts the choice names, every mask and language chosen.
    Documentation::Result PrintDocumentation(Choice choice)
    {
        // The choice is a copy, so filling in its lists does not touch the caller's. FillRows has
        // to run before the lists are sized, since they take their length from the rows it fills.
        Documentation::Sources sources = Documentation::SourcesOf(*m_app);
        Documentation::FillRows(sources);
        // One flag stands for each row: with three mask rows the list becomes three times true.
        choice.masks.assign(sources.maskRows.size(), true);
        choice.languages.assign(sources.languageRows.size(), true);
        return Documentation::Print(Printer(), sources, choice, nullptr);
    }

    void PrintLanguageTable(bool withFonts)
    {
        // This table is a print job of its own and not a part of the documentation. Inside the
        // callback the leading colons are needed, as the plain name would find this method instead
        // of the free function.
        Printer().RunPrintJob("Languages", platform::PaperOrientation::Landscape, platform::PrintColorMode::Monochrome,
                              [this, withFonts](QPainter& dc) {
                                  ::PrintLanguageTable(Printer(), dc, m_app->m_languages, withFonts);
                              });
    }

    void PrintForms()
    {
        const CProjectData& project = m_app->GetProjectData();
        // The printer gets pointers into the open project, so the project has to stay open while
        // the forms print.
        PrintFormReport(Printer(), {&project.m_printForms, &project, m_app->GetFuncs()});
    }

    // Declared before the windows object that is built on it: members are destroyed in reverse
    // order, so the manager outlives the windows.
    CMaskDocumentManager m_masks;
    std::unique_ptr<CMaskWindows> m_maskWindows;
    // The folder name can be taken from m_dir here because base class members are built before
    // this initialiser runs. The folder itself is created later, in SetUp.
    test::PdfReportDialogs m_pdf{m_dir.Path() / "pdf"};
};

// Takes a pointer to the flag, so one helper serves each part: Only(&Choice::palette) gives a
// choice with palette set and the rest at its defaults.
Choice Only(bool Choice::*part)
{
    Choice choice;
    choice.*part = true;
    return choice;
}

// The print call receives the fixture as an argument because the tables are built before any test
// object exists.
struct ReportCase {
    std::string name;
    std::function<void(ExampleReports&)> print;
    // Texts that head the report's columns or sections: each of their words is printed
    // whole (a heading too wide for its column may take two lines).
    std::vector<std::string> headings;
};

using test::PrintTo;

// The words of one page that stand on the same line and share some width.
bool Overlap(const test::PdfWord& a, const test::PdfWord& b)
{
    // In points, as the word boxes are: words that merely touch, or share up to half a point, do
    // not count as overlapping.
    constexpr double kSlack = 0.5;
    // Negative when one word lies wholly above the other. Words 10 to 20 and 14 to 24 share 6 of a
    // height of 10 and stand on one line; 10 to 20 and 17 to 27 share only 3 and do not.
    const double sharedHeight = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
    const double height = std::min(a.yMax - a.yMin, b.yMax - b.yMin);
    if (sharedHeight < height / 2)
        return false;
    return std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > kSlack;
}

// Prints the report: no word runs past the printable width or into a neighbour, and every
// word of its headings prints whole.
void ExpectReportFits(ExampleReports& test, const ReportCase& report)
{
    report.print(test);
    // Without this a report that printed nothing would pass the position checks, as their loops
    // would not run at all.
    ASSERT_FALSE(test.m_pdf.Files().empty()) << "nothing printed";
    const platform::MarginRect margins = test.Printer().Margins();
    constexpr double kTolerance = 1.0;
    // Collected over the pages of all files, so a heading word may stand on any of them.
    std::set<std::string> printed;
    for (const fs::path& file : test.m_pdf.Files()) {
        ASSERT_TRUE(fs::exists(file)) << file;
        const std::vector<std::pair<double, double>> sizes = test::PdfPageSizes(file);
        const std::vector<test::PdfWord> words = test::PdfWords(file);
        ASSERT_FALSE(words.empty()) << file;
        // The left limit is the same for the whole file, while the right one depends on the width
        // of the page and is worked out for each word.
        const double left = test::HundredthsMmToPoints(margins.left) - kTolerance;
        for (const test::PdfWord& word : words) {
            // Pages are numbered from 1 and sizes is indexed from 0. The assertion keeps the
            // lookup below within the list.
            ASSERT_LE(static_cast<size_t>(word.page), sizes.size());
            // On a page 841.9 points wide with a right margin of 10 mm, which is 28.3 points, a
            // word may end at 814.6 at most, the tolerance of one point included.
            const double right = sizes[static_cast<size_t>(word.page) - 1].first -
                                 test::HundredthsMmToPoints(margins.right) + kTolerance;
            EXPECT_GE(word.xMin, left) << file.filename() << " page " << word.page << ": " << word.text;
            EXPECT_LE(word.xMax, right) << file.filename() << " page " << word.page << ": " << word.text;
        }
        // Compares each pair of words on a page once. The inner loop stops at the first word of
        // another page, so it relies on the words coming grouped by page.
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t j = i + 1; j < words.size() && words[j].page == words[i].page; ++j)
                EXPECT_FALSE(Overlap(words[i], words[j]))
                    << file.filename() << " page " << words[i].page << ": '" << words[i].text << "' and '"
                    << words[j].text << "'";
        for (const test::PdfWord& word : words)
            printed.insert(word.text);
    }
    // A word that was cut comes out of the PDF shorter and is not found. Punctuation belongs to
    // the word: "Slot: start address" looks for "Slot:", "start" and "address".
    for (const std::string& heading : report.headings)
        for (const QString& word : QString::fromStdString(heading).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_TRUE(printed.count(word.toStdString())) << "'" << word.toStdString() << "' of '" << heading << "' is not printed whole";
}

// Joins the fixture to the case table. The default constructor leaves the English library in
// place.
class ExampleReportTest : public ExampleReports, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ExampleReportTest, NoTextRunsPastThePrintableWidthAndHeadingsAreWhole)
{
    ExpectReportFits(*this, GetParam());
}

// The first nine cases switch on a single part of the documentation, so a failure points to one
// report. The print forms name no headings, which leaves them with the position checks only.
const ReportCase kReports[] = {
    {"PanelSettings", [](ExampleReports& t) { t.PrintDocumentation(Only(&Choice::panelSettings)); },
     {"Error display", "Message line colour"}},
    {"TagList", [](ExampleReports& t) { t.PrintDocumentation(Only(&Choice::tagList)); },
     {"Help texts", "Error number", "Error text", "Number format", "Decimals", "Digits", "PLC addresses"}},
    {"BlockList", [](ExampleReports& t) { t.PrintDocumentation(Only(&Choice::blockList)); },
     {"PLC Data Blocks", "PLC type", "Slot: start address", "End address", "Used entries", "Refresh"}},
    {"Passwords", [](ExampleReports& t) { t.PrintDocumentation(Only(&Choice::passwords)); },
     {"Password settings", "User limit", "Logout mask", "Level tag", "User names"}},
    {"MaskInformation", [](ExampleReports& t) { t.PrintDocumentation(Only(&Choice::maskInfo)); },
     {"Mask number:", "Position", "Pen colour", "Target mask", "Condition", "Bitmap size", "Momentary"}},
    {"Palette", [](ExampleReports& t) { t.PrintDocumentation(Only(&Choice::palette)); },
     {"Index", "Red", "Green", "Blue"}},
    {"StandardTexts", [](ExampleReports& t) { t.PrintDocumentation(Only(&Choice::standardTexts)); },
     {"Standard texts of the project"}},
    {"ErrorTexts", [](ExampleReports& t) { t.PrintDocumentation(Only(&Choice::errorTexts)); },
     {"Error texts of the project"}},
    {"HelpTexts", [](ExampleReports& t) { t.PrintDocumentation(Only(&Choice::helpTexts)); },
     {"Help texts of the project"}},
    {"LanguageTable", [](ExampleReports& t) { t.PrintLanguageTable(false); }, {"Number", "Name", "Extension"}},
    {"LanguageTableWithFonts", [](ExampleReports& t) { t.PrintLanguageTable(true); },
     {"Font of Printing Errors", "Font 0", "Text mode"}},
    {"PrintForms", [](ExampleReports& t) { t.PrintForms(); }, {}},
};

// Both suites may use the prefix Kinds, since GoogleTest needs it to be unique only within one
// suite.
INSTANTIATE_TEST_SUITE_P(Kinds, ExampleReportTest, ::testing::ValuesIn(kReports), test::CaseName);

// The lists in German, whose long words do not break at blanks: a heading or cell too wide
// for its column even narrowed is cut, never run into its neighbour.
class GermanExampleReportTest : public ExampleReports, public ::testing::WithParamInterface<ReportCase> {
public:
    GermanExampleReportTest() : ExampleReports("VanGer.str") {}
};

TEST_P(GermanExampleReportTest, NoTextRunsPastThePrintableWidthAndHeadingsAreWhole)
{
    ExpectReportFits(*this, GetParam());
}

// Headings pass through QString, which reads and returns UTF-8, so this source has to stay in
// UTF-8 for "Einträge" to match the printed word.
const ReportCase kGermanReports[] = {
    {"TagList", [](ExampleReports& t) { t.PrintDocumentation(Only(&Choice::tagList)); },
     {"Fehlernummer", "Fehlertext", "Zahlenformat", "Stellen", "SPS-Adressen"}},
    {"BlockList", [](ExampleReports& t) { t.PrintDocumentation(Only(&Choice::blockList)); },
     {"SPS-Datenbausteine", "SPS-Typ", "Platz: Startadresse", "Endadresse", "Belegte Einträge"}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, GermanExampleReportTest, ::testing::ValuesIn(kGermanReports), test::CaseName);

// A heading and a cell of the example that stands in its column below it.
struct ColumnCell {
    // Each is compared with one whole printed word, so a heading of several words is given by its
    // first, and "Words," keeps its comma.
    const char* heading;
    const char* cell;
};

using test::PdfWord;

// Some word of the heading (its first) and the cell that starts at the same column
// position below it, on the same page.
bool StandsUnder(const std::vector<PdfWord>& words, const ColumnCell& pair)
{
    constexpr double kColumnTolerance = 1.0;
    // The same word can stand on a page several times, so each occurrence is tried and one with
    // the cell below it is enough.
    for (const PdfWord& heading : words) {
        if (heading.text != pair.heading)
            continue;
        // The vertical position grows down the page, so a cell below starts at a larger yMin than
        // the heading's yMax. The left edges may differ by one point.
        for (const PdfWord& cell : words)
            if (cell.page == heading.page && cell.text == pair.cell && cell.yMin > heading.yMax &&
                std::abs(cell.xMin - heading.xMin) <= kColumnTolerance)
                return true;
    }
    return false;
}

void ExpectColumns(const std::vector<fs::path>& files, const std::vector<ColumnCell>& columns)
{
    ASSERT_EQ(files.size(), 1u);
    const std::vector<PdfWord> words = test::PdfWords(files.front());
    for (const ColumnCell& column : columns)
        EXPECT_TRUE(StandsUnder(words, column))
            << "'" << column.cell << "' is not printed under '" << column.heading << "'\n" << test::PdfText(files.front());
}

// Every column the data-block list prints, chosen all as the documentation chooses them:
// each heading says what its cells hold. The block "Values" is on slot 0 at P100 and
// moves seven words.
TEST_F(ExampleReports, EveryPrintedBlockColumnHoldsWhatItsHeadingSays)
{
    PrintDocumentation(Only(&Choice::blockList));
    // Seven words from P100 on fill P100 to P106, which is the end address expected here.
    ExpectColumns(m_pdf.Files(), {
                                     {"Name", "Values"},
                                     {"Type", "Words,"},
                                     {"PLC", "DRAV"},
                                     {"Slot:", "0:"},
                                     {"End", "P106"},
                                     {"Entries", "7"},
                                     {"Used", "7"},
                                     {"Refresh", "Once"},
                                 });
}

// Every column of the bit, error and value tag sections, chosen all.
TEST_F(ExampleReports, EveryPrintedTagColumnHoldsWhatItsHeadingSays)
{
    PrintDocumentation(Only(&Choice::tagList));
    // "Error" and "Data" come twice because different columns start with the same word. Each pair
    // is looked up on its own, so the number and the text each need an "Error" heading above them.
    ExpectColumns(m_pdf.Files(), {
                                     {"Name", "PumpOn"},
                                     {"Direction", "Read/Write"},
                                     {"Preset", "Preset"},
                                     {"Data", "Drives"},
                                     {"Error", "00001"},
                                     {"Error", "Oil"},
                                     {"Help", "Close"},
                                     {"Number", "unsigned"},
                                     {"Min", "0"},
                                     {"Max", "3000"},
                                     {"Unit", "A:"},
                                     {"Multiplier", "A:"},
                                     {"Divisor", "A:"},
                                     {"Offset", "A:"},
                                     {"Decimals", "A:"},
                                     {"Digits", "A:"},
                                     {"Texts", "A:"},
                                     {"Data", "Values"},
                                     {"PLC", "P100"},
                                 });
}

// The files in the folder of the documentation other than the document itself.
std::vector<fs::path> FilesBeside(const fs::path& document)
{
    std::vector<fs::path> others;
    // The iterator joins the given folder with each file name, so the document's own entry
    // compares equal to its path and is left out.
    for (const fs::directory_entry& entry : fs::directory_iterator(document.parent_path()))
        if (entry.path() != document)
            others.push_back(entry.path());
    return others;
}

// The documentation's last pages: the mask graphics of the masks, in the project's order,
// each on a page of its own with the footer that names it.
void ExpectMaskGraphicPages(const fs::path& document, const std::vector<std::string>& masks)
{
    const std::vector<std::string> pages = test::PdfPages(document);
    // One text for each page is needed, or the index into the texts would not be the page number.
    ASSERT_EQ(test::PdfPageCount(document), static_cast<int>(pages.size())) << document;
    // Has to hold before the subtraction below, which is unsigned and would wrap round to a huge
    // index.
    ASSERT_GE(pages.size(), masks.size()) << document;
    // With 12 pages and 3 masks this is 9: pages 10 to 12 must carry the footers, and pages 1 to 9
    // must not.
    const size_t first = pages.size() - masks.size();
    for (size_t index = 0; index < masks.size(); ++index)
        EXPECT_NE(pages[first + index].find("Mask: " + masks[index]), std::string::npos)
            << "page " << first + index + 1 << " is not the graphic of " << masks[index];
    for (size_t page = 0; page < first; ++page)
        EXPECT_EQ(pages[page].find("Mask: "), std::string::npos) << "page " << page + 1;
}

// Masks before the index given are left out; an index at or past the end gives an empty list.
std::vector<std::string> MaskFileNames(const CProjectData& project, size_t from = 0)
{
    std::vector<std::string> names;
    for (size_t index = from; index < project.m_masks.size(); ++index)
        names.push_back(project.m_masks[index]->m_fileName);
    return names;
}

TEST_F(ExampleReports, EveryChosenMaskGraphicIsAPageOfTheOneDocumentAlsoForMasksThatAreNotOpen)
{
    // With no mask open, printing has to open each one itself.
    m_masks.CloseAll();
    const CProjectData& project = m_app->GetProjectData();
    ASSERT_GE(project.m_masks.size(), 2u);
    Choice choice;
    choice.maskGraphics = true;
    EXPECT_EQ(PrintDocumentation(choice), Documentation::Result::Printed)
        << ::testing::PrintToString(m_sink.Texts());
    EXPECT_TRUE(m_sink.Texts().empty()) << ::testing::PrintToString(m_sink.Texts());
    ASSERT_EQ(m_pdf.Files().size(), 1u);
    const fs::path document = m_pdf.Files().at(0);
    // Only graphics were chosen, so there is one page for each mask and nothing before them.
    EXPECT_EQ(test::PdfPageCount(document), static_cast<int>(project.m_masks.size()));
    ExpectMaskGraphicPages(document, MaskFileNames(project));
    EXPECT_TRUE(FilesBeside(document).empty()) << ::testing::PrintToString(FilesBeside(document));
    // The masks opened for their pages are closed again.
    EXPECT_TRUE(m_masks.OpenDocuments().empty());
}

TEST_F(ExampleReports, TheWholeDocumentationIsOneDocumentWithTheMaskGraphicsLast)
{
    const CProjectData& project = m_app->GetProjectData();
    Choice choice;
    choice.panelSettings = choice.tagList = choice.blockList = choice.passwords = true;
    choice.maskInfo = choice.maskGraphics = choice.palette = true;
    choice.standardTexts = choice.errorTexts = choice.helpTexts = true;
    EXPECT_EQ(PrintDocumentation(choice), Documentation::Result::Printed)
        << ::testing::PrintToString(m_sink.Texts());
    ASSERT_EQ(m_pdf.Files().size(), 1u);
    const fs::path document = m_pdf.Files().at(0);
    // The other parts need pages too, so the count has to be above the number of masks.
    EXPECT_GT(test::PdfPageCount(document), static_cast<int>(project.m_masks.size()));
    ExpectMaskGraphicPages(document, MaskFileNames(project));
    // The mask graphics lie on their side, as the parts before the palette.
    const std::vector<std::pair<double, double>> sizes = test::PdfPageSizes(document);
    // Keeps the unsigned subtraction in the loop below from wrapping round.
    ASSERT_GE(sizes.size(), project.m_masks.size());
    for (size_t page = sizes.size() - project.m_masks.size(); page < sizes.size(); ++page)
        EXPECT_GT(sizes[page].first, sizes[page].second) << "page " << page + 1;
    EXPECT_TRUE(FilesBeside(document).empty()) << ::testing::PrintToString(FilesBeside(document));
}

TEST_F(ExampleReports, AMaskThatCannotBeReadIsNamedAndTheOthersStillPrint)
{
    m_masks.CloseAll();
    const CProjectData& project = m_app->GetProjectData();
    ASSERT_GE(project.m_masks.size(), 2u);
    // The file goes after the project was opened, so the project still lists the mask and printing
    // runs into the missing file.
    const std::string missing = project.m_masks[0]->m_fileName;
    fs::remove(m_dir.Path() / "Press" / missing);
    Choice choice;
    choice.maskInfo = true;
    choice.maskGraphics = true;
    EXPECT_EQ(PrintDocumentation(choice), Documentation::Result::Incomplete);
    // Named once for each part it was missing from.
    const std::string message = "The mask " + missing + " could not be read; the documentation is printed without it.";
    const std::vector<std::string> shown = m_sink.Texts();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), message), 2) << ::testing::PrintToString(shown);
    ASSERT_EQ(m_pdf.Files().size(), 1u);
    const fs::path document = m_pdf.Files().at(0);
    // The first mask has no page, so the expected footers start with the second.
    ExpectMaskGraphicPages(document, MaskFileNames(project, 1));
    EXPECT_NE(test::PdfText(document).find(project.m_masks[1]->m_fileName), std::string::npos);
    EXPECT_EQ(test::PdfText(document).find("Mask: " + missing), std::string::npos);
    EXPECT_TRUE(FilesBeside(document).empty()) << ::testing::PrintToString(FilesBeside(document));
}

}  // namespace
