/*
 * Writes print form files from small hand-built projects and compares them with expected bytes.
 * The fixture holds a project, two date formats and a temporary folder; a test fills the project,
 * builds a compile context over it, writes the file and can read it back with Written. Besides the
 * file, the tests check what the writer leaves in the context: the largest entry count, the name
 * table and the log lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "../editor/EnglishTexts.h"
#include "CompileFixtures.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/PrintFormFile.h"
#include "designer/compiler/TagTables.h"
#include "designer/model/FormList.h"
#include "designer/model/Funcs.h"
#include "designer/model/OneFormEntry.h"
#include "platform/FileBytes.h"

using namespace compile_fixture;

namespace {

class PrintFormFileTest : public testing::Test {
protected:
    // The order matters: a form whose format number is unknown gets the first of these, "hh:mm".
    PrintFormFileTest()
    {
        m_funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("hh:mm", 2));
        m_funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("DD.MM.YYYY", 7));
    }

    // The project owns the form. The returned reference stays valid when more forms are added,
    // because the list moves the pointers and not the forms.
    CFormList& AddForm(int number, int title, int type, int dateTime)
    {
        auto form = std::make_unique<CFormList>();
        form->m_formNumber = number;
        form->m_titleText = title;
        form->m_formType = type;
        form->m_dateTimeFormat = dateTime;
        CFormList& added = *form;
        m_project.m_printForms.push_back(std::move(form));
        return added;
    }

    static void AddEntry(CFormList& form, int text, const std::string& tagName)
    {
        auto entry = std::make_unique<COneFormEntry>();
        entry->m_textNumber = text;
        entry->m_tagName = tagName;
        form.m_entries.push_back(std::move(entry));
    }

    // The counter has four different bytes, so the expected 04 03 02 01 proves the byte order. The
    // result is the number of forms written.
    int Write(CCompileContext& context, const std::string& name = "Plant.vfx")
    {
        return WritePrintFormFile(context, m_folder.Path().string(), name, 0x01020304, m_project.m_printForms,
                                  &m_funcs);
    }

    std::vector<uint8_t> Written(const std::string& file = "plant.fpr") const
    {
        return platform::ReadFileBytes(m_folder.Path() / file).bytes;
    }

    test::EnglishTexts m_english;
    test::TempDir m_folder;
    CFuncs m_funcs;
    CProjectData m_project;
};

// The head takes 8 + 4 + 4 + 4 + 12 + 2 + 4 = 38 bytes, and with no forms the record start equals
// the file size.
TEST_F(PrintFormFileTest, ProjectWithoutFormsWritesTheHeadAlone)
{
    CCompileContext context(m_project);
    EXPECT_EQ(Write(context), 0);
    const std::vector<uint8_t> expected = {
        'F', 'P', 'R', 'V', 'F', '1', 0x00, 0x00,  // signature
        0x26, 0x00, 0x00, 0x00,                    // file size 38
        0xDD, 0x00, 0x00, 0x00,                    // format version 221
        0x04, 0x03, 0x02, 0x01,                    // compile counter
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // reserved
        0x00, 0x00,                                // no forms
        0x26, 0x00, 0x00, 0x00,                    // records start at 38
    };
    EXPECT_EQ(Written(), expected);
    EXPECT_EQ(context.m_maxFormEntries, 0u);
    EXPECT_EQ(context.SummaryLines().back(), FormatResString(193, {0, LoadResString(408)}));
}

// The offset table adds 4 bytes per form, so records start at 38 + 2 x 4 = 46. A form takes 16
// bytes plus 6 per entry: 34 for the first and 16 for the second, which makes 46 + 34 + 16 = 96.
// Offsets in the table count from the start of the records.
TEST_F(PrintFormFileTest, FormsAndEntriesAreWrittenFieldByField)
{
    AddText(m_project, 0, 9, "Value");
    AddText(m_project, 0, 10, "Title");
    AddTag(m_project, "b", TagDataType::Bit, 1);
    AddTag(m_project, "w", TagDataType::Word, 0);
    CFormList& first = AddForm(4, 10, 2, 7);
    first.m_option1 = 1;
    first.m_option3 = 1;
    AddEntry(first, 9, "b");
    AddEntry(first, 55, "");
    AddEntry(first, 10, "w");
    // Neither text 99 nor format 5 exists. A missing title is written as 0, the same value as the
    // position of text 9.
    AddForm(0x7FFF, 99, 0, 5).m_option2 = 1;
    CCompileContext context(m_project);
    BuildTagTables(context);
    // A name already in the table shifts the new ones to 1 and 2; "DD.MM.YY" is not taken for the
    // longer "DD.MM.YYYY".
    context.m_names = {"DD.MM.YY"};
    EXPECT_EQ(Write(context), 2);
    const std::vector<uint8_t> expected = {
        'F', 'P', 'R', 'V', 'F', '1', 0x00, 0x00,  // signature
        0x60, 0x00, 0x00, 0x00,                    // file size 96
        0xDD, 0x00, 0x00, 0x00,                    // format version 221
        0x04, 0x03, 0x02, 0x01,                    // compile counter
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // reserved
        0x02, 0x00,                                // two forms
        0x2E, 0x00, 0x00, 0x00,                    // records start at 46
        0x00, 0x00, 0x00, 0x00,                    // form 0 at 0
        0x22, 0x00, 0x00, 0x00,                    // form 1 at 34 = 16 + 3 x 6
        // form 0
        0x04, 0x00,                                // number
        0x01, 0x00,                                // title text 10 is at position 1
        0x81,                                      // options A and B
        0x02,                                      // type
        0x01, 0x00,                                // "DD.MM.YYYY" joins the name table at 1
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00,        // reserved
        0x03, 0x00,                                // three entries
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00,        // text 9 at 0, bit tag b: kind 1, number 0
        0x00, 0x00, 0x03, 0x00, 0xFF, 0xFF,        // no text 55, no tag: kind 3, 0xFFFF
        0x01, 0x00, 0x07, 0x00, 0x00, 0x00,        // text 10 at 1, word tag w: kind 7, number 0
        // form 1
        0xFF, 0x7F,                                // number
        0x00, 0x00,                                // title text 99 is missing
        0x02,                                      // option C
        0x00,                                      // type
        0x02, 0x00,                                // format 5 is missing: the first, "hh:mm", at 2
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00,        // reserved
        0x00, 0x00,                                // no entries
    };
    EXPECT_EQ(Written(), expected);
    EXPECT_EQ(context.m_maxFormEntries, 3u);
    EXPECT_EQ(context.m_names, (std::vector<std::string>{"DD.MM.YY", "DD.MM.YYYY", "hh:mm"}));
    // The missing texts and the missing format are replaced without an error or a warning.
    EXPECT_EQ(context.m_errorCount + context.m_warningCount, 0);
}

// The writer drops folder and extension from the project name and puts the file in the folder it
// was given.
TEST_F(PrintFormFileTest, FileIsNamedAfterTheBareLowerCaseName)
{
    CCompileContext context(m_project);
    EXPECT_EQ(Write(context, "../Other/MyPlant.VFX"), 0);
    EXPECT_TRUE(std::filesystem::exists(m_folder.Path() / "myplant.fpr"));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path().parent_path() / "Other"));
}

// The form uses format 7, so a write that got as far as the names would add "DD.MM.YYYY" to the
// table.
TEST_F(PrintFormFileTest, UnwritableFolderIsAnErrorAndChangesNothing)
{
    AddForm(1, 0, 0, 7);
    CCompileContext context(m_project);
    context.m_maxFormEntries = 9;
    context.m_names = {"x"};
    const std::filesystem::path missing = m_folder.Path() / "missing";
    // 0 is also the result for a project without forms, so the error line is what tells a failure
    // apart.
    EXPECT_EQ(WritePrintFormFile(context, missing.string(), "Plant.vfx", 1, m_project.m_printForms, &m_funcs), 0);
    EXPECT_EQ(ProblemLines(context.SummaryLines()),
              (std::vector<std::string>{ErrorLine(FormatResString(120, {(missing / "plant.fpr").string()}))}));
    EXPECT_EQ(context.m_maxFormEntries, 9u);
    EXPECT_EQ(context.m_names, (std::vector<std::string>{"x"}));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
