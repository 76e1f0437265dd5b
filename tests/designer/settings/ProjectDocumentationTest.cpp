/*
 * Tests the project documentation in two stages. First a choice of parts is turned into an ordered
 * list of steps without printing anything; then the steps are printed into one PDF, whose text,
 * page sizes and page order are read back. Parts that depend on masks or languages need both the
 * part and at least one selected row. The sources point to the project, languages, palette and
 * mask documents of the fixture, and FillRows has to run on them before rows are offered or
 * printed. Test doubles for the masks and the progress window record what was opened, drawn and
 * closed, and press Cancel at a set point.
 */
#include "designer/settings/ProjectDocumentation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QFont>
#include <QPainter>

#include "SettingsFixture.h"
#include "designer/app/MaskDocuments.h"
#include "designer/base/Palette.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/ReportPrinter.h"
#include "platform/Progress.h"
#include "support/CaseNames.h"

namespace {

using Documentation::Choice;
using Documentation::Section;
using Documentation::Step;
using test::PrintTo;

// A choice built from a short code: P panel settings, T tags, B blocks, W passwords,
// I mask information, G mask graphics, C palette, S standard, E error, H help texts.
Choice Make(const std::string& parts, std::vector<bool> masks = {}, std::vector<bool> languages = {})
{
    // Letters may come in any order and may repeat, as the order of printing is not taken from
    // them. The |= keeps what earlier letters have set; a plain assignment would leave just the
    // flag of the last letter.
    Choice choice;
    for (char part : parts) {
        choice.panelSettings |= part == 'P';
        choice.tagList |= part == 'T';
        choice.blockList |= part == 'B';
        choice.passwords |= part == 'W';
        choice.maskInfo |= part == 'I';
        choice.maskGraphics |= part == 'G';
        choice.palette |= part == 'C';
        choice.standardTexts |= part == 'S';
        choice.errorTexts |= part == 'E';
        choice.helpTexts |= part == 'H';
    }
    // Without these arguments the lists are empty, which means that no mask and no language is
    // selected.
    choice.masks = std::move(masks);
    choice.languages = std::move(languages);
    return choice;
}

// A choice with the expected answer of CanPrint and the expected steps. The using-declaration for
// PrintTo above lets gtest find that function for this type.
struct ChoiceCase {
    std::string name;
    Choice choice;
    bool canPrint = false;
    std::vector<Step> steps;
};

// Both halves are needed: selected masks without a mask part print nothing, nor does a mask part
// without a selected mask. The number in a step is the row in the selection, so {true, false,
// true} gives steps 0 and 2. Texts are grouped by language, all three kinds for row 0 before those
// for row 2. Mask graphics come last, behind the palette, even where mask information is printed
// further ahead.
const ChoiceCase kChoiceCases[] = {
    {"NothingChosen", Make(""), false, {}},
    {"MasksSelectedWithoutAMaskPart", Make("", {true, true}), false, {}},
    {"LanguagesSelectedWithoutATextPart", Make("", {}, {true}), false, {}},
    {"MaskPartWithoutAMask", Make("I", {false, false}), false, {}},
    {"TextPartWithoutALanguage", Make("SEH", {}, {false}), false, {}},
    {"PaletteAlone", Make("C"), true, {{Section::Palette}}},
    {"EveryProjectPartInItsOrder",
     Make("CWBTP"),
     true,
     {{Section::PanelSettings}, {Section::TagList}, {Section::BlockList}, {Section::Passwords}, {Section::Palette}}},
    {"MaskInformationOfTheChosenMasksInMaskOrder",
     Make("I", {true, false, true}),
     true,
     {{Section::MaskInfo, 0}, {Section::MaskInfo, 2}}},
    {"MaskGraphicsComeAfterTheDocument",
     Make("GIC", {false, true}),
     true,
     {{Section::MaskInfo, 1}, {Section::Palette}, {Section::MaskGraphics, 1}}},
    {"EachLanguageStandardErrorHelp",
     Make("HES", {}, {true, false, true}),
     true,
     {{Section::StandardTexts, 0},
      {Section::ErrorTexts, 0},
      {Section::HelpTexts, 0},
      {Section::StandardTexts, 2},
      {Section::ErrorTexts, 2},
      {Section::HelpTexts, 2}}},
    {"WholeDocumentation",
     Make("PTBWIGCSEH", {true}, {true}),
     true,
     {{Section::PanelSettings},
      {Section::TagList},
      {Section::BlockList},
      {Section::Passwords},
      {Section::MaskInfo, 0},
      {Section::Palette},
      {Section::StandardTexts, 0},
      {Section::ErrorTexts, 0},
      {Section::HelpTexts, 0},
      {Section::MaskGraphics, 0}}},
};

class DocumentationChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DocumentationChoiceTest, PrintsTheChosenPartsInTheirOrder)
{
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(Documentation::CanPrint(c.choice), c.canPrint);
    // Checked also when nothing can be printed: the list of steps must then be empty.
    EXPECT_EQ(Documentation::PrintSteps(c.choice), c.steps);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentationChoiceTest, ::testing::ValuesIn(kChoiceCases), test::CaseName);

