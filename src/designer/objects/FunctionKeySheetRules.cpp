/*
 * Decides what the function key sheet lists, shows, enables and stores. FillFunctions gives the
 * names a placement allows, ShowFunction settles which function is current, and that function's
 * parameter kinds select the entries. ShownParameterText and StoredParameterText are the two
 * directions between a record's text and the combo's text, with ParameterEntryIndex finding the
 * entry to select. On OK, WriteRecord puts the page's values into the record and takes over the
 * working states. The functions share no state; the catalogue, project and mask lists arrive as
 * arguments.
 */
#include "designer/objects/FunctionKeySheetRules.h"

#include <charconv>
#include <cstdio>

#include "designer/app/TagChoice.h"
#include "designer/base/TextResources.h"
#include "designer/model/FunctionAccess.h"
#include "designer/model/Funcs.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/OneFunc.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectMasks.h"
#include "designer/model/VfFctKey.h"
#include "designer/objects/EntryListBox.h"
#include "designer/objects/FrameChoice.h"

namespace FunctionKeyRules {
namespace {

// Rebuilds the list from nothing on each call, so names of a category tried before never remain.
// An access rule of 0 is what admits a function. The placement's catalogue is used unchecked here;
// FillFunctions tests it first.
bool AddsFunctions(const Placement& placement, int category, std::vector<std::string>& names)
{
    names.clear();
    for (const auto& function : placement.catalogue->GetFunctions())
        if (function && GetObjectAccessRule(placement.panel, *function, category, placement.inputKind,
                                            placement.maskMode, placement.hardwareKind) == 0)
            names.push_back(function->m_name);
    return !names.empty();
}

// A whole decimal number, as the sheet wrote it; nothing else reads as one.
bool ReadWholeNumber(const std::string& text, int* value)
{
    const char* end = text.data() + text.size();
    // from_chars skips no blanks, and the end pointer must be reached, so "12" is read while
    // "12a", " 12" and a number too large for an int fail. After "12a" the value already holds 12,
    // so callers may use it only when true is returned.
    const auto result = std::from_chars(text.data(), end, *value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Bits 0 to 2 of the selection choose the tag classes and bits 3 to 5 the lists. A selection of
// 0x19 lists class 0 from list 2 and then from list 1; one without a list bit gives no entries.
std::vector<std::string> TagEntries(const CProjectData& project, int32_t selection)
{
    EntryListBox box(true);
    const bool class0 = (selection & 0x01) != 0;
    const bool class1 = (selection & 0x02) != 0;
    const bool class2 = (selection & 0x04) != 0;
    // Lists 2, 1 and 0 are offered by bits 4, 3 and 5.
    const int lists[] = {2, 1, 0};
    // Runs parallel to the lists array: the bit at each position offers the list at the same
    // position, so both must be reordered together.
    const int32_t listBits[] = {0x10, 0x08, 0x20};
    for (size_t i = 0; i < 3; ++i)
        if (selection & listBits[i])
            FillTagCombo(project, &box, lists[i], class0, class2, class1, true, nullptr);
    return box.Entries();
}

std::vector<std::string> MaskEntries(const CProjectData& project, int mode)
{
    std::vector<std::string> names;
    for (const auto& mask : project.m_masks)
        if (mask && mask->m_mode == mode)
            names.push_back(mask->m_fileName);
    return names;
}

std::vector<std::string> CurveBlockEntries(const CProjectData& project)
{
    std::vector<std::string> names;
    for (const auto& block : project.m_graphBlocks)
        if (block)
            names.push_back(block->m_name);
    return names;
}

// The entries are level numbers counted from 0: three levels give "0", "1" and "2".
std::vector<std::string> LevelEntries(const CProjectData& project)
{
    std::vector<std::string> numbers;
    for (size_t level = 0; level < project.m_projInfo.m_levels.size(); ++level)
        numbers.push_back(std::to_string(level));
    return numbers;
}

bool IsMaskKind(int kind)
{
    return kind == COneFunc::kKindKeyboardMask || kind == COneFunc::kKindPrintMask;
}

}  // namespace

// Without a catalogue the result is empty and the category is not touched. Otherwise the category
// must point to a valid number, since it is read and, with advance, changed through the pointer.
std::vector<std::string> FillFunctions(const Placement& placement, int* category, bool advance)
{
    std::vector<std::string> names;
    if (!placement.catalogue)
        return names;
    const int categories = static_cast<int>(placement.catalogue->GetCategoryNames().size());
    // The names are gathered before the advance test, so the starting category is tried in either
    // case. With 5 categories the search stops at index 4 at the latest.
    while (!AddsFunctions(placement, *category, names) && advance && *category + 1 < categories)
        ++*category;
    return names;
}

ShownFunction ShowFunction(const CFuncs& catalogue, const std::vector<std::string>& entries, int category,
                           int number)
{
    ShownFunction shown;
    shown.category = category;
    // The lookup in the combo works on this 16-bit copy and may replace it, so the number is read
    // back afterwards and the function is looked up last, by the number that is really shown.
    uint16_t found = static_cast<uint16_t>(number);
    shown.entry = catalogue.FindFunctionInCombo(category, found, entries);
    shown.number = found;
    shown.function = catalogue.FindFunction(category, shown.number);
    if (shown.function && shown.function->m_category != category)
        shown.category = shown.function->m_category;
    return shown;
}

int StoredFrameStyle(int choice, const COneFunc* function)
{
    // A null function counts as one without its own text. With the flag set, choice 0 is stored as
    // 3; choice 2 stays 2 either way.
    return StoredFrameOfChoice(choice, function && function->HasFlag(COneFunc::kParameterText));
}

int ParameterLabelId(int kind)
{
    switch (kind) {
    case COneFunc::kKindTag:
        return TextId(907);
    case COneFunc::kKindRecipe:
        return TextId(908);
    case COneFunc::kKindKeyboardMask:
    case COneFunc::kKindPrintMask:
        return TextId(913);
    case COneFunc::kKindCurveDiagram:
        return TextId(909);
    case COneFunc::kKindCurveBlock:
        return TextId(910);
    case COneFunc::kKindPercent:
        return TextId(921);
    case COneFunc::kKindDateTime:
        return TextId(912);
    case COneFunc::kKindWord:
        return TextId(935);
    case COneFunc::kKindLevel:
        return TextId(958);
    default:
        return TextId(915);
    }
}

bool IsFreeTextKind(int kind)
{
    // The kinds outside the range from tag to level, plus percent and word inside it. These are
    // the kinds whose text StoredParameterText cuts to the limit.
    return kind < COneFunc::kKindTag || kind == COneFunc::kKindPercent || kind == COneFunc::kKindWord ||
           kind > COneFunc::kKindLevel;
}

std::vector<std::string> ParameterEntries(int kind, int32_t tagSelection, const ParameterSources& sources)
{
    // Without a project the result is empty for any kind, even those that read just the recipes,
    // the curve diagrams or the catalogue.
    if (!sources.project)
        return {};
    const CProjectData& project = *sources.project;
    switch (kind) {
    case COneFunc::kKindTag:
        return TagEntries(project, tagSelection);
    case COneFunc::kKindRecipe:
        return sources.recipes;
    case COneFunc::kKindKeyboardMask:
        return MaskEntries(project, 1);
    case COneFunc::kKindPrintMask:
        return MaskEntries(project, 2);
    case COneFunc::kKindCurveDiagram:
        return sources.curveDiagrams;
    case COneFunc::kKindCurveBlock:
        return CurveBlockEntries(project);
    case COneFunc::kKindDateTime: {
        std::vector<std::string> patterns;
        if (sources.catalogue)
            sources.catalogue->FillDateTimeCombo(patterns);
        return patterns;
    }
    case COneFunc::kKindLevel:
        return LevelEntries(project);
    default:
        return {};
    }
}

std::string ShownParameterText(int kind, const std::string& stored, const ParameterSources& sources)
{
    int number = 0;
    // The name is shown only if the text is a whole number and a mask has that number; any failure
    // leaves the field empty instead of showing the raw number.
    if (IsMaskKind(kind)) {
        std::string name;
        if (!sources.project || !ReadWholeNumber(stored, &number) ||
            !GetMaskNameByNumber(sources.project->m_masks, &name, number))
            return {};
        return name;
    }
    // A date/time text that is no number, or one without a catalogue to ask, falls through and is
    // shown as stored.
    if (kind == COneFunc::kKindDateTime && sources.catalogue && ReadWholeNumber(stored, &number))
        return sources.catalogue->GetDateTimeText(number, false);
    return stored;
}

int ParameterEntryIndex(int kind, const std::string& text, const std::vector<std::string>& entries,
                        const ParameterSources& sources)
{
    // Compares whole entries and returns the first match, so of two equal entries the earlier one
    // is selected.
    auto find = [&entries](const std::string& entry) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == entry)
                return static_cast<int>(i);
        return -1;
    };
    if (kind == COneFunc::kKindTag && sources.project) {
        if (const COneTagInfo* tag = sources.project->FindTagByName(text)) {
            // The stored text is a bare name while the list entries carry a type, so the entry is
            // formatted anew to be comparable. If the function's selection does not list this tag,
            // the plain text is tried below.
            const int index = find(FormatTagListEntry(tag->m_name, tag->m_dataType, true));
            if (index >= 0)
                return index;
        }
    }
    return find(text);
}

std::string StoredParameterText(int kind, const std::string& comboText, bool entrySelected,
                                const ParameterSources& sources)
{
    if (kind == COneFunc::kKindTag)
        return GetListEntryName(comboText, true);
    if (IsMaskKind(kind) && sources.project) {
        int id = 0;
        int number = 0;
        auto& masks = const_cast<MaskList&>(sources.project->m_masks);
        // Only the number goes into the record; the id is not used. A name the directory does not
        // know is kept as typed, and ShownParameterText will show it as empty unless it is itself
        // the number of a mask.
        if (FindMaskNumberByName(masks, comboText, &id, &number, false))
            return std::to_string(static_cast<unsigned>(number));
        return comboText;
    }
    // Without a selected entry the text was typed, so it is not looked up as a pattern.
    if (kind == COneFunc::kKindDateTime && entrySelected && sources.catalogue)
        return std::to_string(sources.catalogue->FindDateTimeByPattern(comboText));
    // A text of 30 characters keeps its first 24, counted in the string's bytes.
    if (IsFreeTextKind(kind) && comboText.size() > static_cast<size_t>(kParameterTextLimit))
        return comboText.substr(0, kParameterTextLimit);
    return comboText;
}

std::string FunctionCodeText(const COneFunc* function)
{
    if (!function)
        return {};
    const unsigned code = function->GetFunctionCode();
    char text[32];
    // A code of 265 reads "265 (109h)". The longest 32-bit code needs 22 characters and the
    // terminating null, so the buffer holds it.
    std::snprintf(text, sizeof text, "%u (%Xh)", code, code);
    return text;
}

Enabling EnablingOf(const COneFunc& function, int displayMode)
{
    Enabling enabling;
    const bool ownText = function.HasFlag(COneFunc::kParameterText);
    // The state controls make no sense to enable in display modes 3 and 4. The on state depends on
    // the mode alone, the off state also on the function: with its own text in mode 0, the on
    // state is enabled and the off state is not.
    const bool stateless = displayMode == 3 || displayMode == 4;
    enabling.firstParameter = function.HasFlag(COneFunc::kFirstParameter);
    enabling.secondParameter = function.HasFlag(COneFunc::kSecondParameter);
    enabling.option = function.HasFlag(COneFunc::kRepeat);
    enabling.touch = !ownText;
    enabling.displayMode = !ownText;
    enabling.stateOff = !ownText && !stateless;
    enabling.stateOn = !stateless;
    return enabling;
}

bool WriteRecord(CVfFctKey& record, const COneFunc* function, const PageValues& values, StateList& states,
                 const CFuncs& catalogue)
{
    // Leaves before anything is changed, so the working states also remain with the caller.
    if (!function)
        return false;
    // Must be worked out before the number and category are overwritten below; afterwards it would
    // always be true. The old texts are copied here for the same reason.
    const bool sameKey = record.m_functionNumber == function->m_number &&
                         record.m_functionCategory == function->m_category;
    const std::string oldParameter1 = record.m_parameterText1;
    const std::string oldParameter2 = record.m_parameterText2;
    std::string oldDisplayText = record.m_displayText;
    record.m_functionNumber = function->m_number;
    record.m_functionCategory = function->m_category;
    record.m_displayMode = values.displayMode;
    // A parameter the function does not take is stored empty, so no text of a previously chosen
    // function stays behind in the record.
    record.m_parameterText1 = function->HasFlag(COneFunc::kFirstParameter) ? values.parameter1 : std::string();
    record.m_parameterText2 = function->HasFlag(COneFunc::kSecondParameter) ? values.parameter2 : std::string();
    record.m_displayText.clear();
    if (function->HasFlag(COneFunc::kParameterText)) {
        // Reads the parameters from the record, so it has to follow the two assignments above.
        function->GetParameterText(record.m_parameterText1, record.m_parameterText2, record.m_displayText, catalogue);
        // A time label's text is a sample of its format taken when it is written: a key whose
        // function and parameters stay keeps the sample it has, so an unchanged OK changes nothing.
        if (sameKey && !oldDisplayText.empty() && record.m_parameterText1 == oldParameter1 &&
            record.m_parameterText2 == oldParameter2)
            record.m_displayText = std::move(oldDisplayText);
        // Changes the working states, which go into the record further down. An empty list or an
        // empty first slot is left as it is.
        if (!states.empty() && states.front())
            states.front()->m_value = 0;
    }
    record.m_headStyle = StoredFrameStyle(values.frameChoice, function);
    record.m_frameSwitchA = values.delayedTouch;
    record.m_option = values.option;
    record.m_frameSwitchB = values.doubleTouch;
    // The record takes ownership of the states and its former ones are released. The clear gives
    // the caller a list that is certainly empty, as a move alone does not promise that.
    record.m_states = std::move(states);
    states.clear();
    return true;
}

}  // namespace FunctionKeyRules
