/*
 * SetUp builds a project with two print forms that differ in their flags and share a tag, and each
 * test prints them and searches the text of the resulting PDF. Counting how often a heading or a
 * unit appears shows what is printed per form and what is held back by a flag or an unknown tag.
 * Later tests cover repeated and cancelled prints and a line too tall for its page.
 */
#include <gtest/gtest.h>

#include "designer/settings/PrintFormReport.h"
#include "designer/settings/SettingsFixture.h"

// The printout of the print-form list, printed to PDF and read back as text.

using namespace settings_test;

namespace {

// The search resumes one character after the last hit, so overlapping hits count too: "aa" is
// found twice in "aaa".
size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class PrintFormReportTest : public PrintingTest {
protected:
    void SetUp() override
    {
        COneTagInfo& temperature = AddTag(m_project, 0, "Temp", TagDataType::Word);
        // The unit is a text number and not the text itself; number 40 is added below as "degC".
        temperature.m_unitText1 = 40;
        AddText(m_project, 0, 30, "Shift report");
        AddText(m_project, 0, 31, "Temperature");
        AddText(m_project, 0, 32, "Pressure");
        AddText(m_project, 0, 40, "degC");
        CFormList& shift = AddForm(m_project, 1, 30);
        shift.m_option1 = 1;
        shift.m_option2 = 0;
        shift.m_option3 = 1;
        shift.m_formType = 1;
        AddLine(shift, 31, "Temp");
        // No tag of this name exists in the project. The line is still printed with the name, but
        // it has no unit to show.
        AddLine(shift, 32, "Gone");
        // Form 5 uses the same tag as form 1 but sets no flags here, so a report that ignored the
        // unit flag would print "degC" twice.
        CFormList& plain = AddForm(m_project, 5, 0);
        AddLine(plain, 31, "Temp");
    }

    bool Print() { return PrintFormReport(m_job, {&m_project.m_printForms, &m_project, nullptr}); }
};

}  // namespace

TEST_F(PrintFormReportTest, EachFormPrintsItsHeaderBlockAndItsNumberedLines)
{
    ASSERT_TRUE(Print());
    const std::string text = test::PdfText(m_dialogs.LastFile());
    EXPECT_TRUE(Contains(text, LoadResString(420))) << text;
    EXPECT_EQ(CountOf(text, LoadResString(423)), 2u) << text;
    EXPECT_TRUE(Contains(text, "Shift report")) << text;
    EXPECT_TRUE(Contains(text, LoadResString(294))) << text;
    // The date/time flag is off: the format reads "none".
    EXPECT_TRUE(Contains(text, LoadResString(46600))) << text;
    EXPECT_TRUE(Contains(text, "Temperature")) << text;
    EXPECT_TRUE(Contains(text, "Pressure")) << text;
    EXPECT_TRUE(Contains(text, "Gone")) << text;
    EXPECT_EQ(CountOf(text, "Unit"), 2u) << "the heading of each form's lines";
}

TEST_F(PrintFormReportTest, TheUnitIsPrintedOnlyForFormsWithTheUnitFlagAndForTagsThatExist)
{
    ASSERT_TRUE(Print());
    const std::string text = test::PdfText(m_dialogs.LastFile());
    // Form 1 prints the unit of Temp; its unknown tag and form 5 print none.
    EXPECT_EQ(CountOf(text, "degC"), 1u) << text;
}

TEST_F(PrintFormReportTest, EveryPrintIsAJobOfItsOwnAndACancelledDialogPrintsNothing)
{
    ASSERT_TRUE(Print());
    ASSERT_TRUE(Print());
    ASSERT_EQ(m_dialogs.Files().size(), 2u);
    // A second print must not overwrite the first one's file.
    EXPECT_NE(m_dialogs.Files()[0], m_dialogs.Files()[1]);
    EXPECT_TRUE(Contains(test::PdfText(m_dialogs.Files()[0]), "Shift report"));

    m_dialogs.acceptPrint = false;
    EXPECT_FALSE(Print());
    EXPECT_FALSE(std::filesystem::exists(m_dialogs.LastFile()));
}

TEST_F(PrintFormReportTest, ALineTallerThanAPageIsPrintedCutAndTheLinesAfterItFollow)
{
    std::string longText;
    for (int word = 1; word <= 3000; ++word)
        longText += "w" + std::to_string(word) + " ";
    AddText(m_project, 0, 50, longText);
    CFormList& form = *m_project.m_printForms[0];
    // Goes in front of the two lines of form 1, directly under their heading, so that both have to
    // follow the tall one.
    form.m_entries.insert(form.m_entries.begin(), std::make_unique<COneFormEntry>());
    form.m_entries[0]->m_textNumber = 50;
    ASSERT_TRUE(Print());
    const auto pages = test::PdfPages(m_dialogs.LastFile());
    // Two pages show that the tall line is cut at the page end; carried on, its 3000 words would
    // push the rest further back.
    ASSERT_EQ(pages.size(), 2u) << "the tall line under its heading, the rest on the next page";
    EXPECT_TRUE(Contains(pages[0], "w1 ")) << "no heading is left alone on a page";
    EXPECT_TRUE(Contains(pages[1], "Pressure"));
}
