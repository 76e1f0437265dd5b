/*
 * Moves an error window's general settings between record and page values, and manages the choice
 * of message blocks as two lists. InitialChoice splits the names into chosen and available, and
 * AddBlocks and RemoveBlocks then move entries between the two by index. Both take the indexes
 * from last to first and return the line to select next, or -1 when the source list is empty. The
 * stored-value functions fall back to the record's own value when nothing is selected.
 */
#include "designer/objects/ErrWindowSheetRules.h"

#include <algorithm>
#include <functional>

#include "designer/model/VfErrWindow.h"
#include "designer/objects/TimeDateSheetRules.h"


namespace ErrWindowSheetRules {

namespace {

constexpr int kFramed = 3;
constexpr int kUnframedValue = 1;
constexpr int kNoFrame = 2;
constexpr int kLastMessageBlockType = 2;

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The valid, descending, distinct indexes of the selection.
std::vector<int> FromLastToFirst(std::vector<int> selected, size_t count)
{
    // Sorting has to come before unique, which removes only neighbouring duplicates. With 4
    // entries, the selection 1, 3, 1, 9 becomes 3, 1.
    std::erase_if(selected, [count](int index) { return index < 0 || static_cast<size_t>(index) >= count; });
    std::sort(selected.begin(), selected.end(), std::greater<>());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    return selected;
}

int SelectionAfterMove(const std::vector<int>& moved, size_t count)
{
    if (count == 0)
        return -1;
    if (moved.empty())
        return 0;
    // The indexes are descending, so the last is the lowest. After the removal, that position
    // holds the entry that followed the lowest removed one; if none did, the first line is
    // selected. The count is the one after the move.
    const auto lowest = static_cast<size_t>(moved.back());
    return lowest < count ? static_cast<int>(lowest) : 0;
}

}  // namespace

int FrameValueOf(int stored)
{
    // Every stored style but 3 reads as unframed, and StoreGeneral then writes it as 2, so loading
    // and storing a style of 0 changes it to 2.
    return stored == kFramed ? kFramed : kUnframedValue;
}

int StoredFrameOf(bool framed)
{
    return framed ? kFramed : kNoFrame;
}

GeneralValues LoadGeneral(const CVfErrWindow& record)
{
    GeneralValues values;
    values.showText = record.m_columnSwitch1;
    values.showNumber = record.m_columnSwitch2;
    values.optionBit4 = record.m_columnSwitch3;
    values.showDateTime = record.m_timeSwitch;
    values.font = record.m_fontNumber;
    values.frameValue = FrameValueOf(record.m_headStyle);
    return values;
}

void StoreGeneral(const GeneralValues& values, CVfErrWindow& record)
{
    record.m_headStyle = StoredFrameOf(values.frameValue == kFramed);
    record.m_columnSwitch1 = values.showText;
    record.m_columnSwitch2 = values.showNumber;
    record.m_columnSwitch3 = values.optionBit4;
    record.m_timeSwitch = values.showDateTime;
    record.m_fontNumber = values.font;
}

bool IsMessageBlock(const BlockList& blocks, const std::string& name)
{
    return std::any_of(blocks.begin(), blocks.end(), [&name](const auto& block) {
        // Empty list entries are skipped, and only types 0 to 2 count as message blocks.
        return block && block->m_name == name && block->m_type >= 0 && block->m_type <= kLastMessageBlockType;
    });
}

std::vector<std::string> MessageBlockNames(const BlockList& blocks)
{
    std::vector<std::string> names;
    for (const auto& block : blocks)
        if (block && block->m_type >= 0 && block->m_type <= kLastMessageBlockType)
            names.push_back(block->m_name);
    return names;
}

BlockChoice InitialChoice(const std::vector<std::string>& recordNames, const BlockList& blocks)
{
    BlockChoice choice;
    choice.available = MessageBlockNames(blocks);
    for (const std::string& name : recordNames) {
        choice.chosen.push_back(name);
        // A name without a message block stays chosen and is listed as missing as well, so the
        // record's choice is not silently lost.
        if (!IsMessageBlock(blocks, name))
            choice.missing.push_back(name);
        // One occurrence is erased per name, and a name that is not available leaves the list as
        // it is.
        auto found = std::find(choice.available.begin(), choice.available.end(), name);
        if (found != choice.available.end())
            choice.available.erase(found);
    }
    return choice;
}

std::string MissingBlockText(const std::vector<std::string>& missing)
{
    std::string text;
    for (const std::string& name : missing)
        text += (text.empty() ? "- " : ",\n- ") + name;
    return text;
}

int AddBlocks(BlockChoice& choice, const std::vector<int>& selected)
{
    const std::vector<int> moved = FromLastToFirst(selected, choice.available.size());
    for (int index : moved) {
        // The name is copied before the erase, which removes the entry. Going from last to first
        // keeps the remaining lower indexes valid.
        std::string name = choice.available[static_cast<size_t>(index)];
        choice.available.erase(choice.available.begin() + index);
        if (!Contains(choice.chosen, name))
            choice.chosen.push_back(std::move(name));
    }
    return SelectionAfterMove(moved, choice.available.size());
}

int RemoveBlocks(BlockChoice& choice, const std::vector<int>& selected, const BlockList& blocks)
{
    const std::vector<int> moved = FromLastToFirst(selected, choice.chosen.size());
    for (int index : moved) {
        std::string name = choice.chosen[static_cast<size_t>(index)];
        choice.chosen.erase(choice.chosen.begin() + index);
        // A name that has no message block any more disappears here instead of becoming available,
        // so it cannot be chosen again.
        if (!Contains(choice.available, name) && IsMessageBlock(blocks, name))
            choice.available.push_back(std::move(name));
    }
    return SelectionAfterMove(moved, choice.chosen.size());
}

int StoredFontSize(int selectedSize, int recordSize)
{
    // A negative size means no selection; 0 is taken as a selected size.
    return selectedSize >= 0 ? selectedSize : recordSize;
}

int StoredDateTimeFormat(const CFuncs& funcs, const std::string* selectedPattern, int recordNumber)
{
    // A null pattern keeps the record's format number without looking into the functions.
    return selectedPattern ? TimeDateSheetRules::StoredFormatOf(funcs, *selectedPattern, recordNumber) : recordNumber;
}

}  // namespace ErrWindowSheetRules
