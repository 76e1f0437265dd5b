/*
 * Prints tag and data-block reports of small projects to PDF and searches the text of the result.
 * Each test fills the project, calls PrintTagReport or PrintBlockReport with the chosen columns
 * and lists, and then reads the file back. Text looks at the last printed file, so it is
 * meaningful only after a print call has succeeded, which is why those calls are asserted.
 */
#include <gtest/gtest.h>

#include "designer/settings/InfoReports.h"
#include "designer/settings/SettingsFixture.h"

// The printouts of the tag and data-block lists, printed to PDF and read back as text.

using namespace settings_test;

namespace {

class InfoReportsTest : public PrintingTest {
protected:
    // Hands over a pointer to the fixture's project, so tags and blocks added before the print
    // call are seen by the report.
    InfoReportInput Input(InfoChoice choice) { return {&m_project, nullptr, std::move(choice)}; }
    std::string Text() { return test::PdfText(m_dialogs.LastFile()); }
};

}  // namespace

TEST_F(InfoReportsTest, ABlockWithoutConnectionsTakesOneLineAndShowsNoAddressInItsSlotColumns)
{
    AddBlock(m_project, "Spare", 8);
    ASSERT_TRUE(PrintBlockReport(m_job, Input(FullBlockChoice())));
    const std::string text = Text();
    EXPECT_TRUE(Contains(text, LoadResString(211))) << text;
    EXPECT_TRUE(Contains(text, LoadResString(1574))) << text;
    EXPECT_TRUE(Contains(text, "Spare")) << text;
    size_t count = 0;
    // Counts the occurrences of the no-address text, moving on by one character after each hit.
    // The project holds a single block, so all three belong to its row.
    for (size_t at = text.find(LoadResString(33092)); at != std::string::npos; at = text.find(LoadResString(33092), at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << text;
}

// One block sits on connection 0 and the other on none, and both must be printed. The report is
// therefore not limited to one connection, as a table from BuildBlockInfoTable is.
TEST_F(InfoReportsTest, TheBlockReportCoversEveryBlockWhateverItsConnection)
{
    AddLink(m_project, 5);
    AddBlock(m_project, "OnLink", 8).m_links[0] = 0;
    AddBlock(m_project, "Unlinked", 8);
    ASSERT_TRUE(PrintBlockReport(m_job, Input(DefaultBlockChoice())));
    EXPECT_TRUE(Contains(Text(), "OnLink"));
    EXPECT_TRUE(Contains(Text(), "Unlinked"));
}

// Value tags print in groups by data size, each under its own heading, and a group without tags
// gets no heading: 1654 and 1655 appear for the byte and the word, 1656 for double words does not.
// The bit tag stays out because the default choice covers only value tags.
TEST_F(InfoReportsTest, WithOnlyValueTagsAndNoDoubleWordsOnlyTheByteAndWordGroupsPrint)
{
    AddTag(m_project, 0, "Count", TagDataType::Byte);
    AddTag(m_project, 0, "Level", TagDataType::Word);
    AddTag(m_project, 2, "Pump", TagDataType::Bit);
    ASSERT_TRUE(PrintTagReport(m_job, Input(DefaultTagChoice())));
    const std::string text = Text();
    EXPECT_TRUE(Contains(text, LoadResString(201))) << text;
    EXPECT_TRUE(Contains(text, LoadResString(1654))) << text;
    EXPECT_TRUE(Contains(text, LoadResString(1655))) << text;
    EXPECT_FALSE(Contains(text, LoadResString(1656))) << text;
    EXPECT_FALSE(Contains(text, LoadResString(1652))) << text;
    EXPECT_FALSE(Contains(text, "Pump")) << text;
}

// The cut depends on character widths, so the test does not pin the exact place. It looks for the
// first 16 characters, which fit, and for the end of the 75-character text, which does not. The
// error number 42 is padded to five digits.
TEST_F(InfoReportsTest, ALongErrorTextIsCutAtFortyAverageCharacters)
{
    COneTagInfo& fault = AddTag(m_project, 1, "Fault", TagDataType::ErrorBit);
    fault.m_errorTextNumber = 3;
    fault.m_errorNumber = 42;
    AddText(m_project, 2, 3, "The motor of the main hydraulic pump has been stopped by its overload relay");
    ASSERT_TRUE(PrintTagReport(m_job, Input({InfoBox::ErrorTags, InfoBox::Name, InfoBox::ErrorNumber, InfoBox::ErrorText})));
    const std::string text = Text();
    EXPECT_TRUE(Contains(text, "00042")) << text;
    EXPECT_TRUE(Contains(text, "The motor of the")) << text;
    EXPECT_TRUE(Contains(text, "...")) << text;
    EXPECT_FALSE(Contains(text, "overload relay")) << text;
}

// The largest signed 32-bit value is 2147483647. Passed through such a type, 4000000000 would
// normally print as -294967296.
TEST_F(InfoReportsTest, AnUnsignedLimitAboveTheSigned32BitRangePrintsInFull)
{
    COneTagInfo& total = AddTag(m_project, 0, "Total", TagDataType::DoubleWord);
    total.m_format = TagFormat::UnsignedDecimal;
    total.m_maximum = 4000000000;
    ASSERT_TRUE(PrintTagReport(m_job, Input({InfoBox::ValueTags, InfoBox::Name, InfoBox::Limits})));
    EXPECT_TRUE(Contains(Text(), "4000000000")) << Text();
}

TEST_F(InfoReportsTest, AListPastTheBottomContinuesOnANewPageWithTheGroupHeadingAgain)
{
    // Counting from 1000 gives names of equal length, Tag1000 to Tag1119, so the last name is the
    // same whether the rows are in order of entry or of name.
    for (int i = 0; i < 120; ++i)
        AddTag(m_project, 0, "Tag" + std::to_string(1000 + i), TagDataType::Word);
    ASSERT_TRUE(PrintTagReport(m_job, Input(DefaultTagChoice())));
    const auto pages = test::PdfPages(m_dialogs.LastFile());
    ASSERT_GE(pages.size(), 2u);
    for (const std::string& page : pages)
        EXPECT_TRUE(Contains(page, LoadResString(1655))) << page;
    EXPECT_TRUE(Contains(pages.back(), "Tag1119"));
}

TEST_F(InfoReportsTest, EveryReportIsAPrintJobOfItsOwn)
{
    AddBlock(m_project, "Tank", 8);
    AddTag(m_project, 0, "Level", TagDataType::Word);
    ASSERT_TRUE(PrintTagReport(m_job, Input(DefaultTagChoice())));
    ASSERT_TRUE(PrintBlockReport(m_job, Input(DefaultBlockChoice())));
    // One file per report, in the order of printing. The block name must be missing from the first
    // file, which shows that the two reports do not share a job.
    ASSERT_EQ(m_dialogs.Files().size(), 2u);
    EXPECT_TRUE(Contains(test::PdfText(m_dialogs.Files()[0]), "Level"));
    EXPECT_FALSE(Contains(test::PdfText(m_dialogs.Files()[0]), "Tank"));
    EXPECT_TRUE(Contains(test::PdfText(m_dialogs.Files()[1]), "Tank"));
}

// The tag Tall is used by 80 blocks, and its address cell becomes higher than a page. The row is
// cut at the page end and not continued, and Zed, which is in no block, starts the second page
// under a repeated heading.
TEST_F(InfoReportsTest, ARowTallerThanAPageIsPrintedCutUnderItsHeadingAndTheNextRowFollows)
{
    AddLink(m_project, 5);
    AddTag(m_project, 2, "Tall", TagDataType::Bit);
    AddTag(m_project, 2, "Zed", TagDataType::Bit);
    for (int i = 0; i < 80; ++i) {
        COneBlockInfo& block = AddBlock(m_project, "B" + std::to_string(i), 4);
        block.m_links[0] = 0;
        block.m_startAddresses[0] = "M" + std::to_string(i);
        block.m_tagNames = {"Tall"};
    }
    ASSERT_TRUE(PrintTagReport(m_job, Input({InfoBox::BitTags, InfoBox::Name, InfoBox::Addresses})));
    const auto pages = test::PdfPages(m_dialogs.LastFile());
    // The exact count matters: a third page would mean that the cut row was continued or that the
    // heading was left alone on a page.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(Contains(pages[0], "Tall")) << "no heading is left alone on a page";
    EXPECT_TRUE(Contains(pages[1], "Zed"));
    EXPECT_TRUE(Contains(pages[1], LoadResString(1652))) << "the heading again";
}