TEST(DocumentationChoice, ClearingEveryPartOfAListClearsItsSelection)
{
    Choice choice = Make("GS", {true, true}, {true});
    // With one mask part and one text part still chosen, the first call must leave both selections
    // alone.
    Documentation::DropUnusedSelections(choice);
    EXPECT_EQ(choice.masks, (std::vector<bool>{true, true}));
    EXPECT_EQ(choice.languages, (std::vector<bool>{true}));

    choice.maskGraphics = false;
    choice.standardTexts = false;
    Documentation::DropUnusedSelections(choice);
    // The rows are switched off but not removed, so the lists still match the rows on display.
    EXPECT_EQ(choice.masks, (std::vector<bool>{false, false}));
    EXPECT_EQ(choice.languages, (std::vector<bool>{false}));
    EXPECT_FALSE(Documentation::IsMaskListEnabled(choice));
    EXPECT_FALSE(Documentation::IsLanguageListEnabled(choice));
}

TEST(DocumentationChoice, OnlyThePaletteAndTheTextsPrintUpright)
{
    // Mask graphics belong to the parts on their side, so printing them after an upright part has
    // to turn the page back.
    for (Section section : {Section::PanelSettings, Section::TagList, Section::BlockList, Section::Passwords,
                            Section::MaskInfo, Section::MaskGraphics})
        EXPECT_FALSE(Documentation::IsPortrait(section));
    for (Section section : {Section::Palette, Section::StandardTexts, Section::ErrorTexts, Section::HelpTexts})
        EXPECT_TRUE(Documentation::IsPortrait(section));
}

// A mask the editor prints; it counts its prints and whether it was closed, and marks the
// page it is drawn on.
class CountingMask : public MaskDocument {
public:
    std::string GetMaskFileName() const override { return "M1.msk"; }
    bool IsModified() const override { return false; }
    bool IsConverted() const override { return false; }
    bool Save() override { return false; }
    bool SaveToPath(const std::string&) override { return false; }
    void Close() override { ++closed; }
    int GetMaskMode() const override { return 0; }
    // Stands for a print job of the mask's own. It is counted apart from PrintOnPage so that a
    // test can require that the documentation never takes this way.
    bool PrintDirect() override
    {
        ++printed;
        ++printedDirect;
        return true;
    }
    bool PrintOnPage(QPainter& painter, const platform::ReportRect& page) override
    {
        ++printed;
        // Kept so that a test can compare the area given to the mask with the report's own page
        // area.
        pages.push_back(page);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(100);
        painter.setFont(font);
        // The text is what the tests search for in the PDF. Its y is the baseline, so it is moved
        // down from the top edge to keep the letters inside the area.
        painter.drawText(page.left, page.top + 200, QStringLiteral("Drawing of M1.msk"));
        return true;
    }
    int printed = 0;
    int printedDirect = 0;
    std::vector<platform::ReportRect> pages;
    int closed = 0;
};

