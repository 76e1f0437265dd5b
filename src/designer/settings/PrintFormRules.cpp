/*
 * Edits a working copy of the print forms: it copies, compares, adds, deletes and steps through
 * them, and finally hands the list to the project. Form functions gather the used numbers first
 * and let shared helpers pick a free or neighbouring one, while line functions work by position.
 * The list owns its forms through unique pointers, so a returned form pointer is only borrowed.
 */
#include "designer/settings/PrintFormRules.h"

#include "designer/model/ProjectData.h"
#include "designer/model/ValueTexts.h"
#include "designer/settings/ReportCells.h"

namespace PrintFormRules {

namespace {

std::vector<int> NumbersOf(const Forms& forms)
{
    std::vector<int> numbers;
    numbers.reserve(forms.size());
    for (const auto& form : forms)
        if (form)
            numbers.push_back(form->m_formNumber);
    return numbers;
}

}  // namespace

Forms CopyForms(const Forms& forms)
{
    Forms copy;
    copy.reserve(forms.size());
    for (const auto& form : forms)
        if (form)
            copy.push_back(std::make_unique<CFormList>(*form));
    return copy;
}

namespace {

bool SameForm(const CFormList& a, const CFormList& b)
{
    if (a.m_formNumber != b.m_formNumber || a.m_titleText != b.m_titleText || a.m_formType != b.m_formType ||
        a.m_option1 != b.m_option1 || a.m_option2 != b.m_option2 || a.m_option3 != b.m_option3 ||
        a.m_dateTimeFormat != b.m_dateTimeFormat || a.m_entries.size() != b.m_entries.size())
        return false;
    for (size_t i = 0; i < a.m_entries.size(); ++i)
        if (a.m_entries[i]->m_textNumber != b.m_entries[i]->m_textNumber ||
            a.m_entries[i]->m_tagName != b.m_entries[i]->m_tagName)
            return false;
    return true;
}

}  // namespace

bool SameForms(const Forms& a, const Forms& b)
{
    if (a.size() != b.size())
        return false;
    // A null entry makes the lists unequal, even when both hold null at the same place.
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i] || !b[i] || !SameForm(*a[i], *b[i]))
            return false;
    return true;
}

void ReplaceProjectForms(CProjectData& project, Forms&& copy)
{
    // The move destroys the project's former forms, so pointers taken to them earlier must not be
    // used after this.
    project.m_printForms = std::move(copy);
}

CFormList* AddNewForm(Forms& forms)
{
    const int number = LowestFreeNumber(NumbersOf(forms));
    // A negative result means that no number is free; the list is then left untouched.
    if (number < 0)
        return nullptr;
    auto form = std::make_unique<CFormList>();
    form->m_formNumber = number;
    forms.push_back(std::move(form));
    return forms.back().get();
}

bool DeleteForm(Forms& forms, int number, int* nextNumber)
{
    int index = -1;
    if (!FindEntryByNumber(number, forms, &index) || index < 0)
        return false;
    // The neighbour is sought among the numbers left after the erase, so the deleted number cannot
    // be returned.
    forms.erase(forms.begin() + index);
    *nextNumber = NeighbourUsedNumber(NumbersOf(forms), number, true);
    return true;
}

int StepForm(const Forms& forms, int current, int step)
{
    const std::vector<int> numbers = NumbersOf(forms);
    if (numbers.empty())
        return -1;
    if (step == 0)
        return current;
    return NeighbourUsedNumber(numbers, current, step > 0);
}

bool InsertLine(CFormList& form, int row, const COneFormEntry& line)
{
    if (row < 0 || row > static_cast<int>(form.m_entries.size()))
        return false;
    form.m_entries.insert(form.m_entries.begin() + row, std::make_unique<COneFormEntry>(line));
    return true;
}

bool DeleteLine(CFormList& form, int row, int* selected)
{
    const int count = static_cast<int>(form.m_entries.size());
    if (row < 0 || row >= count)
        return false;
    form.m_entries.erase(form.m_entries.begin() + row);
    // With three lines, deleting row 2 leaves two and selects row 1; deleting row 0 keeps row 0
    // selected, which now holds the former second line.
    const int left = count - 1;
    *selected = left == 0 ? -1 : (row >= left ? left - 1 : row);
    return true;
}

std::string FormTypeName(int type)
{
    // text numbers: 293-295
    return RangedText(293, type, kTypeCount);
}

}  // namespace PrintFormRules
