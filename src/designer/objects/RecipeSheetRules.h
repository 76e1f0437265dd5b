#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CFuncs;
class CProjectData;
class CVfRcpEnh;

// The checks and translations of the recipe sheet: records and record groups, the fixed
// recipe number, the frame and touch options by recipe mode, the mode-1 functions with
// their target masks, the recipe's tag list and its information lines.
namespace RecipeRules {

inline constexpr int kMaxRecords = 1000;
inline constexpr int kMaxRecipeNumber = 15;
inline constexpr int kNoRecipeNumber = 0xFFFF;
inline constexpr int kMaxTags = 2000;
inline constexpr int kFunctionCategory = 8;
// Stands in the tag list for an empty name.
inline constexpr const char* kUnnamedTag = "> ??? <";

// The records and the two record groups that lie at their start.
struct RecordGroups {
    int records = 1;
    int group1 = 0;
    int group2 = 0;
};
// A new record count (0 to 1000): the groups shrink to fit, the first one first.
void ChangeRecords(RecordGroups& groups, int records);
// A new first (second) group (0 to the records): the other group shrinks to fit.
void ChangeGroup1(RecordGroups& groups, int group1);
void ChangeGroup2(RecordGroups& groups, int group2);

// The fixed recipe number: a stored number 0 to 15 is used (the check set), any other
// means none.
struct RecipeNumber {
    bool fixed = false;
    int number = kNoRecipeNumber;
};
RecipeNumber RecipeNumberOfStored(int stored);
// The check box: set gives number 0, clear none.
RecipeNumber ToggleFixedNumber(bool fixed);
// A typed number within the range the check box gives.
int ClampRecipeNumber(bool fixed, int typed);

// The frame and touch options as the recipe mode stores them: in mode 1 (table) the first
// frame choice is the sunken frame and there is no touch.
struct FrameAndTouch {
    int frameStyle = 0;
    int delayedTouch = 0;
    int doubleTouch = 0;
};
FrameAndTouch StoredFrameAndTouch(bool modeOne, int frameChoice, int delayedTouch, int doubleTouch);

// The seven mode-1 functions, in list order: their bit of the function set and their
// function number in catalogue category 8.
struct ModeFunction {
    int32_t bit;
    int catalogueNumber;
};
inline constexpr std::array<ModeFunction, 7> kModeFunctions = {{
    {0x01, 2}, {0x02, 1}, {0x20, 15}, {0x04, 4}, {0x08, 5}, {0x10, 6}, {0x40, 19}}};

// The catalogue name of a mode-1 function; "???" when the catalogue lacks it.
std::string ModeFunctionName(const CFuncs* catalogue, int index);
bool IsFunctionUsed(const CVfRcpEnh& enh, int index);
// The list line of a function: the mark "X" when it is used in mode 1 (else a blank),
// its name and its target mask's name when used.
std::string ModeFunctionLine(const CVfRcpEnh& enh, int index, const CFuncs* catalogue, const CProjectData& project);
// The mode radio: the mode word becomes the choice; mode 0 uses no function.
void SetMode(CVfRcpEnh& enh, int choice);
// Check 1774: the function's bit follows it.
void SetFunctionUsed(CVfRcpEnh& enh, int index, bool used);
// Combo 1768: a mask name of the directory becomes the function's target; false when
// the directory has no such mask.
bool SetFunctionMask(CVfRcpEnh& enh, int index, const std::string& maskName, CProjectData& project);
// The table columns (bits 0 to 2 of the enable word): one column always stays; false
// when the change was refused and the bit stays set.
bool SetTableColumn(int32_t& enable, int bit, bool shown);

// The recipe's tag list (list 1362) beside the tags that can be added (list 1122), both in
// list-box form (name TAB type); the list ends with an empty entry, the insertion point at
// the end.
class RecipeTagLists {
public:
    // Builds both lists from the names; names no tag has are reported (33018) and left out.
    void Load(const CProjectData& project, const std::vector<std::string>& names);

    // The available entry selected moves into the recipe before the selected entry.
    void Add();
    // The recipe entry selected goes back to the available ones (an unnamed one does not).
    void Remove();
    void SelectAvailable(int index) { m_availableSelection = ValidIndex(m_available, index); }
    void SelectRecipe(int index) { m_recipeSelection = ValidIndex(m_recipe, index); }

    // The working copy of the names: an unnamed entry gives an empty name.
    std::vector<std::string> Names() const;
    // More tags than a recipe holds: message 454 with the name and the limit (nothing is refused).
    bool CheckCount(const std::string& recipeName) const;

    const std::vector<std::string>& Recipe() const { return m_recipe; }
    const std::vector<std::string>& Available() const { return m_available; }
    int RecipeSelection() const { return m_recipeSelection; }
    int AvailableSelection() const { return m_availableSelection; }

private:
    static int ValidIndex(const std::vector<std::string>& list, int index);
    bool Holds(const std::vector<std::string>& list, const std::string& entry) const;

    std::vector<std::string> m_recipe;
    std::vector<std::string> m_available;
    int m_recipeSelection = -1;
    int m_availableSelection = -1;
};

// The names of the PLC data blocks that carry the recipe's tags, each once (the general
// blocks and the "PLC to PLC" block not counted).
std::vector<std::string> CarryingBlockNames(const CProjectData& project, const std::vector<std::string>& tags);

// The memory the recipe's data records take, in bytes.
int64_t MemorySize(int records, int tags);
// The information lines: name, blank line, tag count, records, memory size, the number of
// data blocks that carry the tags and one line per block.
std::vector<std::string> InformationLines(const std::string& name, int records, int tags,
                                          const std::vector<std::string>& blockNames);

}  // namespace RecipeRules
