#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designer/model/FormList.h"

class CProjectData;

// The rules of the print-form sheet on its working copy of the project's forms. Forms are
// numbered 0 to 32766, each number once; lines are numbered by their place from 0.
namespace PrintFormRules {

using Forms = std::vector<std::unique_ptr<CFormList>>;

// The form kinds of combo box 1038: their names are texts 293 to 295.
inline constexpr int kTypeCount = 3;
// How many numbers there are, for message 404.
inline constexpr int kNumberCount = 32767;

// What the two pages of the sheet share: the working copy and the number of the form
// they show (-1 none).
struct WorkingCopy {
    Forms forms;
    int current = -1;
};

// A deep copy: no line or form of the copy is shared with the source.
Forms CopyForms(const Forms& forms);
// Whether both lists hold the same forms with the same lines, in the same order.
bool SameForms(const Forms& a, const Forms& b);
// The project's forms are replaced by the copy's, in their order.
void ReplaceProjectForms(CProjectData& project, Forms&& copy);

// Appends a new form with the lowest free number; nullptr (and nothing added) when every
// number is used.
CFormList* AddNewForm(Forms& forms);
// Deletes the form of that number: true, and the number of the form that becomes
// current: the next lower used one, else the highest, -1 when none is left. False when no
// form has that number.
bool DeleteForm(Forms& forms, int number, int* nextNumber);
// The form shown after a step of the up-down control from the current number: a positive
// step the next lower used number (the highest past the lowest), a negative step the next
// higher (the lowest past the highest); a zero step the current one. -1 without forms.
int StepForm(const Forms& forms, int current, int step);

// The line inserted before the row (or appended at the end); false for a row outside 0 to
// the line count.
bool InsertLine(CFormList& form, int row, const COneFormEntry& line);
// Deletes the row's line: true and the row selected afterwards (the same row, the one
// before when the last row went, -1 when no line is left); false for a row that is none.
bool DeleteLine(CFormList& form, int row, int* selected);

// The name of the form kind (text 293 + type), empty for a kind out of range.
std::string FormTypeName(int type);

}  // namespace PrintFormRules
