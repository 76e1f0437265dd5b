#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designer/model/OneBlockInfo.h"

// The project's PLC data blocks. CProjectData's members call these on its block list.

using BlockList = std::vector<std::unique_ptr<COneBlockInfo>>;

// The index of the first block of that exact name (case-sensitive) and, unless the type
// is -1, of that type; -1 and no block when there is none.
int FindBlockByName(const BlockList& blocks, const std::string& name, int type, COneBlockInfo** block = nullptr);

// Files up to 1.22 still hold the obsolete type 11, which became type 7; how many changed.
int ConvertObsoleteBlockTypes(BlockList& blocks);