// Hands out the same mask for whatever is asked for and counts the requests, so a test can tell a
// mask that was never opened from one that was opened but not drawn.
class CountingMasks : public MaskDocuments {
public:
    MaskDocument* GetMaskDocument(const CMaskData&, const std::string&, bool* openedHere) override
    {
        // Reporting the mask as opened here makes the caller responsible for closing it, which the
        // test of the mask graphics checks.
        ++taken;
        *openedHere = true;
        // Points to a member, so the caller must not delete it; Close just counts.
        return &mask;
    }
    CountingMask mask;
    int taken = 0;
};

// A progress window whose user presses Cancel at the nth question.
class CancellingProgress : public platform::Progress {
public:
    explicit CancellingProgress(int cancelAt) : m_cancelAt(cancelAt) {}
    void SetRange(int, int) override {}
    void SetPosition(int) override {}
    void Step() override {}
    void SetStatusText(const std::string&, int) override {}
    // Counts before it compares: with 2 the first question is answered no and the second yes. From
    // then on the answer stays yes.
    bool CheckCancel() override { return ++m_asked >= m_cancelAt; }

private:
    int m_cancelAt;
    int m_asked = 0;
};

class ProjectDocumentationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings_test::AddTag(m_project, 0, "Pressure", 3);
        settings_test::AddBlock(m_project, "Recipes", 2);
        m_project.m_paletteFile = "PRESS.PAL";
        m_palette.CreatePalette({{0, 0, 0, 0}, {255, 255, 255, 0}});
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = "M1.msk";
        m_project.m_masks.push_back(std::move(mask));
        // Has to come first, because the names below are written to the entries 0 and 2 of the
        // list.
        m_languages.NormalizeCount(true);
        m_languages.m_languages[0]->m_name = "English";
        m_languages.m_languages[2]->m_name = "Italiano";
        // Languages 0 and 2 have text files; the others are not offered.
        for (int language : {0, 2}) {
            TextList standard, help, error;
            standard.push_back(std::make_unique<COneText>("Start pump", 5, 0));
            help.push_back(std::make_unique<COneText>("Opens the valve", 6, 0));
            error.push_back(std::make_unique<COneText>("Motor overload", 7, 0));
            // Help texts are passed before error texts here, although they are printed after them.
            // A failed save must stop the test, because the language would then not be offered.
            ASSERT_EQ(SaveLanguageTexts(0, m_folder, "Press.prj", language, standard, help, error), 1);
        }
        m_sources.project = &m_project;
        m_sources.languages = &m_languages;
        m_sources.maskDocuments = &m_masks;
        m_sources.palette = &m_palette;
        m_sources.projectDir = m_folder;
        m_sources.projectFile = "Press.prj";
        // Runs last: it works out which languages have a text file, so the files must be written
        // and the folder and project name set before.
        Documentation::FillRows(m_sources);
    }

    // Reads the first document; at() throws when none was printed, instead of returning an empty
    // text that would pass the checks for absent words.
    std::string Text() const { return test::PdfText(m_dialogs.Files().at(0)); }

    settings_test::EnglishContext m_context;
    test::TempDir m_dir;
    // Uses m_dir and so must be declared after it, as members are initialised in the order of
    // their declaration. The same holds for the dialogs below and for the job, which takes the
    // margins and the paper.
    std::string m_folder = m_dir.Path().string() + "/";
    // The documents go to a folder of their own, apart from the language files, so its contents
    // can be checked as a whole. It is not created here; the tests that print do that.
    test::PdfReportDialogs m_dialogs{m_dir.Path() / "out"};
    platform::MarginRect m_margins{1000, 1000, 1000, 1000};
    // Wider than high, so the job starts with its pages on their side.
    platform::PaperSize m_paper{29700, 21000};
    platform::ReportPrinter m_job{m_margins, m_paper};
    CProjectData m_project;
    CLanguageData m_languages;
    CPalette m_palette;
    CountingMasks m_masks;
    Documentation::Sources m_sources;
};

