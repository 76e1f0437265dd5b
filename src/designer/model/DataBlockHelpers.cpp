/*
 * Turns a data block's start address into the address of one of its elements, and edits the
 * project's block list while keeping the tags' block use counts in step. An address goes from the
 * connection to its PLC, is parsed into fields, moved on and formatted again. Removing a block or
 * clearing a name runs through ResolveBlockTag, which finds the tag by the block type's data type
 * and changes its count. The overloads without a project work on the open one.
 */
#include "designer/model/DataBlockHelpers.h"

#include <cstdint>
#include <limits>

#include "designer/model/ModelContext.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePlc.h"
#include "designer/model/OpenProject.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"

namespace {

// Sums are formed in 64 bits and tested here before they are narrowed to a 32-bit field.
bool FitsInField(int64_t value)
{
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

bool IsFieldIndex(int field)
{
    return field >= 0 && field < kAddressFieldCount;
}

// Moves the fields of a start address on by an element offset in the syntax's step
// field. A step field that passes its maximum carries into the block field, also when
// the start's step field was not at its lowest, so every element gets a real address.
bool StepAddressFields(const COneSyntax& syntax, int64_t offset, AddressFields& fields)
{
    const int stepField = syntax.m_stepField;
    const int blockField = syntax.m_blockField;
    // The caller presets the fields to -1, so -1 in the step field means parsing gave it no value
    // to count from.
    if (!IsFieldIndex(stepField) || !IsFieldIndex(blockField) || fields[stepField] == -1)
        return false;
    // With one field for both roles there is nothing to carry into, and the maximum is not
    // applied.
    if (stepField == blockField) {
        const int64_t value = fields[blockField] + offset;
        if (!FitsInField(value))
            return false;
        fields[blockField] = static_cast<int32_t>(value);
        return true;
    }
    // The step field runs from 0 to its maximum. With maximum 7, carry 1, block 10 and step 5, an
    // offset of 4 gives total 9, hence step 1 and block 11. A maximum of -1 would make the modulus
    // 0 and the division invalid.
    const int64_t modulus = static_cast<int64_t>(syntax.m_maximum[stepField]) + 1;
    if (modulus <= 0)
        return false;
    const int64_t total = fields[stepField] + offset;
    const int64_t stepValue = total % modulus;
    const int64_t blockValue = fields[blockField] + (total / modulus) * syntax.m_carry;
    // Both results are tested before either is stored, so a refusal leaves the fields as they
    // were.
    if (!FitsInField(stepValue) || !FitsInField(blockValue))
        return false;
    fields[stepField] = static_cast<int32_t>(stepValue);
    fields[blockField] = static_cast<int32_t>(blockValue);
    return true;
}

// Empties the output on failure, so a caller never goes on with an address from an earlier call.
int Fail(std::string* text)
{
    if (text)
        text->clear();
    return 0;
}

}  // namespace

int FormatLinkElementAddress(const CProjectData& project, const CPlcSetup* plcSetup, const std::string& startAddress,
                             int connectionIndex, int blockType, int elementCount, int elementIndex,
                             std::string* text)
{
    const auto& links = project.m_projInfo.m_links;
    // The element index is only checked for being negative; it is not compared with the element
    // count.
    if (connectionIndex < 0 || static_cast<size_t>(connectionIndex) >= links.size() || !links[connectionIndex] ||
        !plcSetup || elementIndex < 0)
        return Fail(text);
    const COneLink& link = *links[connectionIndex];
    const COnePlc* plc = plcSetup->FindPlcById(link.m_plcId, connectionIndex);
    if (!plc)
        return Fail(text);
    // The connection takes part so that the block's length is checked against what it
    // allows; without it every block longer than 0 would be refused.
    std::string address = startAddress;
    int code = 0;
    int syntaxIndex = -1;
    AddressFields fields;
    fields.fill(-1);
    if (!plc->ParsePlcAddress(address, blockType, elementCount, &code, nullptr, nullptr, nullptr, &syntaxIndex,
                              nullptr, &fields, &link))
        return Fail(text);
    if (syntaxIndex < 0 || static_cast<size_t>(syntaxIndex) >= plc->m_syntaxes.size())
        return Fail(text);
    const COneSyntax& syntax = *plc->m_syntaxes[static_cast<size_t>(syntaxIndex)];
    // Widened before multiplying so that a large index cannot overflow; element 3 of width 2 lies
    // 6 steps on.
    const int64_t offset = static_cast<int64_t>(elementIndex) * syntax.m_elementWidth;
    if (!StepAddressFields(syntax, offset, fields))
        return Fail(text);
    // Without an output string the result still tells whether the element has an address.
    if (text)
        *text = syntax.FormatAddress(fields);
    return 1;
}

int FormatLinkElementAddress(const std::string& startAddress, int connectionIndex, int blockType, int elementCount,
                             int elementIndex, std::string* text)
{
    return FormatLinkElementAddress(GetOpenProject(), GetModelContext().GetPlcSetup(), startAddress,
                                    connectionIndex, blockType, elementCount, elementIndex, text);
}

int BlockTagDataType(int blockType)
{
    // The result also picks the tag list to search, and -1 tells ResolveBlockTag that the type has
    // no tags to count.
    switch (blockType) {
    case 0: case 1: case 2: return TagDataType::ErrorBit;
    case 3: case 4: return TagDataType::Bit;
    case 5: case 6: return TagDataType::Byte;
    case 7: case 8: case 11: case 12: return TagDataType::Word;
    case 9: case 10: return TagDataType::DoubleWord;
    default: return -1;
    }
}

// Adds the change to the use count of the tag with that name in the list of the block's data type.
// An unknown block type or tag is passed over silently, so callers get no sign that nothing was
// counted.
void ResolveBlockTag(TagLists& lists, const std::string& tagName, int change, int blockType)
{
    const int dataType = BlockTagDataType(blockType);
    if (dataType < 0)
        return;
    int index = -1;
    if (!FindSortedTag(lists, tagName, index, dataType, -1, true))
        return;
    lists[static_cast<size_t>(TagListOfDataType(dataType))][static_cast<size_t>(index)]->m_blockUses += change;
}

void ResolveBlockTag(const std::string& tagName, int change, int blockType)
{
    ResolveBlockTag(GetOpenProject().m_tagLists, tagName, change, blockType);
}

void RemoveDataBlock(CProjectData& project, int index)
{
    BlockList& blocks = project.m_blocks;
    if (index < 0 || static_cast<size_t>(index) >= blocks.size())
        return;
    const COneBlockInfo& block = *blocks[static_cast<size_t>(index)];
    // The uses are given back before the erase, which ends the life of the block referred to. A
    // name entered twice gives back two. Later blocks move down one place, so indexes held for
    // them must be renewed.
    for (const std::string& name : block.m_tagNames)
        ResolveBlockTag(project.m_tagLists, name, -1, block.m_type);
    blocks.erase(blocks.begin() + index);
}

// Takes a connection out of the blocks of one type, either by erasing each block that uses it or
// by freeing just the matching slots, and returns the number of blocks left. A block whose slots
// are all freed stays in the list with its tag names.
int ClearBlockReference(CProjectData& project, int connectionIndex, int blockType, bool remove)
{
    BlockList& blocks = project.m_blocks;
    size_t i = 0;
    while (i < blocks.size()) {
        COneBlockInfo& block = *blocks[i];
        bool onConnection = false;
        if (block.m_type == blockType)
            for (uint16_t& link : block.m_links)
                if (link == connectionIndex) {
                    onConnection = true;
                    if (!remove)
                        link = COneBlockInfo::kNoLink;
                }
        if (onConnection && remove) {
            // The next block moves into this place and is looked at next.
            RemoveDataBlock(project, static_cast<int>(i));
            continue;
        }
        ++i;
    }
    return static_cast<int>(blocks.size());
}

// The first match in list order decides the type. Passing kNoLink finds the first block with a
// free slot.
int FindBlockBySlotValue(const CProjectData& project, int value, int* type)
{
    for (const auto& block : project.m_blocks)
        for (uint16_t link : block->m_links)
            if (link == value) {
                if (type)
                    *type = block->m_type;
                return 1;
            }
    if (type)
        *type = -1;
    return 0;
}

// Compares exactly, including case. An empty name matches any entry that ClearNameFromDataBlocks
// has emptied.
int IsNameInDataBlocks(const CProjectData& project, const std::string& name)
{
    for (const auto& block : project.m_blocks)
        for (const std::string& entry : block->m_tagNames)
            if (entry == name)
                return 1;
    return 0;
}

// Clears only the first entry with the name and gives back one use, so a name entered several
// times needs a call for each. The emptied entry keeps its place, and the entries after it keep
// their positions.
void ClearNameFromDataBlocks(CProjectData& project, const std::string& name)
{
    for (const auto& block : project.m_blocks)
        for (std::string& entry : block->m_tagNames)
            if (entry == name) {
                // The name is still read after this, so it must not be a reference to the entry
                // itself.
                entry.clear();
                ResolveBlockTag(project.m_tagLists, name, -1, block->m_type);
                return;
            }
}
