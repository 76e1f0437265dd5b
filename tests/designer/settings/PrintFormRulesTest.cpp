/*
 * The tests call the rules on plain lists of forms, without a window. A new form takes a free
 * number from 0 up; deleting and stepping tell which number to show next, with -1 when no form is
 * left. Edits to the lines of a form report success and, when deleting, the row to select. At the
 * end the path of an edit is followed: the project's forms are copied, the copy is changed, and
 * then it replaces the project's list.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "designer/model/ProjectData.h"
#include "designer/settings/PrintFormRules.h"
#include "designer/settings/SettingsFixture.h"

// The numbering and line rules of the print-form sheet's working copy.

namespace {

using PrintFormRules::Forms;

// Keeps the numbers in the order given, sorted or not. The list owns its forms through unique_ptr,
// which cannot be copied out of a braced list, so they are made one by one.
Forms FormsNumbered(std::initializer_list<int> numbers)
{
    Forms forms;
    for (int number : numbers) {
        forms.push_back(std::make_unique<CFormList>());
        forms.back()->m_formNumber = number;
    }
    return forms;
}

// Reports the numbers in stored order without sorting, so comparisons also fix where a new form is
// placed.
std::vector<int> NumbersOf(const Forms& forms)
{
    std::vector<int> numbers;
    for (const auto& form : forms)
        numbers.push_back(form->m_formNumber);
    return numbers;
}

}  // namespace

TEST(PrintFormRules, ANewListGetsFormZeroAndDeletingZeroOfThreeWrapsToTheHighest)
{
    Forms forms;
    ASSERT_NE(PrintFormRules::AddNewForm(forms), nullptr);
    EXPECT_EQ(NumbersOf(forms), std::vector<int>{0});
    PrintFormRules::AddNewForm(forms);
    PrintFormRules::AddNewForm(forms);
    EXPECT_EQ(NumbersOf(forms), (std::vector<int>{0, 1, 2}));

    // Neither a form number nor the -1 for "none", so the check below fails if DeleteForm leaves
    // it untouched.
    int next = -5;
    ASSERT_TRUE(PrintFormRules::DeleteForm(forms, 0, &next));
    EXPECT_EQ(next, 2);
    // The gap left by the deleted form is filled first: 0 is used again although 1 and 2 are
    // taken.
    EXPECT_EQ(PrintFormRules::AddNewForm(forms)->m_formNumber, 0);
}

TEST(PrintFormRules, DeletingGoesToTheNextLowerNumberAndAnEmptyListHasNone)
{
    Forms forms = FormsNumbered({3, 7, 12});
    int next = -5;
    // 12 is followed by the next lower number, 7. Then 3 has nothing below it and wraps to the
    // highest, again 7; deleting that one leaves no form and gives -1.
    ASSERT_TRUE(PrintFormRules::DeleteForm(forms, 12, &next));
    EXPECT_EQ(next, 7);
    ASSERT_TRUE(PrintFormRules::DeleteForm(forms, 3, &next));
    EXPECT_EQ(next, 7);
    ASSERT_TRUE(PrintFormRules::DeleteForm(forms, 7, &next));
    EXPECT_EQ(next, -1);
    EXPECT_FALSE(PrintFormRules::DeleteForm(forms, 7, &next));
}

TEST(PrintFormRules, DeletingANumberNoFormHasChangesNothing)
{
    Forms forms = FormsNumbered({1, 2});
    int next = -5;
    EXPECT_FALSE(PrintFormRules::DeleteForm(forms, 5, &next));
    EXPECT_EQ(NumbersOf(forms), (std::vector<int>{1, 2}));
}

TEST(PrintFormRules, WithEveryNumberUsedNoFormIsAdded)
{
    Forms forms;
    for (int i = 0; i < PrintFormRules::kNumberCount; ++i)
        ASSERT_NE(PrintFormRules::AddNewForm(forms), nullptr) << i;
    // Numbers start at 0, so 32767 forms end at 32766. The next request returns null and must
    // leave the list at its size.
    EXPECT_EQ(forms.back()->m_formNumber, 32766);
    EXPECT_EQ(PrintFormRules::AddNewForm(forms), nullptr);
    EXPECT_EQ(forms.size(), 32767u);
}

// One press of the control: the number shown before, the signed step, and the number shown after
// it.
struct StepCase {
    const char* name;
    int current;
    int step;
    int shown;
};

// Cases print by their names.
inline void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrintFormStep : public ::testing::TestWithParam<StepCase> {};

// The up-down control: up (a positive step) goes to the next lower number.
TEST_P(PrintFormStep, StepsThroughTheUsedNumbers)
{
    // Stored out of order on purpose: stepping has to follow the numbers 1, 4, 7 and not the
    // positions in the list.
    const Forms forms = FormsNumbered({4, 1, 7});
    EXPECT_EQ(PrintFormRules::StepForm(forms, GetParam().current, GetParam().step), GetParam().shown);
}

// Only the sign of the step counts: 5 from form 7 goes to 4, a single form down, and does not skip
// ahead. Both ends wrap around.
INSTANTIATE_TEST_SUITE_P(Cases, PrintFormStep,
                         ::testing::Values(StepCase{"UpFromMiddleGoesLower", 4, 1, 1},
                                           StepCase{"UpFromLowestWrapsToHighest", 1, 1, 7},
                                           StepCase{"DownFromMiddleGoesHigher", 4, -1, 7},
                                           StepCase{"DownFromHighestWrapsToLowest", 7, -1, 1},
                                           StepCase{"ZeroStepStays", 4, 0, 4},
                                           StepCase{"BigStepIsOneStep", 7, 5, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintFormRules, StepWithoutFormsShowsNone)
{
    EXPECT_EQ(PrintFormRules::StepForm({}, 0, 1), -1);
}

TEST(PrintFormRules, InsertingBeforeRowZeroPutsTheLineFirst)
{
    CFormList form;
    for (int text : {10, 11}) {
        COneFormEntry line;
        line.m_textNumber = text;
        // A position equal to the number of lines appends, which is how the first line gets into
        // an empty form.
        PrintFormRules::InsertLine(form, static_cast<int>(form.m_entries.size()), line);
    }
    COneFormEntry first;
    first.m_textNumber = 9;
    ASSERT_TRUE(PrintFormRules::InsertLine(form, 0, first));
    ASSERT_EQ(form.m_entries.size(), 3u);
    EXPECT_EQ(form.m_entries[0]->m_textNumber, 9);
    EXPECT_EQ(form.m_entries[1]->m_textNumber, 10);
    // With three lines the positions 0 to 3 are valid; 4 would leave a gap.
    EXPECT_FALSE(PrintFormRules::InsertLine(form, 4, first));
    EXPECT_FALSE(PrintFormRules::InsertLine(form, -1, first));
}

TEST(PrintFormRules, DeletingTheLastOfThreeRowsSelectsTheNewLastAndTheOnlyRowNone)
{
    CFormList form;
    for (int i = 0; i < 3; ++i)
        PrintFormRules::InsertLine(form, i, COneFormEntry{});
    int selected = -5;
    // The selection stays on the same row where it can: row 2 of three was the last, so row 1 is
    // next; deleting row 0 of two selects row 0 again, now the line that moved up.
    ASSERT_TRUE(PrintFormRules::DeleteLine(form, 2, &selected));
    EXPECT_EQ(selected, 1);
    ASSERT_TRUE(PrintFormRules::DeleteLine(form, 0, &selected));
    EXPECT_EQ(selected, 0);
    ASSERT_TRUE(PrintFormRules::DeleteLine(form, 0, &selected));
    EXPECT_EQ(selected, -1);
    EXPECT_FALSE(PrintFormRules::DeleteLine(form, 0, &selected));
}

TEST(PrintFormRules, TheWorkingCopySharesNothingWithTheProject)
{
    CProjectData project;
    settings_test::AddLine(settings_test::AddForm(project, 3, 20), 21, "Level");
    Forms copy = PrintFormRules::CopyForms(project.m_printForms);
    // The copy is changed at three depths, an entry, a form and the list itself, because a copy
    // that shared pointers at one of them would alter the project.
    copy[0]->m_entries[0]->m_tagName = "Other";
    copy[0]->m_formNumber = 4;
    PrintFormRules::AddNewForm(copy);
    EXPECT_EQ(project.m_printForms.size(), 1u);
    EXPECT_EQ(project.m_printForms[0]->m_formNumber, 3);
    EXPECT_EQ(project.m_printForms[0]->m_entries[0]->m_tagName, "Level");

    // The copy is moved into the project and must not be used afterwards.
    PrintFormRules::ReplaceProjectForms(project, std::move(copy));
    EXPECT_EQ(NumbersOf(project.m_printForms), (std::vector<int>{4, 0}));
    EXPECT_EQ(project.m_printForms[0]->m_entries[0]->m_tagName, "Other");
}

TEST(PrintFormRules, AKindOutOfRangeHasNoName)
{
    settings_test::EnglishContext context;
    // Kinds 0 to 2 stand for the texts 293 to 295. Both ends are checked, as are the values just
    // outside, which must give an empty name and not a neighbouring text.
    EXPECT_EQ(PrintFormRules::FormTypeName(0), LoadResString(293));
    EXPECT_EQ(PrintFormRules::FormTypeName(2), LoadResString(295));
    EXPECT_EQ(PrintFormRules::FormTypeName(3), "");
    EXPECT_EQ(PrintFormRules::FormTypeName(-1), "");
}