TEST_F(ProjectDocumentationTest, OffersEveryMaskAndOnlyTheLanguagesWithATextFile)
{
    EXPECT_EQ(Documentation::MaskRowNames(m_sources), (std::vector<std::string>{"M1.msk"}));
    // Row 1 stands for language 2, because language 1 has no file and is left out. A selection
    // counts rows and not language numbers.
    EXPECT_EQ(m_sources.languageRows, (std::vector<int>{0, 2}));
    EXPECT_EQ(Documentation::LanguageRowNames(m_sources), (std::vector<std::string>{"English", "Italiano"}));
}

TEST_F(ProjectDocumentationTest, PrintsEveryChosenPartInItsOrderInOneDocument)
{
    std::filesystem::create_directories(m_dir.Path() / "out");
    // The second language row is selected, which is language 2, "Italiano"; row 0, "English", is
    // not.
    const Choice choice = Make("PTBWCSEH", {}, {false, true});
    EXPECT_EQ(Documentation::Print(m_job, m_sources, choice, nullptr), Documentation::Result::Printed);
    ASSERT_EQ(m_dialogs.printDialogs, 1);
    const std::string text = Text();
    // Each search starts at the last hit, so a heading that exists only further ahead counts as
    // missing. After a miss the position stays, and the remaining headings are still checked.
    size_t at = 0;
    for (const char* heading : {"Panel Settings", "Tag list", "Data-block list", "Password System", "Palette PRESS.PAL",
                                "Standard texts of the project", "Start pump", "Error texts of the project",
                                "Motor overload", "Help texts of the project", "Opens the valve"}) {
        const size_t found = text.find(heading, at);
        EXPECT_NE(found, std::string::npos) << heading << " missing or out of order";
        if (found != std::string::npos)
            at = found;
    }
    // Only the chosen language: its name heads the text pages.
    EXPECT_NE(text.find("Italiano"), std::string::npos);
    EXPECT_EQ(text.find("English"), std::string::npos);
    // The palette and the text lists are upright, the others on their side.
    const std::vector<std::pair<double, double>> sizes = test::PdfPageSizes(m_dialogs.Files().at(0));
    // Four parts on their side, the palette and three text lists make at least eight pages when
    // each part starts a page of its own. The loops below rely on the first four being the parts
    // on their side.
    ASSERT_GE(sizes.size(), 8u);
    for (size_t page = 0; page < 4; ++page)
        EXPECT_GT(sizes[page].first, sizes[page].second) << "page " << page + 1;
    for (size_t page = 4; page < sizes.size(); ++page)
        EXPECT_LT(sizes[page].first, sizes[page].second) << "page " << page + 1;
    // The printer stays on its side and monochrome for the next printout.
    EXPECT_EQ(m_job.Printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(m_job.Printer().colorMode(), QPrinter::GrayScale);
}

TEST_F(ProjectDocumentationTest, CancelAfterTheFirstPartPrintsOnlyIt)
{
    std::filesystem::create_directories(m_dir.Path() / "out");
    // The question is asked before each part, so the first part gets through and the second is
    // stopped.
    CancellingProgress progress(2);
    const Choice choice = Make("PTBWGCS", {true}, {true});
    // Stopped is not the same as NotPrinted: a document exists and holds what was finished before
    // the cancel.
    EXPECT_EQ(Documentation::Print(m_job, m_sources, choice, &progress), Documentation::Result::Stopped);
    const std::string text = Text();
    EXPECT_NE(text.find("Panel Settings"), std::string::npos);
    for (const char* later : {"Tag list", "Data-block list", "Password System", "Palette", "Standard texts"})
        EXPECT_EQ(text.find(later), std::string::npos) << later;
    EXPECT_EQ(m_masks.mask.printed, 0);
}

TEST_F(ProjectDocumentationTest, ACancelledPrintDialogPrintsNoMaskGraphicsEither)
{
    m_dialogs.acceptPrint = false;
    const Choice choice = Make("PG", {true});
    EXPECT_EQ(Documentation::Print(m_job, m_sources, choice, nullptr), Documentation::Result::NotPrinted);
    // The mask is not even asked for, so a print that is turned down in the dialog does not open
    // documents.
    EXPECT_EQ(m_masks.taken, 0);
    EXPECT_EQ(m_masks.mask.printed, 0);
}

TEST_F(ProjectDocumentationTest, MaskGraphicsAreTheLastPagesOfTheOneDocumentAndTheMaskOpenedForThemIsClosed)
{
    std::filesystem::create_directories(m_dir.Path() / "out");
    // Of the three parts the palette is printed upright between two on their side, which also
    // tests the turn back for the drawing.
    const Choice choice = Make("PGC", {true});
    EXPECT_EQ(Documentation::Print(m_job, m_sources, choice, nullptr), Documentation::Result::Printed);
    ASSERT_EQ(m_dialogs.Files().size(), 1u);
    EXPECT_EQ(m_masks.mask.printedDirect, 0) << "no print job of its own";
    // The mask was reported as opened for this print, so it must be closed again, and just once.
    EXPECT_EQ(m_masks.mask.closed, 1);
    // Drawn once, inside the margins of its page, as every other part.
    ASSERT_EQ(m_masks.mask.pages.size(), 1u);
    EXPECT_EQ(m_masks.mask.pages[0], m_job.m_rcReportPage);
    const std::vector<std::string> pages = test::PdfPages(m_dialogs.Files().at(0));
    // At least one page each for the panel settings, the palette and the mask; it also makes the
    // access to the last page but one valid.
    ASSERT_GE(pages.size(), 3u);
    EXPECT_NE(pages.front().find("Panel Settings"), std::string::npos);
    // After the palette, on a page of its own, on its side.
    EXPECT_NE(pages.back().find("Drawing of M1.msk"), std::string::npos);
    EXPECT_EQ(pages.back().find("Palette"), std::string::npos);
    EXPECT_NE(pages[pages.size() - 2].find("Palette PRESS.PAL"), std::string::npos);
    // Stops before the last page, the one place where the drawing belongs.
    for (size_t page = 0; page + 1 < pages.size(); ++page)
        EXPECT_EQ(pages[page].find("Drawing of M1.msk"), std::string::npos) << "page " << page + 1;
    const std::vector<std::pair<double, double>> sizes = test::PdfPageSizes(m_dialogs.Files().at(0));
    ASSERT_EQ(sizes.size(), pages.size());
    EXPECT_GT(sizes.back().first, sizes.back().second);
    // A file beside the document would mean that the mask graphics were printed as a job of their
    // own.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path() / "out"))
        EXPECT_EQ(entry.path(), m_dialogs.Files().at(0)) << "no file beside the document";
}

TEST_F(ProjectDocumentationTest, CancelBeforeTheMaskGraphicsLeavesThemOut)
{
    std::filesystem::create_directories(m_dir.Path() / "out");
    // The first question comes before the panel settings and the second before the mask graphics,
    // so the cancel falls between the two.
    CancellingProgress progress(2);
    const Choice choice = Make("PG", {true});
    EXPECT_EQ(Documentation::Print(m_job, m_sources, choice, &progress), Documentation::Result::Stopped);
    EXPECT_EQ(m_masks.mask.printed, 0);
    // The question comes before the mask is fetched; the other way round, a mask would have been
    // opened for nothing.
    EXPECT_EQ(m_masks.taken, 0);
    EXPECT_NE(Text().find("Panel Settings"), std::string::npos);
}

}  // namespace
