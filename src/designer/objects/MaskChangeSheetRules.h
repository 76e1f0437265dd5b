#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "designer/model/ProjectMasks.h"

// The decisions of the mask change sheet that need no window: which masks can be the
// target and what is stored for the choice.
namespace MaskChangeSheetRules {

// The mask number stored when no target is chosen.
inline constexpr uint16_t kNoMask = 65000;
// The target of a new object.
inline constexpr int32_t kNewTarget = -1;

// The names of the masks of mask mode 0 in the order of the directory, without the mask
// that holds the object (the mask of that number).
std::vector<std::string> TargetMaskNames(const MaskList& masks, int ownMaskNumber);

// The entry to select for the target name: its index in the names when the directory
// knows it too, else -1.
int TargetSelection(const std::vector<std::string>& names, const std::string& targetName, bool inDirectory);

// A record that named a target (not a new object) whose target cannot be selected is
// answered with a beep.
bool BeepsForTarget(int selection, int32_t targetMask);

// The stored target: the low 16 bits of the number found for the chosen name, 65000 when
// nothing is chosen or the directory does not know the name.
int32_t StoredTarget(bool found, int number);

}  // namespace MaskChangeSheetRules
