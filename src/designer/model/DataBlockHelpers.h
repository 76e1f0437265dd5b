#pragma once

#include <string>

#include "designer/model/ProjectTags.h"

class CPlcSetup;
class CProjectData;

// The PLC address of one element of a data block on one of the project's connections,
// stepped from the block's start address on that connection by the PLC's address
// syntax. 1 and the address text; 0 and "" when the connection index is outside the
// project's connections or the start address or its syntax does not fit.
int FormatLinkElementAddress(const std::string& startAddress, int connectionIndex, int blockType, int elementCount,
                             int elementIndex, std::string* text);

// The same over a given project and catalogue (nullptr: no catalogue, nothing fits).
int FormatLinkElementAddress(const CProjectData& project, const CPlcSetup* plcSetup, const std::string& startAddress,
                             int connectionIndex, int blockType, int elementCount, int elementIndex,
                             std::string* text);

// The data type of the tags a block of that type holds (error bits for types 0 to 2, bits
// for 3 and 4, bytes for 5 and 6, words for 7, 8, 11 and 12, double words for 9 and 10);
// -1 for the blocks of other types, whose entries count nothing.
int BlockTagDataType(int blockType);

// Adds the change (+1 when a block entry takes the tag, -1 when it lets it go) to the
// block uses of the tag of that name in the list of the block type's tags; nothing when
// the tag is not there.
void ResolveBlockTag(TagLists& lists, const std::string& tagName, int change, int blockType);
// The same on the open project's tags.
void ResolveBlockTag(const std::string& tagName, int change, int blockType);

// Removes the block at that index, each of its entries first letting its tag go; an index
// outside the list changes nothing.
void RemoveDataBlock(CProjectData& project, int index);
// Every block of that type with a slot on that connection: with the remove flag the block
// goes, otherwise the slot loses its connection. The number of blocks left.
int ClearBlockReference(CProjectData& project, int connectionIndex, int blockType, bool remove);
// 1 and the type of the first block with a slot holding the value; 0 and -1 when none.
int FindBlockBySlotValue(const CProjectData& project, int value, int* type);
// 1 when a block lists the name among its entries (exact comparison).
int IsNameInDataBlocks(const CProjectData& project, const std::string& name);
// In the first block that lists the name that entry becomes empty (the list keeps its
// length) and the tag loses one block use.
void ClearNameFromDataBlocks(CProjectData& project, const std::string& name);
