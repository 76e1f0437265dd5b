#pragma once

#include <string>
#include <vector>

#include "designer/app/TagReferences.h"
#include "designer/model/ProjectGraphBlocks.h"

class CProjectData;

// The checks run before a data block or a curve archive block is renamed or deleted: where
// it is used (masks, the password settings) is listed and, once confirmed, follows the new
// name. The block record itself is renamed or deleted by the caller.

// Mode bits of a block check: 1 rename, 2 delete, 4 show the list (as TagReferenceMode).

// Report: one line 1623 (block, mask) per use of a mask in the directory; 1 when there was
// one. Apply: each mask that uses the block takes the new name for it (opened without a
// window when closed, saved, and closed again), each mask once.
int CheckDataBlockUse(ReferenceScope& scope, const std::string& blockName, std::vector<std::string>* list,
                      bool apply, const std::string& newName, platform::Progress* progress);
// Report: line 941 when the password settings name the block (result 1). Apply: they take
// the new name.
int CollectMissingName(CProjectData& project, const std::string& blockName, std::vector<std::string>* list,
                       bool apply, const std::string& newName);
// Lists the uses (masks with the mask flag, the settings with the settings flag), shows
// them with mode bit 4 and, when confirmed with the rename or delete button (a deletion
// also answering 33034 Yes), applies the new name. 1 to go on, 0 when the user cancelled.
int RunDataBlockCheck(ReferenceScope& scope, const std::string& blockName, const std::string& newName,
                      std::vector<std::string>* list, int* mode, bool checkMasks, bool checkSettings);
// The same for a curve archive block of the given list, masks only.
int CheckGraphBlockUse(ReferenceScope& scope, const GraphBlockList& blocks, const std::string& blockName,
                       std::vector<std::string>* list, bool apply, const std::string& newName,
                       platform::Progress* progress);
int RunGraphBlockCheck(ReferenceScope& scope, const GraphBlockList& blocks, const std::string& blockName,
                       const std::string& newName, std::vector<std::string>* list, int* mode);
