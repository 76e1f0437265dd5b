#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "designer/model/StateVfObject.h"

class CFuncs;
class COneFunc;
class COnePanel;
class CProjectData;
class CVfFctKey;

// The checks and translations of the function key sheet: which catalogue functions the
// panel and the mask offer, what each parameter kind lists and stores, and the record
// the sheet writes on OK.
namespace FunctionKeyRules {

// The longest free parameter text: what the compiled key's parameter field holds.
inline constexpr int kParameterTextLimit = 24;

// Where a function key stands: the panel and the mask decide which functions it offers.
struct Placement {
    const CFuncs* catalogue = nullptr;
    const COnePanel* panel = nullptr;
    int inputKind = 0;
    int hardwareKind = 0;
    // The mask's mode; 0 without a mask.
    int maskMode = 0;
};

// The names of the category's functions the placement allows, in catalogue order. With
// advance a category without any moves on to the next that has some (the category
// changes with it); the last category stays even when empty.
std::vector<std::string> FillFunctions(const Placement& placement, int* category, bool advance);

// What the function choice shows for a category and a function number.
struct ShownFunction {
    int entry = -1;        // the function combo's entry, -1 in an empty combo
    int category = 0;
    int number = 0;
    const COneFunc* function = nullptr;
};
// A function not in the entries becomes the one of entry 0; the category follows the
// function found.
ShownFunction ShowFunction(const CFuncs& catalogue, const std::vector<std::string>& entries, int category,
                           int number);

// The style stored for a frame choice (the first choice of a key that shows a text of its
// own is 3).
int StoredFrameStyle(int choice, const COneFunc* function);

// The label text of a parameter of that kind; 915 (formatted with the parameter number)
// for a kind without one.
int ParameterLabelId(int kind);
bool IsFreeTextKind(int kind);

// What the sheet needs to list the parameters: the project (tags, masks, curve archive
// blocks, password levels), the catalogue (date/time patterns) and the mask (recipe names
// and curve diagram numbers of its objects).
struct ParameterSources {
    const CProjectData* project = nullptr;
    const CFuncs* catalogue = nullptr;
    std::vector<std::string> recipes;
    std::vector<std::string> curveDiagrams;
};
// The combo entries of a parameter kind; a tag parameter lists the tags of the function's
// tag selection, list 2, then 1, then 0, with their types.
std::vector<std::string> ParameterEntries(int kind, int32_t tagSelection, const ParameterSources& sources);

// The parameter text the sheet shows for a stored one: a mask parameter's number becomes
// the mask's name (empty when no mask has it); a date/time number its pattern.
std::string ShownParameterText(int kind, const std::string& stored, const ParameterSources& sources);
// The entry to select for a shown text: a tag's list entry first, else the text itself;
// -1 when none (the combo's edit field then shows the text).
int ParameterEntryIndex(int kind, const std::string& text, const std::vector<std::string>& entries,
                        const ParameterSources& sources);
// The text stored for what the combo shows: a tag's name column, a mask's number for a
// mask name of the directory (the text as typed otherwise), a date/time pattern's number
// when an entry is selected; free texts are cut to the parameter field.
std::string StoredParameterText(int kind, const std::string& comboText, bool entrySelected,
                                const ParameterSources& sources);

// The function code text: the code (number in the low byte) in decimal and in hex.
std::string FunctionCodeText(const COneFunc* function);

// The controls the function enables.
struct Enabling {
    bool firstParameter = false;
    bool secondParameter = false;
    bool option = false;       // check 1461
    bool touch = false;        // delayed and double touch
    bool displayMode = false;
    bool stateOff = false;
    bool stateOn = false;
};
Enabling EnablingOf(const COneFunc& function, int displayMode);

// The page's values as OK takes them.
struct PageValues {
    int displayMode = 0;
    int frameChoice = 0;
    int delayedTouch = 0;
    int doubleTouch = 0;
    int option = 0;
    std::string parameter1;
    std::string parameter2;
};
// Writes the page's values and the working states into the record; without a function
// the record stays as it was (false). A key that shows a text of its own gets its text
// and a first state of value 0.
bool WriteRecord(CVfFctKey& record, const COneFunc* function, const PageValues& values, StateList& states,
                 const CFuncs& catalogue);

}  // namespace FunctionKeyRules
