/*
 * Holds the arithmetic and list handling behind the recipe sheet. The Change functions keep the
 * two groups together within the record count, and the mode functions read and write option bits
 * and mask numbers of the recipe object. RecipeTagLists moves tags between an available and a
 * recipe list: Load must fill both before Add and Remove work on their selections, and Names turns
 * the result back into tag names. Those names can then go to CarryingBlockNames, whose blocks
 * InformationLines prints with the memory size.
 */
#include "designer/objects/RecipeSheetRules.h"

#include <algorithm>

#include "designer/app/TagChoice.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/RecipeBlockTable.h"
#include "designer/model/Funcs.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneFunc.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectMasks.h"
#include "designer/model/VfRcpEnh.h"
#include "designer/objects/EntryListBox.h"
#include "designer/objects/FrameChoice.h"
#include "platform/MessageSink.h"

namespace RecipeRules {
namespace {

int NonNegative(int value)
{
    return std::max(value, 0);
}

bool ValidFunction(int index)
{
    return index >= 0 && index < static_cast<int>(kModeFunctions.size());
}

}  // namespace

void ChangeRecords(RecordGroups& groups, int records)
{
    groups.records = std::clamp(records, 0, kMaxRecords);
    groups.group1 = NonNegative(groups.group1);
    groups.group2 = NonNegative(groups.group2);
    // Group 1 gives way first, and group 2 only once group 1 is 0. With 5 records, groups of 3 and
    // 4 become 1 and 4. The loop ends because the record count is never negative here.
    while (groups.records < groups.group1 + groups.group2) {
        if (groups.group1 > 0)
            --groups.group1;
        else
            --groups.group2;
    }
}

void ChangeGroup1(RecordGroups& groups, int group1)
{
    groups.group1 = std::clamp(group1, 0, NonNegative(groups.records));
    // The group just edited wins and the other shrinks to what is left: with 10 records, setting
    // group 1 to 8 cuts a group 2 of 5 to 2. ChangeGroup2 mirrors this.
    groups.group2 = std::min(NonNegative(groups.group2), NonNegative(groups.records) - groups.group1);
}

void ChangeGroup2(RecordGroups& groups, int group2)
{
    groups.group2 = std::clamp(group2, 0, NonNegative(groups.records));
    groups.group1 = std::min(NonNegative(groups.group1), NonNegative(groups.records) - groups.group2);
}

RecipeNumber RecipeNumberOfStored(int stored)
{
    // A stored number outside the range is taken as not fixed and is replaced by kNoRecipeNumber
    // rather than clamped.
    if (stored >= 0 && stored <= kMaxRecipeNumber)
        return {true, stored};
    return {false, kNoRecipeNumber};
}

RecipeNumber ToggleFixedNumber(bool fixed)
{
    return fixed ? RecipeNumber{true, 0} : RecipeNumber{false, kNoRecipeNumber};
}

int ClampRecipeNumber(bool fixed, int typed)
{
    // The upper bound depends on the choice, so kNoRecipeNumber itself passes when the number is
    // not fixed.
    return std::clamp(typed, 0, fixed ? kMaxRecipeNumber : kNoRecipeNumber);
}

FrameAndTouch StoredFrameAndTouch(bool modeOne, int frameChoice, int delayedTouch, int doubleTouch)
{
    // In mode one the first frame choice is stored as 3 and both touch options are dropped,
    // whatever the page holds.
    if (modeOne)
        return {StoredFrameOfChoice(frameChoice, true), 0, 0};
    return {frameChoice, delayedTouch, doubleTouch};
}

std::string ModeFunctionName(const CFuncs* catalogue, int index)
{
    const COneFunc* function =
        catalogue && ValidFunction(index)
            ? catalogue->FindFunction(kFunctionCategory, kModeFunctions[static_cast<size_t>(index)].catalogueNumber)
            : nullptr;
    return function ? function->m_name : std::string("???");
}

bool IsFunctionUsed(const CVfRcpEnh& enh, int index)
{
    // The option bit counts only in mode one, and the index test must come first because it guards
    // the table access.
    return ValidFunction(index) && enh.IsModeOne() && (enh.m_option & kModeFunctions[static_cast<size_t>(index)].bit);
}

std::string ModeFunctionLine(const CVfRcpEnh& enh, int index, const CFuncs* catalogue, const CProjectData& project)
{
    const bool used = IsFunctionUsed(enh, index);
    std::string mask;
    // The mask is looked up for used functions alone, so an unused row has an empty last column
    // even if a mask number is still stored.
    if (used)
        GetMaskNameByNumber(project.m_masks, &mask, enh.m_masks[static_cast<size_t>(index)]);
    return std::string(used ? "X" : " ") + "\t" + ModeFunctionName(catalogue, index) + "\t" + mask;
}

void SetMode(CVfRcpEnh& enh, int choice)
{
    enh.m_mode = choice;
    // Any mode other than one clears the option bits, so a later return to mode one starts with no
    // function used. The mask numbers stay.
    if (!enh.IsModeOne())
        enh.m_option = 0;
}

void SetFunctionUsed(CVfRcpEnh& enh, int index, bool used)
{
    if (!ValidFunction(index))
        return;
    const int32_t bit = kModeFunctions[static_cast<size_t>(index)].bit;
    enh.m_option = used ? (enh.m_option | bit) : (enh.m_option & ~bit);
}

bool SetFunctionMask(CVfRcpEnh& enh, int index, const std::string& maskName, CProjectData& project)
{
    int id = 0;
    int number = 0;
    // A bad index or an unknown mask name leaves the stored mask as it was.
    if (!ValidFunction(index) || !FindMaskNumberByName(project.m_masks, maskName, &id, &number, false))
        return false;
    enh.m_masks[static_cast<size_t>(index)] = number & 0xFFFF;
    return true;
}

bool SetTableColumn(int32_t& enable, int bit, bool shown)
{
    const int32_t mask = 1 << bit;
    const int32_t changed = shown ? (enable | mask) : (enable & ~mask);
    // At least one of the three lowest bits has to remain: hiding bit 2 of 0x4 is refused and the
    // value stays 0x4. Higher bits do not count towards this.
    if ((changed & 0x7) == 0)
        return false;
    enable = changed;
    return true;
}

// Rebuilds both lists from the project and the recipe's names. An empty name becomes the unnamed
// entry, which Names turns back into an empty one. A name without a tag is reported and left out,
// so it is also absent from what Names returns later.
void RecipeTagLists::Load(const CProjectData& project, const std::vector<std::string>& names)
{
    EntryListBox available(false);
    FillTagCombo(project, nullptr, 2, true, false, true, true, &available, &names);
    FillTagCombo(project, nullptr, 0, true, false, true, true, &available, &names);
    m_available = available.Entries();
    m_recipe.clear();
    for (const std::string& name : names) {
        if (name.empty() || name == kUnnamedTag) {
            m_recipe.push_back(kUnnamedTag);
        } else if (const COneTagInfo* tag = project.FindTagByName(name)) {
            m_recipe.push_back(FormatTagListEntry(tag->m_name, tag->m_dataType, false));
        } else {
            MessageBoxById(33018, name, platform::MessageStyle::IconWarning);
        }
    }
    // The empty entry at the end is selected, so tags added next go in front of it and it stays
    // last.
    m_recipe.emplace_back();
    m_recipeSelection = static_cast<int>(m_recipe.size()) - 1;
    m_availableSelection = m_available.empty() ? -1 : 0;
}

void RecipeTagLists::Add()
{
    if (m_availableSelection < 0)
        return;
    // Copied, because the erase below destroys the original.
    const std::string entry = m_available[static_cast<size_t>(m_availableSelection)];
    m_available.erase(m_available.begin() + m_availableSelection);
    // An entry the recipe already holds still leaves the available list but is not inserted twice.
    if (!Holds(m_recipe, entry)) {
        if (m_recipeSelection < 0) {
            m_recipe.push_back(entry);
        } else {
            // With "A" and the empty entry, selection 1, adding "B" gives "A", "B" and the empty
            // entry, selection 2.
            m_recipe.insert(m_recipe.begin() + m_recipeSelection, entry);
            // The selection stays on the entry it was on.
            ++m_recipeSelection;
        }
    }
    // The same index now denotes the following entry; past the end, the selection returns to the
    // first.
    if (m_availableSelection >= static_cast<int>(m_available.size()))
        m_availableSelection = m_available.empty() ? -1 : 0;
}

void RecipeTagLists::Remove()
{
    // The empty last entry is the insertion point, not a tag.
    if (m_recipeSelection < 0 || m_recipe[static_cast<size_t>(m_recipeSelection)].empty())
        return;
    const std::string entry = m_recipe[static_cast<size_t>(m_recipeSelection)];
    m_recipe.erase(m_recipe.begin() + m_recipeSelection);
    // The unnamed entry is simply dropped, since it stands for no tag. Others return to the end of
    // the available list, not to their former place.
    if (entry != kUnnamedTag && !Holds(m_available, entry))
        m_available.push_back(entry);
    if (m_recipeSelection >= static_cast<int>(m_recipe.size()))
        m_recipeSelection = m_recipe.empty() ? -1 : 0;
}

std::vector<std::string> RecipeTagLists::Names() const
{
    std::vector<std::string> names;
    // Unnamed entries keep their position as empty names, while the insertion point is skipped.
    for (const std::string& entry : m_recipe) {
        if (entry == kUnnamedTag)
            names.emplace_back();
        else if (!entry.empty())
            names.push_back(GetListEntryName(entry, false));
    }
    return names;
}

bool RecipeTagLists::CheckCount(const std::string& recipeName) const
{
    // Counting by Names includes unnamed tags but not the insertion point, so exactly kMaxTags
    // tags still pass.
    if (Names().size() <= static_cast<size_t>(kMaxTags))
        return true;
    MessageBoxById(454, {recipeName, kMaxTags}, platform::MessageStyle::IconError);
    return false;
}

int RecipeTagLists::ValidIndex(const std::vector<std::string>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? index : -1;
}

bool RecipeTagLists::Holds(const std::vector<std::string>& list, const std::string& entry) const
{
    return std::find(list.begin(), list.end(), entry) != list.end();
}

std::vector<std::string> CarryingBlockNames(const CProjectData& project, const std::vector<std::string>& tags)
{
    // The table builder is handed a list it may modify, so it gets a copy and the caller's tags
    // stay unchanged.
    std::vector<std::string> names = tags;
    MsgDefList references;
    BuildRecipeBlockTable(project, &names, nullptr, RecipeBlockMode::Recipe, &references, true);
    std::vector<std::string> blocks;
    for (const auto& reference : references)
        if (reference)
            blocks.push_back(reference->m_blockName);
    return blocks;
}

int64_t MemorySize(int records, int tags)
{
    // Widened before multiplying, so large counts do not overflow an int. With 9 records and 2
    // tags: 10 * (38 + 37) - 2 = 748.
    return (static_cast<int64_t>(records) + 1) * (static_cast<int64_t>(tags) * 19 + 37) - 2;
}

std::vector<std::string> InformationLines(const std::string& name, int records, int tags,
                                          const std::vector<std::string>& blockNames)
{
    // The heading and a blank line precede four figures and then one line per block, so 3 blocks
    // make 9 lines.
    std::vector<std::string> lines = {"*** " + name + " ***", ""};
    lines.push_back(FormatResString(864, {tags}));
    lines.push_back(FormatResString(865, {records}));
    lines.push_back(FormatResString(866, {MemorySize(records, tags)}));
    lines.push_back(FormatResString(867, {static_cast<int>(blockNames.size())}));
    for (const std::string& block : blockNames)
        lines.push_back(FormatResString(868, {block}));
    return lines;
}

}  // namespace RecipeRules
