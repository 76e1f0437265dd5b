#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designer/compiler/OneMsgDef.h"

class CProjectData;
class FirstBlockIndex;

// Which tags the message references are collected for.
enum class RecipeBlockMode {
    // The tags of a mask, with the limit tags of tags whose limits come from tags.
    Mask = 0,
    // The tags of a recipe.
    Recipe = 1,
    // A recipe's tags and those of every curve archive block of the project.
    WithCurveBlocks = 2,
};

using MsgDefList = std::vector<std::unique_ptr<COneMsgDef>>;

// The message references (message number, block code = block type + 1, block name) of
// the PLC data blocks that carry the given tags, each block once, and of the named PLC-TEXT
// blocks that are read cyclically. The mask mode leaves out the general blocks, the
// "PLC to PLC" block and types 3, 5, 7 and 9; the others leave out types 0, 1, 2 and 17.
// Unless all are kept, references of blocks without any address text are dropped. The
// mask mode adds the limit tag names to the caller's list. The references go to the out
// list when given; the count. The carriers of the tag names are looked up in the given
// index, else in one built for this call.
int BuildRecipeBlockTable(const CProjectData& project, std::vector<std::string>* tagNames,
                          const std::vector<std::string>* blockNames, RecipeBlockMode mode, MsgDefList* out,
                          bool keepAll, const FirstBlockIndex* carriers = nullptr);
