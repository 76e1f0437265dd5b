#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designer/model/GraphBlock.h"

// The project's curve archive blocks. CProjectData's members call these on its list.

using GraphBlockList = std::vector<std::unique_ptr<CGraphBlock>>;

// With a name the first block of that name ignoring case, without one the first block of
// that number; the index (or -1) in the out index.
CGraphBlock* FindGraphBlock(const GraphBlockList& blocks, const std::string& name, int number, int* index = nullptr);

// The panel memory the block's archive takes in bytes, for n tags and s samples: s x
// (4n + 8) + 22 with the larger sample layout, otherwise s x n + 22.
double GraphBlockMemorySize(const CGraphBlock& block);

// The sums of the memory sizes and of the sample counts of the blocks, as the project
// side file keeps them.
void ComputeCurveArchiveTotals(const GraphBlockList& blocks, double* memoryTotal, double* sampleTotal);
